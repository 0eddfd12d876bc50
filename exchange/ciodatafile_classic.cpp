// The classic CGATS writer and the one-bit byte rotation of files and the export buffer.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"
#include "exchange/exchangeinternal.h"
#include "datafile/datafilelookups.h"
#include "exchange/exportoptions.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

using namespace exchangeinternal;

// Turns a chart and its measurement into CGATS text and saves it, and rotates bytes by one bit for
// the stored form. writeClassicCgats picks separator, line ends and encoding, while
// buildClassicCgatsText collects the data rows first, because the header must state how many there
// are. The plain form lists names, XYZ and L*a*b* as UTF-8; the other lists spectra and is rotated
// right before saving. rotateBytesLeft undoes that rotation.
QByteArray CIODataFile::rotateBytesRight(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    char *to = out.data();
    const char *from = bytes.constData();
    for (int i = 0; i < bytes.size(); ++i) {
        // The unsigned copy keeps a negative char from dragging sign bits into the shift.
        const quint8 b = quint8(from[i]);
        // The lowest bit wraps round to the top: 0x41 becomes 0x20 | 0x80 = 0xA0.
        to[i] = char(quint8((b >> 1) | ((b & 1) << 7)));
    }
    return out;
}

QByteArray CIODataFile::rotateBytesLeft(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes.at(i));
        // The outer cast drops the bit shifted past the eighth: 0xA0 gives 0x140 | 1 = 0x141,
        // stored as 0x41.
        out[i] = char(quint8((b << 1) | (b >> 7)));
    }
    return out;
}

QByteArray CIODataFile::exportBuffer(bool rotate) const
{
    // Each caller gets its own copy, so handing the buffer out twice never rotates it twice.
    return rotate ? rotateBytesRight(exportByteBuffer) : exportByteBuffer;
}

