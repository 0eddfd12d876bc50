// Import time of other programs' chart files against the number of patches. The
// goal: a 3,000-patch chart in well under 100 ms, and 6,000 patches in at most
// 2.2 times the time of 3,000 (linear growth).
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures how the chart importers scale by feeding them generated charts of 3,000 and 6,000
// patches. Five generator functions produce one format each, and two runners pair a generator with
// an importer: one goes through a file on disk, the other through a parsed DOM document. Both
// prepare their input before the timed loop, check that the import returned 0 and counted the full
// number of patches, and pass that number on for the linear fit. Apart from the CSV text, the
// formats are laid out in strips of 30 patches.
constexpr int kStripLength = 30;

// Strip names of the numbered series: A to Z, then 2A to 2Z, 3A ...
QString numberedStrip(int strip)
{
    // Strip 0 gives A, 25 gives Z, 26 gives 2A and 52 gives 3A. With 6,000 patches the last strip,
    // 199, is 8R.
    const QString letter(QLatin1Char(char('A' + strip % 26)));
    return strip < 26 ? letter : QString::number(strip / 26 + 1) + letter;
}

// Column letters counted in base 52: A to Z, a to z, AA ...
QString letterColumn(int number)
{
    QString letters;
    // This count has no zero digit, hence n - 1 in both places. 53 gives A, leaves 1 and gives A
    // again: AA. 200 gives r, leaves 3 and puts C in front: Cr.
    for (int n = number; n > 0; n = (n - 1) / 52) {
        const int digit = (n - 1) % 52;
        letters.prepend(QLatin1Char(char(digit < 26 ? 'A' + digit : 'a' + digit - 26)));
    }
    return letters;
}

QString i1ProfilerText(int patches)
{
    QString text = QStringLiteral("CGATS.17\nORIGINATOR\t\"i1Profiler\"\nINSTRUMENTATION\t\"i1Pro 2\"\n"
                                  "NUMBER_OF_FIELDS\t6\nBEGIN_DATA_FORMAT\n"
                                  "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n"
                                  "NUMBER_OF_SETS\t%1\nBEGIN_DATA\n")
                       .arg(patches);
    for (int i = 0; i < patches; ++i) {
        // For i = 31 the fields are 32, B2, 31, 15, 0 and 10: second strip, second patch, and 217
        // % 101 = 15 for magenta. The remainder by 101 keeps both inks within 0 to 100.
        text += QStringLiteral("%1\t%2%3\t%4\t%5\t0\t10\n")
                    .arg(i + 1)
                    .arg(numberedStrip(i / kStripLength))
                    .arg(i % kStripLength + 1)
                    .arg(i % 101)
                    .arg((i * 7) % 101);
    }
    return text + QStringLiteral("END_DATA\n");
}

QString isisText(int patches)
{
    // The rows hold the same values as in i1ProfilerText but are split by spaces instead of tabs,
    // so importTextChart is timed on both separators.
    QString text = QStringLiteral("CGATS.17\nORIGINATOR \"iSis chart tool\"\nNUMBER_OF_FIELDS 6\nBEGIN_DATA_FORMAT\n"
                                  "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\n"
                                  "NUMBER_OF_SETS %1\nBEGIN_DATA\n")
                       .arg(patches);
    for (int i = 0; i < patches; ++i) {
        text += QStringLiteral("%1 %2%3 %4 %5 0 10\n")
                    .arg(i + 1)
                    .arg(numberedStrip(i / kStripLength))
                    .arg(i % kStripLength + 1)
                    .arg(i % 101)
                    .arg((i * 7) % 101);
    }
    return text + QStringLiteral("END_DATA\n");
}

QString csvText(int patches)
{
    QString text = QStringLiteral("SAMPLE_ID,SAMPLE_NAME,RGB_R,RGB_G,RGB_B\n");
    // The number would start again at 1 after 9,999, which 6,000 patches do not reach. The first
    // arg fills both %1 markers: i = 100 gives 101,P101,100,44,0.
    for (int i = 0; i < patches; ++i)
        text += QStringLiteral("%1,P%1,%2,%3,0\n").arg(i % 9999 + 1).arg(i % 256).arg((i * 3) % 256);
    return text;
}

