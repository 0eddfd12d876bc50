// The Analyze tab's run on large charts.
// Goals: pairing a 3,000-patch chart with a shuffled 3,000-patch reference <= 5 ms,
// 6,000 within 2.2 times that; Calculate to an enabled Report with 1,617 patches and
// 10 criteria <= 1 s, 3,234 within 2.2 times that (timed here with the report's PDF
// written after it); the per-run matching index.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_analyzetab
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Device values of patch i: distinct for every patch of a chart.
void deviceOf(int i, float v[4])
{
    v[0] = float(i % 11) * 10.0f;
    v[1] = float((i / 11) % 11) * 10.0f;
    v[2] = float((i / 121) % 11) * 10.0f;
    v[3] = float((i / 1331) % 11) * 10.0f;
}

struct Setup
{
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> window;

    explicit Setup(int patches)
    {
        model = std::make_unique<CModel>(&args);
        CQSDataCenter &d = *model->dataCenter;
        d.userDataFolder = dir.path();
        d.workingFolder = dir.path();
        (void)d.buildVocabulary(); // always 0
        window = std::make_unique<CQSVisualizeWindow>(model.get());
        d.clearMeasurementData();
        d.ensureSlot(2);
        d.slotHeaders[0].deviceChannelCount = 4;
        d.slotHeaders[1].deviceChannelCount = 4;
        d.slotHeaders[2].deviceChannelCount = 4;
        d.patchAttributes.resize(2);
        d.patchGroups.resize(2);
        std::vector<int> order(static_cast<size_t>(patches), 0);
        for (int i = 0; i < patches; ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int i = 0; i < patches; ++i) {
            float v[4];
            deviceOf(i, v);
            d.patchIds[0].append(i + 1);
            d.patchIds[1].append(i + 1);
            for (float x : v)
                d.deviceValues[0].append(x);
            d.lab[1] << 50.0f + float(i % 40) << float(i % 7) << -float(i % 5);
            d.patchAttributes[0].append(QStringLiteral("Tint"));
            d.patchGroups[0].append(QStringLiteral("CMYK"));
            // The reference in shuffled order.
            const int r = order[size_t(i)];
            deviceOf(r, v);
            d.patchIds[2].append(r + 1);
            for (float x : v)
                d.deviceValues[2].append(x);
            d.lab[2] << 51.0f + float(r % 40) << float(r % 7) << -float(r % 5);
        }
        d.referenceSlots = {{QStringLiteral("chart"), 0}, {QStringLiteral("measure"), 1}};
        model->chartView->measurementFlag = true;
    }

    // A setting of ten criteria over all patches and its reference as CGATS text.
    void writeSetting()
    {
        const QString settings = dir.path() + "/System/Templates/Analyze/AnalyzeSettings/Bench";
        const QString references = dir.path() + "/System/Templates/Analyze/ReferenceFile/Bench";
        QDir().mkpath(settings);
        QDir().mkpath(references);
        QFile as(settings + "/bench.as");
        as.open(QIODevice::WriteOnly);
        QTextStream s(&as);
        s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Application>QUORINtools</Application>"
             "<Version>1.0</Version><ScriptVersion>1</ScriptVersion><Format>AnalysisSetting</Format></Header>"
             "<AnalysisRule><EN><Name>Bench</Name></EN></AnalysisRule><ReferenceCount>1</ReferenceCount>"
             "<Reference_1><ReferenceType>File</ReferenceType><ReferenceFile>reference.txt</ReferenceFile>"
             "<ReferenceFile_StorageLocation>System</ReferenceFile_StorageLocation></Reference_1>"
             "<CriteriaCount>10</CriteriaCount><StatusOverallCount>0</StatusOverallCount>";
        const char *calculations[] = {"avg deltaE76", "max deltaE76", "avg deltae00", "max deltae00", "avg deltal",
                                      "max abs deltal", "avg deltah", "max deltah", "avg deltaE76", "max deltae00"};
        for (int c = 0; c < 10; ++c)
            s << "<Criterion_" << c + 1 << "><EN><Name>C" << c + 1 << "</Name></EN>"
              << "<CriterionReference>Reference_1</CriterionReference><PatchListType>Filter</PatchListType>"
                 "<FilterGroup>ALL</FilterGroup><FilterAttributes>ALL</FilterAttributes>"
                 "<Calculation_1>"
              << calculations[c] << "</Calculation_1><StatusCount>2</StatusCount><Tolerance_1>3</Tolerance_1>"
              << "<Rounding>2</Rounding></Criterion_" << c + 1 << ">";
        s << "</Data>\n";
        as.close();
        const CQSDataCenter &d = *model->dataCenter;
        QFile ref(references + "/reference.txt");
        ref.open(QIODevice::WriteOnly);
        QTextStream r(&ref);
        r << "CGATS.17\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\t"
             "LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t"
          << d.patchIds[2].size() << "\nBEGIN_DATA\n";
        for (int i = 0; i < d.patchIds[2].size(); ++i) {
            r << d.patchIds[2][i];
            for (int c = 0; c < 4; ++c)
                r << '\t' << d.deviceValues[2][i * 4 + c];
            for (int c = 0; c < 3; ++c)
                r << '\t' << d.lab[2][i * 3 + c];
            r << '\n';
        }
        r << "END_DATA\n";
    }
};

