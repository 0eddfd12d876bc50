// The document-building CGATS XML and CxF3 writers, kept beside the streaming ones
// until their output has been compared.
#include "datafile/ciodatafile.h"

#include "core/qstables.h"
#include "core/chartdefinition.h"
#include "core/illuminantspectrum.h"
#include "core/measurementdefinition.h"
#include "exchange/exchangeinternal.h"
#include "datafile/datafilelookups.h"
#include "exchange/exportoptions.h"

#include <QDateTime>
#include <QDomDocument>
#include <QLocale>
#include <QSet>
#include <QTextStream>

using namespace exchangeinternal;

namespace {

const QString kCxfNamespace = QStringLiteral("http://colorexchangeformat.com/CxF3-core");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Serialises the whole document into memory first and hands saveBytes the finished bytes,
// returning its result, which both writers pass on to their callers. The policy decides whether
// the encoding comes from the document's own XML declaration or from the stream. The declarations
// built here name UTF-8 and the stream is set to UTF-8, so both routes agree; change one and the
// other must follow.
int saveDocument(const QString &file, const QDomDocument &document, QDomNode::EncodingPolicy policy)
{
    QByteArray bytes;
    QTextStream stream(&bytes);
    stream.setCodec("UTF-8");
    document.save(stream, 2, policy);
    // The stream buffers its text and is still alive when the bytes are saved, so without this
    // flush the end of the document, or all of it, could be missing from the array.
    stream.flush();
    return saveBytes(file, bytes);
}

// Renames the colour specification "CS1" of a resources block, and every reference to it.
void renameSpecification(QDomElement element, const QString &id)
{
    // Only a value that equals CS1 in full is changed. Patch Ids start with "p", so a patch cannot
    // be mistaken for the specification. The element arrives by value, but a QDomElement is a
    // handle to a shared node, so the tree itself is edited.
    for (const char *attribute : {"Id", "ColorSpecification"}) {
        if (element.attribute(QLatin1String(attribute)) == QLatin1String("CS1"))
            element.setAttribute(QLatin1String(attribute), id);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        renameSpecification(child, id);
}

// Removes and returns the first value of a row. A row that runs out yields empty strings, so a
// short row gives empty elements at its end instead of an out-of-range access.
QString take(QStringList &row)
{
    return row.isEmpty() ? QString() : row.takeFirst();
}

void appendSpectrum(QDomElement &parent, const IlluminantSpectrum &spectrum)
{
    // The wavelengths are cut to whole numbers before any arithmetic, so the written attributes
    // and the value count below rest on the same integers.
    const int start = int(spectrum.beginWavelength);
    const int increment = int(spectrum.pitchWavelength);
    const int end = int(spectrum.endWavelength);
    parent.setAttribute(QStringLiteral("WLStart"), QString::number(uint(start)));
    parent.setAttribute(QStringLiteral("List_Incriment"), QString::number(uint(increment)));
    QStringList values;
    // Guards the division below; with a zero increment the SPD list is still written, but empty.
    if (increment != 0) {
        // Both ends count, hence the + 1: 380 to 730 in steps of 10 gives 350 / 10 + 1 = 36
        // values. The loop also stops at the end of the stored values, so a range wider than the
        // data writes what there is.
        const int count = (end - start) / increment + 1;
        for (int i = 0; i < count && i < int(spectrum.values.size()); ++i)
            values << QString::number(double(spectrum.values[size_t(i)]), 'f', 7);
    }
    CIODataFile::appendElement(parent, QStringLiteral("cc:SPDList"), values.join(QLatin1Char(' ')));
}

} // namespace

// Writes one data section per entry of conditions, in their order: a header with instrument, light
// source and process colours, then a field list and a table filled by cgatsBlockTable. Without
// patches in the data center the sections hold only their headers. The return value is that of the
// final save.
int CIODataFile::writeCgatsXmlDom(const QString &file, const QString &createTime, const ExportOptions &givenOptions,
                               const QVector<int> &conditions, const MeasurementDefinition &measurement,
                               const ChartDefinition &chart, bool computeRows)
{
    const ExportOptions options = givenOptions.absolute();
    // QDomDocument takes this string as the doctype name and writes it out unchanged after
    // DOCTYPE, which is how the system identifier and the empty internal subset get into the file.
    QDomDocument document(QStringLiteral("cgats17 SYSTEM \"cgats_data.dtd\" []"));
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement root = document.createElement(QStringLiteral("cgats17"));
    root.setAttribute(QStringLiteral("std_version"), QStringLiteral("1.0"));
    root.setAttribute(QStringLiteral("dtd_version"), QStringLiteral("1.0"));
    document.appendChild(root);

    QDomElement preamble = appendElement(root, QStringLiteral("cgats17.preamble"), QString());
    appendElement(preamble, QStringLiteral("standard"), QStringLiteral("CGATS.17"));
    appendElement(preamble, QStringLiteral("originator"), QStringLiteral("VELDMARK, INC."));
    appendElement(preamble, QStringLiteral("file_descriptor"), applicationName());
    // The format must match createTime exactly, otherwise the date is invalid and the element text
    // comes out empty. The C locale keeps the month name English whatever the system language:
    // "2024/03/05 10:00:00" becomes "March 5, 2024".
    const QDateTime created = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    QDomElement createdElement = appendElement(
        preamble, QStringLiteral("created"), QLocale::c().toString(created, QStringLiteral("MMMM d, yyyy")));
    createdElement.setAttribute(QStringLiteral("date"), isoWithOffset(createTime));

    const CQSDataCenter *store = dataCenter();
    // Also covers a missing data center and an empty first list of patch IDs. Each use of store
    // inside the loop sits behind this flag, which is what keeps a null pointer from being
    // followed there.
    const bool hasPatches = store && !store->patchIds.isEmpty() && !store->patchIds.at(0).isEmpty();
    const int colorFormat = firstPatchColorFormat(chart);
    // Worked out once, since the keys depend on the measurement and not on the condition. They
    // stay empty when the rows are not to be computed.
    const QStringList keys = computeRows ? sheetAreaKeys(measurement) : QStringList();
    for (int c : conditions) {
        QDomElement section = appendElement(root, QStringLiteral("cgats17.data_section"), QString());
        QDomElement header = appendElement(section, QStringLiteral("cgats17.data_section_header"), QString());
        QDomElement instrument = appendElement(header, QStringLiteral("instrumentation"), QString());
        instrument.setAttribute(QStringLiteral("manufacturer"), QStringLiteral("VELDMARK, INC."));
        instrument.setAttribute(QStringLiteral("model"), instrumentModelName(measurement.deviceType));
        instrument.setAttribute(QStringLiteral("serial_number"), measurement.serial);
        appendElement(header, QStringLiteral("measurement_geometry"), QStringLiteral("45/0"));
        appendElement(header, QStringLiteral("measurement_source"), conditionLightSourceName(c, userIlluminantNames()));
        // Observer and illuminant only matter to values derived from them, so they are stated only
        // if at least one of the L*a*b*, LCh and XYZ groups is switched on together with the
        // colorimetric switch.
        if (options.colorimetricOn == 1 && (options.labOn == 1 || options.lchOn == 1 || options.xyzOn == 1)) {
            QDomElement observer = appendElement(header, QStringLiteral("weihting_function"), QString());
            observer.setAttribute(QStringLiteral("name"), QStringLiteral("observer"));
            observer.setAttribute(QStringLiteral("value"), observerName(options.observer) + QStringLiteral(" degree"));
            QDomElement illuminant = appendElement(header, QStringLiteral("weihting_function"), QString());
            illuminant.setAttribute(QStringLiteral("name"), QStringLiteral("illuminant"));
            illuminant.setAttribute(QStringLiteral("value"), illuminantName(options.illuminant, c, userIlluminantNames()));
        }
        QDomElement keyword = appendElement(header, QStringLiteral("keyword"), QString());
        keyword.setAttribute(QStringLiteral("name"), QStringLiteral("SAMPLE_LOC"));
        keyword.setAttribute(QStringLiteral("comment"), QStringLiteral("Patch location in printing form"));
        // Formats from 3 up have more than four channels, and the channel count is the format plus
        // 2: format 3 has 5 colours, format 6 has 8.
        if (hasPatches && colorFormat >= 3) {
            const int n = colorFormat + 2;
            // Stored channel names are used only when there is exactly one for each channel, so a
            // list left from another channel count cannot mislabel them or be read past its end.
            // Otherwise the names are built from count and position, PC5_1 to PC5_5 for five
            // channels.
            const bool named = store->channelNames.size() == n;
            for (int i = 1; i <= n; ++i) {
                QDomElement process = appendElement(header, QStringLiteral("processcolor_id"), QString());
                process.setAttribute(QStringLiteral("colors_in_set"), n);
                process.setAttribute(QStringLiteral("color_number"), i);
                process.setAttribute(QStringLiteral("color"), named ? store->channelNames.at(i - 1)
                                                                    : QStringLiteral("PC%1_%2").arg(n).arg(i));
            }
        }
        // The section and its header are already in the tree at this point; only the data part is
        // skipped.
        if (!hasPatches)
            continue;
        QStringList columns;
        QVector<QStringList> rows;
        // Has to run before the data element is filled, because the field count, the field list
        // and the set count are all read from columns and rows. Both are declared inside the loop,
        // so no condition inherits the table of the one before.
        cgatsBlockTable(columns, rows, options, c, colorFormat, measurement, chart, keys, computeRows);
        QDomElement data = appendElement(section, QStringLiteral("cgats17.data_section_data"), QString());
        appendElement(data, QStringLiteral("number_of_fields"), QString::number(columns.size()));
        QDomElement format = appendElement(data, QStringLiteral("data_format"), QString());
        for (int i = 0; i < columns.size(); ++i) {
            QDomElement field = appendElement(format, QStringLiteral("field_info"), QString());
            // Positions count from 1, and a td cell belongs to a field purely by its place in the
            // tr. Column names and row values must therefore keep the same order and length.
            field.setAttribute(QStringLiteral("pos"), i + 1);
            field.setAttribute(QStringLiteral("name"), columns.at(i));
        }
        appendElement(data, QStringLiteral("number_of_sets"), QString::number(rows.size()));
        QDomElement table = appendElement(data, QStringLiteral("table"), QString());
        for (const QStringList &row : qAsConst(rows)) {
            QDomElement tr = appendElement(table, QStringLiteral("tr"), QString());
            for (const QString &value : row)
                appendElement(tr, QStringLiteral("td"), value);
        }
    }
    // The encoding is taken from the XML declaration appended at the start, so that declaration
    // must stay in step with the bytes wanted.
    return saveDocument(file, document, QDomNode::EncodingFromDocument);
}

// Writes one cc:Resources block per condition, holding the patch objects and the colour
// specification their values refer to, and after all blocks the custom illuminants. Within a block
// the order matters: objects are built, their Ids made unique, the specification added, and only
// then are the references renamed. The last parameter is unnamed because the rows are computed in
// any case.
int CIODataFile::writeCxf3Dom(const QString &file, const QString &createTime, const ExportOptions &givenOptions,
                           const QVector<int> &conditions, const MeasurementDefinition &measurement,
                           const ChartDefinition &chart, bool)
{
    const ExportOptions options = givenOptions.absolute();
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("cc:CxF"));
    // The elements are created with plain prefixed names, so this attribute on the root is what
    // binds the cc prefix for the whole document.
    root.setAttribute(QStringLiteral("xmlns:cc"), kCxfNamespace);
    root.setAttribute(QStringLiteral("xmlns:xsi"), kXsiNamespace);
    document.appendChild(root);

