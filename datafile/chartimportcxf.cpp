// Import of CxF charts whose layout travels as Prism custom attributes.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

#include <QDomElement>

namespace {

using ChartImport::fitsInt32;
using ChartImport::toInteger;

// Compared as exact text: a root in a namespace that differs by a single character is refused by
// importCxfChart.
const QLatin1String kCxfNamespace("http://colorexchangeformat.com/CxF3-core");

// Elements are matched by namespace and local name, whatever prefix (or none) a file
// gives them. The document is read without namespace processing, so a prefix is
// resolved through the xmlns attributes of the element and its ancestors.
QString localName(const QDomElement &element)
{
    const QString name = element.tagName();
    // Without a colon indexOf gives -1, so mid(0) keeps the whole name; "cc:Object" has its colon
    // at 2 and mid(3) leaves "Object".
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

QString namespaceOf(const QDomElement &element)
{
    const QString name = element.tagName();
    const int colon = name.indexOf(QLatin1Char(':'));
    // "cc:Object" is looked up under "xmlns:cc", a plain "Object" under "xmlns".
    const QString attribute = colon < 0 ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + name.left(colon);
    // The walk starts at the element itself, so the nearest declaration wins, as XML scoping asks.
    // Above the root stands the document, whose toElement() is null and ends the loop.
    for (QDomElement e = element; !e.isNull(); e = e.parentNode().toElement()) {
        if (e.hasAttribute(attribute))
            return e.attribute(attribute);
    }
    // A prefix declared nowhere gives an empty namespace, which never equals kCxfNamespace, so
    // such an element matches only where isElement is called with an empty nsUri.
    return QString();
}

// The element is the CxF3 element `local`; nsUri empty: of any namespace.
bool isElement(const QDomElement &element, const char *local, const QString &nsUri = kCxfNamespace)
{
    // The name is compared first, so the walk up the ancestors is made only for elements whose
    // local name already fits.
    return localName(element) == QLatin1String(local) && (nsUri.isEmpty() || namespaceOf(element) == nsUri);
}

// Searches direct children only and returns the first match. A null parent has no children and
// gives a null element, so calls can be nested and the result tested once at the end.
QDomElement child(const QDomElement &parent, const char *local, const QString &nsUri = kCxfNamespace)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (isElement(e, local, nsUri))
            return e;
    }
    return QDomElement();
}

QDomElement nextSibling(const QDomElement &element, const char *local)
{
    for (QDomElement e = element.nextSiblingElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (isElement(e, local))
            return e;
    }
    return QDomElement();
}

// The codes get coarser on the way up: readCxfDeviceValues returns kValuesFailed, readCxfObjects
// turns that into CxfObjects, and importCxfChart answers kFailed for whatever went wrong below it.
constexpr int kFailed = ChartImportCode::CxfChart;
constexpr int kValuesFailed = ChartImportCode::CxfDeviceValues;
// CMYK plus at most four named extra colours: the extra names have four places.
constexpr int kMaxCxfColorFormat = 6;

// A millimetre attribute; text that is no number counts as 0.
bool millimetreAttribute(const QDomElement &element, const char *name, qint32 &length)
{
    bool ok = false;
    const double millimetres = element.attribute(QLatin1String(name)).toDouble(&ok);
    length = 0;
    // A missing attribute is an empty text, so it leaves length at 0 and still succeeds; false
    // means only that a number was there and could not be scaled. importCxfChart relies on the 0
    // to choose its own sheet size.
    return !ok || ChartImport::millimetresToScaled(millimetres, length);
}

// Writes value only once the text has been parsed, so after a false the caller's slot is unchanged
// and another tag can be tried for it.
bool readValue(const QDomElement &parent, const char *tag, bool integer, float &value)
{
    const QDomElement element = child(parent, tag);
    if (element.isNull())
        return false;
    if (integer) {
        qint32 v = 0;
        if (!toInteger(element.text(), v))
            return false;
        value = float(v);
        return true;
    }
    double v = 0;
    if (!ChartImport::toNumber(element.text(), v))
        return false;
    value = float(v);
    return true;
}

bool readFour(const QDomElement &parent, ChartPatch &patch)
{
    // The order is the slot order of deviceValues: Cyan goes to 0, Black to 3. A missing channel
    // stops the reading with the earlier slots already filled, so the patch must be dropped on
    // false.
    static const char *const names[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int k = 0; k < 4; ++k) {
        if (!readValue(parent, names[k], false, patch.deviceValues[k]))
            return false;
    }
    return true;
}

} // namespace

