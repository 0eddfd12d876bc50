#include "core/xmlinput.h"

#include <QDomDocument>
#include <QIODevice>
#include <QXmlStreamReader>

namespace XmlInput {

namespace {

bool scan(QXmlStreamReader &reader, int maxDepth)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            // At the end of the input every level has been counted; any other error
            // stops the count where the DOM parser may read on.
            return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        default:
            break;
        }
    }
    return true;
}

// The stream reader parses as the DOM parser is asked to: names are taken as written,
// prefixes and all, so that a prefix declared nowhere ("qrts:PaperSizeName") is no
// error to the one and a name to the other.
void likeTheDomParser(QXmlStreamReader &reader)
{
    reader.setNamespaceProcessing(false);
}

} // namespace

bool depthWithin(QIODevice *device, int maxDepth)
{
    if (!device)
        return false;
    const qint64 start = device->pos();
    bool within = false;
    {
        QXmlStreamReader reader(device);
        likeTheDomParser(reader);
        within = scan(reader, maxDepth);
    }
    return device->seek(start) && within;
}

bool depthWithin(const QByteArray &xml, int maxDepth)
{
    QXmlStreamReader reader(xml);
    likeTheDomParser(reader);
    return scan(reader, maxDepth);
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
