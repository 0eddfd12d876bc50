#include "xmlentities.h"

namespace XmlEntities {

namespace {

// References the stream readers of this thread were asked to resolve since the last
// token read through readNext(). The parser calls the resolver while it reads a token,
// on the thread that reads.
thread_local int unresolvedReferences = 0;

// Resolves nothing, so every reference the parser meets stays unresolved (and a
// document that must declare its entities is an error to the parser itself); it only
// notes that there was one. Shared by every reader: it holds no state of its own.
class ReferenceNoter : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &) override
    {
        ++unresolvedReferences;
        return QString();
    }
};

ReferenceNoter &noter()
{
    static ReferenceNoter instance;
    return instance;
}

} // namespace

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
    // A reader new to this function: what other readers left noted is not its own.
    if (reader.entityResolver() != &noter()) {
        reader.setEntityResolver(&noter());
        unresolvedReferences = 0;
    }
    const QXmlStreamReader::TokenType token = reader.readNext();
    const bool referred = unresolvedReferences > 0;
    unresolvedReferences = 0;
    if (referred || isEntityToken(reader)) {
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
