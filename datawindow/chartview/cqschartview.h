#pragma once

#include "core/calculationcondition.h"
#include "core/modulestate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class CModel;
class CQSColorCalculator;
class CQSDataCenter;
class CQSGraphicsView;

// The chart display-colour engine: builds the data set of an opened chart or
// measurement (slot 0 the chart, slot 1 the measurement), computes the display
// colours and owns the chart pages. The measured flag lies in ChartViewState, where
// the readers below it set it.
class CQSChartView : public QObject, public ChartViewState
{
    Q_OBJECT
public:
    explicit CQSChartView(CModel *model);
    ~CQSChartView() override;

    // Decided by the file name's suffix alone, so a folder named "...mdl..." does not
    // turn every chart in it into a measurement.
    void setMeasurementFile(const QString &path);
    static bool isMeasurementSuffix(const QString &path);
    int deviceColumn() const { return deviceColumnIndex; }
    int deviceColorType() const { return deviceType; }

    int updatePatchColors(bool ignoreMeasurement);

    // What building a data set reads and leaves: the measured flag and condition in,
    // the chart's device colour type and first device column out.
    struct DataSetBuild
    {
        CalculationCondition measureCondition;
        bool measured = false;
        bool ignoreMeasurement = false;
        int deviceType = 0;
        int deviceColumn = 0;
        bool published = false; // the store's slots were replaced
    };
    // Builds the data set of the store's chart and measurement (slot 0 the chart with
    // its patch IDs, device values and channel count, slot 1 the measurement). The
    // window's chart view fills the shown store with it; the data list fills stores of
    // files read aside with it, so their exports see the same patches.
    [[nodiscard]] static int buildDataSet(CQSDataCenter *dc, CQSColorCalculator *calc, DataSetBuild &build);
    [[nodiscard]] int createPages();
    void clearPages();
    void refreshPages();
    void refreshPage(int index);
    void setPatchColor(int patch, const float rgb[3]);
    void setPatchDrift(int patch, const float rgb[3]);
    void updatePaperWhite();
    void calculateDisplayValues(int type);
    void recalculateLab(int type);
    void updateMeasuredColors();
    bool calculateColor(int type, const float xyz[3], float out[3]);

    // The sheet (0-based) of a patch number; the last sheet for numbers past the end.
    int sheetOfPatch(int patch) const;
    // The page shows the chart in measure mode with an instrument other than the chart
    // reader: everything 8 mm further right.
    void setShiftedLayout(bool on) { shiftedLayout = on; }

    CModel *model;
    CQSGraphicsView *overviewPage = nullptr;
    QList<CQSGraphicsView *> pages;
    float overviewOffset = 0;
    QPointF overviewOrigin;
    QPointF pageOrigin;
    CalculationCondition calculationCondition;
    float paperColor[3] = {255, 255, 255};

    // The profile the device colours are shown through: the one the chart names, when
    // that is a bare name of a file beside the chart, else the profile named after the
    // chart's file; empty when neither is there.
    static QString previewProfilePath(const CQSDataCenter *dc);

private:
    QString previewProfilePath() const;
    static CalculationCondition deviceCondition();
    void computePaperColor();
    void rebuildSheetStarts();

    int deviceType = 0;
    int deviceColumnIndex = 0;
    bool shiftedLayout = false;
    // First patch number of each sheet (and the total last), rebuilt with the pages.
    QVector<int> sheetStarts;
};
