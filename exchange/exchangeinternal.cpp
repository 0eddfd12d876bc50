/*
 * Supplies steps that exports share: finding measured records by chart position, making text fit
 * for CGATS, thinning out table rows, converting XYZ and replacing files. Tables are rows of text
 * cells, and both group-dropping functions rest on isNoDataText to tell whether a cell has a
 * value. One recognises groups by column name, the other by position, so the second depends on
 * rows laid out in the order it assumes. The free functions keep no state between calls, except
 * that colorEngine may leave a calculator behind as a child of the engine.
 */
#include "exchange/exchangeinternal.h"

#include "core/cmodel.h"
#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"
#include "exchange/exportoptions.h"
#include "platform/files/cgatstext.h"
#include "platform/files/savefile.h"
#include "datafile/ciodatafile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcExchange, "quorin.exchange")

namespace exchangeinternal {

CQSColorCalculator &colorEngine(const CIODataFile &io)
{
    if (io.model && io.model->colorCalculator)
        return *io.model->colorCalculator;
    // Without a model a calculator of the engine's own (its child) keeps the
    // operations working.
    auto *own = io.findChild<CQSColorCalculator *>(QString(), Qt::FindDirectChildrenOnly);
    // The child made here is found again by the next call, so an engine without a model gets one
    // calculator and deletes it with itself. Parenting changes the engine's child list, hence the
    // const_cast.
    if (!own) {
        own = new CQSColorCalculator(nullptr);
        own->setParent(const_cast<CIODataFile *>(&io));
    }
    return *own;
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("QUORINtools") : name;
}

int firstPatchColorFormat(const ChartDefinition &chart)
{
    // Both lists are checked first because first() must not be called on an empty one.
    if (chart.sheets.isEmpty() || chart.sheets.first().patches.isEmpty())
        return 0; // no colour format
    return chart.sheets.first().patches.first().colorFormat;
}

QString isoWithOffset(const QString &createTime)
{
    QDateTime time = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    if (!time.isValid())
        return QString();
    time.setTimeSpec(Qt::LocalTime);
    // The offset is the one in force at that date, so summer and winter times can differ.
    const int offset = time.offsetFromUtc();
    QString text = time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    if (offset == 0)
        return text + QLatin1Char('Z');
    // The sign is written separately, so the division works on the absolute value: -12600 seconds
    // give 210 minutes and "-03:30".
    const int minutes = qAbs(offset) / 60;
    text += offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

// Only a reference to the records and positions into them are kept, so the list must outlive the
// index and stay unchanged.
RecordIndex::RecordIndex(const QVector<MeasuredPatch> &records, bool measuredOnly) : records(records)
{
    first.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const MeasuredPatch &record = records.at(i);
        if (measuredOnly && !record.isMeasured())
            continue;
        const Place place{record.area, record.row, record.column};
        // insert() would overwrite an earlier entry; the check lets the first of several records
        // at one place win.
        if (!first.contains(place))
            first.insert(place, i);
    }
}

const MeasuredPatch *RecordIndex::find(qint32 area, qint32 row, qint32 column) const
{
    const auto found = first.constFind(Place{area, row, column});
    return found == first.constEnd() ? nullptr : &records.at(found.value());
}

cmsHANDLE loadIt8(cmsContext context, const CgatsText::Text &cgats)
{
    return CgatsText::load(cgats, context);
}

namespace {

// A CGATS string ends at a line break (and a C reader at a NUL): those become spaces.
QString singleLine(const QString &text)
{
    QString value = text;
    // The pair goes first, otherwise CR LF would become two spaces.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QChar(0), QLatin1Char(' '));
    return value;
}

} // namespace

QString cgatsString(const QString &text)
{
    QString value = singleLine(text);
    QChar delimiter = QLatin1Char('"');
    // For example, 5" wide becomes '5" wide', while a text with both kinds, a"b'c, becomes
    // "a'b'c".
    if (value.contains(QLatin1Char('"'))) {
        if (value.contains(QLatin1Char('\'')))
            value.replace(QLatin1Char('"'), QLatin1Char('\''));
        else
            delimiter = QLatin1Char('\'');
    }
    return delimiter + value + delimiter;
}

QString lcmsCellText(const QString &text)
{
    QString value = singleLine(text);
    if (!value.contains(QLatin1Char(' ')))
        return cgatsString(value);
    // Little CMS puts a text with blanks between double quotes of its own.
    value.replace(QLatin1Char('"'), QLatin1Char('\''));
    return value;
}

bool isNoDataText(const QString &cell)
{
    if (cell.isEmpty())
        return true;
    // A text such as "A1" does not convert and so counts as a value, while "-1.0000" converts to
    // the "no data" mark.
    bool ok = false;
    const float value = cell.toFloat(&ok);
    return ok && isNoData(value);
}

namespace {

// Whether every cell of columns [first, first + count) is without value in every row.
bool noValueIn(const QVector<QStringList> &rows, int first, int count)
{
    // Cells past the end of a short row are passed over, and no rows at all give true; the callers
    // therefore return early on an empty table, which would otherwise lose its groups.
    for (const QStringList &row : rows)
        for (int c = first; c < first + count && c < row.size(); ++c)
            if (!isNoDataText(row.at(c)))
                return false;
    return true;
}

void removeColumns(QVector<QStringList> &rows, int first, int count)
{
    // Later cells move left after each removal, so the same index is removed again; a short row
    // loses only what it has.
    for (QStringList &row : rows)
        for (int k = 0; k < count && first < row.size(); ++k)
            row.removeAt(first);
}

// The key under which columns stay or go together: "LAB_L" gives "LAB", and all spectral bands
// share one key. Names starting with "PC" are cut at their first underscore, others at the last; a
// name without an underscore is a family of its own.
QString columnFamily(const QString &name)
{
    if (name.startsWith(QLatin1String("SPECTRAL_")) || name.startsWith(QLatin1String("nm")))
        return QStringLiteral("spectral");
    if (name.startsWith(QLatin1String("PC")))
        return name.left(name.indexOf(QLatin1Char('_')));
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    return cut > 0 ? name.left(cut) : name;
}

} // namespace

void dropEmptyColumnGroups(QStringList &columns, QVector<QStringList> &rows)
{
    if (rows.isEmpty())
        return;
    QHash<QString, bool> familyEmpty;
    for (int c = 0; c < columns.size(); ++c) {
        const QString family = columnFamily(columns.at(c));
        const bool empty = noValueIn(rows, c, 1);
        // Starts from true and turns false at the first column with a value, so one filled column
        // keeps its whole family.
        familyEmpty[family] = familyEmpty.value(family, true) && empty;
    }
    // Runs from right to left so that a removal does not shift the columns still to be judged.
    for (int c = columns.size() - 1; c >= 0; --c) {
        const QString &name = columns.at(c);
        if (name == QLatin1String("SAMPLE_ID") || name == QLatin1String("SAMPLE_LOC")
            || !familyEmpty.value(columnFamily(name)))
            continue;
        columns.removeAt(c);
        removeColumns(rows, c, 1);
    }
}

void dropEmptyComputedGroups(QVector<QStringList> &rows, ExportOptions &options, int locationColumns,
                             int deviceChannels)
{
    if (rows.isEmpty())
        return;
    struct Group
    {
        qint32 *flag;
        int count;
    };
    const bool colorimetric = options.colorimetricOn == 1;
    QVector<Group> groups;
    // With 4 location columns and 4 device channels switched on, the first group starts at 1 + 4 +
    // 4 = 9: density takes 9 to 12, L*a*b* 13 to 15, and so on.
    int first = 1 + locationColumns + (options.deviceValuesOn == 1 ? deviceChannels : 0);
    QVector<int> starts;
    auto add = [&](bool on, qint32 *flag, int count) {
        if (!on)
            return;
        starts.append(first);
        groups.append(Group{flag, count});
        first += count;
    };
    // The order and widths of these calls must match the row layout, because each start is the sum
    // of the groups before it.
    add(options.densityOn != 0, &options.densityOn, 4);
    add(colorimetric && options.labOn == 1, &options.labOn, 3);
    add(colorimetric && options.lchOn == 1, &options.lchOn, 3);
    add(colorimetric && options.xyzOn == 1, &options.xyzOn, 3);
    add(options.spectrumOn == 1, &options.spectrumOn, 36);
    // Going backwards keeps the starts of the earlier groups valid while later columns are taken
    // out.
    for (int g = groups.size() - 1; g >= 0; --g) {
        if (!noValueIn(rows, starts.at(g), groups.at(g).count))
            continue;
        removeColumns(rows, starts.at(g), groups.at(g).count);
        *groups.at(g).flag = 0;
    }
}

QVector<float> labFromXyzD50(const QVector<float> &xyz)
{
    float maximumY = 0;
    for (int i = 1; i < xyz.size(); i += 3)
        if (!isNoData(xyz.at(i)))
            maximumY = qMax(maximumY, xyz.at(i));
    // One scale serves the whole list, since the D50 white of Little CMS has Y = 1: a largest Y of
    // 88 scales by 0.01, one of 0.88 stays as it is.
    const double scale = maximumY > 2.0f ? 0.01 : 1.0;
    QVector<float> lab;
    lab.reserve(xyz.size());
    for (int i = 0; i + 2 < xyz.size(); i += 3) {
        if (isNoData(xyz.at(i)) && isNoData(xyz.at(i + 1)) && isNoData(xyz.at(i + 2))) {
            // Appends three marks, so that triples keep their positions in the result.
            lab.append(QVector<float>(3, -1.0f));
            continue;
        }
        const cmsCIEXYZ in{xyz.at(i) * scale, xyz.at(i + 1) * scale, xyz.at(i + 2) * scale};
        cmsCIELab out;
        cmsXYZ2Lab(cmsD50_XYZ(), &out, &in);
        lab << float(out.L) << float(out.a) << float(out.b);
    }
    return lab;
}

int saveBytes(const QString &file, const QByteArray &bytes, QString *failure)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        qCDebug(lcExchange, "Cannot open %s for writing: %s", qPrintable(file), qPrintable(out.errorString()));
        if (failure)
            *failure = file + QStringLiteral(": ") + out.errorString();
        return DataFileCode::CannotOpen;
    }
    QString why;
    // After a short write the commit is not reached and `why` stays empty, so the reason then
    // comes from the file itself.
    if (out.write(bytes) != bytes.size() || !SaveFile::commit(out, &why)) {
        if (why.isEmpty())
            why = out.errorString();
        qCDebug(lcExchange, "Cannot write %s: %s", qPrintable(file), qPrintable(why));
        if (failure)
            *failure = file + QStringLiteral(": ") + why;
        if (out.isOpen())
            out.cancelWriting();
        return DataFileCode::CannotWrite;
    }
    return DataFileCode::Ok;
}

} // namespace exchangeinternal
