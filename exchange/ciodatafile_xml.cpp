// The CGATS XML writer and the CxF3 writer. Both write element by element into the file:
// a document of tens of thousands of patches is never held whole.
#include "datafile/ciodatafile.h"

#include "core/qstables.h"
#include "core/chartdefinition.h"
#include "core/illuminantspectrum.h"
#include "core/measurementdefinition.h"
#include "exchange/exchangeinternal.h"
#include "exchange/indentedxmlwriter.h"
#include "datafile/datafilelookups.h"
#include "exchange/exportoptions.h"

#include "platform/spectral/spectralweights.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <iterator>

using namespace exchangeinternal;

namespace {

// Writes measurement tables as two kinds of XML document. writeCgatsXml emits one data section per
// condition, each with its own header and table. writeCxf3 turns this round: it computes the rows
// of the conditions first, then writes one object per patch that gathers its values from all
// computed conditions, and last the colour specifications those values refer to by Id.
// writeCxfObject reads computed rows from the front, so its steps must keep the column order of
// computedPatchRow. Both writers open their file before the first element and return the result of
// commit.
const QString kCxfNamespace = QStringLiteral("http://colorexchangeformat.com/CxF3-core");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Consumes the front of the row, so the order of the calls decides which value goes where. An
// exhausted row gives empty texts rather than an error.
QString take(QStringList &row)
{
    return row.isEmpty() ? QString() : row.takeFirst();
}

// A power distribution in a CxF3 illuminant element: the list form holds powers above 0
// only, so a distribution with a value of 0 or below (a measured light often has them
// at its ends) is written point by point, which holds any value.
void writeSpectrum(IndentedXmlWriter &xml, const IlluminantSpectrum &spectrum)
{
    const int start = int(spectrum.beginWavelength);
    const int increment = int(spectrum.pitchWavelength);
    const int end = int(spectrum.endWavelength);
    QStringList values;
    if (increment > 0) {
        // Both ends count: 300 to 780 in steps of 5 gives 480 / 5 + 1 = 97 values. The loop also
        // stops at the size of the array. A step of 0 or less is kept from the division and gives
        // no values at all.
        const int count = (end - start) / increment + 1;
        for (int i = 0; i < count && i < int(spectrum.values.size()); ++i)
            values << QString::number(double(spectrum.values[size_t(i)]), 'g', 7);
    }
    const bool positive = std::all_of(values.cbegin(), values.cend(), [](const QString &v) { return v.toDouble() > 0.0; });
    if (values.isEmpty() || !positive) {
        for (int i = 0; i < values.size(); ++i) {
            xml.startElement(QLatin1String("cc:SpectralPoint"));
            xml.writeAttribute(QLatin1String("WL"), QString::number(start + i * increment));
            xml.writeText(values.at(i));
            xml.endElement();
        }
        return;
    }
    // These attributes go to the element the caller has open, so writeSpectrum has to be called
    // before any text or child is written there.
    xml.writeAttribute(QLatin1String("WLStart"), QString::number(start));
    xml.writeAttribute(QLatin1String("List_Increment"), QString::number(increment));
    xml.writeTextElement(QLatin1String("cc:SPDList"), values.join(QLatin1Char(' ')));
}

// An empty power distribution on the grid of the suite's illuminant files: 300 nm to
// 780 nm in 5 nm steps.
IlluminantSpectrum suiteGridSpectrum()
{
    IlluminantSpectrum spectrum;
    spectrum.beginWavelength = 300;
    spectrum.pitchWavelength = 5;
    spectrum.endWavelength = 780;
    return spectrum;
}

// A built-in illuminant's power distribution as the suite's illuminant files hold one.
IlluminantSpectrum builtInSpectrum(int sdkCode)
{
    const spectral::Grid grid = spectral::builtInIlluminant(sdkCode);
    IlluminantSpectrum spectrum = suiteGridSpectrum();
    // The index is a wavelength less kGridFirst, so the grid is read as one entry per nanometre
    // and every fifth is kept. For i = 40 this is the entry of 300 + 200 = 500 nm.
    for (int i = 0; i < kIlluminantValueCount; ++i)
        spectrum.values[size_t(i)] = float(grid[size_t(300 + 5 * i - spectral::kGridFirst)]);
    return spectrum;
}

// The illuminants CxF3 names in its own list (cc:Illuminant); any other goes with its
// power distribution (cc:CustomIlluminant).
bool isCxfIlluminant(const QString &name)
{
    // The match is exact, case included. F6 and F8 are not in the list and so go with their power
    // distribution.
    static const char *const listed[] = {"A", "C", "D50", "D65", "F2", "F7", "F9", "F10", "F11", "F12"};
    return std::any_of(std::begin(listed), std::end(listed), [&name](const char *n) { return name == QLatin1String(n); });
}

// The device illuminations CxF3 names in its own list; any other condition is "Custom"
// with its name beside it.
QString cxfDeviceIllumination(const QString &conditionName)
{
    static const char *const listed[] = {"M0_Incandescent", "M1_Daylight", "M2_UVExcluded", "M3_Polarized"};
    const bool known = std::any_of(std::begin(listed), std::end(listed),
                                   [&conditionName](const char *n) { return conditionName == QLatin1String(n); });
    // The empty text means that the name is not listed; writeCxfColorSpecification tests for it to
    // choose the custom form.
    return known ? conditionName : QString();
}

// An element whose values are under the colour specification `specification`.
void startSpecified(IndentedXmlWriter &xml, const char *name, const QString &specification)
{
    // The element is left open for its content, so each call needs an endElement from the caller.
    xml.startElement(QLatin1String(name));
    xml.writeAttribute(QLatin1String("ColorSpecification"), specification);
}

} // namespace