QString targetDescriptionText(int patches)
{
    // Rounds down, and the loop below writes whole columns only, so the patch count must be a
    // multiple of 30. With 3,010 there would be 100 columns and 3,000 patches, and the count check
    // in runXmlImport would fail.
    const int columns = patches / kStripLength;
    QString text = QStringLiteral("<targetdescription><colorSpace>CMYK</colorSpace><rows>%1</rows>"
                                  "<columns>%2</columns><targetdefinition>\nBEGIN_DATA_FORMAT\n"
                                  "SAMPLE_ID SAMPLE_LOC CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\nBEGIN_DATA\n")
                       .arg(kStripLength)
                       .arg(columns);
    for (int i = 0; i < columns * kStripLength; ++i) {
        text += QStringLiteral("%1 %2%3 %4 0 0 0\n")
                    .arg(i + 1)
                    .arg(letterColumn(i / kStripLength + 1))
                    .arg(i % kStripLength + 1)
                    .arg(i % 101);
    }
    return text + QStringLiteral("END_DATA\n</targetdefinition></targetdescription>\n");
}

QString targetConfigurationText(int patches)
{
    // The column count rounds up here, as the loop writes every patch: 3,010 would give 101
    // columns.
    QString text = QStringLiteral("<root colorSpace=\"CMYK\"><basePageDescription Width=\"0\" Height=\"0\"/>"
                                  "<patchSpec patchWidth=\"6\" patchHeight=\"6\" gapWidth=\"0\" gapHeight=\"0\" "
                                  "headerLength=\"0\"><TargetConfiguration><DesignSettings/></TargetConfiguration>"
                                  "</patchSpec><pages><targetPage index=\"1\" Rows=\"%1\" Columns=\"%2\" "
                                  "totalPatches=\"%3\" Priority=\"Column\">")
                       .arg(kStripLength)
                       .arg((patches + kStripLength - 1) / kStripLength)
                       .arg(patches);
    for (int i = 0; i < patches; ++i)
        text += QStringLiteral("<patchSpec index=\"%1\" colorSpace=\"CMYK\" deviceValues=\"%2 0 0 0\"/>")
                    .arg(i + 1)
                    .arg(i % 101);
    return text + QStringLiteral("</targetPage></pages></root>\n");
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

// The importer is handed a path, so reading the file is part of the time. The suffix in name is
// the one the chart is saved under.
template<typename Import>
void runFileImport(benchmark::State &state, QString (*make)(int), const char *name, Import import)
{
    QTemporaryDir dir;
    const int patches = int(state.range(0));
    const QString path = writeFile(dir, QString::fromLatin1(name), make(patches));
    for (auto _ : state) {
        // A new chart for each iteration, so that the count checked below comes from this import
        // alone.
        ChartDefinition chart;
        const int result = import(chart, path);
        if (result != 0 || chart.chartPatchCount != patches) {
            state.SkipWithError("import failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(chart.sheets.data());
    }
    // This is the N that Complexity(oN) fits the times against.
    state.SetComplexityN(patches);
}

// The text is parsed into a DOM once, before the loop, so only the walk from the root element into
// the chart is timed. These times therefore do not compare directly with those of runFileImport.
void runXmlImport(benchmark::State &state, QString (*make)(int), int (*import)(ChartDefinition &, const QDomElement &))
{
    const int patches = int(state.range(0));
    QDomDocument document;
    document.setContent(make(patches));
    for (auto _ : state) {
        ChartDefinition chart;
        if (import(chart, document.documentElement()) != 0 || chart.chartPatchCount != patches) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(chart.sheets.data());
    }
    state.SetComplexityN(patches);
}

void BM_I1ProfilerText(benchmark::State &state)
{
    runFileImport(state, i1ProfilerText, "chart.txt", CIODataFile::importTextChart);
}

void BM_IsisText(benchmark::State &state)
{
    runFileImport(state, isisText, "chart.txt", CIODataFile::importTextChart);
}

void BM_CsvChart(benchmark::State &state)
{
    runFileImport(state, csvText, "chart.csv", CIODataFile::importCsvChart);
}

void BM_TargetDescription(benchmark::State &state)
{
    runXmlImport(state, targetDescriptionText, CIODataFile::importTargetDescription);
}

void BM_TargetConfiguration(benchmark::State &state)
{
    runXmlImport(state, targetConfigurationText, CIODataFile::importTargetConfiguration);
}

} // namespace

// The two sizes differ by a factor of 2, so linear growth shows as a time ratio near 2 as well as
// in the fit.
BENCHMARK(BM_I1ProfilerText)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_IsisText)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CsvChart)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TargetDescription)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TargetConfiguration)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
