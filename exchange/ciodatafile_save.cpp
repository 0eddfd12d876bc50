// The save dispatcher, the measurement text form and the CGATS.17 writer.
#include "datafile/ciodatafile.h"

#include "core/qstables.h"
#include "core/calculationcondition.h"
#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"
#include "exchange/exchangeinternal.h"
#include "datafile/datafilelookups.h"
#include "exchange/exportoptions.h"

#include <QDateTime>

using namespace exchangeinternal;

namespace {

// Puts the quotes round the text and changes nothing inside it. A quote within the text is not
// doubled here, which is why data texts such as the serial go through spreadsheetText or
// cgatsString instead.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A text that came with the data, made safe for spreadsheets: always quoted, and a
// leading formula character neutralised so that opening the file never runs it.
QString spreadsheetText(QString text)
{
    // The test for an empty text comes first because at(0) needs a character. A text of =1+2
    // leaves as "'=1+2", and a negative number held as text, such as -5, gets the apostrophe too.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.at(0)))
        text.prepend(QLatin1Char('\''));
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled as well. For example 5"x becomes "5""x".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Maps a save form to its writer. The forms that exist in two variants share one writer, and the
// last argument tells it whether rows are computed from the measurement records (true) or taken
// from the stored data (false). The writer's result is passed back unchanged.
int CIODataFile::saveMeasurementData(const QString &file, int type, const QString &createTime,
                                     const ExportOptions &options, const QVector<int> &conditions,
                                     const MeasurementDefinition &measurement, const ChartDefinition &chart)
{
    // Cleared before any writer runs, so that a message found after this call belongs to this save
    // and not to an earlier one.
    lastExchangeError.clear();
    const QString comma = QStringLiteral(",");
    const QString tab = QStringLiteral("\t");
    switch (type) {
    case SaveTextComma:
        return writeMeasurementText(file, comma, createTime, options, conditions, measurement, chart, false);
    case SaveTextTab:
        return writeMeasurementText(file, tab, createTime, options, conditions, measurement, chart, false);
    case SaveCgatsXml:
        return writeCgatsXml(file, createTime, options, conditions, measurement, chart, false);
    case SaveCgats17:
        return writeCgats17(file, tab, createTime, options, conditions, measurement, chart, false);
    case SaveClassicCgats:
        // The classic writer takes no condition list and no computed flag; the two classic forms
        // differ only in the boolean after the time.
        return writeClassicCgats(file, createTime, true, options, measurement, chart);
    case SaveClassicCgatsRotated:
        return writeClassicCgats(file, createTime, false, options, measurement, chart);
    case SaveTextCommaComputed:
        return writeMeasurementText(file, comma, createTime, options, conditions, measurement, chart, true);
    case SaveTextTabComputed:
        return writeMeasurementText(file, tab, createTime, options, conditions, measurement, chart, true);
    case SaveCgatsXmlComputed:
        return writeCgatsXml(file, createTime, options, conditions, measurement, chart, true);
    case SaveCgats17Computed:
        return writeCgats17(file, tab, createTime, options, conditions, measurement, chart, true);
    case SaveCxf3:
        return writeCxf3(file, createTime, options, conditions, measurement, chart, true);
    default:
        // Callers take an unknown form as "nothing to save", not as a failure.
        qCDebug(lcExchange, "Save form %d is unknown: nothing written", type);
        return DataFileCode::Ok;
    }
}

// Builds the whole text in memory and saves it once at the end. After three file-wide lines, each
// condition gets a block of its own that repeats the instrument lines, so blocks can be read
// independently. Header lines are followed by a blank line; column names and rows are not, which
// keeps the table in one piece.
int CIODataFile::writeMeasurementText(const QString &file, const QString &separator, const QString &createTime,
                                      const ExportOptions &givenOptions, const QVector<int> &conditions,
                                      const MeasurementDefinition &measurement, const ChartDefinition &chart,
                                      bool computeRows)
{
    // Only this converted copy is used below, so header lines, column names and rows all follow
    // the same settings.
    const ExportOptions options = givenOptions.absolute();
    const QString &S = separator;
    // Kept as UTF-8 while it grows: a table of tens of thousands of rows is one buffer, not two.
    QByteArray text;
    auto line = [&text](const QString &content, bool blank) {
        text += content.toUtf8();
        text += '\n';
        if (blank)
            text += '\n';
    };
    line(QStringLiteral("#DATA_IDENTIFIER") + S + QStringLiteral("MEASUREMENT_DATA"), true);
    // Both numbers are padded to two digits with zeros, which gives 01.00.
    line(QStringLiteral("#FORMAT_VERSION") + S
             + QStringLiteral("%1.%2").arg(1, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0')),
         true);
    // The time must match this pattern exactly. The output drops the separators, so a time of
    // 13:07:09 ends as 130709; a text that does not parse leaves the value empty but keeps the
    // line.
    const QDateTime created = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    line(QStringLiteral("#CREATE_TIME") + S
             + (created.isValid() ? created.toString(QStringLiteral("yyyyMMddhhmmss")) : QString()),
         true);

    const CQSDataCenter *store = dataCenter();
    // A missing store and a store without data sets both count as 0 patches.
    const int patchCount = store && !store->patchIds.isEmpty() ? store->patchIds.at(0).size() : 0;
    for (int c : conditions) {
        line(QStringLiteral("#INSTRUMENTATION") + S
                 + quoted(makerText(measurement.deviceType) + instrumentModelName(measurement.deviceType)),
             true);
        line(QStringLiteral("#SERIAL") + S + spreadsheetText(measurement.serial), true);
        line(QStringLiteral("#GEOMETRY") + S + QStringLiteral("45/0"), true);
        if (options.densityOn == 1)
            line(QStringLiteral("#CONCENTRATION") + S + densityModeName(options.densityMode) + S
                     + densityStatusName(options.densityStatus),
                 true);
        // The notations switched on are joined by a slash in a fixed order: with labOn and xyzOn
        // set, the field holds notationName(0)/notationName(2). With none of the three on, the
        // whole line is left out rather than written with an empty field.
        if (options.colorimetricOn == 1) {
            QStringList notations;
            if (options.labOn == 1)
                notations << notationName(0);
            if (options.lchOn == 1)
                notations << notationName(1);
            if (options.xyzOn == 1)
                notations << notationName(2);
            if (!notations.isEmpty())
                line(QStringLiteral("#COLOR") + S + notations.join(QLatin1Char('/')) + S
                         + observerName(options.observer) + S + illuminantName(options.illuminant, c, userIlluminantNames()),
                     true);
        }
        if (options.spectrumOn == 1)
            line(QStringLiteral("#SPECTRUM"), true);
        line(QStringLiteral("#CONDITION") + S + conditionLightSourceName(c, userIlluminantNames()), true);
        line(QStringLiteral("#MEASUREMENT_PATCH_COUNT") + S + QString::number(uint(patchCount)), true);
        // The block ends after its header, without begin and end markers, and the next condition
        // follows. The file is still saved, unlike in writeCgats17, which refuses a file without
        // rows.
        if (patchCount == 0)
            continue;
        line(QStringLiteral("#BEGIN_MEASUREMENT_DATA"), false);
        // Stored rows carry what can be had from the stored data; their header names no more.
        line((computeRows ? exportColumnNames(0, options, firstPatchColorFormat(chart))
                          : storedColumnNames(*this, 0, options, c))
                 .join(S),
             false);
        QVector<QStringList> rows;
        const int result = computeRows
            ? computedPatchRows(rows, options, c, measurement, chart, QStringList())
            : storedPatchRows(0, rows, options, c, measurement, chart, QStringList());
        // A failed row build leaves the markers and column names with nothing between them, and
        // the loop goes on to the next condition.
        if (result == 0)
            for (const QStringList &row : qAsConst(rows))
                line(row.join(S), false);
        line(QStringLiteral("#END_MEASUREMENT_DATA"), true);
    }
    return saveBytes(file, text);
}

// Checks that the measurement covers the chart, gives a copy of it the chart's patch places, and
// saves that copy as computed CGATS.17 for the single condition of the calculation.
int CIODataFile::saveProfilingData(const QString &file, const CalculationCondition &condition,
                                   const MeasurementDefinition &measurement, const ChartDefinition &chart)
{
    lastExchangeError.clear();
    const ExportOptions options = ExportOptions::labOnly(condition);
    // The records are paired with the chart's patches by their order in the sheet, as
    // the data window shows them: an imported measurement keeps no places of its own.
    // A profile needs every patch of its chart: a gap would be a hole in the table.
    MeasurementDefinition placed = measurement;
    // An empty chart counts as incomplete. The measurement may have more sheets or records than
    // the chart; the surplus is not checked and keeps its own places.
    bool complete = !chart.sheets.isEmpty() && placed.sheets.size() >= chart.sheets.size();
    for (int j = 0; complete && j < chart.sheets.size(); ++j) {
        const QVector<ChartPatch> &patches = chart.sheets.at(j).patches;
        // A reference into the copy, so the places written below do not reach the caller's
        // measurement.
        QVector<MeasuredPatch> &records = placed.sheets[j].patches;
        // Must come before the inner loop, whose test of complete then keeps at(k) in range: with
        // 3 chart patches and 2 records the loop is never entered.
        complete = records.size() >= patches.size();
        for (int k = 0; complete && k < patches.size(); ++k) {
            // The first unmeasured record ends both loops, since each tests complete before going
            // on. The copy is then half placed, but it is dropped by the return below.
            complete = records.at(k).isMeasured();
            records[k].area = patches.at(k).area;
            records[k].row = patches.at(k).row;
            records[k].column = patches.at(k).column;
        }
    }
    if (!complete) {
        lastExchangeError = tr("The Measurement is not complete.");
        return DataFileCode::NoData;
    }
    // The computed form is needed here: it builds rows from the placed records and takes the
    // device columns from the chart, not from whatever the store holds.
    return saveMeasurementData(file, SaveCgats17Computed,
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")), options,
                               {condition.measurementCondition}, placed, chart);
}

// Fills columns and rows as a pair for one condition. No error code is returned: a failed build
// shows up to the caller as a table without rows.
void CIODataFile::cgatsBlockTable(QStringList &columns, QVector<QStringList> &rows, const ExportOptions &options,
                                  int condition, int colorFormat, const MeasurementDefinition &measurement,
                                  const ChartDefinition &chart, const QStringList &keys, bool computeRows)
{
    // Stored rows follow the store's data set and what can be had from it.
    columns =
        computeRows ? exportColumnNames(1, options, colorFormat) : storedColumnNames(*this, 1, options, condition);
    // Computed rows carry the patch location as their second cell, so its name has to stand at
    // index 1. Names A, B become A, SAMPLE_LOC, B. writeCgats17 relies on the same position when
    // it quotes the location.
    if (computeRows)
        columns.insert(1, QStringLiteral("SAMPLE_LOC"));
    const int result = computeRows ? computedPatchRows(rows, options, condition, measurement, chart, keys)
                                   : storedPatchRows(1, rows, options, condition, measurement, chart, keys);
    // Rows added before the failure are thrown away, so that no partial table is written.
    if (result != 0)
        rows.clear();
    // No exchange file carries the "no data" mark as a measured value.
    dropEmptyColumnGroups(columns, rows);
}

// Collects one header and table per condition in memory and touches the file only in the last
// line. Both refusals, too many rows in a block and no rows at all, set lastExchangeError and
// return NoData before that.
int CIODataFile::writeCgats17(const QString &file, const QString &separator, const QString &createTime,
                              const ExportOptions &givenOptions, const QVector<int> &conditions,
                              const MeasurementDefinition &measurement, const ChartDefinition &chart, bool computeRows)
{
    const ExportOptions options = givenOptions.absolute();
    const QString &S = separator;
    // Kept as UTF-8 while it grows: a table of tens of thousands of rows is one buffer, not two.
    QByteArray text;
    auto line = [&text](const QString &content) {
        text += content.toUtf8();
        text += '\n';
    };
    line(QStringLiteral("CGATS.17"));
    line(QStringLiteral("ORIGINATOR") + S + quoted(QStringLiteral("VELDMARK, INC.")));
    line(QStringLiteral("FILE_DESCRIPTOR") + S + cgatsString(applicationName()));
    line(QStringLiteral("CREATED") + S + quoted(isoWithOffset(createTime)));

    const CQSDataCenter *store = dataCenter();
    // Rows computed from the records carry the chart's device values, so their columns
    // follow the chart (the store may hold another data set, or none); stored rows
    // follow the store's data set.
    const int chartFormat = firstPatchColorFormat(chart);
    const DeviceColorSpaceRow *chartSpace = deviceColorSpaceOf(chartFormat);
    // A chart format of 0 or one without a colour space row gives 0 channels, as does a missing
    // store for stored rows.
    const int channels = computeRows ? (chartSpace && chartFormat != 0 ? chartSpace->channels : 0)
                                     : (store ? channelCount(*store, 0) : 0);
    const int colorFormat = colorFormatOfChannelCount(channels);
    // Stored rows come from data set 1, so either lab or xyz values there are enough. The size is
    // tested before at(1) is read.
    const bool hasLab = store
        && ((store->lab.size() > 1 && !store->lab.at(1).isEmpty())
            || (store->xyz.size() > 1 && !store->xyz.at(1).isEmpty()));
    // Counts rows over all conditions: one empty block is accepted as long as another has rows.
    int written = 0;
    // The keys depend on the measurement alone, so they are built once and shared by all
    // conditions.
    const QStringList keys = computeRows ? sheetAreaKeys(measurement) : QStringList();
    for (int c : conditions) {
        line(QStringLiteral("INSTRUMENTATION") + S
             + quoted(makerText(measurement.deviceType) + instrumentModelName(measurement.deviceType)));
        line(QStringLiteral("SERIAL") + S + cgatsString(measurement.serial));
        line(QStringLiteral("MEASUREMENT_GEOMETRY") + S + quoted(QStringLiteral("45/0")));
        line(QStringLiteral("MEASUREMENT_SOURCE") + S
             + cgatsString(conditionLightSourceName(c, userIlluminantNames())));
        if (options.colorimetricOn == 1 && (options.labOn == 1 || options.lchOn == 1 || options.xyzOn == 1)) {
            // The observer is a bare number: a degree sign is not part of the CGATS vocabulary.
            line(QStringLiteral("WEIGHTING_FUNCTION") + S
                 + quoted(QStringLiteral("OBSERVER,") + observerName(options.observer) + QStringLiteral(" degree")));
            line(QStringLiteral("WEIGHTING_FUNCTION") + S
                 + cgatsString(QStringLiteral("ILLUMINANT,")
                               + illuminantName(options.illuminant, c, userIlluminantNames())));
        }
        line(QStringLiteral("KEYWORD") + S + quoted(QStringLiteral("SAMPLE_LOC")) + QStringLiteral(" #Patch location in printing form"));
        // Leaves this condition with its header only. As the answer is the same for every
        // condition, the file is then refused at the end.
        if (!hasLab && !computeRows)
            continue;
        // Counts of 0, 3 and 4 get no such lines.
        if (channels == 1 || channels == 2 || channels >= 5) {
            // Stored names are used only if there is one for each channel, which also keeps at(p -
            // 1) in range. Otherwise names are made up: the first of 6 channels is PC6_1, and its
            // line reads 6 1 PC6_1.
            const bool named = store && store->channelNames.size() == channels;
            for (int p = 1; p <= channels; ++p) {
                const QString name = named ? store->channelNames.at(p - 1) : QStringLiteral("PC%1_%2").arg(channels).arg(p);
                line(QStringLiteral("PROCESSCOLOR_ID") + S
                     + cgatsString(QStringLiteral("%1 %2 ").arg(channels).arg(p) + name));
            }
        }
        QStringList columns;
        QVector<QStringList> rows;
        cgatsBlockTable(columns, rows, options, c, colorFormat, measurement, chart, keys, computeRows);
        // The limit holds for each block, not for the sum, and a block of exactly kMaxCgatsSets
        // rows passes. Going over it gives up the whole file, including the blocks already built.
        if (rows.size() > kMaxCgatsSets) {
            lastExchangeError = tr("%1 patches: CGATS files of more than %2 patches cannot be read back.")
                                    .arg(rows.size())
                                    .arg(kMaxCgatsSets);
            qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
            return DataFileCode::NoData;
        }
        written += rows.size();
        // Both counts are taken from the finished table, after empty column groups were dropped,
        // so they agree with the names and rows written below.
        line(QStringLiteral("NUMBER_OF_FIELDS") + S + QString::number(columns.size()));
        line(QStringLiteral("BEGIN_DATA_FORMAT"));
        line(columns.join(S));
        line(QStringLiteral("END_DATA_FORMAT"));
        line(QStringLiteral("NUMBER_OF_SETS") + S + QString::number(rows.size()));
        line(QStringLiteral("BEGIN_DATA"));
        for (const QStringList &row : qAsConst(rows)) {
            // The size test guards index 1. Stored rows are written as they come.
            if (computeRows && row.size() > 1) {
                // A location such as 1A1 read unquoted looks like a number to CGATS readers.
                QStringList out = row;
                out[1] = quoted(out[1]);
                line(out.join(S));
            } else {
                line(row.join(S));
            }
        }
        line(QStringLiteral("END_DATA"));
    }
    // A file without a single patch would be taken for a measurement by the tools that read it.
    if (written == 0) {
        lastExchangeError = tr("There are no measured patches to write.");
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    return saveBytes(file, text);
}
