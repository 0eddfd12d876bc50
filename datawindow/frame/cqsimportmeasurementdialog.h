#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class CModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The import dialog for CGATS/IT8 text files and ICC profiles: reads the file, checks
// that it fits the open chart (same device colour space, patches matched one-to-one by
// their device values), shows what it found, lets the user supply the measurement
// condition, illuminant and observer when the file does not state them, and takes the
// name under which the import is stored.
class ImportMeasurementFileDialog : public QDialog
{
    Q_OBJECT
public:
    // Reads and matches the file before the dialog is shown. The chart is slot 0 of
    // the model's data store. sourcePath: the file the person chose, when filePath is
    // what it was converted to (a CxF file read as CGATS text); the import is named after
    // it. Empty: filePath is the chosen file.
    ImportMeasurementFileDialog(CModel *model, const QString &filePath, QWidget *parent = nullptr,
                                const QString &sourcePath = QString());

    // Only the matched rows are to be imported (the file has more rows than the chart).
    bool isMatchedOnly() const { return matchedOnly; }
    // When the dialog supplies the condition, copies measurement condition, illuminant
    // and observer into the first three words of displayCondition; returns whether it
    // did.
    bool applyChosenCondition(qint32 *displayCondition) const;
    // For each chart patch in chart order, the imported row it takes; empty while the
    // file cannot be imported (and for ICC profiles, which have no rows).
    QVector<int> matchedPatches() const;
    // The import name the user confirmed (the text of the name box).
    QString importName() const;
    // The current state message (rich text).
    QString message() const;
    bool importEnabled() const;
    // The chosen measurement condition, illuminant and observer.
    const qint32 *chosenCondition() const { return calculationCondition; }
    int importedRowCount() const { return importedIds.size(); }

public slots:
    void measConditionComboBoxChanged(int index);
    void observerIlluminatComboBoxChanged(int index);
    void densityStatusComboBoxChanged(int index);
    void densityModeComboBoxChanged(int index);
    void cancelButtonPressed();
    void displayContentPressed();
    void importButtonPressed();

private:
    [[nodiscard]] int readFile();
    [[nodiscard]] int readCgatsFile();
    QVector<int> matchPatches();
    int expectedChannels() const;

    CModel *model;
    QLabel *fileIconLabel;
    QLabel *fileNameCaption;
    QLineEdit *fileNameEdit;
    QLabel *messageLabel;
    QLabel *measurementIconLabel;
    QLabel *measurementCaption;
    QComboBox *conditionComboBox;
    QComboBox *observerIlluminantComboBox;
    QComboBox *densityStatusComboBox;
    QComboBox *densityModeComboBox;
    QPushButton *cancelButton;
    QPushButton *displayContentButton;
    QPushButton *importButton;
    QTextEdit *contentView;
    QString filePath;
    bool contentShown = false;
    int channelCount = 0;
    QString readMessages;
    QVector<int> importedIds;
    QVector<float> importedDeviceValues;
    QVector<int> matchedRows;
    bool matchedOnly = false;
    bool conditionChosen = false;
    bool blocked = true;
    // Measurement condition, illuminant (20 = Auto), observer.
    qint32 calculationCondition[3] = {1, 20, 0};
};
