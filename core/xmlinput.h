#pragma once

#include <QByteArray>

class QDomDocument;
class QIODevice;

// XML from outside is checked before a DOM is built of it: Qt's DOM parser recurses once
// per element level, so a small file nested tens of thousands of levels deep overflows
// the stack. None of our formats nest more than a few dozen levels.
//
// The depth is counted by Qt's stream reader, which keeps no stack of its own per level.
// The DOM parser is a different parser and takes some documents the stream reader calls
// broken (an undeclared entity, a control character, a repeated attribute, an unknown
// encoding); past such a point the stream reader counts nothing. So a document the
// stream reader refuses is refused here as well: what reaches the DOM parser has been
// counted to its end. A document that merely ends early has been counted whole; it is
// the DOM parser's to refuse.
// Entities are refused as well (platform/files/xmlentities.h).
namespace XmlInput {

constexpr int kMaxDepth = 256;

// True when the stream reader reads to the end of the input without an error (other
// than that end coming early) and no element lies deeper than maxDepth. Reads device from its current position to the end and puts
// the position back; false also when the position cannot be restored.
bool depthWithin(QIODevice *device, int maxDepth = kMaxDepth);
bool depthWithin(const QByteArray &xml, int maxDepth = kMaxDepth);

// True when an element lies deeper than maxDepth before the first error of the
// document, if it has one: an early refusal for readers that stream a document and may
// stop before a break further on. Not enough before a DOM is built; that goes through
// setContent. Reads device as depthWithin does.
bool nestedBeyond(QIODevice *device, int maxDepth = kMaxDepth);

// QDomDocument::setContent behind the check above: false for a document too deep or one
// the stream reader refuses.
bool setContent(QDomDocument &document, const QByteArray &xml);
bool setContent(QDomDocument &document, QIODevice *device);

} // namespace XmlInput