// Goes through the conditions one at a time, so only one condition's rows are held at once.
// computeRows is passed on to cgatsBlockTable, and here it only decides whether the block keys for
// location labels are collected. A condition without rows still gets its section and header.
int CIODataFile::writeCgatsXml(const QString &file, const QString &createTime, const ExportOptions &givenOptions,
                               const QVector<int> &conditions, const MeasurementDefinition &measurement,
                               const ChartDefinition &chart, bool computeRows)
{
    const ExportOptions options = givenOptions.absolute();
    IndentedXmlWriter xml(file);
    if (!xml.open())
        return DataFileCode::CannotOpen;
    xml.writeLine(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    xml.writeLine(R"(<!DOCTYPE cgats17 SYSTEM "cgats_data.dtd" []>)");
    xml.startElement(QLatin1String("cgats17"));
    xml.writeAttribute(QLatin1String("std_version"), QStringLiteral("1.0"));
    xml.writeAttribute(QLatin1String("dtd_version"), QStringLiteral("1.0"));

    xml.startElement(QLatin1String("cgats17.preamble"));
    xml.writeTextElement(QLatin1String("standard"), QStringLiteral("CGATS.17"));
    xml.writeTextElement(QLatin1String("originator"), QStringLiteral("VELDMARK, INC."));
    xml.writeTextElement(QLatin1String("file_descriptor"), applicationName());
    const QDateTime created = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    xml.startElement(QLatin1String("created"));
    xml.writeAttribute(QLatin1String("date"), isoWithOffset(createTime));
    // The C locale keeps the month name in English on every system. A createTime that does not
    // parse gives an empty text, and the element then has only its date attribute.
    const QString createdText = QLocale::c().toString(created, QStringLiteral("MMMM d, yyyy"));
    if (!createdText.isEmpty())
        xml.writeText(createdText);
    xml.endElement();
    xml.endElement();

    const CQSDataCenter *store = dataCenter();
    // The table depends on IDs in slot 0 of the store even when the rows are computed. Without
    // them a section has its header but no data element.
    const bool hasPatches = store && !store->patchIds.isEmpty() && !store->patchIds.at(0).isEmpty();
    const int colorFormat = firstPatchColorFormat(chart);
    const QStringList keys = computeRows ? sheetAreaKeys(measurement) : QStringList();
    for (int c : conditions) {
        xml.startElement(QLatin1String("cgats17.data_section"));
        xml.startElement(QLatin1String("cgats17.data_section_header"));
        xml.startElement(QLatin1String("instrumentation"));
        xml.writeAttribute(QLatin1String("manufacturer"), QStringLiteral("VELDMARK, INC."));
        xml.writeAttribute(QLatin1String("model"), instrumentModelName(measurement.deviceType));
        xml.writeAttribute(QLatin1String("serial_number"), measurement.serial);
        xml.endElement();
        xml.writeTextElement(QLatin1String("measurement_geometry"), QStringLiteral("45/0"));
        xml.writeTextElement(QLatin1String("measurement_source"), conditionLightSourceName(c, userIlluminantNames()));
        // Observer and illuminant describe only colorimetric values, so both are left out when
        // none of the three colorimetric groups is asked for.
        if (options.colorimetricOn == 1 && (options.labOn == 1 || options.lchOn == 1 || options.xyzOn == 1)) {
            xml.startElement(QLatin1String("weihting_function"));
            xml.writeAttribute(QLatin1String("name"), QStringLiteral("observer"));
            xml.writeAttribute(QLatin1String("value"), observerName(options.observer) + QStringLiteral(" degree"));
            xml.endElement();
            xml.startElement(QLatin1String("weihting_function"));
            xml.writeAttribute(QLatin1String("name"), QStringLiteral("illuminant"));
            xml.writeAttribute(QLatin1String("value"), illuminantName(options.illuminant, c, userIlluminantNames()));
            xml.endElement();
        }
        xml.startElement(QLatin1String("keyword"));
        xml.writeAttribute(QLatin1String("name"), QStringLiteral("SAMPLE_LOC"));
        xml.writeAttribute(QLatin1String("comment"), QStringLiteral("Patch location in printing form"));
        xml.endElement();
        if (hasPatches && colorFormat >= 3) {
            // From format 3 on, the channel count is the format plus 2: format 3 has 5 channels,
            // PC5_1 to PC5_5. The store's channel names are used only when there are exactly n of
            // them, because they are matched to the channels by position.
            const int n = colorFormat + 2;
            const bool named = store->channelNames.size() == n;
            for (int i = 1; i <= n; ++i) {
                xml.startElement(QLatin1String("processcolor_id"));
                xml.writeAttribute(QLatin1String("colors_in_set"), QString::number(n));
                xml.writeAttribute(QLatin1String("color_number"), QString::number(i));
                xml.writeAttribute(QLatin1String("color"), named ? store->channelNames.at(i - 1)
                                                                  : QStringLiteral("PC%1_%2").arg(n).arg(i));
                xml.endElement();
            }
        }
        xml.endElement();
        if (hasPatches) {
            QStringList columns;
            QVector<QStringList> rows;
            // Columns and rows are fetched before the data element starts, since number_of_fields
            // and number_of_sets are written from their sizes ahead of the values.
            cgatsBlockTable(columns, rows, options, c, colorFormat, measurement, chart, keys, computeRows);
            xml.startElement(QLatin1String("cgats17.data_section_data"));
            xml.writeTextElement(QLatin1String("number_of_fields"), QString::number(columns.size()));
            xml.startElement(QLatin1String("data_format"));
            for (int i = 0; i < columns.size(); ++i) {
                xml.startElement(QLatin1String("field_info"));
                xml.writeAttribute(QLatin1String("pos"), QString::number(i + 1));
                xml.writeAttribute(QLatin1String("name"), columns.at(i));
                xml.endElement();
            }
            xml.endElement();
            xml.writeTextElement(QLatin1String("number_of_sets"), QString::number(rows.size()));
            xml.startElement(QLatin1String("table"));
            for (const QStringList &row : qAsConst(rows)) {
                xml.startElement(QLatin1String("tr"));
                for (const QString &value : row)
                    xml.writeTextElement(QLatin1String("td"), value);
                xml.endElement();
            }
            xml.endElement();
            xml.endElement();
        }
        xml.endElement();
    }
    xml.endElement();
    // The caller learns the outcome of the write from commit, which has to come last, after the
    // root element is closed.
    return xml.commit();
}

// The computed rows of one condition with what is needed to read them back: the options tell which
// column groups the rows hold, and the specification is the Id their values refer to.
struct CIODataFile::CxfConditionRows
{
    QVector<QStringList> rows;
    // Kept per condition because dropEmptyComputedGroups receives them together with the rows.
    // They can differ from the options asked for and from those of another condition.
    ExportOptions options;
    QString specification;
};

// Computes the conditions before the file is opened, because each object needs its patch's row
// from all of them at once. A mismatch in row counts is therefore returned before there is any
// output. The unnamed last parameter has no effect: rows are computed in any case.
int CIODataFile::writeCxf3(const QString &file, const QString &createTime, const ExportOptions &givenOptions,
                           const QVector<int> &conditions, const MeasurementDefinition &measurement,
                           const ChartDefinition &chart, bool)
{
    const ExportOptions options = givenOptions.absolute();
    const int colorFormat = firstPatchColorFormat(chart);
    // The document has one Resources element: every condition's values stand in one
    // object per patch, each under the cc:ColorSpecification of its condition.
    // A condition whose values cannot be computed keeps its cc:ColorSpecification without
    // values, as the other exports keep its block without rows.
    QVector<CxfConditionRows> blocks;
    // specifications and spectral run in parallel with conditions and get an entry even when the
    // computation fails. blocks holds only the computed conditions and can be shorter: if the
    // second of three fails, it holds CS1 and CS3, while the specifications are CS1, CS2 and CS3.
    QStringList specifications;
    QVector<bool> spectral;
    const QStringList keys = sheetAreaKeys(measurement);
    const DeviceColorSpaceRow *space = deviceColorSpaceOf(colorFormat);
    const int deviceChannels = space && colorFormat != 0 ? space->channels : 0;
    for (int c : conditions) {
        CxfConditionRows block;
        block.specification = QStringLiteral("CS%1").arg(specifications.size() + 1);
        specifications << block.specification;
        block.options = options;
        spectral << false;
        if (computedPatchRows(block.rows, options, c, measurement, chart, keys) != 0)
            continue;
        // Values that do not exist (densities or spectra of data without spectra) are
        // left out rather than written as -1.
        dropEmptyComputedGroups(block.rows, block.options, 1, deviceChannels);
        // Every condition has the same measured patches; a block that disagreed would
        // put one patch's values into another's object.
        if (!blocks.isEmpty() && block.rows.size() != blocks.first().rows.size())
            return DataFileCode::CannotWrite;
        // Stays false for a condition that has no rows or whose spectra were dropped, and its
        // specification then declares colorimetric values.
        spectral.last() = !block.rows.isEmpty() && block.options.spectrumOn == 1;
        blocks.append(block);
    }

    IndentedXmlWriter xml(file);
    if (!xml.open())
        return DataFileCode::CannotOpen;
    xml.writeLine(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    xml.startElement(QLatin1String("cc:CxF"));
    xml.writeAttribute(QLatin1String("xmlns:cc"), kCxfNamespace);
    xml.writeAttribute(QLatin1String("xmlns:xsi"), kXsiNamespace);

    const QString created = isoWithOffset(createTime);
    xml.startElement(QLatin1String("cc:FileInformation"));
    xml.writeTextElement(QLatin1String("cc:Creator"), QStringLiteral("VELDMARK, INC."));
    xml.writeTextElement(QLatin1String("cc:CreationDate"), created);
    xml.writeTextElement(QLatin1String("cc:Description"), applicationName());
    xml.startElement(QLatin1String("cc:Tag"));
    xml.writeAttribute(QLatin1String("Name"), QStringLiteral("28178_TargetType"));
    xml.writeAttribute(QLatin1String("Value"), QStringLiteral("CGATS.17"));
    xml.endElement();
    xml.endElement();

    xml.startElement(QLatin1String("cc:Resources"));
    // A collection holds at least one object: without patches there is none.
    const int patches = blocks.isEmpty() ? 0 : blocks.first().rows.size();
    if (patches > 0) {
        xml.startElement(QLatin1String("cc:ObjectCollection"));
        QSet<QString> ids;
        // The row counts were found equal when the blocks were gathered, so an index within the
        // first block is in range in the others too.
        for (int r = 0; r < patches; ++r)
            writeCxfObject(xml, ids, blocks, r, created, colorFormat);
        xml.endElement();
    }
    if (!conditions.isEmpty()) {
        xml.startElement(QLatin1String("cc:ColorSpecificationCollection"));
        for (int i = 0; i < conditions.size(); ++i)
            writeCxfColorSpecification(xml, measurement, options, conditions.at(i), specifications.at(i),
                                       spectral.at(i));
        xml.endElement();
    }
    xml.endElement();
    xml.endElement();
    return xml.commit();
}

// Writes one patch as an object. Each row is a queue that take empties from the front, in the
// order computedPatchRow filled it. A value that is not to be written has to be taken off all the
// same, or those behind it would move into the wrong elements. The colour values come first, then
// the device values, then the tag with the patch ID.
void CIODataFile::writeCxfObject(IndentedXmlWriter &xml, QSet<QString> &ids, const QVector<CxfConditionRows> &blocks,
                                 int rowIndex, const QString &createTime, int colorFormat)
{
    // The ID, the location and the device values lead every condition's row; the device
    // values are taken from the first.
    QStringList row = blocks.first().rows.at(rowIndex);
    const ExportOptions &first = blocks.first().options;
    const QString patchId = take(row);
    // With keys given, computedPatchRow writes the location as a single label such as 2AB5, so one
    // take is enough.
    const QString location = take(row);

    // An Id must be an XML name: the patch ID follows a letter, and stays whole in a tag.
    // Ids are unique in a document: a patch ID met again (a chart with repeated IDs) gets
    // a running suffix.
    const QString id = QStringLiteral("p") + patchId;
    QString unique = id;
    // Counting starts at 2: patch ID 12 becomes p12, its first repeat p12-2 and the next p12-3.
    for (int k = 2; ids.contains(unique); ++k)
        unique = QStringLiteral("%1-%2").arg(id).arg(k);
    ids.insert(unique);

    QStringList device;
    QStringList spotNames;
    const DeviceColorSpaceRow *space = deviceColorSpaceOf(colorFormat);
    // The number of device columns, used below to skip them in the rows of later blocks. In the
    // first row the branches that follow must take off exactly as many.
    const int deviceColumns = first.deviceValuesOn == 1 && space && colorFormat != 0 ? space->channels : 0;
    if (first.deviceValuesOn == 1) {
        if (colorFormat == 1) {
            // RGB device values are whole steps of 0..255 (cc:R, cc:G and cc:B are xs:short).
            for (int i = 0; i < 3; ++i)
                device << QString::number(qRound(take(row).toDouble()));
        } else if (colorFormat >= 2 && colorFormat <= 6) {
            // Formats 2 to 6 begin with the four process colours, and each step above 2 adds one
            // spot channel. Format 4 has 6 channels, so its spots are channels 4 and 5, counted
            // from 0; without names they become PC6_5 and PC6_6.
            for (int i = 0; i < 4; ++i)
                device << take(row);
            const CQSDataCenter *store = dataCenter();
            for (int i = 0; i < colorFormat - 2; ++i) {
                const int channel = 4 + i;
                // A spot colour's name is required and may not be empty.
                QString name = store && store->channelNames.size() == colorFormat + 2 ? store->channelNames.at(channel)
                                                                                     : QString();
                if (name.trimmed().isEmpty())
                    name = QStringLiteral("PC%1_%2").arg(colorFormat + 2).arg(channel + 1);
                spotNames << name;
                device << take(row);
            }
        } else {
            // Values of a format that has no element here are taken off and dropped. device stays
            // empty, so no cc:DeviceColorValues is written.
            for (int i = 0; i < deviceColumns; ++i)
                take(row);
        }
    }

    xml.startElement(QLatin1String("cc:Object"));
    xml.writeAttribute(QLatin1String("ObjectType"), QStringLiteral("Target"));
    xml.writeAttribute(QLatin1String("Id"), unique);
    xml.writeAttribute(QLatin1String("Name"), location);
    xml.writeTextElement(QLatin1String("cc:CreationDate"), createTime);

    // cc:ColorValues is opened by the first value and not before, so a patch without values gets
    // no empty element. Once open, it holds the values of all conditions.
    bool valuesOpen = false;
    auto startSpecifiedValue = [&](const char *element, const QString &specification) {
        if (!valuesOpen) {
            xml.startElement(QLatin1String("cc:ColorValues"));
            valuesOpen = true;
        }
        startSpecified(xml, element, specification);
    };
    for (int b = 0; b < blocks.size(); ++b) {
        const CxfConditionRows &block = blocks.at(b);
        const ExportOptions &options = block.options;
        const QString &specification = block.specification;
        if (b > 0) {
            // Later rows repeat the ID, the location and the device values, which are cut off
            // together: 2 + 4 = 6 columns for CMYK. The limit by the row's size keeps the cut
            // inside a short row.
            row = block.rows.at(rowIndex);
            row.erase(row.begin(), row.begin() + std::min(int(row.size()), 2 + deviceColumns));
        }
        // The values are taken as the computed row lays them out (densities for any
        // densityOn other than 0, L*a*b* for labOn 1), so that no value lands in another
        // element.
        if (options.densityOn == 1) {
            // The names stand in the order of the four densities in the row, so they cannot be
            // rearranged on their own.
            static const char *const filters[] = {"Red", "Green", "Blue", "Black"};
            for (const char *filter : filters) {
                startSpecifiedValue("cc:ColorDensity", specification);
                xml.writeTextElement(QLatin1String("cc:Density"), take(row));
                xml.writeTextElement(QLatin1String("cc:Status"), densityStatusName(options.densityStatus));
                xml.writeTextElement(QLatin1String("cc:Filter"), QString::fromLatin1(filter));
                xml.endElement();
            }
        } else if (options.densityOn != 0) {
            for (int i = 0; i < 4; ++i)
                take(row);
        }
        if (options.colorimetricOn == 1) {
            // Takes the next three values of the row, so the calls below must keep the computed
            // order: L*a*b*, L*C*h, XYZ.
            auto triple = [&](const char *element, const char *a, const char *b, const char *c) {
                startSpecifiedValue(element, specification);
                for (const char *component : {a, b, c})
                    xml.writeTextElement(QLatin1String(component), take(row));
                xml.endElement();
            };
            if (options.labOn == 1)
                triple("cc:ColorCIELab", "cc:L", "cc:A", "cc:B");
            if (options.lchOn == 1)
                triple("cc:ColorCIELCh", "cc:L", "cc:C", "cc:H");
            if (options.xyzOn == 1)
                triple("cc:ColorCIEXYZ", "cc:X", "cc:Y", "cc:Z");
        }
        if (options.spectrumOn == 1) {
            startSpecifiedValue("cc:ReflectanceSpectrum", specification);
            xml.writeAttribute(QLatin1String("StartWL"), QStringLiteral("380"));
            // The spectrum is the last group, so everything still in the row belongs to it. A
            // group added to the computed row would have to be taken off before this point.
            xml.writeText(row.join(QLatin1Char(' ')));
            xml.endElement();
            row.clear();
        }
    }
    if (valuesOpen)
        xml.endElement();

    if (!device.isEmpty()) {
        // The device values come from the chart and do not change with the condition, so one
        // specification is enough for them, and the first block's is used.
        const QString &specification = blocks.first().specification;
        xml.startElement(QLatin1String("cc:DeviceColorValues"));
        if (colorFormat == 1) {
            startSpecified(xml, "cc:ColorRGB", specification);
            int i = 0;
            for (const char *channel : {"cc:R", "cc:G", "cc:B"})
                xml.writeTextElement(QLatin1String(channel), device.at(i++));
        } else {
            startSpecified(xml, colorFormat == 2 ? "cc:ColorCMYK" : "cc:ColorCMYKPlusN", specification);
            int i = 0;
            for (const char *channel : {"cc:Cyan", "cc:Magenta", "cc:Yellow", "cc:Black"})
                xml.writeTextElement(QLatin1String(channel), device.at(i++));
            // i runs on from the four process colours, and spotNames was filled in step with
            // device from index 4 on, so each name meets its own value.
            for (const QString &name : qAsConst(spotNames)) {
                xml.startElement(QLatin1String("cc:SpotColor"));
                xml.writeTextElement(QLatin1String("cc:Name"), name);
                xml.writeTextElement(QLatin1String("cc:Percentage"), device.at(i++));
                xml.endElement();
            }
        }
        xml.endElement();
        xml.endElement();
    }

    // Tags follow the values; a tag collection is named.
    xml.startElement(QLatin1String("cc:TagCollection"));
    xml.writeAttribute(QLatin1String("Name"), QStringLiteral("CGATS.17"));
    xml.startElement(QLatin1String("cc:Tag"));
    xml.writeAttribute(QLatin1String("Name"), QStringLiteral("SAMPLE_ID"));
    xml.writeAttribute(QLatin1String("Value"), patchId);
    xml.endElement();
    xml.endElement();
    xml.endElement();
}

// Describes how the values under one specification Id came about: illuminant and observer of the
// calculation, then type, geometry and device of the measurement. writeCxf3 calls it for each
// condition asked for, with or without values.
void CIODataFile::writeCxfColorSpecification(IndentedXmlWriter &xml, const MeasurementDefinition &measurement,
                                             const ExportOptions &options, int condition,
                                             const QString &specification, bool spectral)
{
    xml.startElement(QLatin1String("cc:ColorSpecification"));
    xml.writeAttribute(QLatin1String("Id"), specification);
    xml.startElement(QLatin1String("cc:TristimulusSpec"));
    // An automatic illuminant depends on the condition, so it is settled here first. The result
    // only selects the spectrum; the name is found from the option as given and the condition.
    const int illuminant = isAutoIlluminant(options.illuminant) ? defaultIlluminantOfCondition(condition)
                                                                : options.illuminant;
    const QString name = illuminantName(options.illuminant, condition, userIlluminantNames());
    if (isCxfIlluminant(name)) {
        xml.writeTextElement(QLatin1String("cc:Illuminant"), name);
    } else {
        // User illuminants are computed with the calculator's registered spectrum; the
        // others (indoor daylight, F6, F8, UV cut) with their built-in one.
        IlluminantSpectrum spectrum;
        if (isUserIlluminantCondition(illuminant)) {
            const CQSColorCalculator &engine = colorEngine(*this);
            spectrum = suiteGridSpectrum();
            // The registered values are laid over the grid from its start, so they must be on the
            // same steps of 5 nm from 300 nm and fit into its array.
            std::copy(std::begin(engine.userIlluminant), std::end(engine.userIlluminant), spectrum.values.begin());
        } else if (const IlluminantRow *row = illuminantRow(illuminant)) {
            spectrum = builtInSpectrum(row->sdkCode);
        }
        xml.startElement(QLatin1String("cc:CustomIlluminant"));
        xml.writeAttribute(QLatin1String("Name"), name);
        writeSpectrum(xml, spectrum);
        xml.endElement();
    }
    xml.writeTextElement(QLatin1String("cc:Observer"), observerName(options.observer) + QStringLiteral("_Degree"));
    xml.writeTextElement(QLatin1String("cc:Method"), QStringLiteral("E308_Table5"));
    xml.endElement();

    xml.startElement(QLatin1String("cc:MeasurementSpec"));
    // Without spectra in the document its values are colorimetric ones, as CxF3 asks
    // such a file to say.
    xml.writeTextElement(QLatin1String("cc:MeasurementType"),
                         spectral ? QStringLiteral("Spectrum_Reflectance") : QStringLiteral("Colorimetric_Reflectance"));
    xml.startElement(QLatin1String("cc:GeometryChoice"));
    xml.startElement(QLatin1String("cc:SingleAngle"));
    xml.writeTextElement(QLatin1String("cc:SingleAngleConfiguration"), QStringLiteral("Annular"));
    xml.writeTextElement(QLatin1String("cc:IlluminationAngle"), QStringLiteral("45"));
    xml.writeTextElement(QLatin1String("cc:MeasurementAngle"), QStringLiteral("0.0"));
    xml.endElement();
    xml.endElement();
    xml.startElement(QLatin1String("cc:WavelengthRange"));
    // Start and step are fixed because the spectral columns are: 36 values from 380 nm in steps of
    // 10 nm.
    xml.writeAttribute(QLatin1String("StartWL"), QStringLiteral("380"));
    xml.writeAttribute(QLatin1String("Increment"), QStringLiteral("10"));
    xml.endElement();
    xml.startElement(QLatin1String("cc:Device"));
    xml.writeTextElement(QLatin1String("cc:Manufacturer"), QStringLiteral("VELDMARK, INC."));
    xml.writeTextElement(QLatin1String("cc:Model"), instrumentModelName(measurement.deviceType));
    xml.writeTextElement(QLatin1String("cc:SerialNumber"), measurement.serial);
    // Conditions outside CxF3's list of device illuminations (C, D65, the indoor
    // daylights, the fluorescent lamps, the user illuminants) are "Custom" with their name.
    const QString conditionName = conditionDisplayName(condition, userIlluminantNames());
    const QString listed = cxfDeviceIllumination(conditionName);
    // The custom form also carries the condition's name as an attribute, so the element is opened
    // by hand and the attribute written before the text.
    if (listed.isEmpty()) {
        xml.startElement(QLatin1String("cc:DeviceIllumination"));
        xml.writeAttribute(QLatin1String("CustomType"), conditionName);
        xml.writeText(QStringLiteral("Custom"));
        xml.endElement();
    } else {
        xml.writeTextElement(QLatin1String("cc:DeviceIllumination"), listed);
    }
    xml.endElement();
    xml.endElement();
    xml.endElement();
}