// Fills patch.deviceValues from the one element that belongs to colorFormat: ColorRGB, ColorCMYK
// or ColorCMYKPlusN. Values of another kind in the same object are not looked at, so an object
// that lacks the chart's own kind is refused.
int CIODataFile::readCxfDeviceValues(ChartPatch &patch, const QDomElement &object, int colorFormat,
                                     const QStringList &extraColorNames)
{
    const QDomElement values = child(object, "DeviceColorValues");
    if (values.isNull())
        return ChartImport::refuse(kValuesFailed, "refused at: values.isNull()", Q_FUNC_INFO);
    if (colorFormat == ColorFormatRgb) {
        const QDomElement rgb = child(values, "ColorRGB");
        // The channels are named in full (Red, Green, Blue); short names are read as well.
        static const char *const names[3] = {"Red", "Green", "Blue"};
        static const char *const shortNames[3] = {"R", "G", "B"};
        for (int k = 0; k < 3; ++k) {
            // Decided per channel: the short name is tried when the full one is absent or its text
            // is no integer. RGB channels are read as integers, the CMYK and spot values as
            // decimals.
            if (rgb.isNull()
                || !(readValue(rgb, names[k], true, patch.deviceValues[k])
                     || readValue(rgb, shortNames[k], true, patch.deviceValues[k])))
                return ChartImport::refuse(kValuesFailed, "refused at: rgb.isNull() || !(readValue(rgb, names[k], true, patch.deviceValues[k]) || readValue(rgb, shortNames[k], true, patch.deviceValues[k]))", Q_FUNC_INFO);
        }
        return 0;
    }
    if (colorFormat == ColorFormatCmyk) {
        const QDomElement cmyk = child(values, "ColorCMYK");
        return !cmyk.isNull() && readFour(cmyk, patch) ? 0 : kValuesFailed;
    }
    const QDomElement plus = child(values, "ColorCMYKPlusN");
    if (plus.isNull() || !readFour(plus, patch))
        return ChartImport::refuse(kValuesFailed, "refused at: plus.isNull() || !readFour(plus, patch)", Q_FUNC_INFO);
    // Formats above CMYK count the extra colours: 3 has one, 6 has four. The bound below keeps the
    // format from asking for more names than the caller supplied.
    const int extra = colorFormat - 2;
    if (extra < 1 || extra > extraColorNames.size())
        return ChartImport::refuse(kValuesFailed, "refused at: extra < 1 || extra > extraColorNames.size()", Q_FUNC_INFO);
    // Each extra colour has its own place; a spot colour of no known name, or a second
    // one of the same name, would overwrite a value, so it refuses the object.
    bool filled[kMaxDeviceValues] = {};
    QDomElement spot = child(plus, "SpotColor");
    // Exactly `extra` spot colours are needed; one too few refuses the object, and those after the
    // last needed one are not read.
    for (int i = 0; i < extra; ++i, spot = nextSibling(spot, "SpotColor")) {
        if (spot.isNull())
            return ChartImport::refuse(kValuesFailed, "refused at: spot.isNull()", Q_FUNC_INFO);
        const QDomElement name = child(spot, "Name");
        if (name.isNull())
            return ChartImport::refuse(kValuesFailed, "refused at: name.isNull()", Q_FUNC_INFO);
        // The place comes from the name and not from the order in the file: with the names Orange
        // and Violet, a Violet listed first still gets place 1 and so deviceValues[5]. Only the
        // first `extra` names count, and the text must match exactly, case included.
        const int place = extraColorNames.mid(0, extra).indexOf(name.text());
        if (place < 0 || filled[place])
            return ChartImport::refuse(kValuesFailed, "refused at: place < 0 || filled[place]", Q_FUNC_INFO);
        filled[place] = true;
        if (!readValue(spot, "Percentage", false, patch.deviceValues[4 + place]))
            return ChartImport::refuse(kValuesFailed, "refused at: !readValue(spot, \"Percentage\", false, patch.deviceValues[4 + place])", Q_FUNC_INFO);
    }
    return 0;
}

