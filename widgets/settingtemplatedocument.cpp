/*
 * Keeps one XML settings document in memory and edits it in place: single texts, reference
 * children, and blocks of name and comment per language. Loading reads the whole file, parses it
 * and records the tag names it holds. The edits work on that parsed tree, so a load has to succeed
 * before they find anything. They leave the recorded names alone, which therefore go on describing
 * the source.
 */
#include "widgets/settingtemplatedocument.h"

#include "core/maybeencryptedfile.h"
#include "core/xmlinput.h"

#include <QFileInfo>

const QStringList analyzeSettingKeys{QStringLiteral("Criteria"),      QStringLiteral("MeasurementCondition"),
                                     QStringLiteral("ObserverIlluminant"), QStringLiteral("Observer"),
                                     QStringLiteral("DensityStatus"), QStringLiteral("DensityMode"),
                                     QStringLiteral("ToleranceScaling_General")};
// The only children setChildTextsByName removes; a key outside this list can be written there but
// is never dropped.
const QStringList referenceKeys{QStringLiteral("ReferenceType"), QStringLiteral("ReferenceFile_StorageLocation"),
                                QStringLiteral("ReferenceFile"), QStringLiteral("ReferenceCreationHint")};
const QStringList exportSettingKeys{QStringLiteral("MeasurementCondition"), QStringLiteral("ObserverIlluminant"),
                                    QStringLiteral("Observer"), QStringLiteral("DensityStatus"),
                                    QStringLiteral("DensityMode")};
const QStringList profilerSettingKeys{QStringLiteral("ProfileType"), QStringLiteral("DefaultProfileFileName"),
                                      QStringLiteral("Printer_ColorModels"), QStringLiteral("Printer_FileTypes")};

bool SettingTemplateDocument::load(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    MaybeEncryptedFile file;
    file.setFileName(path);
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    // A failed open skips the parsing, so the tree and names loaded before stay in place.
    const QByteArray bytes = opened ? file.device()->readAll() : QByteArray();
    file.close();
    return opened && setContent(bytes);
}

// Walks all descendants depth first, each name kept once. The starting element's own name is left
// out, so the caller adds it.
static void gatherNames(const QDomElement &element, QSet<QString> &names)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        names.insert(child.tagName());
        gatherNames(child, names);
    }
}

bool SettingTemplateDocument::setContent(const QByteArray &xml)
{
    // Cleared before parsing, so rejected content leaves no names of an earlier document behind.
    elementNames.clear();
    if (!XmlInput::setContent(document, xml) || document.documentElement().tagName() != QLatin1String("Data"))
        return false;
    elementNames.insert(document.documentElement().tagName());
    gatherNames(document.documentElement(), elementNames);
    return true;
}

bool SettingTemplateDocument::sourceHasLanguage(const QString &language) const
{
    // Looks through the names recorded at load, at any depth: "de" finds an element DE. Blocks
    // added or removed since then do not change the answer.
    return elementNames.contains(language.toUpper());
}

// The element is a handle onto the shared node, so passing it by value still changes the tree. The
// first text node takes the whole text and later ones are emptied; child elements stay.
void SettingTemplateDocument::setText(QDomElement element, const QString &text)
{
    bool set = false;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText()) {
            node.toText().setData(set ? QString() : text);
            set = true;
        }
    }
    // An element that was empty in the source gets its text all the same.
    if (!set)
        element.appendChild(element.ownerDocument().createTextNode(text));
}

int SettingTemplateDocument::setElementTexts(const QString &name, const QString &value)
{
    // An empty value leaves the texts as they are and returns 0, the same as when no element
    // matches.
    if (value.isEmpty())
        return 0;
    const QDomNodeList elements = document.elementsByTagName(name);
    for (int i = 0; i < elements.size(); ++i)
        setText(elements.at(i).toElement(), value);
    return elements.size();
}

