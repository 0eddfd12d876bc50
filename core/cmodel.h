#pragma once

#include "core/modulestate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class CDataBuffer;
class CQSSettings;
class CQSPatchSmith;
class CQSMeasure;
class CQSVisualize;
class CQSAnalyze;
class CQSProfiler;
class CQSStatistics;
class CQSDisplay;
class CQSDataCenter;
class CQSColorCalculator;
class CQSWorkflow;
class CQSReport;
class CQSCalLin;
class CQSCommunication;
class CQSChartView;
class CQSMainWindow;
class MeasureNeighbours;
class MeasureWindowAccess;
class DataWindowNeighbours;
class ProfileBuildState;
class ModuleLauncher;
class ModuleShell;
class WindowDialogs;

// The root object of the running suite. It owns one object of every module and
// engine; a module reaches its neighbours only through the interfaces the model hands
// out (Interfaces below, and the module-state members), never through another
// module's object.
//
// The constructor, loadSettings and saveSettings live in the qs_model library
// (model/), which links every module; the rest is in qs_core so that engines that
// only hold a model pointer need not link the whole program.
class CModel : public QObject
{
    Q_OBJECT
public:
    explicit CModel(QStringList *arguments, QObject *parent = nullptr);
    ~CModel() override;

    [[nodiscard]] int loadSettings();
    [[nodiscard]] int saveSettings();

    QString languageCode() const;
    QString localeName() const;

    // The rules behind languageCode(), for a given choice and system locale name.
    static QString languageCodeFor(const QString &language, const QString &systemLocaleName);
    // The language "Auto" stands for on a system of the given locale name, in the
    // suite's own spelling: Japanese ships as "jp", not under its ISO code "ja".
    static QString languageForLocale(const QString &systemLocaleName);

    // The manual's address for the widget under the last context menu.
    QString contextHelpUrl() const;

    // A top-level window a module made (it has no parent). The model deletes every
    // one still there, a window waiting for its deferred delete included, before the
    // first module goes: no window outlives what it points to, whatever order the
    // windows were closed in.
    void keepWindow(QObject *window);

    QStringList *arguments = nullptr;
    QString language;
    QString resourcesPath;
    CQSMainWindow *mainWindow = nullptr;
    std::unique_ptr<CDataBuffer> dataBuffer;
    CQSSettings *settings = nullptr;
    CQSPatchSmith *patchSmith = nullptr;
    CQSMeasure *measure = nullptr;
    CQSVisualize *visualize = nullptr;
    CQSAnalyze *analyze = nullptr;
    CQSProfiler *profiler = nullptr;
    CQSStatistics *statistics = nullptr;
    CQSDisplay *display = nullptr;
    CQSDataCenter *dataCenter = nullptr;
    CQSColorCalculator *colorCalculator = nullptr;
    CQSWorkflow *workflow = nullptr;
    CQSReport *report = nullptr;
    CQSCalLin *calLin = nullptr;
    CQSCommunication *communication = nullptr;
    CQSChartView *chartView = nullptr;
    // The modules' states that engines read or set (see core/modulestate.h).
    ChartViewState *chartViewState = nullptr;
    DataWindowState *dataWindowState = nullptr;
    WorkflowState *workflowState = nullptr;
    SettingsAccess *settingsAccess = nullptr;
    // The interfaces through which the modules reach their neighbours and the program
    // around them. The model fills them when it builds the modules; a module reaches
    // each through its accessor (measureNeighbours(model), moduleLauncher(model), ...),
    // which stands in a harmless default for one that is not there.
    struct Interfaces
    {
        MeasureNeighbours *measureNeighbours = nullptr;
        MeasureWindowAccess *measureWindowAccess = nullptr;
        DataWindowNeighbours *dataWindowNeighbours = nullptr;
        ProfileBuildState *profileBuildState = nullptr;
        ModuleLauncher *moduleLauncher = nullptr;
        ModuleShell *moduleShell = nullptr;
        WindowDialogs *windowDialogs = nullptr;
    };
    Interfaces interfaces;
    bool workflowRunMode = false;
    bool commandLineMode = false;
    QObject *contextWidget = nullptr;

public slots:
    void contextHelpTriggered();

private:
    QVector<QPointer<QObject>> windows;
};

// Owned by the model but no QObject; lives as long as the model.
class CDataBuffer
{
public:
    explicit CDataBuffer(CModel *model) : model(model) {}
    virtual ~CDataBuffer() = default;
    CModel *model;
};

class CQSCalLin : public QObject
{
    Q_OBJECT
public:
    explicit CQSCalLin(QObject *parent) : QObject(parent), model(parent) {}
    QObject *model;
};

class CQSPatchSmith : public QObject
{
    Q_OBJECT
public:
    explicit CQSPatchSmith(QObject *parent) : QObject(parent), model(parent) {}
    QObject *model;
};
