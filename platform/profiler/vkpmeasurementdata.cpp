#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/files/cgatstext.h"
#include "platform/files/regularfile.h"

#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/files/xmlentities.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

bool vkpCellNumber(const std::string& text, double* value)
{
    return CgatsText::number(text.data(), text.data() + text.size(), value);
}

namespace {

bool toNumber(const std::string& text, double* value) { return vkpCellNumber(text, value); }

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Wavelength of a spectral field name ("SPECTRAL_NM380", "SPECTRAL_380",
// "NM_380", "SPEC_380", "R_380"), 0 when it is none.
int wavelengthOf(const std::string& field)
{
    static const char* const prefixes[] = {"SPECTRAL_NM_", "SPECTRAL_NM", "SPECTRAL_", "SPEC_", "NM_", "NM", "R_"};
    const std::string f = upper(field);
    for (const char* p : prefixes) {
        const std::string prefix = p;
        if (f.compare(0, prefix.size(), prefix) == 0 && f.size() > prefix.size()) {
            const std::string rest = f.substr(prefix.size());
            if (rest.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const int nm = std::stoi(rest);
            if (nm >= 300 && nm <= 1000)
                return nm;
        }
    }
    return 0;
}

} // namespace

int VkpMeasurementData::column(const std::string& name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (upper(fields[i]) == upper(name))
            return static_cast<int>(i);
    return -1;
}

std::string VkpMeasurementData::property(const std::string& name) const
{
    for (const auto& p : properties)
        if (p.first == name)
            return p.second;
    return std::string();
}

namespace {

// One colour value of a CxF3 object: a finite number, or the reason it is refused,
// naming the object, so that a person can find it in the file.
bool cxfValue(const QString& text, const QString& object, const char* what, double* value, std::string* error)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) {
        *value = v;
        return true;
    }
    *error = QStringLiteral("CxF object %1: %2 \"%3\" is not a finite number")
                 .arg(object, QLatin1String(what), text.trimmed().left(40))
                 .toStdString();
    return false;
}

// The values of one colour element, each taken from the child of its name wherever it
// stands among the children: a file may write them in any order. Children of other names
// are no values of ours and are passed over. Every name must come exactly once, so that
// no value is made up (an L* without a* and b* is no colour) and none is dropped.
bool cxfChildren(QXmlStreamReader& xml, const QString& object, const char* element, const char* what,
                 std::initializer_list<std::initializer_list<const char*>> names, QVector<double>* values,
                 std::string* error)
{
    const int count = int(names.size());
    QVector<double> found(count);
    QVector<bool> seen(count, false);
    while (XmlEntities::readNextStartElement(xml)) {
        int slot = -1;
        int i = 0;
        for (const auto& spellings : names) {
            for (const char* spelling : spellings)
                if (xml.name() == QLatin1String(spelling))
                    slot = i;
            ++i;
        }
        if (slot < 0) {
            xml.skipCurrentElement();
            continue;
        }
        const QString child = xml.name().toString();
        if (seen[slot]) {
            *error = QStringLiteral("CxF object %1: %2 gives %3 twice").arg(object, QLatin1String(element), child).toStdString();
            return false;
        }
        seen[slot] = true;
        if (!cxfValue(xml.readElementText(), object, what, &found[slot], error))
            return false;
    }
    if (xml.hasError())
        return false;
    const int given = int(std::count(seen.cbegin(), seen.cend(), true));
    if (given != count) {
        QStringList missing;
        int i = 0;
        for (const auto& spellings : names) {
            if (!seen[i++])
                missing << QLatin1String(*spellings.begin());
        }
        *error = QStringLiteral("CxF object %1: %2 gives %3 of its %4 values; %5 missing")
                     .arg(object, QLatin1String(element))
                     .arg(given)
                     .arg(count)
                     .arg(missing.join(QStringLiteral(", ")))
                     .toStdString();
        return false;
    }
    *values = found;
    return true;
}

// A CxF3 document's objects as CGATS text: the ID kept from an Id "p<ID>", the name, the
// device values as written (CMYK in percent, RGB 0-255), L*a*b* and the reflectance
// spectrum. Empty when the document cannot be taken whole; error then says why.
std::string cxfAsCgats(const QByteArray& bytes, std::string* error)
{
    struct Object
    {
        QString id, name;
        QVector<double> cmyk, rgb, lab, spectrum;
        int startWl = 0;
        // How the object is named in a message: its Id, else its Name, else its place.
        QString label(int index) const
        {
            return !id.isEmpty() ? QLatin1Char('"') + id.left(40) + QLatin1Char('"')
                : !name.isEmpty() ? QLatin1Char('"') + name.left(40) + QLatin1Char('"')
                                  : QStringLiteral("#%1").arg(index + 1);
        }
    };
    const auto refuse = [error](const QString& reason) {
        *error = reason.toStdString();
        return std::string();
    };
    // Objects are named by their position, never by a pointer or reference: the list
    // grows while the document is read and moves its elements when it does.
    QVector<Object> objects;
    QHash<QString, int> byId;
    int increment = 10;
    QXmlStreamReader xml(bytes);
    int current = -1;
    int resources = 0;
    // An object may hold values of one kind several times, once per measurement condition
    // (which each names by attribute): of each kind the values under the colour condition
    // met first are read, so that every patch is read under the same condition.
    QHash<QString, QString> specificationOf;
    // What each colour specification states of the condition, in CGATS words: the
    // measurement condition from its device's illumination, the illuminant and observer
    // from its tristimulus specification.
    struct Stated
    {
        QString condition, illuminant, observer;
    };
    QHash<QString, Stated> statedBy;
    QString inSpecification;
    const auto otherSpecification = [&xml, &specificationOf](const QString& kind) {
        const QString specification = xml.attributes().value(QLatin1String("ColorSpecification")).toString();
        const auto chosen = specificationOf.constFind(kind);
        if (chosen == specificationOf.cend()) {
            specificationOf.insert(kind, specification);
            return false;
        }
        return *chosen != specification;
    };
    while (!xml.atEnd()) {
        XmlEntities::readNext(xml);
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("Object"))
                current = -1;
            else if (xml.name() == QLatin1String("ColorSpecification"))
                inSpecification.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        // A CxF3 document has one Resources element. The suite's older exports wrote one
        // per measurement condition, the first condition's first: that one is read.
        if (name == QLatin1String("Resources") && ++resources > 1) {
            xml.skipCurrentElement();
            continue;
        }
        if (name == QLatin1String("Object")) {
            const QString id = xml.attributes().value(QLatin1String("Id")).toString();
            // An object inside another would end the outer one early: the values after
            // it would belong to nothing, and the outer one be refused for lacking them.
            if (current >= 0)
                return refuse(QStringLiteral("CxF object %1 stands inside object %2; a colour object holds no other")
                                  .arg(Object{id, xml.attributes().value(QLatin1String("Name")).toString(), {}, {}, {}, {}, 0}
                                           .label(objects.size()),
                                       objects.at(current).label(current)));
            objects.append(Object{id, xml.attributes().value(QLatin1String("Name")).toString(), {}, {}, {}, {}, 0});
            current = objects.size() - 1;
            // Two objects of one Id would be two patches of one ID, and which one a
            // reader meant would be a guess.
            if (!id.isEmpty()) {
                const auto taken = byId.constFind(id);
                if (taken != byId.cend())
                    return refuse(QStringLiteral("CxF objects #%1 and #%2 share the Id \"%3\"")
                                      .arg(*taken + 1)
                                      .arg(current + 1)
                                      .arg(id.left(40)));
                byId.insert(id, current);
            }
        } else if (name == QLatin1String("ColorSpecification")) {
            inSpecification = xml.attributes().value(QLatin1String("Id")).toString();
            statedBy.insert(inSpecification, Stated());
        } else if (!inSpecification.isEmpty()
                   && (name == QLatin1String("DeviceIllumination") || name == QLatin1String("Illuminant")
                       || name == QLatin1String("CustomIlluminant") || name == QLatin1String("Observer"))) {
            Stated& stated = statedBy[inSpecification];
            if (name == QLatin1String("CustomIlluminant")) {
                // Its spectrum follows as children; the name is what a condition list knows.
                stated.illuminant = xml.attributes().value(QLatin1String("Name")).toString().simplified();
                continue;
            }
            const QString customType = xml.attributes().value(QLatin1String("CustomType")).toString();
            const QString customName = xml.attributes().value(QLatin1String("Name")).toString();
            const QString element = name.toString();
            const QString text = xml.readElementText().simplified();
            if (element == QLatin1String("DeviceIllumination")) {
                // The CxF3 names of the ISO 13655 conditions; another condition is Custom
                // with its own name beside.
                static const char* const listed[][2] = {
                    {"M0_Incandescent", "M0"}, {"M1_Daylight", "M1"}, {"M2_UVExcluded", "M2"}, {"M3_Polarized", "M3"}};
                stated.condition = text == QLatin1String("Custom") ? customType.simplified() : text;
                for (const auto& l : listed)
                    if (text == QLatin1String(l[0]))
                        stated.condition = QLatin1String(l[1]);
            } else if (element == QLatin1String("Illuminant")) {
                stated.illuminant = text == QLatin1String("Custom") ? customName.simplified() : text;
            } else {
                stated.observer = text == QLatin1String("2_Degree") ? QStringLiteral("2")
                    : text == QLatin1String("10_Degree")            ? QStringLiteral("10")
                                                                    : QString();
            }
            if (xml.hasError())
                break;
        } else if (name == QLatin1String("WavelengthRange")) {
            const int step = xml.attributes().value(QLatin1String("Increment")).toInt();
            if (step > 0)
                increment = step;
        } else if (current < 0) {
            continue;
        } else if ((name == QLatin1String("ColorCMYK") || name == QLatin1String("ColorRGB")
                    || name == QLatin1String("ColorCIELab") || name == QLatin1String("ReflectanceSpectrum"))
                   && otherSpecification(name.toString())) {
            xml.skipCurrentElement();
        } else if (name == QLatin1String("ColorCMYK") || name == QLatin1String("ColorRGB")
                   || name == QLatin1String("ColorCIELab")) {
            Object& o = objects[current];
            const QString label = o.label(current);
            // Kept as text: the reader moves on through the element's children.
            const QString element = name.toString();
            QVector<double>* values = nullptr;
            bool read = false;
            if (name == QLatin1String("ColorCMYK")) {
                values = &o.cmyk;
                read = o.cmyk.isEmpty()
                    && cxfChildren(xml, label, "ColorCMYK", "device value", {{"Cyan"}, {"Magenta"}, {"Yellow"}, {"Black"}}, values, error);
            } else if (name == QLatin1String("ColorRGB")) {
                values = &o.rgb;
                // as files written before the names were given in full have them
                read = o.rgb.isEmpty()
                    && cxfChildren(xml, label, "ColorRGB", "device value", {{"Red", "R"}, {"Green", "G"}, {"Blue", "B"}}, values, error);
            } else {
                values = &o.lab;
                read = o.lab.isEmpty() && cxfChildren(xml, label, "ColorCIELab", "L*a*b*", {{"L"}, {"A"}, {"B"}}, values, error);
            }
            if (!read) {
                if (xml.hasError())
                    break;
                if (error->empty())
                    return refuse(QStringLiteral("CxF object %1 gives %2 twice").arg(label, element));
                return {};
            }
        } else if (name == QLatin1String("ReflectanceSpectrum")) {
            Object& o = objects[current];
            if (!o.spectrum.isEmpty())
                return refuse(QStringLiteral("CxF object %1 gives ReflectanceSpectrum twice").arg(o.label(current)));
            o.startWl = xml.attributes().value(QLatin1String("StartWL")).toInt();
            const QStringList values = xml.readElementText().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& v : values) {
                double value = 0.0;
                if (!cxfValue(v, o.label(current), "reflectance", &value, error))
                    return {};
                o.spectrum.append(value);
            }
        }
    }
    if (xml.hasError())
        return refuse(QStringLiteral("The CxF document is no well-formed XML (line %1: %2)")
                          .arg(xml.lineNumber())
                          .arg(xml.errorString()));
    if (objects.isEmpty())
        return refuse(QStringLiteral("The CxF document holds no colour object"));
    const Object& first = objects.first();
    // Every object carries what the first carries: a column that some patches lack
    // would have to be made up for them or dropped for all.
    const auto deviceOf = [](const Object& o) {
        return o.cmyk.size() == 4 ? QStringLiteral("CMYK values") : o.rgb.size() == 3 ? QStringLiteral("RGB values")
                                                                                     : QStringLiteral("no device values");
    };
    const bool cmyk = first.cmyk.size() == 4;
    const bool rgb = !cmyk && first.rgb.size() == 3;
    const bool lab = first.lab.size() == 3;
    const int bands = first.spectrum.size();
    for (int i = 1; i < objects.size(); ++i) {
        const Object& o = objects.at(i);
        if (deviceOf(o) != deviceOf(first))
            return refuse(QStringLiteral("CxF object %1 gives %2, the first object %3 %4")
                              .arg(o.label(i), deviceOf(o), first.label(0), deviceOf(first)));
        if (lab != (o.lab.size() == 3))
            return refuse(QStringLiteral("CxF object %1 %2 L*a*b* values, the first object %3 %4 them")
                              .arg(o.label(i), lab ? QStringLiteral("lacks") : QStringLiteral("gives"), first.label(0),
                                   lab ? QStringLiteral("gives") : QStringLiteral("lacks")));
        if (o.spectrum.size() != bands || (bands && o.startWl != first.startWl))
            return refuse(QStringLiteral("CxF object %1 gives %2 spectral values from %3 nm, the first object %4 %5 from %6 nm")
                              .arg(o.label(i))
                              .arg(o.spectrum.size())
                              .arg(o.startWl)
                              .arg(first.label(0))
                              .arg(bands)
                              .arg(first.startWl));
    }
    if (!cmyk && !rgb && !lab && bands == 0)
        return refuse(QStringLiteral("The CxF objects give no device, L*a*b* or spectral values"));
    // The wavelengths are worked out before any is named: a start or a step from the
    // file must not overflow on the way. Spectra lie well inside 100 to 2500 nm.
    const qint64 lastWl = qint64(first.startWl) + qint64(std::max(0, bands - 1)) * increment;
    if (bands && (first.startWl < 100 || lastWl > 2500)) {
        *error = QStringLiteral("CxF spectra from %1 nm in steps of %2 nm over %3 bands lie outside 100 to 2500 nm")
                     .arg(first.startWl)
                     .arg(increment)
                     .arg(bands)
                     .toStdString();
        return {};
    }
    QStringList fields{QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME")};
    if (cmyk)
        fields << QStringLiteral("CMYK_C") << QStringLiteral("CMYK_M") << QStringLiteral("CMYK_Y") << QStringLiteral("CMYK_K");
    if (rgb)
        fields << QStringLiteral("RGB_R") << QStringLiteral("RGB_G") << QStringLiteral("RGB_B");
    if (lab)
        fields << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
    for (int b = 0; b < bands; ++b)
        fields << QStringLiteral("SPECTRAL_NM%1").arg(first.startWl + b * increment);
    // The condition the document states for its values goes along as the header keywords
    // that CGATS files state it with: the measurement condition of the colour values'
    // specification (else the spectra's), the illuminant and observer of the L*a*b*
    // values' specification, or of the spectra's where the document gives no L*a*b*.
    const Stated labStated = statedBy.value(specificationOf.value(QStringLiteral("ColorCIELab")));
    const Stated spectrumStated = statedBy.value(specificationOf.value(QStringLiteral("ReflectanceSpectrum")));
    const Stated& colorimetric = lab ? labStated : spectrumStated;
    const QString conditionStated = !labStated.condition.isEmpty() ? labStated.condition : spectrumStated.condition;
    // One CGATS string each: no control character, no double quote.
    const auto cgatsString = [](QString value) {
        for (QChar& c : value)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char(' ');
        value.replace(QLatin1Char('"'), QLatin1Char('\''));
        return QLatin1Char('"') + value.left(200) + QLatin1Char('"');
    };
    QString header;
    if (!conditionStated.isEmpty())
        header += QStringLiteral("MEASUREMENT_CONDITION\t") + cgatsString(conditionStated) + QLatin1Char('\n');
    if (!colorimetric.illuminant.isEmpty())
        header += QStringLiteral("ILLUMINANT\t") + cgatsString(colorimetric.illuminant) + QLatin1Char('\n');
    if (!colorimetric.observer.isEmpty())
        header += QStringLiteral("OBSERVER\t") + cgatsString(colorimetric.observer) + QLatin1Char('\n');
    QString text = QStringLiteral("CGATS.17\nORIGINATOR\t\"CxF\"\n%4NUMBER_OF_FIELDS\t%1\nBEGIN_DATA_FORMAT\n%2\nEND_DATA_FORMAT\n"
                                  "NUMBER_OF_SETS\t%3\nBEGIN_DATA\n")
                       .arg(fields.size())
                       .arg(fields.join(QLatin1Char('\t')))
                       .arg(objects.size())
                       .arg(header);
    const auto number = [](double v) { return QString::number(v, 'g', 10); };
    for (int r = 0; r < objects.size(); ++r) {
        const Object& o = objects.at(r);
        // The writer's Ids are "p<ID>" (and "p<ID>-<n>" for a repeat); other Ids number
        // the patches in file order.
        QString id = QString::number(r + 1);
        if (o.id.startsWith(QLatin1Char('p'))) {
            const QString digits = o.id.mid(1).section(QLatin1Char('-'), 0, 0);
            bool ok = false;
            digits.toInt(&ok);
            if (ok)
                id = digits;
        }
        // A name is one CGATS cell: a control character (a tab, a line break) would end it
        // or its row, and a double quote its quotation.
        QString patchName = o.name;
        for (QChar& c : patchName)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char(' ');
        patchName.replace(QLatin1Char('"'), QLatin1Char('\''));
        QStringList row{id, QLatin1Char('"') + patchName + QLatin1Char('"')};
        for (double v : cmyk ? o.cmyk : rgb ? o.rgb : QVector<double>())
            row << number(v);
        if (lab)
            for (double v : o.lab)
                row << number(v);
        for (double v : o.spectrum)
            row << number(v);
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    text += QStringLiteral("END_DATA\n");
    return text.toStdString();
}

// The text starts as an XML document does (with "<", after blanks), read in the encoding
// that Qt's XML parsers, the stream reader and the DOM parser alike, take from its first
// bytes: a byte-order mark of UTF-8, UTF-16 or UTF-32, else the "<" itself in UTF-16 or
// UTF-32 of either byte order, else UTF-8. So a document the chart import reads is
// recognised here too, whatever its encoding.
bool startsAsXml(const QByteArray& bytes)
{
    const auto at = [&bytes](int i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0x100; };
    const char* codec = "UTF-8";
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) || (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<'))
        codec = "UTF-32BE";
    else if ((at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) || (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0))
        codec = "UTF-32LE";
    else if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<'))
        codec = "UTF-16BE";
    else if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0))
        codec = "UTF-16LE";
    QTextCodec* decoder = QTextCodec::codecForName(codec);
    if (!decoder)
        return false;
    QString start = decoder->toUnicode(bytes.left(256));
    if (start.startsWith(QChar(0xFEFF)))
        start.remove(0, 1);
    return start.trimmed().startsWith(QLatin1Char('<'));
}