// Returns Ok, NoData or the code of a failed patch calculation. On failure the caller's text is
// left as it was, since it is cleared only after the last check.
int CIODataFile::buildClassicCgatsText(QString &text, const QString &separator, const QString &lineEnd,
                                       const QString &createTime, bool plain, const ExportOptions &options,
                                       const MeasurementDefinition &measurement, const ChartDefinition &chart)
{
    const QString &S = separator;
    const QString &E = lineEnd;
    auto quoted = [](const QString &t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    QString rows;
    int rowCount = 0;
    for (int i = 0; i < measurement.sheets.size(); ++i) {
        // Sheets are paired by position, so measured sheets beyond the chart's last one are left
        // out.
        if (i >= chart.sheets.size())
            break;
        const ChartSheet &chartSheet = chart.sheets.at(i);
        // Column letters run on across the areas of a sheet and restart at A on the next: if area
        // 0 has three columns (A to C), the first column of area 1 is D.
        QHash<QString, QChar> letters;
        if (plain) {
            int n = 0;
            for (int j = 0; j < int(chartSheet.areaCount) && j < kMaxChartAreas; ++j)
                for (int k = 0; k < chartSheet.areas[size_t(j)].columnCount; ++k)
                    letters.insert(QStringLiteral("%1-%2").arg(j).arg(k), QChar(65 + n++));
        }
        const RecordIndex records(measurement.sheets.at(i).patches, true);
        for (const ChartPatch &patch : sortedSheetPatches(chartSheet)) {
            const MeasuredPatch *found = records.find(patch.area, patch.row, patch.column);
            // Chart patches without a measured record get no row, so the row count can be lower
            // than the chart's patch count.
            if (!found)
                continue;
            ExportPatchValues values{};
            const int result = computePatchValues(values, found->raw.data(), options, 1);
            if (result != 0)
                return result;
            // One band with data is enough to keep a spectral row; only a wholly empty spectrum is
            // skipped.
            if (!plain && std::all_of(std::begin(values.spectrum), std::end(values.spectrum), isNoData))
                continue;
            QString row = QString::number(patch.id);
            if (plain) {
                const QChar letter = letters.value(QStringLiteral("%1-%2").arg(patch.area).arg(patch.column));
                // Rows count from 0 in the chart but from 1 in the name: column letter B with row
                // 4 is written as B5.
                row += S + (letter.isNull() ? QString() : QString(letter)) + QString::number(patch.row + 1);
                for (float v : values.xyz)
                    row += S + fixedNumber(double(v), 7);
                for (float v : values.lab)
                    row += S + fixedNumber(double(v), 7);
            } else {
                for (float v : values.spectrum)
                    row += S + fixedNumber(double(v), 4);
            }
            rows += row + E;
            ++rowCount;
        }
    }

    // Nothing measured (or, for the rotated form that holds spectra only, no spectra):
    // no file of an empty table.
    if (rowCount == 0) {
        lastExchangeError = plain ? tr("There are no measured patches to write.")
                                  : tr("The measurement holds no spectra to write.");
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    if (rowCount > kMaxCgatsSets) {
        lastExchangeError = tr("%1 patches: CGATS files of more than %2 patches cannot be read back.")
                                .arg(rowCount)
                                .arg(kMaxCgatsSets);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    const QString application = applicationName();
    // createTime must match this pattern exactly; otherwise the date is invalid and CREATED holds
    // an empty string.
    const QDateTime created = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    const int type = measurement.deviceType;
    text.clear();
    text += QStringLiteral("ORIGINATOR") + S + quoted(QStringLiteral("VELDMARK, INC.")) + E;
    text += QStringLiteral("FILE_DESCRIPTOR") + S + cgatsString(application) + E;
    text += QStringLiteral("CREATED") + S + quoted(created.toString(Qt::ISODate)) + E;
    text += QStringLiteral("INSTRUMENTATION") + S
        + quoted(makerText(type) + instrumentModelName(type))
        + E;
    text += QStringLiteral("SERIAL") + S + cgatsString(measurement.serial) + E;
    text += QStringLiteral("MEASUREMENT_GEOMETRY") + S + quoted(QStringLiteral("45/0")) + E;
    text += QStringLiteral("MEASUREMENT_SOURCE") + S + quoted(QStringLiteral("ILLUMINANT, D50")) + E;
    text += QStringLiteral("WEIGHTING_FUNCTION") + S + quoted(QStringLiteral("ILLUMINANT, D50")) + E;
    text += QStringLiteral("WEIGHTING_FUNCTION") + S + quoted(QStringLiteral("Observer, 2 degree")) + E;
    // The field count must agree with the column list below and the values appended per row above:
    // 1 ID + 1 name + 3 XYZ + 3 L*a*b* = 8, or 1 ID + 36 bands = 37.
    text += QStringLiteral("NUMBER_OF_FIELDS") + S + (plain ? QStringLiteral("8") : QStringLiteral("37")) + E;
    text += QStringLiteral("BEGIN_DATA_FORMAT") + E;
    QStringList columns{QStringLiteral("SAMPLE_ID")};
    if (plain) {
        columns << QStringLiteral("SAMPLE_NAME") << QStringLiteral("XYZ_X") << QStringLiteral("XYZ_Y")
                << QStringLiteral("XYZ_Z") << QStringLiteral("LAB_L") << QStringLiteral("LAB_A")
                << QStringLiteral("LAB_B");
    } else {
        // 380 to 730 nm in steps of 10 gives (730 - 380) / 10 + 1 = 36 columns.
        for (int w = 380; w <= 730; w += 10)
            columns << QStringLiteral("nm%1").arg(w);
    }
    text += columns.join(S) + E;
    text += QStringLiteral("END_DATA_FORMAT") + E;
    // The count of rows actually written: CGATS readers refuse a table whose count differs.
    text += QStringLiteral("NUMBER_OF_SETS") + S + QString::number(uint(rowCount)) + E;
    text += QStringLiteral("BEGIN_DATA") + E;
    text += rows;
    text += QStringLiteral("END_DATA") + E;
    return DataFileCode::Ok;
}

int CIODataFile::writeClassicCgats(const QString &file, const QString &createTime, bool plain,
                                   const ExportOptions &options, const MeasurementDefinition &measurement,
                                   const ChartDefinition &chart)
{
    QString text;
    const int result = buildClassicCgatsText(text, QStringLiteral("\t"),
                                             plain ? QStringLiteral("\n") : QStringLiteral("\r\n"), createTime,
                                             plain, options, measurement, chart);
    if (result != 0)
        return result;
    if (plain)
        return saveBytes(file, text.toUtf8());
    // Rotation comes last because it works on encoded bytes; tabs and line ends are rotated too,
    // so a reader must rotate left before parsing.
    return saveBytes(file, rotateBytesRight(text.toLocal8Bit()));
}