void BM_PrepareReference(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    for (auto _ : state)
        s.window->prepareReference(2, 3, 0);
    state.SetLabel(std::to_string(s.window->matchingPatches.size()) + " paired");
}
BENCHMARK(BM_PrepareReference)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_MatchingIndex(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    s.window->prepareReference(2, 3, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.window->matchingPatchCounts());
}
BENCHMARK(BM_MatchingIndex)->Arg(3000)->Arg(6000)->Unit(benchmark::kMicrosecond);

// Calculate pressed with Automatic Calculation off (the button runs the analysis only
// then), until Report is enabled again, and Report pressed until its PDF is written.
// A press that did not run (no result rows, Report left off, no file) fails the
// benchmark instead of timing nothing.
void BM_CalculateToReport(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    s.writeSetting();
    CQSVisualizeWindow &w = *s.window;
    // The tab as it is once a measurement is open: its buttons take clicks.
    w.ui->mainTabwidget->setTabEnabled(w.ui->mainTabwidget->indexOf(w.ui->tabAnalyze), true);
    w.fillAnalyzeSettingFolders();
    const int rule = w.ui->rulesComboBox->findText(QStringLiteral("Bench"));
    w.ui->rulesComboBox->setCurrentIndex(rule);
    w.rulesComboActivated(rule);
    s.model->dataCenter->measurementFilePath = s.dir.path() + QStringLiteral("/bench.mdl");
    const QString report = s.dir.path() + QStringLiteral("/bench_Report.pdf");
    if (w.ui->autoCalculateCheckBox->isChecked())
        w.ui->autoCalculateCheckBox->click();
    if (w.ui->autoCalculateCheckBox->isChecked() || !w.ui->calculateAnalyzePushButton->isEnabled()) {
        state.SkipWithError("Calculate is not offered");
        return;
    }
    QTableWidget *table = w.ui->analyseTableWidget;
    for (auto _ : state) {
        state.PauseTiming();
        // What the last round left must not count for this one.
        table->setRowCount(0);
        QFile::remove(report);
        state.ResumeTiming();
        w.ui->calculateAnalyzePushButton->click();
        if (table->rowCount() != 10 || !w.ui->reportPushButton->isEnabled()) {
            state.SkipWithError("Calculate did not fill the results and enable Report");
            break;
        }
        // Report writes beside the measurement without asking, as on the command line.
        s.model->commandLineMode = true;
        w.ui->reportPushButton->click();
        s.model->commandLineMode = false;
        if (!QFileInfo::exists(report)) {
            state.SkipWithError("Report wrote no PDF");
            break;
        }
    }
}
BENCHMARK(BM_CalculateToReport)->Arg(1617)->Arg(3234)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
