#pragma once

#include "core/calculationcondition.h"
#include "core/modulestate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class CModel;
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
    int createPages();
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

private:
    QString previewProfilePath() const;
    CalculationCondition deviceCondition() const;
    void computePaperColor();
    void rebuildSheetStarts();

    int deviceType = 0;
    int deviceColumnIndex = 0;
    bool shiftedLayout = false;
    // First patch number of each sheet (and the total last), rebuilt with the pages.
    QVector<int> sheetStarts;
};
