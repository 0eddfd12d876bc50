// The definition package (.qn2): chart, measurement and spot-colour names in one
// XML document, stored plain or compressed.
#include "datafile/ciodatafile.h"
#include "platform/files/xmlchars.h"
#include "platform/files/regularfile.h"

#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "core/xmlinput.h"
#include "datafile/datafilecodec.h"
#include "datafile/datafilecodes.h"
#include "datafile/datafilestream.h"
#include "core/measurementdefinition.h"
#include "platform/files/savefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

using namespace DataFileCode;
using namespace DataFileCodec;

// The measurement text is by far the largest section of a package; it is cut out of
// the document before parsing and stands there as this marker.
const char kMeasurementMarker[] = "#measurement";

void writeDomElement(QXmlStreamWriter &writer, const QDomElement &element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        writer.writeAttribute(a.name(), XmlChars::cleaned(a.value()));
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeDomElement(writer, child.toElement());
        else if (child.isText())
            writer.writeCharacters(XmlChars::cleaned(child.toText().data()));
    }
    writer.writeEndElement();
}

// Where the measurement text stands in a package document: cut out before parsing so
// that the parser sees only the small rest, and decoded in place afterwards.
struct MeasurementText
{
    bool parsed = false;
    bool found = false;
    // The element's whole content, and the text in it without surrounding white space.
    int contentStart = 0;
    int contentEnd = 0;
    int start = 0;
    int length = 0;
};

// Finds the text of the first MDLData element in the raw document. Base64 has no markup
// characters, so a text with '<' or '&' in it is left to the parser.
bool findMeasurementText(const QByteArray &xml, MeasurementText &text)
{
    const QByteArray startTag("<MDLData>");
    const QByteArray endTag("</MDLData>");
    const int tag = xml.indexOf(startTag);
    if (tag < 0)
        return false;
    const int begin = tag + startTag.size();
    // The text ends at the first markup character, which must open the end tag.
    const char *data = xml.constData();
    const void *open = memchr(data + begin, '<', size_t(xml.size() - begin));
    if (!open)
        return false;
    const int end = int(static_cast<const char *>(open) - data);
    if (qstrncmp(data + end, endTag.constData(), uint(endTag.size())) != 0
        || memchr(data + begin, '&', size_t(end - begin)))
        return false;
    int first = begin;
    int last = end;
    while (first < last && isspace(uchar(data[first])))
        ++first;
    while (last > first && isspace(uchar(data[last - 1])))
        --last;
    if (first == last)
        return false;
    text.contentStart = begin;
    text.contentEnd = end;
    text.start = first;
    text.length = last - first;
    return true;
}

MeasurementText parsePackageDocument(const QByteArray &xml, QDomDocument &document)
{
    MeasurementText text;
    text.found = findMeasurementText(xml, text);
    if (!text.found) {
        text.parsed = XmlInput::setContent(document, xml);
        return text;
    }
    QByteArray rest;
    rest.reserve(xml.size() - (text.contentEnd - text.contentStart) + int(sizeof kMeasurementMarker));
    rest.append(xml.constData(), text.contentStart);
    rest.append(kMeasurementMarker);
    rest.append(xml.constData() + text.contentEnd, xml.size() - text.contentEnd);
    text.parsed = XmlInput::setContent(document, rest);
    return text;
}

// The package document's bytes in order, a chunk at a time: straight from a plain
// file, or inflated from the compressed form as they are asked for.
class DocumentSource
{
public:
    ~DocumentSource()
    {
        if (m_inflating)
            inflateEnd(&m_z);
    }

