#include "core/xmlinput.h"

#include "platform/files/xmlentities.h"

#include <QDomDocument>
#include <QIODevice>
#include <QXmlStreamReader>

namespace XmlInput {

namespace {

// Lost: the device's position could not be put back, so nothing is left to read.
enum class Scan { Within, TooDeep, Broken, Lost };

Scan scan(QXmlStreamReader &reader, int maxDepth)
{
    int depth = 0;
    while (!reader.atEnd()) {
        // Entity declarations and references end the count as a broken document.
        switch (XmlEntities::readNext(reader)) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return Scan::TooDeep;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            // At the end of the input every level has been counted; any other error
            // stops the count where the DOM parser may read on.
            return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError ? Scan::Within : Scan::Broken;
        default:
            break;
        }
    }
    return Scan::Within;
}

// The stream reader parses as the DOM parser is asked to: names are taken as written,
// prefixes and all, so that a prefix declared nowhere ("qrts:PaperSizeName") is no
// error to the one and a name to the other.
void likeTheDomParser(QXmlStreamReader &reader)
{
    reader.setNamespaceProcessing(false);
}

Scan scanDevice(QIODevice *device, int maxDepth)
{
    const qint64 start = device->pos();
    Scan result = Scan::Broken;
    {
        QXmlStreamReader reader(device);
        likeTheDomParser(reader);
        result = scan(reader, maxDepth);
    }
    return device->seek(start) ? result : Scan::Lost;
}

} // namespace

bool depthWithin(QIODevice *device, int maxDepth)
{
    return device && scanDevice(device, maxDepth) == Scan::Within;
}

bool depthWithin(const QByteArray &xml, int maxDepth)
{
    QXmlStreamReader reader(xml);
    likeTheDomParser(reader);
    return scan(reader, maxDepth) == Scan::Within;
}

bool nestedBeyond(QIODevice *device, int maxDepth)
{
    if (!device)
        return false;
    const Scan result = scanDevice(device, maxDepth);
    return result == Scan::TooDeep || result == Scan::Lost;
}

bool setContent(QDomDocument &document, const QByteArray &xml)
{
    return depthWithin(xml) && document.setContent(xml);
}

bool setContent(QDomDocument &document, QIODevice *device)
{
    return depthWithin(device) && document.setContent(device);
}

} // namespace XmlInput
