// The definition package (.qn2): chart, measurement and spot-colour names in one
// XML document, stored plain or compressed.
#include "datafile/ciodatafile.h"

#include "core/cqsdatacenter.h"
#include "datafile/chartdefinition.h"
#include "datafile/datafilecodes.h"
#include "datafile/measurementdefinition.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace {

using namespace DataFileCode;

// The measurement text is by far the largest part of a package; it is cut out of
// the document before parsing and stands there as this marker.
const char kMeasurementMarker[] = "#measurement";
// zlib cannot expand data by more than about 1032:1.
constexpr qint64 kMaxInflateRatio = 1032;
constexpr int kChunk = 1 << 18;

void writeDomElement(QXmlStreamWriter &writer, const QDomElement &element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        writer.writeAttribute(a.name(), a.value());
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeDomElement(writer, child.toElement());
        else if (child.isText())
            writer.writeCharacters(child.toText().data());
    }
    writer.writeEndElement();
}

// Deflates data into Qt's compressed-byte-array form: a 4-byte big-endian length,
// then the zlib stream.
bool writeCompressed(QIODevice &out, const QByteArray &data)
{
    const quint32 length = quint32(data.size());
    const char header[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    if (out.write(header, 4) != 4)
        return false;
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    QByteArray buffer(kChunk, Qt::Uninitialized);
    int rc = Z_OK;
    bool ok = true;
    do {
        z.next_out = reinterpret_cast<Bytef *>(buffer.data());
        z.avail_out = uInt(buffer.size());
        rc = deflate(&z, Z_FINISH);
        const qint64 produced = buffer.size() - qint64(z.avail_out);
        if (rc == Z_STREAM_ERROR || out.write(buffer.constData(), produced) != produced) {
            ok = false;
            break;
        }
    } while (rc != Z_STREAM_END);
    deflateEnd(&z);
    return ok;
}

// Inflates Qt's compressed-byte-array form; false for anything else. The stored
// length is trusted only as far as the compressed bytes could possibly expand.
bool inflateCompressed(const QByteArray &data, QByteArray &out)
{
    if (data.size() < 4)
        return false;
    const quint32 length = (quint32(uchar(data[0])) << 24) | (quint32(uchar(data[1])) << 16)
        | (quint32(uchar(data[2])) << 8) | quint32(uchar(data[3]));
    if (length == 0 || qint64(length) > (qint64(data.size()) - 4) * kMaxInflateRatio
        || length > quint32(std::numeric_limits<int>::max()))
        return false;
    out = QByteArray(int(length), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + 4));
    z.avail_in = uInt(data.size() - 4);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(length);
    const int rc = inflate(&z, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    if (!ok)
        out.clear();
    return ok;
}

// Cuts the text of the first MDLData element out of the raw document (Base64 has no
// markup characters, so the text runs from the start tag to the end tag).
QByteArray extractMeasurementText(QByteArray &xml)
{
    const QByteArray startTag("<MDLData>");
    const QByteArray endTag("</MDLData>");
    const int start = xml.indexOf(startTag);
    if (start < 0)
        return QByteArray();
    const int textStart = start + startTag.size();
    const int end = xml.indexOf(endTag, textStart);
    if (end < 0)
        return QByteArray();
    const int open = xml.indexOf('<', textStart);
    if (open != end)
        return QByteArray();
    QByteArray text = xml.mid(textStart, end - textStart).trimmed();
    if (text.isEmpty())
        return QByteArray();
    xml = xml.left(textStart) + kMeasurementMarker + xml.mid(end);
    return text;
}

QDomElement onlyElement(const QDomDocument &document, const QString &name, int *count)
{
    const QDomNodeList list = document.elementsByTagName(name);
    *count = list.count();
    return list.count() == 1 ? list.item(0).toElement() : QDomElement();
}

} // namespace

QString CIODataFile::elementText(const QDomElement &element, const QString &tagName)
{
    const QDomNodeList list = element.elementsByTagName(tagName);
    if (list.isEmpty())
        return QString();
    return list.item(0).toElement().text();
}

bool CIODataFile::isPackageSection(const QDomElement &section, const QString &prefix)
{
    const QDomElement format = section.firstChildElement();
    if (format.isNull() || format.tagName() != prefix + QLatin1String("format") || format.text().isEmpty())
        return false;
    const QDomElement data = format.nextSiblingElement();
    return !data.isNull() && data.tagName() == prefix + QLatin1String("data") && !data.text().isEmpty();
}

