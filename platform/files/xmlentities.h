#pragma once

#include <QString>
#include <QXmlStreamReader>

// None of our XML formats declares or uses entities, and entities defeat every check made
// with Qt's stream reader before a DOM is built: behind an external parameter entity the
// stream reader leaves the declarations that follow unexpanded and reports their
// references as single tokens, while the DOM parser expands them, a few bytes of
// reference to thousands of element levels. So every reader of outside XML stops at a
// document type declaration that declares entities and at any reference to an entity
// other than the five predefined ones (the stream reader resolves those itself).
namespace XmlEntities {

// True when the reader's current token is such a declaration or reference. A reference
// inside an attribute value is no token of its own: readNext() below finds those.
bool isEntityToken(const QXmlStreamReader &reader);

// The reason a reader gives, e.g. reader.raiseError(XmlEntities::refusal()).
QString refusal();

// Reads the next token as QXmlStreamReader::readNext() does, raising the refusal on an
// entity token and on a token whose attributes referred to an entity; for readers that
// walk a document token by token. Behind a document type declaration with an external
// part, the stream reader keeps such a reference in the attribute's value as written
// while the DOM parser drops it, and neither calls it an error. So the reader is given
// an entity resolver that notes every reference it is asked about (and resolves none);
// a reference met inside readElementText() or skipCurrentElement() is refused at the
// next token read here. Every reader of outside XML reads its tokens through this.
QXmlStreamReader::TokenType readNext(QXmlStreamReader &reader);

// QXmlStreamReader::readNextStartElement() through readNext() above.
bool readNextStartElement(QXmlStreamReader &reader);

} // namespace XmlEntities
