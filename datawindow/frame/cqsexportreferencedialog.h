#pragma once

#include "datawindow/frame/exportsettinglist.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class CModel;
class CQSVisualizeWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Turns the open measurement, or the average of the data-list selection, into a
// reference file of the Analyze tab: asks for a name, a reference folder and an export
// setting, writes the file and reports it through the window's exportedReferenceFile,
// exportedReferenceFolder and replacedReferenceTime (all empty when nothing was written).
class ExportReferenceDialog : public QDialog
{
    Q_OBJECT
public:
    ExportReferenceDialog(CModel *model, CQSVisualizeWindow *window, const QString &analysisFolderName,
                          const QString &conditionText, int multipleFiles, QWidget *parent = nullptr);

    QString saveLocation() const;

public slots:
    void folderComboBoxChanged(int index);
    void nameEditTriggered(const QString &text);
    void okButtonPressed();
    void cancelButtonPressed();

private:
    void updateSaveLocation();
    void clearResults();
    // The chosen export setting's entry (null when the list names none), and the file
    // the export writes for a name in the chosen folder: the setting's extension in
    // place of any the name has.
    const ExportSettingEntry *chosenSetting() const;
    QString writtenFile(const QString &name) const;

    CModel *model;
    CQSVisualizeWindow *window;
    QLabel *fileNameLabel;
    QLineEdit *fileNameEdit;
    QLabel *folderLabel;
    QComboBox *folderComboBox;
    QLabel *saveLocationCaption;
    QLabel *saveLocationLabel;
    QLabel *exportSettingLabel;
    QComboBox *exportSettingComboBox;
    QPushButton *okButton;
    QPushButton *cancelButton;
    QStringList exportSettingFiles;
    QVector<ExportSettingEntry> exportSettings;
    QString conditionText;
    int multipleFiles;
};