    const QString created = isoWithOffset(createTime);
    QDomElement information = appendElement(root, QStringLiteral("cc:FileInformation"), QString());
    appendElement(information, QStringLiteral("cc:Creator"), QStringLiteral("VELDMARK, INC."));
    appendElement(information, QStringLiteral("cc:CreationDate"), created);
    appendElement(information, QStringLiteral("cc:Description"), applicationName());
    QDomElement tag = appendElement(information, QStringLiteral("cc:Tag"), QString());
    tag.setAttribute(QStringLiteral("Name"), QStringLiteral("28178_TargetType"));
    tag.setAttribute(QStringLiteral("Value"), QStringLiteral("CGATS.17"));

    const int colorFormat = firstPatchColorFormat(chart);
    // Declared outside the loop because an Id has to be unique across all conditions, not just
    // inside one block.
    QSet<QString> ids;
    int block = 0;
    for (int c : conditions) {
        QDomElement resources = appendElement(root, QStringLiteral("cc:Resources"), QString());
        QDomElement collection = appendElement(resources, QStringLiteral("cc:ObjectCollection"), QString());
        QVector<QStringList> rows;
        // Zero means the rows were computed. On any other result the object collection stays
        // empty, but the block still gets its colour specification and the remaining conditions
        // are still written.
        if (computedPatchRows(rows, options, c, measurement, chart, sheetAreaKeys(measurement)) == 0) {
            // Values that do not exist (densities or spectra of data without spectra) are
            // left out rather than written as -1.
            ExportOptions present = options;
            const DeviceColorSpaceRow *space = deviceColorSpaceOf(colorFormat);
            // The options passed here are a copy made for this condition, so the original settings
            // still apply to the next condition and to the specification below. The channel count
            // is 0 for format 0 or an unknown one, the same rule by which appendCxfObjectDom skips
            // device values; the two must agree or the later values shift.
            dropEmptyComputedGroups(rows, present, 1, space && colorFormat != 0 ? space->channels : 0);
            for (const QStringList &row : qAsConst(rows))
                appendCxfObjectDom(collection, row, created, present, colorFormat);
        }
        // Ids are unique in a document: a patch ID met again (another condition, a
        // chart with repeated IDs) gets a running suffix.
        for (QDomElement object = collection.firstChildElement(); !object.isNull();
             object = object.nextSiblingElement()) {
            const QString id = object.attribute(QStringLiteral("Id"));
            QString unique = id;
            // Tries suffixes from 2 until one is free: the third object with Id p12 finds p12 and
            // p12-2 taken and becomes p12-3. Checking the set rather than counting repeats also
            // avoids a clash with a patch whose own ID already ends in such a suffix. The
            // SAMPLE_ID tag keeps the ID without suffix.
            for (int k = 2; ids.contains(unique); ++k)
                unique = QStringLiteral("%1-%2").arg(id).arg(k);
            ids.insert(unique);
            if (unique != id)
                object.setAttribute(QStringLiteral("Id"), unique);
        }
        appendCxfColorSpecificationDom(resources, measurement, options, c);
        // Each condition's specification has an Id of its own, and its values refer to it.
        if (++block > 1)
            renameSpecification(resources, QStringLiteral("CS%1").arg(block));
    }
    // Comes after the loop so that the custom resources follow all cc:Resources blocks under the
    // root.
    appendCxfCustomResourcesDom(root, conditions);
    return saveDocument(file, document, QDomNode::EncodingFromTextStream);
}