// Appends one patch per Object in document order. A single unreadable object refuses the whole
// collection, with the patches before it already appended, so the caller must not use the list
// after a failure.
int CIODataFile::readCxfObjects(QVector<ChartPatch> &patches, const QDomElement &root, int colorFormat,
                                const QStringList &extraColorNames)
{
    const QDomElement collection = child(child(root, "Resources"), "ObjectCollection");
    if (collection.isNull() || !collection.hasChildNodes())
        return ChartImport::refuse(ChartImportCode::CxfObjects, "refused at: collection.isNull() || !collection.hasChildNodes()", Q_FUNC_INFO);
    int position = 0;
    for (QDomElement object = child(collection, "Object"); !object.isNull();
         object = nextSibling(object, "Object"), ++position) {
        ChartPatch patch;
        const QString id = object.attribute(QStringLiteral("Id"));
        int digit = 0;
        // Skips the letters in front of the number: "c12" gives digit 1 and the id 12. An Id
        // without digits, or with a rest that toInteger refuses, falls back to the object's
        // position, counted from 0.
        while (digit < id.size() && !id.at(digit).isDigit())
            ++digit;
        if (digit >= id.size() || !toInteger(id.mid(digit), patch.id))
            patch.id = position;
        patch.colorFormat = colorFormat;
        if (readCxfDeviceValues(patch, object, colorFormat, extraColorNames) != 0)
            return ChartImport::refuse(ChartImportCode::CxfObjects, "refused at: readCxfDeviceValues(patch, object, colorFormat, extraColorNames) != 0", Q_FUNC_INFO);
        patches.append(patch);
    }
    return 0;
}