// Reaches direct children only, and an empty value does blank them, unlike in setElementTexts.
void SettingTemplateDocument::setChildElementTexts(const QString &name, const QString &value, QDomNode parent)
{
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        setText(child, value);
}

bool SettingTemplateDocument::setChildTextsByName(const QString &elementName, const QStringList &keys,
                                                  const QStringList &values)
{
    QDomElement element = document.elementsByTagName(elementName).at(0).toElement();
    if (element.isNull())
        return false;
    // The reference keeps exactly the named children: a file reference loses an old
    // creation hint and the other way round.
    for (const QString &key : referenceKeys) {
        if (keys.contains(key))
            continue;
        for (QDomElement child = element.firstChildElement(key); !child.isNull();) {
            // Fetched before the removal, since a removed child no longer has siblings to go on
            // from.
            QDomElement next = child.nextSiblingElement(key);
            element.removeChild(child);
            child = next;
        }
    }
    // With three keys and two values only two children are written; the third key still kept its
    // old child from removal above.
    for (int i = 0; i < keys.size() && i < values.size(); ++i) {
        QDomElement child = element.firstChildElement(keys.at(i));
        if (child.isNull())
            child = element.appendChild(document.createElement(keys.at(i))).toElement();
        setText(child, values.at(i));
    }
    return true;
}

static QString commentOrDash(const QString &comment)
{
    return comment.isEmpty() || comment == QLatin1String(" ") ? QStringLiteral("-") : comment;
}

void SettingTemplateDocument::updateLanguageElement(const QString &section, const QString &name,
                                                    const QString &comment, const QString &language)
{
    const QString code = language.toUpper();
    // A blank name means the language is to go: its block is taken out of the section's first
    // child element.
    if (name.isEmpty() || name == QLatin1String(" ")) {
        QDomElement info = document.documentElement().firstChildElement(section).firstChildElement();
        QDomElement element = info.firstChildElement(code);
        if (!element.isNull())
            info.removeChild(element);
        return;
    }
    // Searched in the whole document, not just in the section; the first match is used.
    QDomElement element = document.elementsByTagName(code).at(0).toElement();
    if (element.isNull())
        return;
    // Name and comment are told apart by position, not by tag.
    QDomElement first = element.firstChildElement();
    if (first.isNull())
        return;
    setText(first, name);
    QDomElement second = first.nextSiblingElement();
    if (!second.isNull())
        setText(second, commentOrDash(comment));
}

void SettingTemplateDocument::addLanguageElement(const QString &section, const QString &name, const QString &comment,
                                                 const QString &language)
{
    if (name == QLatin1String(" "))
        return;
    QDomElement sectionElement = document.documentElement().firstChildElement(section);
    if (sectionElement.isNull() || !sectionElement.hasChildNodes())
        return;
    QDomElement info = sectionElement.firstChildElement();
    if (info.isNull())
        return;
    QDomElement element = document.createElement(language.toUpper());
    QDomElement nameElement = document.createElement(QStringLiteral("Name"));
    nameElement.appendChild(document.createTextNode(name));
    QDomElement commentElement = document.createElement(QStringLiteral("Comment"));
    commentElement.appendChild(document.createTextNode(commentOrDash(comment)));
    // Name goes before comment, the order updateLanguageElement relies on.
    element.appendChild(nameElement);
    element.appendChild(commentElement);
    info.appendChild(element);
}

// Covers every Environment of the header; one without a MinAppVersion child does not gain it.
void SettingTemplateDocument::updateHeader()
{
    QDomElement header = document.documentElement().firstChildElement(QStringLiteral("Header"));
    for (QDomElement environment = header.firstChildElement(QStringLiteral("Environment")); !environment.isNull();
         environment = environment.nextSiblingElement(QStringLiteral("Environment")))
        setChildElementTexts(QStringLiteral("MinAppVersion"), QStringLiteral("1.3"), environment);
}