// Little CMS reads at most 32,766 sets (patches) into a table and refuses a larger
// one as a whole: the limit is said, not left to "no table".
std::string tableSizeProblem(const QByteArray& text)
{
    constexpr long long setsLimit = 0x7ffe;
    const int at = text.indexOf("NUMBER_OF_SETS");
    if (at < 0 || (at > 0 && !std::isspace(static_cast<unsigned char>(text.at(at - 1)))))
        return std::string();
    const int end = text.indexOf('\n', at);
    bool ok = false;
    const long long sets = text.mid(at + 14, end < 0 ? -1 : end - at - 14).trimmed().replace('"', "").toLongLong(&ok);
    if (!ok || sets <= setsLimit)
        return std::string();
    return "the table holds " + std::to_string(sets) + " patches (NUMBER_OF_SETS), and a measurement table can hold at most "
        + std::to_string(setsLimit);
}

// Whether a line of the text starts with the keyword as a whole word.
bool hasKeyword(const QByteArray& text, const char* keyword)
{
    const int length = static_cast<int>(std::strlen(keyword));
    for (int at = text.indexOf(keyword); at >= 0; at = text.indexOf(keyword, at + 1)) {
        const bool lineStart = at == 0 || text.at(at - 1) == '\n' || text.at(at - 1) == '\r';
        const bool wordEnd = at + length == text.size() || std::isspace(static_cast<unsigned char>(text.at(at + length)));
        if (lineStart && wordEnd)
            return true;
    }
    return false;
}

} // namespace