int CIODataFile::savePackage(const QString &fileName, bool plainText)
{
    CQSDataCenter *dc = dataCenter();
    if (!dc)
        return CannotOpen;
    // A package whose chart its own reader would reject is not written.
    if (const int rc = validateChartForXml(dc->chart))
        return rc;

    scratchDocument.clear();
    writeChartDefinition(QString(), dc->chart, true);
    const QDomElement chartElement = scratchDocument.documentElement().firstChildElement();

    QByteArray measurementBytes;
    {
        QDataStream stream(&measurementBytes, QIODevice::WriteOnly);
        writeMeasurementStream(stream, dc->measurement);
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return CannotOpen;
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer;
    writer.setDevice(plainText ? static_cast<QIODevice *>(&file) : &buffer);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(plainText ? 2 : 1);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Data"));

    writer.writeStartElement(QStringLiteral("Header"));
    writer.writeTextElement(QStringLiteral("Version"), QStringLiteral("1.0"));
    writer.writeTextElement(QStringLiteral("Format"), QStringLiteral("Text"));
    writer.writeTextElement(QStringLiteral("Date"),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
    for (const char *application : {"RDVS", "BX_STD", "ZEP"}) {
        writer.writeStartElement(QStringLiteral("Environment"));
        writer.writeTextElement(QStringLiteral("Application"), QLatin1String(application));
        writer.writeTextElement(QStringLiteral("MinAppVersion"), QStringLiteral("1.0"));
        writer.writeTextElement(QStringLiteral("Dependencies"), QString());
        writer.writeEndElement();
    }
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("Chartdefinition"));
    writer.writeTextElement(QStringLiteral("Chartformat"), QStringLiteral("cdx"));
    writer.writeStartElement(QStringLiteral("Chartdata"));
    writer.writeStartElement(QStringLiteral("CDXData"));
    writer.writeAttribute(QStringLiteral("Application"), QCoreApplication::applicationName());
    writer.writeAttribute(QStringLiteral("Identifier"), QStringLiteral("ChartDefinition"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("05.00"));
    if (!chartElement.isNull())
        writeDomElement(writer, chartElement);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    scratchDocument.clear();

    writer.writeStartElement(QStringLiteral("Measurementdefinition"));
    writer.writeTextElement(QStringLiteral("Measurementformat"), QStringLiteral("mdl"));
    writer.writeStartElement(QStringLiteral("Measurementdata"));
    writer.writeStartElement(QStringLiteral("MDLData"));
    // Encoded piecewise (whole groups of three bytes) so that no second copy of the
    // measurement exists as one text.
    constexpr int kGroupBytes = 3 * 65536;
    for (int pos = 0; pos < measurementBytes.size(); pos += kGroupBytes) {
        const QByteArray part = QByteArray::fromRawData(measurementBytes.constData() + pos,
                                                        qMin(kGroupBytes, measurementBytes.size() - pos));
        writer.writeCharacters(QString::fromLatin1(part.toBase64()));
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeTextElement(QStringLiteral("Measurementmode"), QString::number(dc->spectrumMode));
    writer.writeEndElement();
    measurementBytes.clear();

    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
    const QVector<QString> names = dc->patchNames.isEmpty() ? QVector<QString>() : dc->patchNames[0];
    bool anyName = false;
    for (int i = 0; i < patchCount && i < names.size(); ++i)
        anyName = anyName || !names[i].isEmpty();
    if (anyName) {
        writer.writeStartElement(QStringLiteral("Spotcolordefinition"));
        writer.writeTextElement(QStringLiteral("Spotcolorformat"), QStringLiteral("xml"));
        writer.writeStartElement(QStringLiteral("Spotcolordata"));
        writer.writeStartElement(QStringLiteral("XMLData"));
        for (int i = 0; i < patchCount; ++i)
            writer.writeTextElement(QStringLiteral("Spotcolor"), i < names.size() ? names[i] : QString());
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError())
        return CannotOpen;
    if (!plainText) {
        buffer.close();
        if (!writeCompressed(file, document))
            return CannotOpen;
        document.clear();
    }
    return file.commit() ? Ok : CannotOpen;
}

int CIODataFile::readPackage(const QString &fileName)
{
    CQSDataCenter *dc = dataCenter();
    if (!dc)
        return PackageCannotOpen;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return PackageCannotOpen;
    QByteArray raw = file.readAll();
    file.close();

    QByteArray measurementText;
    QDomDocument document;
    {
        QByteArray xml = raw;
        measurementText = extractMeasurementText(xml);
        if (!document.setContent(xml)) {
            QByteArray inflated;
            if (!inflateCompressed(raw, inflated))
                return PackageNotXml;
            raw.clear();
            measurementText = extractMeasurementText(inflated);
            if (!document.setContent(inflated))
                return PackageNotXml;
        }
    }
    raw.clear();

    // A rejected package leaves the data store as it was.
    const ChartDefinition oldChart = dc->chart;
    const MeasurementDefinition oldMeasurement = dc->measurement;
    const QVector<SlotHeader> oldHeaders = dc->slotHeaders;
    const qint32 oldSpectrumMode = dc->spectrumMode;
    auto fail = [&](int code) {
        dc->chart = oldChart;
        dc->measurement = oldMeasurement;
        dc->slotHeaders = oldHeaders;
        dc->spectrumMode = oldSpectrumMode;
        return code;
    };

    int count = 0;
    const QDomElement header = onlyElement(document, QStringLiteral("Header"), &count);
    if (count != 1)
        return fail(PackageHeader);
    const QDomElement version = header.firstChildElement();
    if (version.isNull() || version.tagName() != QLatin1String("Version"))
        return fail(PackageHeader);
    if (version.text().isEmpty())
        return fail(PackageVersionEmpty);
    const QDomElement format = version.nextSiblingElement();
    if (format.isNull() || format.tagName() != QLatin1String("Format"))
        return fail(PackageHeader);
    if (format.text().isEmpty())
        return fail(PackageFormatEmpty);

    const QDomElement chartSection = onlyElement(document, QStringLiteral("Chartdefinition"), &count);
    if (count != 1)
        return fail(PackageChartSection);
    const QDomElement chartFormat = chartSection.firstChildElement();
    if (chartFormat.isNull() || chartFormat.tagName() != QLatin1String("Chartformat") || chartFormat.text().isEmpty())
        return fail(PackageChartFormat);
    const QDomElement chartData = chartFormat.nextSiblingElement();
    if (chartData.isNull() || chartData.tagName() != QLatin1String("Chartdata"))
        return fail(PackageChartData);
    const QDomElement chartRoot = chartData.firstChildElement();
    if (chartRoot.isNull())
        return fail(PackageChartEmpty);
    if (chartFormat.text() == QLatin1String("cdx")) {
        if (readChartDefinitionXml(dc->chart, chartRoot) != 0)
            return fail(PackageChartRejected);
    }

    const QDomElement measurementSection = onlyElement(document, QStringLiteral("Measurementdefinition"), &count);
    if (count == 1 && isPackageSection(measurementSection, QStringLiteral("Measurement"))) {
        dc->spectrumMode = elementText(measurementSection, QStringLiteral("Measurementmode")).toInt();
        const QDomElement mFormat = measurementSection.firstChildElement();
        const QDomElement mData = mFormat.nextSiblingElement().firstChildElement();
        if (mFormat.text() != QLatin1String("mdl") || mData.isNull() || mData.text().isEmpty())
            return fail(PackageSection);
        QByteArray base64 = mData.text() == QLatin1String(kMeasurementMarker) ? measurementText
                                                                               : mData.text().toLatin1();
        measurementText.clear();
        QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        base64.clear();
        if (!decoded)
            return fail(PackageSection);
        QDataStream stream(&decoded.decoded, QIODevice::ReadOnly);
        if (const int rc = readMeasurementStream(dc->measurement, stream))
            return fail(rc);
    }

    const QDomElement spotSection = onlyElement(document, QStringLiteral("Spotcolordefinition"), &count);
    if (count == 1 && isPackageSection(spotSection, QStringLiteral("Spotcolor"))) {
        const QDomElement sFormat = spotSection.firstChildElement();
        const QDomElement sData = sFormat.nextSiblingElement().firstChildElement();
        if (sFormat.text() != QLatin1String("xml") || sData.isNull())
            return fail(PackageSection);
        QVector<QString> names;
        const QDomNodeList spots = sData.elementsByTagName(QStringLiteral("Spotcolor"));
        for (int i = 0; i < spots.count(); ++i)
            names.append(spots.item(i).toElement().text());
        if (names.size() != dc->chart.chartPatchCount)
            return fail(PackageSection);
        dc->patchNames.append(names);
    }
    return Ok;
}
