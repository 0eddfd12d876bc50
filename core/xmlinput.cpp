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
            return true;
        default:
            break;
        }
    }
    return true;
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
        within = scan(reader, maxDepth);
    }
    return device->seek(start) && within;
}

bool depthWithin(const QByteArray &xml, int maxDepth)
{
    QXmlStreamReader reader(xml);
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