int VkpMeasurementData::readFile(const std::string& utf8Path)
{
    error.clear();
    QFile file(QString::fromStdString(utf8Path));
    // Regular files only: a pipe or a device would block the open or never end.
    if (!RegularFile::open(file, QIODevice::ReadOnly)) {
        error = utf8Path + " is no regular file that can be read";
        return vkpErrorFileRead;
    }
    const QByteArray bytes = file.readAll();
    int result = vkpErrorMeasurementData;
    // Why the table refused, as read says it, is said of the file.
    bool tableRead = true;
    // CxF3 is XML, in whichever encoding XML allows; everything else the tool reads is
    // CGATS text.
    if (startsAsXml(bytes)) {
        const std::string cgats = cxfAsCgats(bytes, &error);
        tableRead = !cgats.empty();
        if (tableRead)
            result = read(cgats);
    } else {
        // The table's own refusal names the row and the field; the file goes before it
        // below.
        result = read(bytes.toStdString());
    }
    if (result != vkpOk && error.empty())
        error = utf8Path + " holds no measurement table that can be read";
    else if (result != vkpOk && tableRead)
        error = utf8Path + ": " + error;
    return result;
}

int VkpMeasurementData::read(const std::string& text)
{
    error.clear();
    fields.clear();
    rows.clear();
    properties.clear();
    stated = StatedCondition();
    if (text.empty()) {
        error = "the data are empty";
        return vkpErrorMeasurementData;
    }
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        error = "the data are larger than a measurement table can be";
        return vkpErrorMeasurementData;
    }
    // Without a byte-order mark, and with a long header's later keywords set aside, so
    // that Little CMS reads it in linear time; they join the properties below.
    const CgatsText::Text prepared = CgatsText::prepare(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
    // Little CMS asserts on an empty text: a byte-order mark alone is no table.
    if (prepared.it8.isEmpty()) {
        error = "the data hold no text";
        return vkpErrorMeasurementData;
    }
    // Little CMS reads a table's cells one after the other whatever the lines: a row
    // short of a cell would take the next row's first one.
    if (!prepared.rowProblem.isNull()) {
        const CgatsText::RowProblem& p = prepared.rowProblem;
        error = "row " + std::to_string(p.row) + " (line " + std::to_string(p.line) + ") holds " + std::to_string(p.cells)
            + (p.field.isEmpty() ? " cells for " + std::to_string(p.fields) + " fields"
                                 : " of its " + std::to_string(p.fields) + " cells and ends before field " + p.field.toStdString());
        return vkpErrorMeasurementData;
    }
    cmsHANDLE it8 = CgatsText::load(prepared, VkpColour::context());
    if (!it8) {
        error = tableSizeProblem(prepared.it8);
        if (error.empty() && hasKeyword(prepared.it8, "BEGIN_DATA") && !hasKeyword(prepared.it8, "END_DATA"))
            error = "the table is cut short: its data begin (BEGIN_DATA) but never end (no END_DATA)";
        if (error.empty())
            error = "the data are no CGATS measurement table (no header with BEGIN_DATA_FORMAT and BEGIN_DATA that can be read)";
        return vkpErrorMeasurementData;
    }
    if (cmsIT8TableCount(it8) > 0)
        cmsIT8SetTable(it8, 0);
    if (const char* sheet = cmsIT8GetSheetType(it8))
        sheetType = sheet;
    char** names = nullptr;
    const int fieldCount = cmsIT8EnumDataFormat(it8, &names);
    // A file without BEGIN_DATA_FORMAT reports a field count but no name list.
    if (!names || fieldCount <= 0) {
        cmsIT8Free(it8);
        error = "the table names no fields (no BEGIN_DATA_FORMAT)";
        return vkpErrorMeasurementData;
    }
    for (int i = 0; i < fieldCount; ++i)
        fields.emplace_back(names[i] ? names[i] : "");
    char** props = nullptr;
    const int propCount = static_cast<int>(cmsIT8EnumProperties(it8, &props));
    for (int i = 0; i < propCount; ++i) {
        const std::string key = props[i];
        if (key == "NUMBER_OF_FIELDS" || key == "NUMBER_OF_SETS")
            continue;
        const char* v = cmsIT8GetProperty(it8, props[i]);
        properties.emplace_back(key, v ? v : "");
    }
    for (const auto& aside : prepared.setAside)
        properties.emplace_back(aside.first.toStdString(), aside.second.toStdString());
    // WEIGHTING_FUNCTION holds several values, each behind its own word, which the
    // property list keeps only one of.
    const auto weighting = [it8](const char* word) {
        const char* v = cmsIT8GetProperty(it8, "WEIGHTING_FUNCTION") ? cmsIT8GetPropertyMulti(it8, "WEIGHTING_FUNCTION", word) : nullptr;
        return std::string(v ? v : "");
    };
    stated.condition = property("MEASUREMENT_CONDITION");
    if (stated.condition.empty())
        stated.condition = property("MEASUREMENT_SOURCE");
    stated.illuminant = property("ILLUMINANT");
    if (stated.illuminant.empty())
        stated.illuminant = weighting("ILLUMINANT");
    stated.observer = property("OBSERVER");
    if (stated.observer.empty())
        stated.observer = weighting("OBSERVER");
    const int rowCount = static_cast<int>(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    // Little CMS leaves the cells of a cut last row empty: such a table is incomplete.
    for (int c = 0; rowCount > 0 && c < fieldCount; ++c) {
        if (!cmsIT8GetDataRowCol(it8, rowCount - 1, c)) {
            cmsIT8Free(it8);
            error = "the table is cut short: NUMBER_OF_SETS announces " + std::to_string(rowCount)
                + " patches, and the data end before the last of them";
            return vkpErrorMeasurementData;
        }
    }
    for (int r = 0; r < rowCount && fieldCount > 0; ++r) {
        std::vector<std::string> row;
        row.reserve(fieldCount);
        for (int c = 0; c < fieldCount; ++c) {
            const char* v = cmsIT8GetDataRowCol(it8, r, c);
            // An empty cell reaches Little CMS as one blank (see CgatsText).
            row.emplace_back(v && std::strcmp(v, " ") != 0 ? v : "");
        }
        rows.push_back(std::move(row));
    }
    cmsIT8Free(it8);
    if (fields.empty()) {
        error = "the table names no fields";
        return vkpErrorMeasurementData;
    }
    return analyse();
}

bool VkpMeasurementData::findDeviceColumns()
{
    deviceColumns.clear();
    struct Family {
        const char* kind;
        std::vector<std::string> names;
    };
    const Family families[] = {
        {"CMYK", {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}},
        {"RGB", {"RGB_R", "RGB_G", "RGB_B"}},
        {"CMY", {"CMY_C", "CMY_M", "CMY_Y"}},
        {"GRAY", {"GRAY"}},
        {"GRAY", {"K"}},
    };
    for (const Family& f : families) {
        std::vector<int> cols;
        for (const std::string& n : f.names)
            cols.push_back(column(n));
        if (std::find(cols.begin(), cols.end(), -1) == cols.end()) {
            deviceColumns = cols;
            deviceKind = f.kind;
            return true;
        }
    }
    // n-colour columns: "PC6_1".."PC6_6" (CGATS.17) or "6CLR_1".."6CLR_6".
    static const char hexDigits[] = "0123456789ABCDEF";
    for (int n = 15; n >= 2; --n) {
        const std::string pcs = "PC" + std::to_string(n) + "_";
        const std::string clr = std::string(1, hexDigits[n]) + "CLR_";
        const std::string clrDec = std::to_string(n) + "CLR_";
        for (const std::string& prefix : {pcs, clr, clrDec}) {
            std::vector<int> cols;
            for (int i = 1; i <= n; ++i)
                cols.push_back(column(prefix + std::to_string(i)));
            if (std::find(cols.begin(), cols.end(), -1) == cols.end()) {
                deviceColumns = cols;
                deviceKind = std::to_string(n) + "CLR";
                return true;
            }
        }
    }
    return false;
}

void VkpMeasurementData::findColorimetry()
{
    lab.clear();
    xyz.clear();
    const int n = patchCount();
    const int labCols[3] = {column("LAB_L"), column("LAB_A"), column("LAB_B")};
    const int xyzCols[3] = {column("XYZ_X"), column("XYZ_Y"), column("XYZ_Z")};
    const std::vector<std::pair<int, int>> spectral = spectralColumns();

    const bool haveLab = labCols[0] >= 0 && labCols[1] >= 0 && labCols[2] >= 0;
    const bool haveXyz = xyzCols[0] >= 0 && xyzCols[1] >= 0 && xyzCols[2] >= 0;
    if (!haveLab && !haveXyz && spectral.size() < 4)
        return;

    std::vector<double> outLab(3 * n), outXyz(3 * n);
    if (haveLab) {
        for (int r = 0; r < n; ++r) {
            double v[3];
            for (int c = 0; c < 3; ++c)
                if (!toNumber(rows[r][labCols[c]], &v[c]))
                    return;
            std::copy(v, v + 3, &outLab[3 * r]);
            VkpColour::labToXyz(v, VkpColour::d50(), &outXyz[3 * r]);
        }
    } else if (haveXyz) {
        double maxY = 0.0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < 3; ++c)
                if (!toNumber(rows[r][xyzCols[c]], &outXyz[3 * r + c]))
                    return;
            maxY = std::max(maxY, outXyz[3 * r + 1]);
        }
        // Some writers store XYZ as 0..1.
        const double scale = maxY <= 2.0 ? 100.0 : 1.0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < 3; ++c)
                outXyz[3 * r + c] *= scale;
            VkpColour::xyzToLab(&outXyz[3 * r], VkpColour::d50(), &outLab[3 * r]);
        }
    } else {
        const double start = spectral.front().first;
        const double step = double(spectral[1].first - spectral[0].first);
        std::vector<double> values(spectral.size());
        const double scale = spectralScale(spectral);
        for (int r = 0; r < n; ++r) {
            for (size_t i = 0; i < spectral.size(); ++i) {
                double v = 0.0;
                if (!toNumber(rows[r][spectral[i].second], &v))
                    return;
                values[i] = v * scale;
            }
            if (!VkpColour::spectrumToXyz(values.data(), static_cast<int>(values.size()), start, step, &outXyz[3 * r]))
                return;
            VkpColour::xyzToLab(&outXyz[3 * r], VkpColour::d50(), &outLab[3 * r]);
        }
    }
    lab.swap(outLab);
    xyz.swap(outXyz);
}

