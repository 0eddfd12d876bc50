#pragma once

#include "core/stepoutcome.h"
#include "platform/profiler/vkprofiler.h"
#include "profiler/profilerrules.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class CModel;
class CGroupBoxCustom;
class ProfileBuildThread;
class QCloseEvent;
class QComboBox;
class QDialog;
class QListWidgetItem;
class QProgressBar;
class QTextBrowser;

namespace Ui {
class ProfilerWindow;
}

// The profile builder's window: an easy tab that picks a setting, the data or
// profiles and where the profile goes, and an advanced tab for black generation,
// ink limits, gamut mapping and paper white. The build runs on a worker thread
// (ProfileBuildThread); while it runs every input is locked except Stop and the
// window refuses to close.
class QLabel;

class CQSProfilerWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSProfilerWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSProfilerWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void restoreWindowState();
    bool warningQuestion(const QString &text, bool withCancel);

    // ---- The run ----
    // One build from the window's current choices. Returns when the build has ended;
    // its outcome is the status bar and the workflow outcome (Done or ProfilingFailed).
    void runProfiling();
    bool checkProfileName(const QString &name, bool showMessages);
    // The correction curves' file a linearisation writes beside the profile `name` in
    // `folder`; empty when the build writes none.
    QString curveFileBeside(const QString &folder, const QString &name) const;
    // Samples a built linearisation link into the data store's curves and the curve
    // file beside it (and beside its copy where curvesFollowCopy): empty when done, else
    // why not, with the run's outcome in `outcome` (FileMissing for a file that cannot be
    // written).
    QString writeLinearizationCurves(const QString &outputPath, const QString &name, const QString &saveCopyPath,
                                     StepOutcome *outcome);
    // The note for the channels of "InksLeftAsPrinted" (1-based, space separated);
    // empty for none.
    static QString inksLeftAsPrintedText(const QString &channels);
    // The build stores a second copy (the box ticked, a folder of its own for it).
    bool copyWanted() const;
    // A linearisation's correction curves are copied beside the profile's copy: not when
    // a storage setting sends that copy to the system colour folder.
    bool curvesFollowCopy() const;
    // A storage combo showing location `location` (-1 the system colour folder), and the
    // location a combo shows.
    void showLocation(QComboBox *combo, int location);
    static int shownLocation(const QComboBox *combo);
    // True when the storage setting shown (or, for "Custom", the main location) puts
    // the profile beside the measurement.
    bool storesNextToMeasurement();
    // True when storagePath names a folder that takes a new file (a missing desktop is
    // made); otherwise says why and gives false, before anything is built.
    // False, with the reason shown, when the profile cannot be saved to the storage folder;
    // `status` (when given) receives the status a workflow step ends with.
    bool storageFolderReady(bool showMessages, const QString &name, StepOutcome *status = nullptr);
    // Makes the Profiler's own folder below the working folder, never through a link;
    // a link on the way is named on the status line (stderr in a command-line run).
    void makeOwnFolder(const QString &folder);
    // Shows the first storage setting and puts the profile where it says, so that the
    // window opens doing what it shows, from whichever door it was opened.
    void applyDefaultStorageSetting();
    // The unattended Profiler step of a workflow: reads the "ProfilerSetting" record of
    // the data store's workflow settings, builds, and closes the window. Its outcome is
    // the workflow's: Done when built, ProfilerNotStarted without a record or a profiler
    // setting, FileMissing for measurement data not named or not there, ProfilingFailed
    // for a refused reference or link profiles, a failed or cancelled build.
    void workflowProfilingStep();
    bool isBuilding() const { return building; }

    // ---- Settings ----
    void fillSettingsList();
    void loadSetting(const QString &psPath);
    void fillSettingsCombo(const QString &folder);
    void fillCustomSettingFields();
    // 0, 11 when neither the .txt nor its .pso twin exists, else the library's code.
    [[nodiscard]] int loadParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &txtPath);
    [[nodiscard]] static int loadEncipheredParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &psoPath);
    [[nodiscard]] static int loadPlainParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &path);
    static bool copyDecipheredFile(const QString &path, QIODevice *target);

    // ---- Source and destination ----
    void fillSourceCombo(const QString &colorModels);
    void takeOverHandedData();
    bool mergeMeasurementFiles(const QStringList &files, const QString &output);
    int profileColorSpaceCode(const QString &path, bool connection);
    bool profileMatchesColorSpaces(const QString &path, int dataCode, int connectionCode);
    bool checkLinkProfiles();
    void resetPureInkControls();
    void showMeasurementPaperWhite();
    void showSccaPaperWhite();
    void showWhiteBoxes(const float *lab);
    void updateWhitePointSource();
    void reloadAdvancedParameters();
    // Sets the destination as the file dialog would have (tests and the data window).
    void chooseDestinationFiles(const QStringList &files);

    // ---- Advanced tab ----
    void setupAdvancedTab();
    void resetAdvancedDefaults();
    void readAdvancedParametersCmyk();
    void readAdvancedParametersRgb();
    void collectAdvancedValues();
    [[nodiscard]] int writeAdvancedParameters(bool saveToTempFile);
    void enterAdvancedTab();
    float defaultMergeFactor() const;
    void markSettingCustom();

    // ---- Storage ----
    void updateStartButton();

    CModel *model;
    QStringList profilerSettingValues; // the name editor's four texts (customSettingFields)
    QString colorDirectory;
    Ui::ProfilerWindow *ui;
    bool quitRequested = false;
    int initialWidth = 0;
    int initialHeight = 0;
    bool advancedApplied = false;
    QListWidgetItem *currentSettingItem = nullptr;
    QString settingFile;
    QString inputFolder;
    // Data handed over by the data window: the copy in the run's private folder that is
    // read, and the measurement it was written from, whose path the window shows.
    QString handedOverData;
    QString handedOverShown;
    // What merging the data files made of their copies, named with the build's result.
    CopyNotes mergeNotes;
    // The data file the window works on: the one shown, or the copy of the measurement
    // shown that was handed over.
    QString dataPath() const;
    // The profile name the measurement proposes (its own name + ".icc"); empty while
    // no measurement is known, when the setting's name is proposed instead.
    QString measurementProfileName;
    QString sourceProfilePath;
    QString storagePath;
    QString saveCopyPath = QStringLiteral(" - - - ");
    QString parameterFile;
    // Why the last load of parameterFile failed, as shown; empty when it loaded or the
    // reason is unknown.
    QString parameterLoadText;
    bool settingLoaded = false;
    QTextBrowser *summaryBrowser = nullptr;
    QStringList summaryTexts;
    int printerColorModel = 13;
    AdvancedValues advancedValues;
    QString savedInfoText;
    QString sccaReferencePath;
    float paperWhite[3] = {-1, -1, -1};
    float sccaWhite[3] = {-1, -1, -1};
    bool calculating = false;
    bool markCustomOnChange = false;
    QString settingDisplayName;
    vkpParameters parameters = nullptr;
    vkpText parameterPath = nullptr;
    QString profileType;
    int inkCount = 4;
    bool building = false;
    // The last run's library result (0 success) and whether it was stopped.
    int lastRunResult = 0;
    bool lastRunCancelled = false;

