#pragma once

#include "colour/analysiswindowstate.h"

#include <QMainWindow>
#include <QStringList>
#include <QVector>

class CModel;
class QAction;

// The data window.
class CQSVisualizeWindow : public QMainWindow, public AnalysisWindowState
{
    Q_OBJECT
public:
    explicit CQSVisualizeWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSVisualizeWindow() override;

    // Sets toleranceScalingFactor from a percentage text: the analysis setting's
    // general scaling when a setting is applied, or the Analyze tab's edit when the
    // analysis starts. An empty or unreadable text means 100 %.
    void setToleranceScaling(const QString &percentText);

    // The patches the list view shows, in list order; the list view fills it.
    void setListedPatches(const QVector<qint32> &patches);
    // Listed patches: every patch of slot 0 in patch order until the list view is filled.
    QVector<qint32> listedPatches() const;

    // AnalysisWindowState
    QVector<qint32> analysisDisplayCondition() const override;
    float analysisToleranceScaling() const override;
    QList<qint32> getPatchIndices(const QString &filterAttributes, const QString &patchListType,
                                  const QString &filterGroup) override;
    AnalysisProgress *openProgressWindow(QWidget *parent, const QString &title) override;

    CModel *model;
    // Developer menu switch: packages are written without compression while it is on.
    QAction *enableUnencryptedFilesAction = nullptr;
    // Measurement condition, illuminant, observer, density status, density mode and
    // one further value chosen for display.
    qint32 displayCondition[6] = {1, 2, 0, 6, 0, 0};
    // The general tolerance scaling of the Analyze tab as a factor.
    float toleranceScalingFactor = 0.0f;

    // What the settings-file name editor writes into a new template. The filter
    // dialog and the list view fill the custom filter selection (patch-group keys); the
    // Analyze tab fills the seven analysis values (Criteria, MeasurementCondition,
    // ObserverIlluminant, Observer, DensityStatus, DensityMode,
    // ToleranceScaling_General) and one list per reference (type, storage location,
    // file, creation hint or "nil"); the export-reference choices fill the five export
    // values (MeasurementCondition, ObserverIlluminant, Observer, DensityStatus,
    // DensityMode).
    QStringList filterPatchNames;
    QStringList analyzeSettingValues;
    QVector<QStringList> referenceSettings;
    QStringList exportSettingValues;
    bool analyzeSettingPending = false;

public slots:
    // Flips the process-wide switch for uncompressed packages and names the next step.
    void actionEnableUnencryptedFiles();

private:
    QVector<qint32> m_listedPatches;
    bool m_listFilled = false;
};