std::vector<std::pair<int, int>> VkpMeasurementData::spectralColumns() const
{
    std::vector<std::pair<int, int>> spectral;
    for (size_t i = 0; i < fields.size(); ++i)
        if (const int nm = wavelengthOf(fields[i]))
            spectral.emplace_back(nm, static_cast<int>(i));
    std::sort(spectral.begin(), spectral.end());
    return spectral;
}

double VkpMeasurementData::spectralScale(const std::vector<std::pair<int, int>>& columns) const
{
    double maxValue = 0.0;
    for (const auto& row : rows)
        for (const auto& s : columns) {
            double v = 0.0;
            toNumber(row[s.second], &v);
            maxValue = std::max(maxValue, v);
        }
    // Reflectance in percent or in 0..1; the data tells which.
    return maxValue > 2.0 ? 0.01 : 1.0;
}

std::vector<double> VkpMeasurementData::reflectance(int r, const std::vector<std::pair<int, int>>& columns,
                                                    double scale) const
{
    std::vector<double> values;
    values.reserve(columns.size());
    for (const auto& s : columns) {
        double v = 0.0;
        if (!toNumber(rows[r][s.second], &v))
            return {};
        values.push_back(v * scale);
    }
    return values;
}

int VkpMeasurementData::analyse()
{
    device.clear();
    idColumn = column("SAMPLE_ID");
    if (idColumn < 0)
        idColumn = column("SAMPLEID");
    nameColumn = column("SAMPLE_NAME");
    for (const auto& row : rows)
        if (row.size() != fields.size())
            return vkpErrorMeasurementData;
    if (findDeviceColumns()) {
        const int ch = channels();
        const int n = patchCount();
        device.resize(static_cast<size_t>(ch) * n);
        double maxValue = 0.0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < ch; ++c) {
                double v = 0.0;
                if (!toNumber(rows[r][deviceColumns[c]], &v))
                    return refuseValue(r, deviceColumns[c], "\"" + rows[r][deviceColumns[c]].substr(0, 40) + "\" is not a number");
                device[static_cast<size_t>(r) * ch + c] = v;
                maxValue = std::max(maxValue, v);
            }
        // CGATS RGB is 0..255; ArgyllCMS writes every device value in percent.
        deviceScale = (deviceKind == "RGB" && (maxValue > 100.0 || sheetType.compare(0, 4, "CTI3") != 0)) ? 255.0 : 100.0;
        if (deviceKind == "RGB" && maxValue <= 1.0)
            deviceScale = 1.0;
        for (double& v : device)
            v = std::clamp(v / deviceScale, 0.0, 1.0);
    } else {
        deviceKind.clear();
    }
    // The colorimetry is read from these columns: a cell that is no number as written (a
    // word, a decimal comma, "0x1p6") is refused by its patch and field, never taken as
    // no colorimetry or as 0.
    std::vector<int> numeric;
    for (const char* name : {"LAB_L", "LAB_A", "LAB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"})
        if (column(name) >= 0)
            numeric.push_back(column(name));
    for (const auto& s : spectralColumns())
        numeric.push_back(s.second);
    for (int r = 0; r < patchCount(); ++r)
        for (int c : numeric) {
            double v = 0.0;
            if (!toNumber(rows[r][c], &v))
                return refuseValue(r, c, "\"" + rows[r][c].substr(0, 40) + "\" is not a number");
        }
    findColorimetry();
    return vkpOk;
}

