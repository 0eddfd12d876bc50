#pragma once

#include "platform/files/xmlchars.h"

#include <QDomDocument>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// A settings template (filter .lvs, analysis .as, profiler .ps, data export .es) while
// the settings-file name editor turns it into a user's copy: root Data, a Header with
// one Environment per application, and a section element whose first child Info holds
// one element per language (EN, DE, CN, ...) with Name and Comment, then the payload.
class SettingTemplateDocument
{
public:
    // Reads a plain or enciphered template; false when it cannot be read or parsed.
    bool load(const QString &path);
    bool setContent(const QByteArray &xml);

    QDomDocument document;

    // Element names met in the source, gathered once at load: the answer to "does the
    // source have this language" for every language of the editor.
    bool sourceHasLanguage(const QString &language) const;

    // Sets the text of every element of that name; an empty value changes nothing.
    // Returns the number of elements set (0: the source has no such element).
    int setElementTexts(const QString &name, const QString &value);
    void setChildElementTexts(const QString &name, const QString &value, QDomNode parent);
    // Sets the children of the first element named elementName by key name, keeping
    // exactly those children; false when there is no such element.
    bool setChildTextsByName(const QString &elementName, const QStringList &keys, const QStringList &values);
    void updateLanguageElement(const QString &section, const QString &name, const QString &comment,
                               const QString &language);
    void addLanguageElement(const QString &section, const QString &name, const QString &comment,
                            const QString &language);
    // Every Environment's MinAppVersion becomes "1.3".
    void updateHeader();

    // The DOM writes what XML cannot hold as it stands; such characters are replaced.
    QString toString() const { return XmlChars::cleaned(document.toString(1)); }

    // Replaces the element's text, making a text node when the element has none.
    static void setText(QDomElement element, const QString &text);

private:
    QSet<QString> elementNames;
};

// The constant key tables of the payload writer.
extern const QStringList analyzeSettingKeys;
extern const QStringList referenceKeys;
extern const QStringList exportSettingKeys;
extern const QStringList profilerSettingKeys;
