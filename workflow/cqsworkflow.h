#pragma once

#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "core/outputrefusal.h"
#include "core/workflowsteps.h"
#include "workflow/workflowstep.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

class CModel;
class CQSWorkflowWindow;
struct AnalysisSettingFile;

// The workflow script engine: loads a .ws script, walks its pages on Next, Back and
// Cancel, keeps the parameter records that pages, choices and command-line options
// fill, runs the module steps and ends the workflow. GUI thread only; it never
// blocks: a module step hands over to a module window and resumes when it closes.
class CQSWorkflow : public QObject, public WorkflowState
{
    Q_OBJECT
public:
    explicit CQSWorkflow(CModel *model);
    ~CQSWorkflow() override;

    // Position of the first workflow setting record with that definition name, or -1.
    int indexOfSetting(const QString &name) const;

    // Opens the workflow window and hides the main window: 0, or 101.
    int CreateModuleWindow();
    // Loads a script and shows its first step; a script that does not load shows the
    // error page (in command-line mode: StepOutcome::MissingParameter and the workflow ends).
    // In command-line mode the options are taken (setCommandLineOptions) before any step
    // runs.
    void runScript(const QString &path);
    // Turns the command-line options into the four parameter records, then starts the
    // run: a first module step runs, a first page is left with Next.
    void setCommandLineOptions();

    // ---- loader ----
    // Reads the script's header and steps into a fresh workflow: 0, or the load error
    // (steps then as far as they were read). Shows nothing and starts no step.
    [[nodiscard]] int loadScript(const QString &path);
    [[nodiscard]] int checkScriptHeader();
    bool findElement(const QString &name);
    bool parseWorkflow();
    void showErrorStep(const QString &message);
    void expandStepTexts();
    QString expandVariables(QString text) const;

    // ---- engine ----
    void applyStepSelection();

    // One Selection of the script's Selections block: the fields it names, in the
    // order setting, source reference, source, file name, location (null: absent).
    struct ScriptChoice
    {
        QString definition;
        QString name;
        QString fields[5];
        bool present[5] = {false, false, false, false, false};
    };
    // Reads the first Selections block of the script; kept for the run, so that a
    // Next does not read the whole script again.
    void readSelections();
    // Applies every Selection of (definition, choice) in document order to record;
    // false when there is none.
    bool applyChoice(WorkflowSetting &record, const QString &definition, const QString &choice) const;
    QVector<ScriptChoice> choices;
    QHash<QString, QVector<int>> choiceIndex;

    // ---- module steps ----
    void runModuleStep();
    QStringList chartInstruments(const QString &catalogue);
    QStringList chartLayouts(const QString &catalogue, int instrument);
    QStringList chartSizes(const QString &catalogue, int instrument, int layout);
    QStringList chartFiles(const QString &catalogue, int instrument, int layout, int size);
    // The setting files matching pattern (variables expanded): path -> display name.
    QMap<QString, QString> scanSettingFiles(const QString &pattern) const;
    // The print file of a chart definition: its PrintFile as a .pdf inside the chart's
    // folder, else the .pdf beside it.
    QString printFileFor(const QString &chartFile) const;

    // ---- command-line options ----
    // The fields each record got from the command line (positions as in
    // ScriptChoice::fields): a page's choice does not overwrite what the options say.
    QHash<QString, QSet<int>> commandLineFields;
    // The records whose file name a person chose on a page: it is no longer proposed.
    QSet<QString> namedByPerson;
    void nameAfterMeasurement(WorkflowSetting &record) const;
    // The kind of profile ("Printer", "LinearizationDeviceLink", ...) the record's
    // profiler setting builds, as its .ps says; empty when it says nothing.
    QString profileKindOf(const WorkflowSetting &record) const;
    // The files a profiler step writes for the record in the window: the profile and,
    // beside a linearisation's link, its correction curves.
    QStringList profilerStepFiles(const WorkflowSetting &record) const;
    // Before the step at `stepIndex` builds a profile: the one question for the files
    // it would replace that nobody has yet agreed to. False: No, nothing may be written.
    bool profilerMayReplace(int stepIndex);
    // The text of a page after a profile was built: the script's own text, then every
    // file written.
    QString pageWithSavedFiles(int stepIndex, const WorkflowSetting &record);
    // The script's own texts of those pages, kept for the next pass.
    QHash<int, QString> scriptLabels;
    void loadSelectionValues(int record);
    static bool isSettingUnset(const WorkflowSetting &record);