    // The compressed form is recognised by its length and zlib header; anything else is
    // read as plain text.
    bool open(const QString &fileName)
    {
        m_file.setFileName(fileName);
        if (!RegularFile::open(m_file, QIODevice::ReadOnly))
            return false;
        const QByteArray start = m_file.peek(6);
        const qint64 size = m_file.size();
        if (start.size() == 6 && (uchar(start[4]) & 0x0f) == Z_DEFLATED
            && ((uchar(start[4]) << 8) | uchar(start[5])) % 31 == 0) {
            m_length = (quint32(uchar(start[0])) << 24) | (quint32(uchar(start[1])) << 16)
                | (quint32(uchar(start[2])) << 8) | quint32(uchar(start[3]));
            if (m_length == 0 || m_length > (size - 4) * kMaxInflateRatio || m_length > std::numeric_limits<int>::max())
                return false;
            m_compressed = m_file.readAll();
            m_file.close();
            if (m_compressed.size() != size || inflateInit(&m_z) != Z_OK)
                return false;
            m_inflating = true;
            m_z.next_in = reinterpret_cast<Bytef *>(m_compressed.data() + 4);
            m_z.avail_in = uInt(m_compressed.size() - 4);
        } else {
            m_length = size;
        }
        return true;
    }

    // The next chunk; empty at the end of the document or after an error.
    QByteArray next()
    {
        if (m_failed || m_produced >= m_length)
            return QByteArray();
        QByteArray chunk(int(qMin<qint64>(kChunkSize, m_length - m_produced)), Qt::Uninitialized);
        if (!m_inflating) {
            if (m_file.read(chunk.data(), chunk.size()) != chunk.size())
                return failure();
        } else {
            m_z.next_out = reinterpret_cast<Bytef *>(chunk.data());
            m_z.avail_out = uInt(chunk.size());
            int rc = inflate(&m_z, Z_NO_FLUSH);
            const bool last = m_produced + chunk.size() == m_length;
            if (last && rc == Z_OK && m_z.avail_out == 0) {
                // The output is full; the stream's end and checksum may still be unread.
                char spare = 0;
                m_z.next_out = reinterpret_cast<Bytef *>(&spare);
                m_z.avail_out = 1;
                rc = inflate(&m_z, Z_FINISH);
                if (m_z.avail_out != 1)
                    return failure();
                m_z.avail_out = 0;
            }
            // The stream must fill the stated length exactly and end there.
            if (m_z.avail_out != 0 || (rc != Z_OK && rc != Z_STREAM_END) || (rc == Z_STREAM_END) != last)
                return failure();
        }
        m_produced += chunk.size();
        return chunk;
    }

    bool failed() const { return m_failed; }
    bool complete() const { return !m_failed && m_produced == m_length; }
    // The document bytes still to come.
    qint64 remaining() const { return m_length - m_produced; }

private:
    static constexpr int kChunkSize = 1 << 20;
    // zlib cannot expand data by more than about 1032:1.
    static constexpr qint64 kMaxInflateRatio = 1032;

    QByteArray failure()
    {
        m_failed = true;
        return QByteArray();
    }

    QFile m_file;
    QByteArray m_compressed;
    z_stream m_z{};
    bool m_inflating = false;
    bool m_failed = false;
    qint64 m_length = 0;
    qint64 m_produced = 0;
};

// The measurement stream, decoded from the package's Base64 text as the measurement
// reader asks for bytes, so that neither the text nor the decoded stream exists whole.
// It ends at the text's end, the '<' of the end tag; anything it cannot take for plain
// Base64 (a character reference, a bad character, a broken source) marks it failed.
class MeasurementTextDevice : public QIODevice
{
public:
    MeasurementTextDevice(DocumentSource &source, QByteArray chunk, int position)
        : m_source(source), m_chunk(std::move(chunk)), m_position(position)
    {
        // Reserved, so that emptying it between stretches keeps the allocation.
        m_decoded.reserve(kDecodedReserve);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }

    // Exact at the end (the reader asks atEnd for optional trailing values); before, a
    // bound from the text still to come, which the reader checks counts against.
    qint64 bytesAvailable() const override
    {
        auto *self = const_cast<MeasurementTextDevice *>(this);
        if (m_decodedPosition >= m_decoded.size())
            self->refill();
        const qint64 here = m_decoded.size() - m_decodedPosition;
        if (here == 0 || m_ended)
            return here;
        return here + (m_chunk.size() - m_position + m_source.remaining()) * 3 / 4 + 3;
    }

