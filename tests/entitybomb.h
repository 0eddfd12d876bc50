#pragma once

#include <QByteArray>

// Entities that Qt's stream reader leaves unexpanded, behind an unread external parameter
// entity, and Qt's DOM parser expands: o opens ten levels, c closes them, so 4,000 of
// each (24 KB) become 40,000 levels. head goes before the declaration (an XML
// declaration, or nothing); root is the document's own start tag and its name the root
// element's.
inline QByteArray entityNestedDocument(const QByteArray &root, const QByteArray &rootName, const QByteArray &head = QByteArray())
{
    return head + "<!DOCTYPE " + rootName + " [<!ENTITY % p SYSTEM \"x\"> %p; <!ENTITY o \""
        + QByteArray("<a>").repeated(10) + "\"> <!ENTITY c \"" + QByteArray("</a>").repeated(10) + "\">]>" + root
        + QByteArray("&o;").repeated(4000) + QByteArray("&c;").repeated(4000) + "</" + rootName + ">";
}

// A plain internal entity, declared and used once: no format of ours has one.
inline QByteArray entityDeclaringDocument(const QByteArray &root, const QByteArray &rootName)
{
    return "<!DOCTYPE " + rootName + " [<!ENTITY e \"text\">]>" + root + "&e;</" + rootName + ">";
}

// An entity referred to only inside an attribute value, behind a document type whose
// declarations lie in an external file that no reader fetches: Qt's stream reader keeps
// the reference as written and its DOM parser drops it, neither calls it an error.
inline QByteArray entityInAttributeDocument(const QByteArray &root, const QByteArray &rootName)
{
    return "<!DOCTYPE " + rootName + " SYSTEM \"x.dtd\">" + root + "<a b=\"&e;\"/></" + rootName + ">";
}