signals:
    void CloseModuleWindow(bool quit);
    void CloseModuleWindow();

public slots:
    void actionPreferencesTriggered();
    void actionQuitTriggered();
    void tabBarChanged(int index);
    void actionToolTriggered();
    void actionRestoreWindow();
    void actionSetSCCAReference();
    void showContextMenu(const QPoint &pos);
    void destinationButtonClicked();
    void comboSelectionClicked(const QString &nameComboBox);
    void startButtonClicked();
    void actionCurrentListItemChanged(QListWidgetItem *item, QListWidgetItem *previous);
    void actionListItemClicked(QListWidgetItem *item);
    void actionListItemDoubleClicked(QListWidgetItem *item);
    void sourceComboBoxActivated(int index);
    void sourceComboSelectClicked();
    void storageSettingComboActivated(int index);
    void mainStorageComboBoxActivated(int index);
    void saveCopyCheckBoxChanged(int state);
    void saveCopyComboBoxActivated(int index);
    void actionSettingsTriggered();
    void saveProfileAborted();
    void kChannelCBClicked();
    void cChannelCBClicked();
    void mChannelCBClicked();
    void yChannelCBClicked();
    void rChannelCBClicked();
    void gChannelCBClicked();
    void bChannelCBClicked();
    void cSolidCBClicked();
    void mSolidCBClicked();
    void ySolidCBClicked();
    void rSolidCBClicked();
    void gSolidCBClicked();
    void bSolidCBClicked();
    void okButtonClicked();
    void cancelButtonClicked();
    void changeButtonClicked();
    void blackpointCBChanged(int mode);
    void tacCBChanged(int mode);
    void cmykSpinBoxChanged(int);
    void startSliderChanged(int value);
    void startSpinBoxChanged(int value);
    void percPureGrayCBClicked();
    void satPureGrayCBClicked();
    void strengthSliderChanged(int value);
    void sccaCheckBoxClicked();
    void whitePointCheckBoxClicked();
    void percGamutComboBoxChanged(int method);
    void satGamutComboBoxChanged(int method);
    void advProfSettingCBActivated(int index);
    void removeProfilerSettingButtonClicked();
    void addProfilerSettingButtonClicked();
    void advProfSettingCBChanged(int index);

    // The status line's text: what was built and where the files went.
    QString shownStatus() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showAdvancedTab(bool shown);
    void initEasyTab();
    void setupMenus();
    void connectSignals();
    void setupToolBar();
    void channelClicked(int ink);
    void solidClicked(int ink);
    void setInputsLocked(bool locked);
    void showStatus(const QString &text);
    void showError(const QString &text);
    // The status line's text, wrapped onto a second line where a copy's place follows.
    QLabel *statusMessage = nullptr;
    QString profilingDataFile(const QString &source);
    // Why the measurement data named for a workflow step cannot be read as a file (not
    // there, a folder, a device, a FIFO); empty for a readable regular file.
    QString measurementFileProblem(const QString &source) const;
    void setWorkflowStatus(StepOutcome outcome);
    void reportCopyNotes(const CopyNotes &notes);
    // The reason a workflow step ends without a build, on stderr in command-line mode.
    void reportStepFailure(const QString &text);
    // A refusal of measurement data as a person reads it: the file, then the library's
    // reason (or, where it gives none, that the data cannot be used).
    static QString dataRefusal(const QString &file, const QString &reason);
    // Whether a library code refuses the measurement data themselves, rather than the
    // setting, a profile or the place written to.
    static bool measurementRefused(int code);
    void releaseParameters();
    void buildProgress(int percent, bool complete);
    void readGamutTable(bool saturation, bool rgb);
    void setBlackMarkers(int startValue, int widthValue);
    QString settingValue(const QString &path, const QString &key);
    QString settingName(const QString &path);
    void addSettingItems(const QString &folder, bool withSubfolders);
    [[nodiscard]] int applyParameterLoad();
    QString missingParameterFileReason() const;

    QPointer<ProfileBuildThread> buildThread;
    QPointer<QProgressBar> workflowProgressBar;
    bool workflowStepActive = false;
    QList<QWidget *> lockedWidgets;
    CGroupBoxCustom *detailsCollapse = nullptr;
    CGroupBoxCustom *infoDetailsCollapse = nullptr;
};
