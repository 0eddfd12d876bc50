// The data window's PDF label and report commands.
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include "ui_visualizewindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <algorithm>
#include <iterator>

using namespace QtCharts;

namespace {

// The chart lays its axes and labels out through posted layout requests; they are
// run here so that what is drawn has the size just given.
void settleChartLayout(QChart *chart)
{
    if (chart->layout()) {
        chart->layout()->invalidate();
        chart->layout()->activate();
    }
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

ReportContent CQSVisualizeWindow::reportContent() const
{
    ReportContent content;
    // Results of a run that was cleared since are not the measurement's in view.
    if (const AnalysisOutcome *outcome = model->analyze->outcome())
        content.outcome = *outcome;
    if (ui->rulesComboBox->currentData().toString() == QLatin1String("Custom"))
        content.jobName = ui->rulesComboBox->currentText();
    content.userIlluminantName = userIlluminantName;
    content.notes = QStringList{criteriaLimitNote(), statusColumnsNote()};
    content.notes.removeAll(QString());
    // The charts are drawn while the report is written, which the window outlives only
    // as long as it is not closed.
    QPointer<CQSVisualizeWindow> window(const_cast<CQSVisualizeWindow *>(this));
    content.drawChart = [window](const QString &picture, QPainter *painter, const QRectF &target) {
        return window && window->drawReportChart(picture, painter, target);
    };
    return content;
}

void CQSVisualizeWindow::actionSummaryLabel()
{
    model->report->ExportLabel(this);
}

QString CQSVisualizeWindow::writeReportPictures()
{
    // The report's graphics blocks show these pictures from the temporary folder; a
    // report of a rule with a chart page is not written without them.
    const QStringList lab = exportLABChartImages();
    const QStringList lin = exportLINChartImages();
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    QStringList missing;
    if (rule.name.contains(QLatin1String("G7")) || rule.name.contains(QLatin1String("Drift"))) {
        if (!rule.lab2DSettingName.trimmed().isEmpty())
            missing << lab;
        if (!rule.linSettingName.trimmed().isEmpty())
            missing << lin;
    }
    if (missing.isEmpty())
        return QString();
    return tr("The report's chart pictures cannot be written (%1); no report was written.")
        .arg(missing.join(QStringLiteral(", ")));
}

void CQSVisualizeWindow::actionSummaryReport()
{
    const QString problem = writeReportPictures();
    if (!problem.isEmpty()) {
        showAnalyzeMessage(problem);
        return;
    }
    model->report->ExportReport(this);
}

bool CQSVisualizeWindow::drawReportChart(const QString &picture, QPainter *painter, const QRectF &target)
{
    // Each picture with the size its chart is laid out at on the page: the column
    // charts as tall as the a*b* chart and wide enough for their axis numbers, which
    // the window's narrow columns cut to "-10..." or "...".
    struct ReportChart
    {
        const char *picture;
        QChartView *CQSVisualizeWindow::*view;
        QSizeF size;
    };
    static const ReportChart charts[] = {
        {"abChart.png", &CQSVisualizeWindow::abChartView, QSizeF(400, 400)},
        {"LCChart.png", &CQSVisualizeWindow::lChartView, QSizeF(200, 400)},
        {"deltaCChart.png", &CQSVisualizeWindow::deltaCChartView, QSizeF(200, 400)},
        {"deltaEChart.png", &CQSVisualizeWindow::deltaEChartView, QSizeF(200, 400)},
        {"linearLeftChart.png", &CQSVisualizeWindow::linLeftChartView, QSizeF(400, 400)},
        {"linearRightChart.png", &CQSVisualizeWindow::linRightChartView, QSizeF(400, 400)},
    };
    const auto entry = std::find_if(std::begin(charts), std::end(charts),
                                    [&picture](const ReportChart &c) { return picture == QLatin1String(c.picture); });
    if (entry == std::end(charts) || !painter || target.isEmpty())
        return false;
    QChartView *view = this->*(entry->view);
    QChart *chart = view ? view->chart() : nullptr;
    if (!chart || !chart->scene())
        return false;

    // The column charts are held at 150 pixels wide in the window, too narrow for
    // their axis numbers; for the page they get the width of the report's size and
    // their own limits back afterwards. The a*b* chart and its colour frame are drawn
    // for 400 x 400 and keep that size.
    const QRectF shown = chart->geometry();
    const QSizeF minimum = chart->minimumSize();
    const QSizeF maximum = chart->maximumSize();
    const bool fixedFrame = entry->view == &CQSVisualizeWindow::abChartView;
    const QSizeF size = fixedFrame ? shown.size().expandedTo(minimum).boundedTo(maximum) : entry->size;
    chart->setMinimumSize(size);
    chart->setMaximumSize(size);
    chart->resize(size);
    settleChartLayout(chart);
    const QRectF source(chart->pos(), chart->size());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    chart->scene()->render(painter, target, source, Qt::KeepAspectRatio);
    painter->restore();
    chart->setMinimumSize(minimum);
    chart->setMaximumSize(maximum);
    chart->setGeometry(shown);
    settleChartLayout(chart);
    return true;
}
