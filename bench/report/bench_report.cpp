// Writing the PDF report of an analysis with 32 criteria (goal: 300 ms) and its label
// (goal: 100 ms), from the shipped templates and pictures.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_report
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Holds a made-up analysis with the wanted number of criteria and the content drawn from it. It is
// built once before the timed loop, so the loop measures only the writing.
struct Setup
{
    QTemporaryDir dir;
    // Declared before the model, which keeps running on this address, and destroyed after it.
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> window;
    explicit Setup(int criteria)
    {
        model = std::make_unique<CModel>(&args);
        model->dataCenter->userDataFolder = dir.path();
        model->dataCenter->workingFolder = dir.path();
        window = std::make_unique<CQSVisualizeWindow>(model.get());
        CQSDataCenter &d = *model->dataCenter;
        // Slot 1 must exist before its header is written through the index below.
        d.ensureSlot(1);
        d.slotHeaders[1].instrument = QStringLiteral("TZ-6");
        d.slotHeaders[1].densityStatus = 6;
        d.measurement.serial = QStringLiteral("40123456");
        d.measurementFilePath = dir.path() + QStringLiteral("/run.q4meas");
        AnalysisRule &rule = d.analysisRule;
        rule.name = QStringLiteral("Press check");
        rule.toleranceScaling = QStringLiteral("100");
        rule.referenceTypes = QStringList{QStringLiteral("ReferenceFile_AbsoluteWtPt")};
        rule.referenceFiles = QStringList{QStringLiteral("/refs/reference.txt")};
        StatusSystem traffic;
        // The numbers and icons run in parallel: 1 goes with the pass picture, 2 with the warning
        // and 3 with the failure.
        traffic.statusNumbers = {1, 2, 3};
        traffic.statusIcon = QStringList{QStringLiteral("Status_Pass_48.png"), QStringLiteral("Status_Warning_48.png"),
                                         QStringLiteral("Status_Fail_48.png")};
        for (int i = 0; i < criteria; ++i) {
            AnalysisCriterion c;
            c.name = QStringLiteral("Criterion %1").arg(i + 1);
            c.inscription = QStringLiteral("dE00 avg");
            c.rounding = {2};
            // Results rise in steps of 0.37, so criterion 32 (i = 31) gets 11.47.
            c.result = 0.37f * float(i);
            // The statuses go round 1, 2, 3, 1 and so on, so all three pictures are used.
            c.status = 1 + i % 3;
            rule.criteria.append(c);
            // One status system is added for each criterion, which keeps both lists at the same
            // length and order.
            rule.statusSystems.append(traffic);
        }
        rule.criteriaCount = criteria;
        StatusSystem overall = traffic;
        // The overall status takes the larger pictures: "Status_Pass_48.png" becomes
        // "Status_Pass_64.png". The change is made in a copy, so the systems of the criteria keep
        // theirs.
        overall.statusIcon.replaceInStrings(QStringLiteral("48"), QStringLiteral("64"));
        rule.overallStatusSystems.append(overall);
        rule.overallCriteria.append(AnalysisCriterion());
        rule.statusOverallCount = 1;
        content = window->reportContent();
        // The outcome is computed from the data centre, so this comes after the rule is complete.
        // A later change to the rule would not reach it.
        content.outcome = AnalysisOutcomes::compute(d);
    }
    ReportContent content;
};

void BM_Report32Criteria(benchmark::State &state)
{
    Setup setup(32);
    // Every iteration writes to the same path, so from the second one on an existing file is
    // replaced.
    const QString file = setup.dir.path() + QStringLiteral("/run_Report.pdf");
    for (auto _ : state) {
        if (setup.model->report->writeReport(file, setup.content) != CQSReport::Written)
            state.SkipWithError("report not written");
    }
}
BENCHMARK(BM_Report32Criteria)->Unit(benchmark::kMillisecond);

void BM_Label(benchmark::State &state)
{
    Setup setup(10);
    const QString file = setup.dir.path() + QStringLiteral("/run_Label.pdf");
    for (auto _ : state) {
        if (setup.model->report->writeLabel(file, setup.content) != CQSReport::Written)
            state.SkipWithError("label not written");
    }
}
BENCHMARK(BM_Label)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the variable when the QApplication is created, so it must be set before. It
    // replaces a value given by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