    // Messages of a run: the status bar of the window, and stderr in command-line mode
    // (which shows no boxes).
    void report(const QString &message);

    CQSWorkflowWindow *windowWidget() const;

    QPointer<CQSWorkflowWindow> window;
    CModel *model;
    QString scriptPath;
    QXmlStreamReader reader;
    QVector<WorkflowStep> steps;
    WorkflowStep *currentStep = nullptr;
    QString workflowName;
    qint32 currentIndex = 0;
    qint32 instrumentIndex = 0;
    qint32 layoutIndex = 0;
    qint32 sizeIndex = 0;
    qint32 stepCount = 0;
    QVector<QString> crumbNames;
    qint32 crumbCount = 0;
    // The code of the error page shown (0: none).
    int errorCode = 0;
    // The modules the steps open; set by the model.
    WorkflowModules modules;
    // The chart-making program of a PatchSmith step.
    QPointer<QProcess> process;

    // Largest Numsteps a script may give.
    static constexpr int maxStepCount = 10000;

signals:
    void CloseModuleWindow(bool quit);

public slots:
    void processFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void processFailed(QProcess::ProcessError error);
    void SubModuleClose(bool quit = false);
    void ModuleCloseWindow(bool quit = false);
    void startPressed();
    void stopPressed();
    void finishPressed();
    void backPressed();

public:
    // The measuring module's close no longer reaches the engine (a Back button left
    // the measuring step).
    void releaseMeasureClose();

private:
    void clearWorkflow();
    void rebuildTrail();
    // On the page after a Profiler step that built, the copies of repeated patches its
    // build set aside or kept although they move their patch, below what the page says.
    void nameCopyNotes(const WorkflowStep &from);
    // The paragraph nameCopyNotes added, by step index, so that a page shown again
    // names them once.
    QHash<int, QString> copyNotesShown;
    // Next, Finish on the last page, or nothing on the error page.
    void showPagePosition();
    void showCurrent();
    bool isPageWaitingInCli() const;
    void endInCommandLine();
    WorkflowSetting *record(const QString &definition);
    void setRecordField(WorkflowSetting &record, const QString &subsetting, const QString &value);
    void takeOverClose(ModuleObject *module);
    void releaseClose(ModuleObject *module);
    void hideWindow();
    bool ending = false;
    bool moduleRunning = false;
    // Pages left on their defaults without a person: a page left twice means the
    // script runs in a circle. In command-line mode the set lasts the whole run; in
    // the window it lasts one press of Next (nested presses of module steps included).
    QSet<int> passedPages;
    int pressDepth = 0;
    // The scripts a run has gone through by Script steps, resolved: a script that
    // leads back to one of them would never end.
    QStringList scriptChain;
    bool loopDetected(int index);
    static QString failureText(StepOutcome outcome);
    void endAsLoop(int index);
    // A module step that became a page of choices: passes on its default in
    // command-line mode, or ends the run when it has nothing to choose.
    void passChoiceInCli(const QString &what);
    // A failed Import or Analyze step: the run ends on the command line; in the window
    // the workflow comes back with the reason.
    void dataStepFailed();
    // Before an unattended run measures (from step `from` on): whether an option that a
    // later Analyze or Export step needs is missing or names nothing there. Such a run
    // is ended with the reason; records that a page on the way fills are left to it.
    bool endsForMissingOptions(int from);
    // An --export… or --profile… option of a script without the step that uses it.
    QString optionWithoutStep() const;
    // What stands against the export the record names (none, or one without a setting,
    // counts as missing), with the status it ends with; the check before measuring and
    // the Export step judge by it alike.
    // The Export step has its missing folder made (`how`), the check only judges it.
    QString exportProblem(const WorkflowSetting *record, StepOutcome *outcome,
                          OutputRefusal::Folder how = OutputRefusal::Folder::Judge) const;
    // An option given on the command line with an empty value that would otherwise be
    // taken as not given: the refusal, or empty.
    QString emptyOption(const WorkflowSetting &record) const;
    // Why the measurement of the chart record cannot be saved where the save will put
    // it, by the save's own rule; empty when it can.
    QString measurementTargetProblem(const WorkflowSetting &chart, StepOutcome *outcome) const;
    // The first reference the analysis setting of the record names (read into
    // `setting`) that cannot be found.
    QString missingReference(const WorkflowSetting &record, const AnalysisSettingFile &setting) const;
};