// Turns one computed row into a cc:Object. The row is consumed from the front in a fixed order:
// ID, name, device values, densities, L*a*b*, LCh, XYZ, spectrum. A group that is present in the
// row must be taken here even if it is not written, or what follows lands in the wrong element.
// The row is passed by value, so the caller's copy is left whole.
void CIODataFile::appendCxfObjectDom(QDomElement &collection, QStringList row, const QString &createTime,
                                  const ExportOptions &options, int colorFormat)
{
    QDomElement object = appendElement(collection, QStringLiteral("cc:Object"), QString());
    object.setAttribute(QStringLiteral("ObjectType"), QStringLiteral("Target"));
    // An Id must be an XML name: the patch ID follows a letter, and stays whole in a tag.
    const QString patchId = take(row);
    QDomDocument owner = collection.ownerDocument();
    object.setAttribute(QStringLiteral("Id"), QStringLiteral("p") + patchId);
    object.setAttribute(QStringLiteral("Name"), take(row));
    appendElement(object, QStringLiteral("cc:CreationDate"), createTime);
    QDomElement tags = appendElement(object, QStringLiteral("cc:TagCollection"), QString());
    QDomElement idTag = appendElement(tags, QStringLiteral("cc:Tag"), QString());
    idTag.setAttribute(QStringLiteral("Name"), QStringLiteral("SAMPLE_ID"));
    idTag.setAttribute(QStringLiteral("Value"), patchId);
    QDomElement values = appendElement(object, QStringLiteral("cc:ColorValues"), QString());
    // Every colour value starts out pointing at CS1, the Id that appendCxfColorSpecificationDom
    // gives its specification. writeCxf3Dom later renames both together from the second block on.
    auto specified = [](QDomElement &parent, const QString &name) {
        QDomElement element = CIODataFile::appendElement(parent, name, QString());
        element.setAttribute(QStringLiteral("ColorSpecification"), QStringLiteral("CS1"));
        return element;
    };
    // Device values come first in the row but are written after cc:ColorValues, so they are
    // collected in a detached element and attached at the end. It stays null when device values
    // are off or the format has no element here.
    QDomElement deviceElement;
    if (options.deviceValuesOn == 1) {
        if (colorFormat == 1) {
            // RGB device values are device colour (ColorRGB names its channels in full),
            // in whole steps of 0..255.
            deviceElement = owner.createElement(QStringLiteral("cc:DeviceColorValues"));
            QDomElement rgb = specified(deviceElement, QStringLiteral("cc:ColorRGB"));
            // Rounds to the nearest whole number, so "127.5" gives 128; text that is empty or not
            // a number gives 0.
            for (const char *channel : {"cc:Red", "cc:Green", "cc:Blue"})
                appendElement(rgb, QLatin1String(channel), QString::number(qRound(take(row).toDouble())));
        } else if (colorFormat >= 2 && colorFormat <= 6) {
            deviceElement = owner.createElement(QStringLiteral("cc:DeviceColorValues"));
            QDomElement cmyk = specified(deviceElement, colorFormat == 2 ? QStringLiteral("cc:ColorCMYK")
                                                                          : QStringLiteral("cc:ColorCMYKPlusN"));
            appendElement(cmyk, QStringLiteral("cc:Cyan"), take(row));
            appendElement(cmyk, QStringLiteral("cc:Magenta"), take(row));
            appendElement(cmyk, QStringLiteral("cc:Yellow"), take(row));
            appendElement(cmyk, QStringLiteral("cc:Black"), take(row));
            const CQSDataCenter *store = dataCenter();
            // Channels beyond the four process colours: none for format 2, one for format 3, four
            // for format 6. The spot index continues after black, so format 3 reads name index 4
            // and falls back to PC5_5, the same naming as in the CGATS header.
            for (int i = 0; i < colorFormat - 2; ++i) {
                QDomElement spot = appendElement(cmyk, QStringLiteral("cc:SpotColor"), QString());
                const int channel = 4 + i;
                const QString name = store && store->channelNames.size() == colorFormat + 2
                    ? store->channelNames.at(channel)
                    : QStringLiteral("PC%1_%2").arg(colorFormat + 2).arg(channel + 1);
                appendElement(spot, QStringLiteral("cc:Name"), name);
                appendElement(spot, QStringLiteral("cc:Percentage"), take(row));
            }
        } else {
            // Other formats have no element here, but their channels still occupy the row and are
            // discarded so that the next value taken is the first one after the device group.
            const DeviceColorSpaceRow *space = deviceColorSpaceOf(colorFormat);
            const int channels = space && colorFormat != 0 ? space->channels : 0;
            for (int i = 0; i < channels; ++i)
                take(row);
        }
    }
    // The values are taken as the computed row lays them out (densities for any densityOn
    // other than 0, L*a*b* for labOn 1), so that no value lands in another element.
    if (options.densityOn == 1) {
        static const char *const filters[] = {"Red", "Green", "Blue", "Black"};
        // The filter order is the order of the four densities in the row, so the list cannot be
        // rearranged on its own.
        for (const char *filter : filters) {
            QDomElement density = specified(values, QStringLiteral("cc:ColorDensity"));
            appendElement(density, QStringLiteral("cc:Density"), take(row));
            appendElement(density, QStringLiteral("cc:Status"), densityStatusName(options.densityStatus));
            appendElement(density, QStringLiteral("cc:Filter"), QString::fromLatin1(filter));
        }
    } else if (options.densityOn != 0) {
        // Densities are in the row but not wanted in the file, so the four values are dropped to
        // bring the colorimetric values to the front.
        for (int i = 0; i < 4; ++i)
            take(row);
    }
    if (options.colorimetricOn == 1) {
        if (options.labOn == 1) {
            QDomElement lab = specified(values, QStringLiteral("cc:ColorCIELab"));
            appendElement(lab, QStringLiteral("cc:L"), take(row));
            appendElement(lab, QStringLiteral("cc:A"), take(row));
            appendElement(lab, QStringLiteral("cc:B"), take(row));
        }
        if (options.lchOn == 1) {
            QDomElement lch = specified(values, QStringLiteral("cc:ColorCIELCh"));
            appendElement(lch, QStringLiteral("cc:L"), take(row));
            appendElement(lch, QStringLiteral("cc:C"), take(row));
            appendElement(lch, QStringLiteral("cc:H"), take(row));
        }
        if (options.xyzOn == 1) {
            QDomElement xyz = specified(values, QStringLiteral("cc:ColorCIEXYZ"));
            appendElement(xyz, QStringLiteral("cc:X"), take(row));
            appendElement(xyz, QStringLiteral("cc:Y"), take(row));
            appendElement(xyz, QStringLiteral("cc:Z"), take(row));
        }
        // The spectrum takes whatever is left in the row, so it must remain the last group read.
        // Its start of 380 matches the WavelengthRange in the specification, whose increment of 10
        // makes the third value the one at 400.
        if (options.spectrumOn == 1) {
            QDomElement spectrum = specified(values, QStringLiteral("cc:ReflectanceSpectrum"));
            spectrum.setAttribute(QStringLiteral("StartWL"), QStringLiteral("380"));
            spectrum.appendChild(collection.ownerDocument().createTextNode(row.join(QLatin1Char(' '))));
            row.clear();
        }
    }
    // Attaching it here places the device values behind cc:ColorValues; a null element means there
    // is nothing to attach.
    if (!deviceElement.isNull())
        object.appendChild(deviceElement);
}