    bool failed() const { return m_failed || m_source.failed(); }
    qint64 decodedTotal() const { return m_decodedTotal; }

    // Reads and checks the rest of the text; afterwards the document goes on at
    // rest() (from the '<' of the end tag).
    bool skipRest()
    {
        while (!m_ended && !m_failed) {
            m_decodedPosition = m_decoded.size();
            refill();
        }
        return !failed();
    }
    QByteArray rest() const { return m_chunk.mid(m_position); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 done = 0;
        while (done < maxSize) {
            if (m_decodedPosition >= m_decoded.size()) {
                if (!refill())
                    break;
                continue;
            }
            const qint64 n = qMin<qint64>(maxSize - done, m_decoded.size() - m_decodedPosition);
            memcpy(data + done, m_decoded.constData() + m_decodedPosition, size_t(n));
            m_decodedPosition += int(n);
            done += n;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Decodes the next stretch of text; false when nothing more comes.
    bool refill()
    {
        m_decoded.resize(0);
        m_decodedPosition = 0;
        while (m_decoded.isEmpty() && !m_ended && !m_failed) {
            if (m_position >= m_chunk.size()) {
                m_chunk = m_source.next();
                m_position = 0;
                if (m_chunk.isEmpty())
                    m_failed = true;
                continue;
            }
            const char *begin = m_chunk.constData() + m_position;
            const qint64 available = m_chunk.size() - m_position;
            const void *markup = memchr(begin, '<', size_t(available));
            const qint64 length = markup ? static_cast<const char *>(markup) - begin : available;
            if (memchr(begin, '&', size_t(length))) {
                m_failed = true;
                break;
            }
            m_decoded.resize(int(length * 3 / 4 + 6));
            qint64 n = decodeBase64(begin, length, m_decoded.data(), m_state);
            m_position += int(length);
            if (n >= 0 && markup) {
                m_ended = true;
                const qint64 tail = finishBase64(m_decoded.data() + n, m_state);
                n = tail < 0 ? -1 : n + tail;
            }
            if (n < 0) {
                m_failed = true;
                m_decoded.resize(0);
                break;
            }
            m_decoded.resize(int(n));
            m_decodedTotal += n;
        }
        return !m_decoded.isEmpty();
    }

    static constexpr int kDecodedReserve = (1 << 20) / 4 * 3 + 6;
    DocumentSource &m_source;
    QByteArray m_chunk;
    int m_position = 0;
    QByteArray m_decoded;
    int m_decodedPosition = 0;
    Base64DecodeState m_state;
    qint64 m_decodedTotal = 0;
    bool m_ended = false;
    bool m_failed = false;
};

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
    lastSaveError.clear();
    CQSDataCenter *dc = dataCenter();
    if (!dc)
        return CannotOpen;
    // A package whose chart its own reader would reject is not written.
    if (const int rc = validateChartForXml(dc->chart))
        return rc;

    // Everything but the measurement text is small and is written in memory; the text
    // goes between the two halves straight from the measurement stream, so no copy of
    // the measurement exists as bytes, as Base64 or as a whole document.
    QByteArray before;
    QByteArray after;
    writePackageDocument(plainText ? 2 : 1, before, after);

    CountingDevice counter;
    {
        QDataStream stream(&counter);
        writeMeasurementStream(stream, dc->measurement);
    }
    const qint64 total = before.size() + base64Length(counter.count()) + after.size();
    // Larger packages could not be read back where the whole document has to be held in
    // one byte array (and the compressed form states its length in 32 bits).
    if (total > std::numeric_limits<int>::max())
        return CannotOpen;

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        lastSaveError = file.errorString();
        return CannotOpen;
    }
    errno = 0;
    DeviceSink plainSink(file);
    std::unique_ptr<ChunkedDeflater> deflater;
    Sink *sink = &plainSink;
    bool ok = true;
    if (!plainText) {
        // Qt's compressed-byte-array form: the uncompressed length, then the zlib stream.
        const quint32 length = quint32(total);
        const char header[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
        ok = file.write(header, 4) == 4;
        deflater = std::make_unique<ChunkedDeflater>(file);
        sink = deflater.get();
    }
    ok = ok && sink->write(before.constData(), before.size());
    before.clear();
    if (ok) {
        Base64Device encoder(*sink);
        QDataStream stream(&encoder);
        writeMeasurementStream(stream, dc->measurement);
        ok = stream.status() == QDataStream::Ok && encoder.finish();
    }
    ok = ok && sink->write(after.constData(), after.size()) && sink->finish();
    deflater.reset();
    if (!ok) {
        // The system's reason of the write that failed (a full disk, a file-size limit);
        // the file device, writing through its buffer, often keeps none.
        const int failure = errno;
        lastSaveError = failure != 0 ? QString::fromLocal8Bit(std::strerror(failure)) : file.errorString();
        file.cancelWriting();
        return CannotOpen;
    }
    return SaveFile::commit(file, &lastSaveError) ? Ok : CannotOpen;
}

void CIODataFile::writePackageDocument(int indent, QByteArray &before, QByteArray &after)
{
    CQSDataCenter *dc = dataCenter();
    scratchDocument.clear();
    // a chart the XML refuses leaves no chart element in the package
    (void)writeChartDefinition(QString(), dc->chart, true);
    const QDomElement chartElement = scratchDocument.documentElement().firstChildElement();

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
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
    // Closes the start tag: the measurement text goes here.
    writer.writeCharacters(QString());
    const int split = int(buffer.pos());
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeTextElement(QStringLiteral("Measurementmode"), QString::number(dc->spectrumMode));
    writer.writeEndElement();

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
            writer.writeTextElement(QStringLiteral("Spotcolor"), i < names.size() ? XmlChars::cleaned(names[i]) : QString());
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    buffer.close();
    before = document.left(split);
    after = document.mid(split);
}

namespace {

// A package that the streaming reader leaves to the whole-document reader.
constexpr int kReadWhole = -1;

// Checks the parsed package section by section and reads it into the store; the
// measurement section's data element goes to readMeasurement. A rejected package
// leaves the data store as it was.
int readPackageDocument(CIODataFile &engine, CQSDataCenter *dc, const QDomDocument &document,
                        const std::function<int(const QDomElement &)> &readMeasurement)
{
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
        if (engine.readChartDefinitionXml(dc->chart, chartRoot) != 0)
            return fail(PackageChartRejected);
    }

