// The parts of CModel that know every module. Built into qs_model, not qs_core.
#include "core/cmodel.h"

#include "appengine/cqsdisplay.h"
#include "appengine/cqssettings.h"
#include "widgets/desktopopener.h"
#include "widgets/screenfit.h"
#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "communication/cqscommunication.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"
#include "datafile/ciodatafile.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsstatistics.h"
#include "datawindow/frame/cqsvisualize.h"
#include "instruments/cqsmeasure.h"
#include "model/datawindowneighbours.h"
#include "model/measureneighbours.h"
#include "model/modelmodulelauncher.h"
#include "model/modelwindowdialogs.h"
#include "model/workflowmodules.h"
#include "profiler/cqsprofiler.h"
#include "workflow/cqsworkflow.h"

#include <QNetworkProxyFactory>

CModel::CModel(QStringList *arguments, QObject *parent)
    : QObject(parent), arguments(arguments)
{
    language = readLanguageSetting();
    resourcesPath = ::resourcesPath();

    // The order is fixed: the workflow engine clears a flag of the data store,
    // and the measuring module starts its instrument search at once.
    dataBuffer = std::make_unique<CDataBuffer>(this);
    settings = new CQSSettings(this);
    patchSmith = new CQSPatchSmith(this);
    measure = new CQSMeasure(this);
    visualize = new CQSVisualize(this);
    analyze = new CQSAnalyze(this);
    profiler = new CQSProfiler(this);
    statistics = new CQSStatistics(this);
    display = new CQSDisplay(this);
    dataCenter = new CQSDataCenter(this);
    CIODataFile::attach(dataCenter, this);
    colorCalculator = new CQSColorCalculator(this);
    workflow = new CQSWorkflow(this);
    report = new CQSReport(this);
    calLin = new CQSCalLin(this);
    communication = new CQSCommunication(this);
    chartView = new CQSChartView(this);

    workflowRunMode = false;
    commandLineMode = false;
    contextWidget = nullptr;

    // What the engines read or set on the modules above them.
    chartViewState = chartView;
    dataWindowState = visualize;
    workflowState = workflow;
    settingsAccess = settings;
    new ModelModuleLauncher(this);
    attachWorkflowModules(this);
    setProfileBuildState(this, profiler);
    // The measuring module reaches the data window, the profiler window, the workflow
    // and the calibration download through the model.
    new ModelMeasureNeighbours(this);
    // The data window reaches the measure window and the communication module the same way.
    new ModelDataWindowNeighbours(this);
    // The dialogs the windows share.
    new ModelWindowDialogs(this);
    // Files, reports and the manual are judged by whether the desktop showed them.
    installDesktopOpener();

    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Every window and dialog of the program keeps its frame on the screen.
    fitWindowsToScreen();
}

int CModel::loadSettings()
{
    bool rootOk = false;
    dataRootPath(&rootOk);
    (void)settings->applyUserDataPath(); // always 0
    // Enciphered settings files use the built-in key unless the settings name another one.
    MaybeEncryptedFile::setFileKey(
        settings->value(QStringLiteral("FileCipherKey"), MaybeEncryptedFile::defaultFileKey()).toByteArray());
    dataCenter->userDataFolder = settings->basePath;
    dataCenter->workingFolder = settings->basePath;
    (void)dataCenter->buildVocabulary(); // always 0
    // Without a data root nothing can be kept: report it instead of running on silently.
    return rootOk ? 0 : 1;
}

int CModel::saveSettings()
{
    int result = writeLanguageSetting(language);
    if (result == 0)
        result = settings->sync();
    return result == 0 ? 0 : 2;
}
