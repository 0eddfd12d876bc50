#pragma once

#include <QByteArray>

class QDomDocument;
class QIODevice;

// XML from outside is checked before a DOM is built of it: Qt's DOM parser recurses once
// per element level, so a small file nested tens of thousands of levels deep overflows
// the stack. None of our formats nest more than a few dozen levels.
namespace XmlInput {

constexpr int kMaxDepth = 256;

// True when no element lies deeper than maxDepth. Reads device from its current position
// to the end (or to the first well-formedness error, which is the parser's to report)
// and puts the position back; false also when the position cannot be restored.
bool depthWithin(QIODevice *device, int maxDepth = kMaxDepth);
bool depthWithin(const QByteArray &xml, int maxDepth = kMaxDepth);

// QDomDocument::setContent behind the depth check: false for a document too deep.
bool setContent(QDomDocument &document, const QByteArray &xml);
bool setContent(QDomDocument &document, QIODevice *device);

} // namespace XmlInput