    const QDomElement measurementSection = onlyElement(document, QStringLiteral("Measurementdefinition"), &count);
    if (count == 1 && CIODataFile::isPackageSection(measurementSection, QStringLiteral("Measurement"))) {
        dc->spectrumMode = CIODataFile::elementText(measurementSection, QStringLiteral("Measurementmode")).toInt();
        const QDomElement mFormat = measurementSection.firstChildElement();
        const QDomElement mData = mFormat.nextSiblingElement().firstChildElement();
        if (mFormat.text() != QLatin1String("mdl") || mData.isNull() || mData.text().isEmpty())
            return fail(PackageSection);
        if (const int rc = readMeasurement(mData))
            return fail(rc);
    }

    const QDomElement spotSection = onlyElement(document, QStringLiteral("Spotcolordefinition"), &count);
    if (count == 1 && CIODataFile::isPackageSection(spotSection, QStringLiteral("Spotcolor"))) {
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

// Reads the package as a stream: the document before and after the measurement text is
// collected and parsed, and the text is decoded as the measurement reader asks for it.
// kReadWhole for anything out of the ordinary, which the whole-document reader then
// takes with its own checks and codes.
int readPackageStreamed(CIODataFile &engine, CQSDataCenter *dc, const QString &fileName)
{
    DocumentSource source;
    if (!source.open(fileName))
        return kReadWhole;
    const QByteArray startTag("<MDLData>");
    QByteArray head;
    int textStart = -1;
    while (textStart < 0) {
        const QByteArray chunk = source.next();
        if (chunk.isEmpty())
            return kReadWhole;
        const int from = qMax(0, head.size() - startTag.size() + 1);
        head += chunk;
        const int tag = head.indexOf(startTag, from);
        if (tag >= 0)
            textStart = tag + startTag.size();
    }
    MeasurementTextDevice text(source, head.mid(textStart), 0);
    head.truncate(textStart);

    MeasurementDefinition measurement = dc->measurement;
    SlotHeader slot1 = dc->slotHeaders.value(1);
    qint32 spectrumMode = dc->spectrumMode;
    int measurementResult = 0;
    {
        QDataStream stream(&text);
        measurementResult = engine.readMeasurementStreamAside(measurement, slot1, spectrumMode, stream);
    }
    if (!text.skipRest() || text.decodedTotal() == 0)
        return kReadWhole;
    QByteArray tail = text.rest();
    if (!tail.startsWith("</MDLData>"))
        return kReadWhole;
    for (QByteArray chunk = source.next(); !chunk.isEmpty(); chunk = source.next())
        tail += chunk;
    if (!source.complete())
        return kReadWhole;

    QDomDocument document;
    if (!XmlInput::setContent(document, head + kMeasurementMarker + tail))
        return kReadWhole;
    head.clear();
    tail.clear();
    return readPackageDocument(engine, dc, document, [&](const QDomElement &data) {
        if (data.text() != QLatin1String(kMeasurementMarker))
            return kReadWhole;
        if (measurementResult != 0)
            return measurementResult;
        // Streams before version 6 carry no spectrum mode: the section's own stays.
        if (measurement.versionMajor >= 6)
            dc->spectrumMode = spectrumMode;
        dc->measurement = std::move(measurement);
        dc->ensureSlot(1);
        dc->slotHeaders[1] = slot1;
        return int(Ok);
    });
}

// Reads the whole file at once, the compressed form inflated whole; the measurement
// text is decoded in place.
int readPackageWhole(CIODataFile &engine, CQSDataCenter *dc, const QString &fileName)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return PackageCannotOpen;
    const qint64 size = file.size();
    if (size > std::numeric_limits<int>::max())
        return PackageNotXml;
    QByteArray raw = DataFileStream::largeBuffer(int(size));
    if (file.read(raw.data(), size) != size)
        return PackageCannotOpen;
    file.close();

    QDomDocument document;
    MeasurementText text = parsePackageDocument(raw, document);
    if (!text.parsed) {
        QByteArray inflated;
        if (!inflateCompressed(raw, inflated))
            return PackageNotXml;
        raw.swap(inflated);
        inflated.clear();
        text = parsePackageDocument(raw, document);
        if (!text.parsed)
            return PackageNotXml;
    }

    return readPackageDocument(engine, dc, document, [&](const QDomElement &mData) {
        // The Base64 text is decoded where it stands: in the document's bytes when it was
        // cut out of them, otherwise in a copy of the parsed text.
        QByteArray storage;
        char *base64 = nullptr;
        qint64 base64Size = 0;
        if (text.found && mData.text() == QLatin1String(kMeasurementMarker)) {
            base64 = raw.data() + text.start;
            base64Size = text.length;
        } else {
            storage = mData.text().toLatin1();
            base64 = storage.data();
            base64Size = storage.size();
        }
        const qint64 decodedSize = decodeBase64InPlace(base64, base64Size);
        if (decodedSize < 0)
            return int(PackageSection);
        QByteArray decoded = QByteArray::fromRawData(base64, int(decodedSize));
        QBuffer device(&decoded);
        device.open(QIODevice::ReadOnly);
        QDataStream stream(&device);
        return engine.readMeasurementStream(dc->measurement, stream);
    });
}

} // namespace

int CIODataFile::readPackage(const QString &fileName)
{
    CQSDataCenter *dc = dataCenter();
    if (!dc)
        return PackageCannotOpen;
    if (!QFileInfo(fileName).isFile())
        return PackageCannotOpen;
    const int streamed = readPackageStreamed(*this, dc, fileName);
    if (streamed != kReadWhole)
        return streamed;
    return readPackageWhole(*this, dc, fileName);
}
