#include "xmlentities.h"

namespace XmlEntities {

bool isEntityToken(const QXmlStreamReader &reader)
{
    if (reader.tokenType() == QXmlStreamReader::EntityReference)
        return true;
    if (reader.tokenType() != QXmlStreamReader::DTD)
        return false;
    // Declarations behind an unread external parameter entity are not listed, but their
    // text is in the declaration's own.
    return !reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY"));
}

QString refusal()
{
    return QStringLiteral("the document declares or uses entities, which are not accepted");
}

QXmlStreamReader::TokenType readNext(QXmlStreamReader &reader)
{
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (isEntityToken(reader)) {
        reader.raiseError(refusal());
        return QXmlStreamReader::Invalid;
    }
    return token;
}

bool readNextStartElement(QXmlStreamReader &reader)
{
    while (readNext(reader) != QXmlStreamReader::Invalid) {
        if (reader.isEndElement())
            return false;
        if (reader.isStartElement())
            return true;
    }
    return false;
}

} // namespace XmlEntities