int VkpMeasurementData::takeColorimetryFrom(const VkpMeasurementData& other)
{
    if (!other.hasColorimetry())
        return vkpErrorMeasurementData;
    if (&other == this)
        return vkpOk;
    const int n = patchCount();
    std::vector<double> outLab(3 * n), outXyz(3 * n);
    std::map<std::string, int> byId;
    const bool useIds = idColumn >= 0 && other.idColumn >= 0;
    if (useIds)
        for (int r = 0; r < other.patchCount(); ++r)
            byId.emplace(other.rows[r][other.idColumn], r);
    else if (other.patchCount() != n)
        return vkpErrorMeasurementData;
    for (int r = 0; r < n; ++r) {
        int o = r;
        if (useIds) {
            const auto it = byId.find(rows[r][idColumn]);
            if (it == byId.end())
                return vkpErrorMeasurementData;
            o = it->second;
        }
        std::copy(&other.lab[3 * o], &other.lab[3 * o] + 3, &outLab[3 * r]);
        std::copy(&other.xyz[3 * o], &other.xyz[3 * o] + 3, &outXyz[3 * r]);
    }
    lab.swap(outLab);
    xyz.swap(outXyz);
    return vkpOk;
}

uint32_t VkpMeasurementData::deviceSignature() const
{
    if (deviceKind == "CMYK")
        return cmsSigCmykData;
    if (deviceKind == "RGB")
        return cmsSigRgbData;
    if (deviceKind == "CMY")
        return cmsSigCmyData;
    if (deviceKind == "GRAY")
        return cmsSigGrayData;
    static const uint32_t nColour[] = {0, 0, cmsSig2colorData, cmsSig3colorData, cmsSig4colorData, cmsSig5colorData,
                                       cmsSig6colorData, cmsSig7colorData, cmsSig8colorData, cmsSig9colorData,
                                       cmsSig10colorData, cmsSig11colorData, cmsSig12colorData, cmsSig13colorData,
                                       cmsSig14colorData, cmsSig15colorData};
    const int ch = channels();
    return ch >= 2 && ch <= 15 ? nColour[ch] : 0;
}