// Describes how the values of one block were obtained: the illuminant and observer used for
// calculation, then the instrument and its light. The Id is CS1 for every condition, and the
// caller has to rename it when the document holds more than one block.
void CIODataFile::appendCxfColorSpecificationDom(QDomElement &resources, const MeasurementDefinition &measurement,
                                              const ExportOptions &options, int condition)
{
    QDomElement collection = appendElement(resources, QStringLiteral("cc:ColorSpecificationCollection"), QString());
    QDomElement specification = appendElement(collection, QStringLiteral("cc:ColorSpecification"), QString());
    specification.setAttribute(QStringLiteral("Id"), QStringLiteral("CS1"));
    QDomElement tristimulus = appendElement(specification, QStringLiteral("cc:TristimulusSpec"), QString());
    // An automatic illuminant is resolved to the default of the measurement condition, but only to
    // choose the branch below. The name lookups get the original option along with the condition.
    const int illuminant = isAutoIlluminant(options.illuminant) ? defaultIlluminantOfCondition(condition)
                                                                : options.illuminant;
    if (isUserIlluminantCondition(illuminant)) {
        QDomElement custom = appendElement(tristimulus, QStringLiteral("cc:CustomIlluminant"), QString());
        custom.setAttribute(QStringLiteral("Name"), illuminantName(options.illuminant, condition, userIlluminantNames()));
        appendSpectrum(custom, IlluminantSpectrum());
    } else {
        appendElement(tristimulus, QStringLiteral("cc:Illuminant"), illuminantName(options.illuminant, condition, userIlluminantNames()));
    }
    appendElement(tristimulus, QStringLiteral("cc:Observer"), observerName(options.observer) + QStringLiteral("_Degree"));
    appendElement(tristimulus, QStringLiteral("cc:Method"), QStringLiteral("E308_Table5"));

    QDomElement spec = appendElement(specification, QStringLiteral("cc:MeasurementSpec"), QString());
    appendElement(spec, QStringLiteral("cc:MeasurementType"), QStringLiteral("Spectrum_Reflectance"));
    QDomElement geometry = appendElement(spec, QStringLiteral("cc:GeometryChoice"), QString());
    QDomElement single = appendElement(geometry, QStringLiteral("cc:SingleAngle"), QString());
    appendElement(single, QStringLiteral("cc:SingleAngleConfiguration"), QStringLiteral("Annular"));
    appendElement(single, QStringLiteral("cc:IlluminationAngle"), QStringLiteral("45"));
    appendElement(single, QStringLiteral("cc:MeasurementAngle"), QStringLiteral("0.0"));
    // These fixed limits describe the spectra written by appendCxfObjectDom, so a different start
    // there has to be changed here as well.
    QDomElement range = appendElement(spec, QStringLiteral("cc:WavelengthRange"), QString());
    range.setAttribute(QStringLiteral("StartWL"), QStringLiteral("380"));
    range.setAttribute(QStringLiteral("Increment"), QStringLiteral("10"));
    QDomElement device = appendElement(spec, QStringLiteral("cc:Device"), QString());
    appendElement(device, QStringLiteral("cc:Manufacturer"), QStringLiteral("VELDMARK, INC."));
    appendElement(device, QStringLiteral("cc:Model"), instrumentModelName(measurement.deviceType));
    appendElement(device, QStringLiteral("cc:SerialNumber"), measurement.serial);
    // This is the light the device measured with, taken from the condition and independent of the
    // illuminant chosen for calculation above. A user-defined one is written as Custom with its
    // name in an attribute, the same name that appendCxfCustomResourcesDom gives its entry, so a
    // reader can match the two.
    if (isUserIlluminantCondition(condition)) {
        QDomElement illumination = appendElement(device, QStringLiteral("cc:DeviceIllumination"), QStringLiteral("Custom"));
        illumination.setAttribute(QStringLiteral("CustomType"), conditionDisplayName(condition, userIlluminantNames()));
    } else {
        appendElement(device, QStringLiteral("cc:DeviceIllumination"), conditionDisplayName(condition, userIlluminantNames()));
    }
}

// Adds one cc:CustomResources element for each user-defined condition in the list and skips the
// standard ones, so a document with only standard conditions gets none.
void CIODataFile::appendCxfCustomResourcesDom(QDomElement &root, const QVector<int> &conditions)
{
    for (int c : conditions) {
        if (!isUserIlluminantCondition(c))
            continue;
        QDomElement resources = appendElement(root, QStringLiteral("cc:CustomResources"), QString());
        QDomElement illuminant = appendElement(resources, QStringLiteral("cc:CustomDeviceIlluminant"), QString());
        illuminant.setAttribute(QStringLiteral("Name"), conditionDisplayName(c, userIlluminantNames()));
        appendSpectrum(illuminant, IlluminantSpectrum());
    }
}
