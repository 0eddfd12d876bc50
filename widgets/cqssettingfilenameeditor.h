#pragma once

#include "widgets/settingtemplatedocument.h"
#include "core/settingtemplatevalues.h"

#include <QDialog>
#include <QObject>
#include <QStringList>

class CModel;

namespace Ui {
class SettingFileNameEditor;
}

// Makes a user's copy of a settings template under a new name in the Data tree, with
// the calling window's current values, a main (English) name and comment and
// optional translations, stored enciphered. exec() gives 1 when the copy was saved
// (CQSDataCenter::lastSettingFile then names it) and 0 otherwise.
class CQSSettingFileNameEditor : public QDialog
{
    Q_OBJECT
public:
    // values: what the calling window puts into the copy (its kind's lists only).
    CQSSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                             const SettingTemplateValues &values = SettingTemplateValues(), QWidget *parent = nullptr);
    ~CQSSettingFileNameEditor() override;

    // Runs the dialog modally; the profiler's values come back with the new file name.
    static int run(CModel *model, const QString &sourcePath, const QString &kind, SettingTemplateValues &values,
                   QWidget *parent);

    Ui::SettingFileNameEditor *ui;
    CModel *model;
    QString sourcePath;
    QString kind;
    SettingTemplateValues values;
    QString filterAttributes;
    QString targetFolder;
    QString extension;
    QString section;
    SettingTemplateDocument document;
    QStringList translatedNames;
    QStringList translatedComments;
    QStringList languageCodes;
    QString savedMainLabel;
    // The last problem a save met, as shown to the user (empty after a good save).
    QString lastError;

    // CR LF and lone CR become CR LF, once.
    static QByteArray normalisedLineEnds(const QByteArray &text);

public slots:
    void cancelPushButtonClicked();
    void savePushButtonClicked();
    void multilingualCheckBoxSelected();
    void languageSettingComboBoxActivated(int index);
    void multiLangNamechanged(const QString &text);
    void multiLangCommentChanged();

private:
    void initFromSource();
    void fillLanguageList();
    QStringList writePayload();
    void updateHeader();
    void writeNames();
    void report(const QString &message);
    bool save(const QString &target);
};

// The reduced save without a dialog: the temporary export setting TemporaryExport.es.
class CQSSettingFileNameEditorWithoutUI : public QObject
{
    Q_OBJECT
public:
    CQSSettingFileNameEditorWithoutUI(CModel *model, const QString &sourcePath, const QString &kind,
                                      const QStringList &exportSettingValues, QObject *parent = nullptr);
    static bool run(CModel *model, const QString &sourcePath, const QString &kind, const QStringList &exportSettingValues);

    CModel *model;
    QString sourcePath;
    QString kind;
    SettingTemplateDocument document;
    bool succeeded = false;
};

// The folder, extension and section element of a kind; false for an unknown kind.
struct SettingKind
{
    QString title;
    QString extension;
    QString section;
};
bool settingKind(const QString &kind, SettingKind &out);
// Where the copy of a template of that kind goes; empty for an unknown kind.
QString settingTargetFolder(const QString &workingFolder, const QString &kind, const QString &sourcePath);
