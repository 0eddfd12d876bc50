#pragma once

#include "core/stepoutcome.h"

#include <QHash>
#include <QIcon>
#include <QItemSelection>
#include <QMainWindow>
#include <QModelIndex>
#include <QStringList>

#include <optional>

class CModel;
class MainWindowShell;
class QFileSystemModel;
class QItemSelectionModel;
class QListWidgetItem;
class QTranslator;

namespace Ui {
class MainWindow;
}

// The suite's main window: Commander (tools and workflows), Data and System tabs.
class CQSMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSMainWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSMainWindow() override;

    int RestoreWindowPosition();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The tool-name dispatch shared by the tool list and the data tab.
    void startTool(const QString &key, const QString &scriptPath);
    // Starts the program that the script's element names, inside the program folder.
    // False (and a message in the status bar) when nothing was started.
    bool startExternalProgram(const QString &scriptPath, const QString &element, const QStringList &arguments);

    Ui::MainWindow *ui;
    CModel *model;
    QTranslator *programTranslator = nullptr;
    QTranslator *qtTranslator = nullptr;
    QTranslator *customTranslator = nullptr;
    QListWidgetItem *currentItem = nullptr;
    QFileSystemModel *fileSystemModel = nullptr;
    QItemSelectionModel *dataSelectionModel = nullptr;
    QString scriptPath;
    QString scriptText;
    QString folderToOpen;
    bool commandLineMode = false;
    bool commandLineWorkflow = false;
    // Ends a --cli run: prints the exit report once (the status of the workflow's last
    // step) and returns the status the process ends with, whatever else ended the loop.
    int finishCommandLine();
    // What the module windows reach of this window.
    MainWindowShell *shell = nullptr;

public slots:
    void CloseModuleWindow(bool quit);
    void CloseModuleWindow();
    void actionAboutTriggered();
    void actionPreferencesTriggered();
    void actionSupportTriggered();
    void actionUpdateTriggered();
    void actionFileNewTriggered();
    void actionFileOpenTriggered();
    void actionFileCloseTriggered();
    void actionFileSaveTriggered();
    void actionEditCutTriggered();
    void actionEditCopyTriggered();
    void actionEditPasteTriggered();
    void actionEditDeleteTriggered();
    void actionEditSelectAllTriggered();
    void actionItemClicked(QListWidgetItem *item);
    void actionListItemDoubleClicked(QListWidgetItem *item);
    void actionPathChangeTriggered();
    void languageComboBoxChanged(int index);
    void tabBarChanged(int index);
    void showContextMenu(QPoint pos);
    void showTreeContextMenu(QPoint pos);
    void runWorkflowScript();
    void showWorkflowData();
    void retranslateUi();
    void dataIconMode(bool);
    void dataListMode(bool);
    void dataTreeDoubleClicked(QModelIndex index);
    void actionListItemMouseEntered(QListWidgetItem *item);
    void actionOpenFolderTriggered();
    // Shows a file or folder in the desktop's program; the status line says when none could.
    void openWithDesktop(const QString &path);
    void setTranslator(QTranslator *mtranslator, QTranslator *qtranslator, QTranslator *customtranslator);
    void networkRadioClicked(bool clicked);
    void saveFileRadioClicked(bool clicked);
    void printerAddButtonClicked();
    void printerDeleteButtonClicked();
    void printerTableRowSelectionChange(QItemSelection current, QItemSelection previous);
    void printerSaveButtonClicked();
    void enableDeveloperMenu();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitUi();
    void InitMenus();
    void ConnectSignals();
    void FillToolList();
    void FillWorkflowList();
    void InitDataTab();
    void InitSystemTab();
    bool startCommandLineWorkflow();
    void refuseCommandLineWorkflow(const QString &reason);

    void openWorkflowFolder(QListWidgetItem *item);
    void fillDataList(QListWidgetItem *item);
    void dataListItemAction(QListWidgetItem *item);
    void showToolWarning(const QString &message);
    int openModule(const QString &name);
    void runWorkflowAt(const QString &path);
    void openDataFile(const QString &path, bool selectInList);

    void fillPrinterTable();
    void selectPreferredPrinter();
    void setPreferredPrinter(int row);
    void reportPrinterListResult(int result);

    QString displayName(const QString &script);
    QIcon cachedIcon(const QString &path);
    void appendWorkflowItems(const QString &folder, bool withParent);
    void appendDataItems(const QString &folder, bool withParent);

    QHash<QString, QIcon> iconCache;
    bool shortcutCreated = false;
    // The status of the exit report, once it has been printed.
    std::optional<int> reportedStatus;
    // The outcome of a command-line run refused before its workflow started.
    std::optional<StepOutcome> refusedOutcome;
};