// Checks the chart's attributes first, then reads the patches, then hands both to a layout
// routine. The order lets a bad header be refused before any object is read.
int CIODataFile::importCxfChart(ChartDefinition &chart, const QDomElement &root)
{
    // Cleared before the guard is set up and before the first check, so that nothing of an earlier
    // chart is left when the import is refused.
    chart = ChartDefinition();
    ChartImport::SheetsOnFailure guard(chart);
    chart.chartOption = 1;
    chart.recog = RecognitionCombine;
    chart.kind = ChartKindNormal;

    if (!isElement(root, "CxF"))
        return ChartImport::refuse(kFailed, "refused at: !isElement(root, \"CxF\")", Q_FUNC_INFO);
    // The Prism extension is matched by local name: its namespace varies between writers.
    const QDomElement attributes =
        child(child(child(root, "CustomResources"), "Prism", QString()), "CustomAttributes", QString());
    if (attributes.isNull())
        return ChartImport::refuse(kFailed, "refused at: attributes.isNull()", Q_FUNC_INFO);

    const int colorFormat = parseColorFormat(attributes.attribute(QStringLiteral("ColorSpace")), true);
    // Must come before the patches are read: readCxfDeviceValues derives the number of extra
    // colours from this value and indexes deviceValues with the result.
    if (colorFormat < 1 || colorFormat > kMaxCxfColorFormat)
        return ChartImport::refuse(kFailed, "refused at: colorFormat < 1 || colorFormat > kMaxCxfColorFormat", Q_FUNC_INFO);
    QStringList extraNames;
    // Only the text before the first "|" is the name. A missing attribute adds an empty entry, so
    // the list has four places whatever the format and PLUS_2_COLOR stays at index 1.
    for (int i = 1; i <= 4; ++i)
        extraNames.append(attributes.attribute(QStringLiteral("PLUS_%1_COLOR").arg(i)).section(QLatin1Char('|'), 0, 0));

    qint32 columns = 0;
    qint32 rows = 0;
    qint32 pages = 0;
    if (!toInteger(attributes.attribute(QStringLiteral("NumberPatchColumns")), columns) || columns < 1)
        return ChartImport::refuse(kFailed, "refused at: !toInteger(attributes.attribute(QStringLiteral(\"NumberPatchColumns\")), columns) || columns < 1", Q_FUNC_INFO);
    if (!toInteger(attributes.attribute(QStringLiteral("NumberPatchRows")), rows) || rows < 1)
        return ChartImport::refuse(kFailed, "refused at: !toInteger(attributes.attribute(QStringLiteral(\"NumberPatchRows\")), rows) || rows < 1", Q_FUNC_INFO);
    if (!toInteger(attributes.attribute(QStringLiteral("NumberPatchPages")), pages) || pages < 0)
        return ChartImport::refuse(kFailed, "refused at: !toInteger(attributes.attribute(QStringLiteral(\"NumberPatchPages\")), pages) || pages < 0", Q_FUNC_INFO);
    // Zero pages is accepted and laid out as one; a negative count has been refused above.
    if (pages == 0)
        pages = 1;

    qint32 pageHeight = 0;
    qint32 pageWidth = 0;
    // Page size and margins may be missing and are then 0, which the sheet set-up below replaces;
    // only a number that cannot be scaled refuses the chart.
    if (!millimetreAttribute(attributes, "PageHeight", pageHeight) || !millimetreAttribute(attributes, "PageWidth", pageWidth))
        return ChartImport::refuse(kFailed, "refused at: !millimetreAttribute(attributes, \"PageHeight\", pageHeight) || !millimetreAttribute(attributes, \"PageWidth\", pageWidth)", Q_FUNC_INFO);
    qint32 patchSize[2] = {0, 0};
    const char *const sizeNames[2] = {"PatchSizeHeightValue", "PatchSizeWidthValue"};
    for (int i = 0; i < 2; ++i) {
        // Unlike the page size, the patch size has no fallback, so it must be a number. The sign
        // is tested after scaling, which also refuses a positive size that scales to 0.
        double millimetres = 0;
        // A patch of no size, or a negative one, cannot be measured or drawn.
        if (!ChartImport::toNumber(attributes.attribute(QLatin1String(sizeNames[i])), millimetres)
            || !ChartImport::millimetresToScaled(millimetres, patchSize[i]) || patchSize[i] <= 0)
            return ChartImport::refuse(kFailed, "refused at: !ChartImport::toNumber(attributes.attribute(QLatin1String(sizeNames[i])), millimetres) || !ChartImport::millimetresToScaled(millimetres, patchSize[i]) || patchSize[i] <= 0", Q_FUNC_INFO);
    }
    const qint32 patchHeight = patchSize[0];
    const qint32 patchWidth = patchSize[1];
    qint32 marginLeft = 0;
    qint32 marginTop = 0;
    if (!millimetreAttribute(attributes, "PrintMarginLeft", marginLeft)
        || !millimetreAttribute(attributes, "PrintMarginTop", marginTop))
        return ChartImport::refuse(kFailed, "refused at: !millimetreAttribute(attributes, \"PrintMarginLeft\", marginLeft) || !millimetreAttribute(attributes, \"PrintMarginTop\", marginTop)", Q_FUNC_INFO);
    const int instrument = deviceFromName(attributes.attribute(QStringLiteral("MeasurementDevice")));
    if (instrument == 0)
        return ChartImport::refuse(kFailed, "refused at: instrument == 0", Q_FUNC_INFO);

    QVector<ChartPatch> patches;
    if (readCxfObjects(patches, root, colorFormat, extraNames) != 0)
        return ChartImport::refuse(kFailed, "refused at: readCxfObjects(patches, root, colorFormat, extraNames) != 0", Q_FUNC_INFO);

    AreaGeometry geometry;
    geometry.leftTopX = marginLeft;
    geometry.leftTopY = marginTop;
    geometry.patchWidth = patchWidth;
    geometry.patchHeight = patchHeight;
    // Both gap fields carry the patch size itself, so a change to the patch size has to reach them
    // too.
    geometry.patchWidthGap = patchWidth;
    geometry.patchHeightGap = patchHeight;
    ChartSheet sheetTemplate;
    sheetTemplate.width = pageWidth;
    sheetTemplate.height = pageHeight;
    // One zero among the four is enough to replace them all: a page size without margins, say, is
    // dropped, because the parts of the geometry have to fit each other.
    if (pageWidth == 0 || pageHeight == 0 || marginLeft == 0 || marginTop == 0) {
        // Room for the patches plus 500 on either side, matching the left and top offsets set
        // below: 10 columns of 800 give 500 + 8000 + 500 = 9000. The product is formed in 64 bits,
        // as the row and column counts have no upper limit here.
        const qint64 width = qint64(patchWidth) * columns + 1000;
        const qint64 height = qint64(patchHeight) * rows + 1000;
        if (!fitsInt32(width) || !fitsInt32(height))
            return ChartImport::refuse(kFailed, "refused at: !fitsInt32(width) || !fitsInt32(height)", Q_FUNC_INFO);
        sheetTemplate.width = qint32(width);
        sheetTemplate.height = qint32(height);
        geometry.leftTopX = 500;
        geometry.leftTopY = 500;
    }

    int result = 0;
    if (instrument == 3) {
        // Widened before multiplying: 50000 rows of 50000 columns are 2500000000 patches, more
        // than a qint32 holds, and would overflow before the check could see it.
        const qint64 perPage = qint64(rows) * columns;
        if (!fitsInt32(perPage))
            return ChartImport::refuse(kFailed, "refused at: !fitsInt32(perPage)", Q_FUNC_INFO);
        // The patches are moved into the layout, here or in the other branch, so the local list
        // must not be used afterwards.
        result = ChartImport::layoutPagePatches(chart, std::move(patches), pages, {rows, columns, qint32(perPage)},
                                                geometry, sheetTemplate);
    } else {
        result = ChartImport::layoutStripPatches(chart, std::move(patches), pages, {rows, columns, 0}, geometry,
                                                 sheetTemplate, instrument == 1);
    }
    // The guard is told of success only when the layout returned 0; each refusal above leaves the
    // function without that call. The layout's own code is replaced by kFailed.
    return result != 0 ? kFailed : guard.succeed();
}
