#include "platform/profiler/vkpfiletool.h"

#include "platform/files/xmlchars.h"
#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpcopies.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/files/savefile.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QXmlStreamWriter>

#include <cctype>
#include <charconv>
#include <system_error>
#include <cmath>
#include <map>

namespace {

bool number(const std::string& text, double* v) { return vkpCellNumber(text, v); }

// Four decimals, trailing zeros dropped. Called for every cell of an export: std::to_chars
// rounds as exactly as Qt's formatting at a fraction of its cost.
std::string format(double v)
{
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 4);
    std::string t = written.ec == std::errc() ? std::string(digits, written.ptr)
                                              : QByteArray::number(v, 'f', 4).toStdString();
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0')
            t.pop_back();
        if (!t.empty() && t.back() == '.')
            t.pop_back();
    }
    if (t == "-0")
        t = "0";
    return t;
}

// A measurement condition as the CxF3 schema names a device's illumination: listed is
// one of its names ("M1_Daylight", or "Custom" with customType the condition's own name);
// empty when the source states no condition.
struct CxfIllumination
{
    QString listed;
    QString customType;
};

// The condition as a CGATS header names it: a CxF3 name itself, an M code among its
// words ("M1", "ISO 13655 M2"), else the light of M0 to M2 ("A", "D50", "UVCUT", also as
// "ILLUMINANT, D50"); any other name is a custom illumination of that name.
CxfIllumination cxfIllumination(const std::string& stated)
{
    const QString text = XmlChars::cleaned(QString::fromStdString(stated)).simplified();
    if (text.isEmpty())
        return {};
    static const char* const codes[][2] = {
        {"M0", "M0_Incandescent"}, {"M1", "M1_Daylight"}, {"M2", "M2_UVExcluded"}, {"M3", "M3_Polarized"}};
    static const char* const lights[][2] = {{"A", "M0_Incandescent"}, {"D50", "M1_Daylight"}, {"UVCUT", "M2_UVExcluded"}};
    for (const auto& code : codes)
        if (text.compare(QLatin1String(code[1]), Qt::CaseInsensitive) == 0)
            return {QLatin1String(code[1]), QString()};
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    for (const QString& word : words)
        for (const auto& code : codes)
            if (word.compare(QLatin1String(code[0]), Qt::CaseInsensitive) == 0)
                return {QLatin1String(code[1]), QString()};
    for (const QString& word : words)
        for (const auto& light : lights)
            if (word.compare(QLatin1String(light[0]), Qt::CaseInsensitive) == 0)
                return {QLatin1String(light[1]), QString()};
    return {QStringLiteral("Custom"), text};
}

// The illuminant as a CGATS header names it ("D50", "ILLUMINANT, D65"); listed tells
// whether the CxF3 schema lists it. Empty when none is named.
QString cxfIlluminant(const std::string& stated, bool* listed)
{
    static const QRegularExpression lead(QStringLiteral("^ILLUMINANT\\s*[,=:]?\\s*"), QRegularExpression::CaseInsensitiveOption);
    const QString text = XmlChars::cleaned(QString::fromStdString(stated)).simplified().remove(lead).trimmed();
    static const char* const names[] = {"A",  "B",   "C",   "D50", "D55", "D60", "D65",  "D75",  "E",    "F2",   "F3",
                                        "F7", "F9",  "F10", "F11", "F12", "9300", "TL84", "TL83", "UL30", "UL35", "UL50"};
    for (const char* name : names)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            *listed = true;
            return QLatin1String(name);
        }
    *listed = false;
    return text;
}

// The observer as a CGATS header names it ("2", "10", "2 degree", "CIE 1964 10°"): "2" or
// "10", empty when it names neither.
QString cgatsObserver(const std::string& stated)
{
    static const QRegularExpression angle(QStringLiteral("(?<![0-9.])(2|10)(?![0-9.])"));
    const QRegularExpressionMatch match = angle.match(QString::fromStdString(stated));
    return match.hasMatch() ? match.captured(1) : QString();
}

int commit(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return vkpErrorFileWrite;
    }
    return SaveFile::commit(file) ? vkpOk : vkpErrorFileWrite;
}

} // namespace

int VkpFileTool::command(const std::string& key, const std::string& value)
{
    lastMessage.clear();
    lastNotes.clear();
    if (key == "Creator") {
        creator = value;
        return vkpOk;
    }
    if (key == "AddFile")
        return addFile(value);
    if (key == "Merge")
        return merge();
    if (key == "RedundancyMode") {
        if (value != "Auto" && value != "Average" && value != "First" && value != "Off")
            return vkpErrorInvalidArgument;
        redundancyMode = value;
        return vkpOk;
    }
    if (key == "RedundancyRemove") {
        redundancyRemove = value == "1";
        return vkpOk;
    }
    if (key == "Redundancy")
        return redundancy();
    if (key == "SaveFile")
        return save(value);
    return vkpErrorUnknownCommand;
}

int VkpFileTool::addFile(const std::string& path)
{
    VkpMeasurementData d;
    const int result = d.readFile(path);
    if (result != vkpOk) {
        lastMessage = d.error;
        return result;
    }
    if (d.patchCount() == 0)
        return vkpErrorTooFewPatches;
    if (!files.empty() && d.channels() != files.front().channels())
        return vkpErrorMeasurementData;
    files.push_back(std::move(d));
    haveResult = false;
    return vkpOk;
}

std::string VkpFileTool::rowKey(const VkpMeasurementData& d, int row) const
{
    const int ch = d.channels();
    if (ch == 0)
        return d.idColumn >= 0 ? "#" + d.rows[row][d.idColumn] : "@" + std::to_string(row);
    std::string key;
    for (int c = 0; c < ch; ++c)
        key += format(d.device[static_cast<size_t>(row) * ch + c] * d.deviceScale) + " ";
    return key;
}

void VkpFileTool::average(const std::vector<std::vector<std::pair<const VkpMeasurementData*, int>>>& groups,
                          VkpMeasurementData* out) const
{
    const VkpMeasurementData& first = *groups.front().front().first;
    VkpMeasurementData result;
    result.fields = first.fields;
    result.properties = first.properties;
    result.stated = first.stated;
    result.sheetType = first.sheetType;
    // Each source's column of each result field, looked up once per source: a name
    // search per cell made a few thousand patches take most of a second.
    std::map<const VkpMeasurementData*, std::vector<int>> columns;
    for (const auto& group : groups)
        for (const auto& member : group) {
            std::vector<int>& cols = columns[member.first];
            if (!cols.empty() || result.fields.empty())
                continue;
            cols.reserve(result.fields.size());
            for (const std::string& field : result.fields)
                cols.push_back(member.first->column(field));
        }
    for (const auto& group : groups) {
        // A patch found once is taken as it stands: nothing to average, and reformatting
        // would cut its values to four decimals.
        if (group.size() == 1 && group.front().first == &first) {
            result.rows.push_back(group.front().first->rows[group.front().second]);
            continue;
        }
        std::vector<std::string> row(result.fields.size());
        for (size_t f = 0; f < result.fields.size(); ++f) {
            double sum = 0.0;
            int count = 0;
            bool numeric = true;
            for (const auto& member : group) {
                const int col = columns[member.first][f];
                if (col < 0)
                    continue;
                double v = 0.0;
                if (!number(member.first->rows[member.second][col], &v)) {
                    numeric = false;
                    break;
                }
                sum += v;
                ++count;
            }
            const std::string& own = group.front().first->rows[group.front().second][f];
            const bool idField = static_cast<int>(f) == first.idColumn || static_cast<int>(f) == first.nameColumn;
            row[f] = (numeric && count > 0 && !idField) ? format(sum / count) : own;
        }
        result.rows.push_back(std::move(row));
    }
    result.analyse();
    *out = std::move(result);
}

int VkpFileTool::merge()
{
    if (files.empty())
        return vkpErrorNothingToBuild;
    // Every run's patches in one table in the first run's fields, so that the copies of a
    // patch, from one run or several, are judged as a profile build judges them: a
    // misread copy is left out, not averaged in.
    const VkpMeasurementData& first = files.front();
    VkpMeasurementData pool;
    pool.fields = first.fields;
    pool.properties = first.properties;
    pool.stated = first.stated;
    pool.sheetType = first.sheetType;
    std::vector<std::string> keys;
    for (const VkpMeasurementData& f : files) {
        std::vector<int> cols;
        for (const std::string& field : pool.fields)
            cols.push_back(f.column(field));
        for (int r = 0; r < f.patchCount(); ++r) {
            std::vector<std::string> row(pool.fields.size());
            for (size_t c = 0; c < cols.size(); ++c)
                if (cols[c] >= 0)
                    row[c] = f.rows[r][cols[c]];
            pool.rows.push_back(std::move(row));
            keys.push_back(rowKey(f, r));
        }
    }
    pool.analyse();
    const VkpCopies copies = vkpJudgeCopies(pool);
    if (!copies.allDecided()) {
        lastMessage = copies.refusal(pool);
        return vkpErrorMeasurementSpan;
    }
    std::vector<std::vector<std::pair<const VkpMeasurementData*, int>>> groups;
    std::map<std::string, size_t> index;
    for (int r = 0; r < pool.patchCount(); ++r) {
        if (!copies.used[static_cast<size_t>(r)])
            continue;
        const auto it = index.find(keys[static_cast<size_t>(r)]);
        if (it == index.end()) {
            index.emplace(keys[static_cast<size_t>(r)], groups.size());
            groups.push_back({{&pool, r}});
        } else {
            groups[it->second].push_back({&pool, r});
        }
    }
    average(groups, &merged);
    haveResult = true;
    lastNotes = copies.notes(pool);
    lastMessage = vkpCopyNotesText(lastNotes);
    return vkpOk;
}

int VkpFileTool::collect()
{
    if (files.empty())
        return vkpErrorNothingToBuild;
    std::vector<std::vector<std::pair<const VkpMeasurementData*, int>>> groups;
    for (const VkpMeasurementData& f : files)
        for (int r = 0; r < f.patchCount(); ++r)
            groups.push_back({{&f, r}});
    average(groups, &merged);
    haveResult = true;
    return vkpOk;
}

int VkpFileTool::redundancy()
{
    if (!haveResult) {
        const int m = merge();
        if (m != vkpOk)
            return m;
    }
    if (redundancyMode == "Off")
        return vkpOk;
    const bool keepFirst = redundancyRemove || redundancyMode == "First";
    const VkpMeasurementData source = merged;
    std::vector<std::vector<std::pair<const VkpMeasurementData*, int>>> groups;
    std::map<std::string, size_t> index;
    for (int r = 0; r < source.patchCount(); ++r) {
        const std::string key = rowKey(source, r);
        const auto it = index.find(key);
        if (it == index.end()) {
            index.emplace(key, groups.size());
            groups.push_back({{&source, r}});
        } else if (!keepFirst) {
            groups[it->second].push_back({&source, r});
        }
    }
    average(groups, &merged);
    return vkpOk;
}

int VkpFileTool::save(const std::string& path)
{
    // Saving without a "Merge" converts: every patch as it stands, a repeated patch
    // included (a chart carries some on purpose), and none averaged with another.
    if (!haveResult) {
        const int m = collect();
        if (m != vkpOk)
            return m;
    }
    const QString name = QString::fromStdString(path);
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != "txt" && suffix != "cxf" && suffix != "ase")
        return vkpErrorUnsupportedFormat;
    QSaveFile file(name);
    if (path.empty() || !file.open(QIODevice::WriteOnly))
        return vkpErrorFileWrite;
    const VkpMeasurementData& d = merged;
    auto patchName = [&d](int r) {
        if (d.nameColumn >= 0 && !d.rows[r][d.nameColumn].empty())
            return d.rows[r][d.nameColumn];
        return d.idColumn >= 0 ? d.rows[r][d.idColumn] : std::to_string(r + 1);
    };

    if (suffix == "txt") {
        cmsHANDLE it8 = cmsIT8Alloc(VkpColour::context());
        if (!it8)
            return vkpErrorBuild;
        cmsIT8SetSheetType(it8, "CGATS.17");
        bool haveComponents = false;
        for (const auto& p : d.properties) {
            if (p.first == "ORIGINATOR" && !creator.empty())
                continue;
            if (p.first == "DEVICECOMPONENTS") {
                haveComponents = true;
                if (d.channels() > 0) {
                    cmsIT8SetPropertyDbl(it8, "DEVICECOMPONENTS", d.channels());
                    continue;
                }
            }
            cmsIT8SetPropertyStr(it8, p.first.c_str(), p.second.c_str());
        }
        if (!creator.empty())
            cmsIT8SetPropertyStr(it8, "ORIGINATOR", creator.c_str());
        if (!haveComponents && d.channels() > 0)
            cmsIT8SetPropertyDbl(it8, "DEVICECOMPONENTS", d.channels());
        cmsIT8SetPropertyDbl(it8, "NUMBER_OF_FIELDS", static_cast<cmsFloat64Number>(d.fields.size()));
        for (size_t f = 0; f < d.fields.size(); ++f)
            cmsIT8SetDataFormat(it8, static_cast<int>(f), d.fields[f].c_str());
        cmsIT8SetPropertyDbl(it8, "NUMBER_OF_SETS", d.patchCount());
        for (int r = 0; r < d.patchCount(); ++r)
            for (size_t f = 0; f < d.fields.size(); ++f)
                cmsIT8SetDataRowCol(it8, r, static_cast<int>(f), d.rows[r][f].c_str());
        cmsUInt32Number size = 0;
        cmsIT8SaveToMem(it8, nullptr, &size);
        QByteArray bytes(static_cast<int>(size), '\0');
        const bool ok = size > 0 && cmsIT8SaveToMem(it8, bytes.data(), &size);
        cmsIT8Free(it8);
        if (!ok) {
            file.cancelWriting();
            return vkpErrorBuild;
        }
        // The writer counts the closing NUL.
        while (bytes.endsWith('\0'))
            bytes.chop(1);
        return commit(file, bytes);
    }

    if (suffix == "cxf") {
        // An object keeps its patch's sample ID; an Id is an XML name, so it begins with
        // a letter, and one met again (patches of several files) gets a running suffix.
        std::map<std::string, int> seenIds;
        auto objectId = [&d, &seenIds](int r) {
            std::string id = d.idColumn >= 0 && !d.rows[r][d.idColumn].empty() ? d.rows[r][d.idColumn] : std::to_string(r + 1);
            for (char& c : id)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                    c = '_';
            id = "p" + id;
            const int seen = seenIds[id]++;
            return QString::fromStdString(seen == 0 ? id : id + "-" + std::to_string(seen + 1));
        };
        // Written as text and encoded a block of patches at a time: the writer's own
        // encoding of each piece into a byte array cost more than the whole rest of the
        // export, and the text of thousands of patches at once is megabytes of fresh
        // memory to fault in on every export.
        constexpr int kBlockPatches = 256;
        QString text;
        text.reserve(kBlockPatches * (1000 + 10 * int(d.spectralColumns().size())));
        bool written = true;
        auto flush = [&]() {
            const QByteArray bytes = text.toUtf8();
            written = written && file.write(bytes) == bytes.size();
            text.resize(0); // keeps the reserved room
        };
        text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        QXmlStreamWriter xml(&text);
        xml.setAutoFormatting(true);
        const QString cc = QStringLiteral("http://colorexchangeformat.com/CxF3-core");
        // Elements are written by their prefixed names: a namespace look-up per element
        // was a large part of the export's time.
        xml.writeNamespace(cc, QStringLiteral("cc"));
        xml.writeStartElement(QStringLiteral("cc:CxF"));
        const QDateTime now = QDateTime::currentDateTime();
        const QString created = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
        xml.writeStartElement(QStringLiteral("cc:FileInformation"));
        // Texts from outside may hold characters XML cannot: they are replaced, as every
        // XML writer of the suite replaces them.
        const auto outside = [](const std::string& text) { return XmlChars::cleaned(QString::fromStdString(text)); };
        xml.writeTextElement(QStringLiteral("cc:Creator"), outside(creator));
        xml.writeTextElement(QStringLiteral("cc:CreationDate"), created);
        xml.writeTextElement(QStringLiteral("cc:Description"), outside(d.property("DESCRIPTOR")));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cc:Resources"));
        xml.writeStartElement(QStringLiteral("cc:ObjectCollection"));
        // Spectra go along when the bands are evenly spaced, as a CxF spectrum states only
        // its first wavelength and the ColorSpecification element its step.
        const std::vector<std::pair<int, int>> bands = d.spectralColumns();
        bool spectral = bands.size() >= 4;
        for (size_t i = 2; spectral && i < bands.size(); ++i)
            spectral = bands[i].first - bands[i - 1].first == bands[1].first - bands[0].first;
        const int increment = spectral ? bands[1].first - bands[0].first : 0;
        const double spectralScale = spectral ? d.spectralScale(bands) : 1.0;
        // The source's condition goes along where it states one: the illumination its
        // values were measured under, and the illuminant and observer of its own L*a*b*
        // values. L*a*b* this tool computed (from XYZ or spectra) are D50 and 2 degrees.
        const CxfIllumination illumination = cxfIllumination(d.stated.condition);
        const bool sourceLab = d.column("LAB_L") >= 0 && d.column("LAB_A") >= 0 && d.column("LAB_B") >= 0;
        bool listedIlluminant = true;
        QString illuminant = sourceLab ? cxfIlluminant(d.stated.illuminant, &listedIlluminant) : QString();
        if (illuminant.isEmpty()) {
            illuminant = QStringLiteral("D50");
            listedIlluminant = true;
        }
        QString observer = sourceLab ? cgatsObserver(d.stated.observer) : QString();
        if (observer.isEmpty())
            observer = QStringLiteral("2");
        // An XML ID: a letter first, then letters, digits, '.', '-' and '_'.
        QString colorimetricId = QStringLiteral("CS_") + illuminant + QLatin1Char('_') + observer;
        for (QChar& c : colorimetricId)
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.') && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        // The instrument the source names ("VELDMARK, INC. QUORIN-6 (TZ-6), Serial No.
        // 60000001"), its maker, model and serial number apart; the SERIAL keyword of
        // CGATS.17 where the text names none.
        const QString instrumentation = outside(d.property("INSTRUMENTATION")).simplified();
        static const QRegularExpression serialPart(QStringLiteral("^(.*?),?\\s*Serial No\\.?\\s*(.*)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression makerPart(QStringLiteral("^(.*\\b(?:Inc|Ltd|GmbH|AG|LLC)\\.?)\\s+(\\S.*)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch serialMatch = serialPart.match(instrumentation);
        QString model = serialMatch.hasMatch() ? serialMatch.captured(1).trimmed() : instrumentation;
        QString serial = serialMatch.hasMatch() ? serialMatch.captured(2).trimmed() : outside(d.property("SERIAL")).simplified();
        QString maker;
        const QRegularExpressionMatch makerMatch = makerPart.match(model);
        if (makerMatch.hasMatch()) {
            maker = makerMatch.captured(1);
            model = makerMatch.captured(2);
        }
        const auto writeDevice = [&xml, &illumination, &maker, &model, &serial]() {
            if (illumination.listed.isEmpty() && model.isEmpty() && serial.isEmpty())
                return;
            xml.writeStartElement(QStringLiteral("cc:Device"));
            if (!maker.isEmpty())
                xml.writeTextElement(QStringLiteral("cc:Manufacturer"), maker);
            if (!model.isEmpty())
                xml.writeTextElement(QStringLiteral("cc:Model"), model);
            if (!serial.isEmpty())
                xml.writeTextElement(QStringLiteral("cc:SerialNumber"), serial);
            if (illumination.listed.isEmpty()) {
                xml.writeEndElement();
                return;
            }
            xml.writeStartElement(QStringLiteral("cc:DeviceIllumination"));
            if (!illumination.customType.isEmpty())
                xml.writeAttribute(QStringLiteral("CustomType"), illumination.customType);
            xml.writeCharacters(illumination.listed);
            xml.writeEndElement();
            xml.writeEndElement();
        };
        const QString cmykNames[] = {QStringLiteral("cc:Cyan"), QStringLiteral("cc:Magenta"), QStringLiteral("cc:Yellow"),
                                     QStringLiteral("cc:Black")};
        // ColorRGB's channels are cc:R, cc:G and cc:B, whole steps of 0..255 (xs:short).
        const QString rgbNames[] = {QStringLiteral("cc:R"), QStringLiteral("cc:G"), QStringLiteral("cc:B")};
        for (int r = 0; r < d.patchCount(); ++r) {
            xml.writeStartElement(QStringLiteral("cc:Object"));
            xml.writeAttribute(QStringLiteral("ObjectType"), QStringLiteral("Target"));
            xml.writeAttribute(QStringLiteral("Name"), outside(patchName(r)));
            xml.writeAttribute(QStringLiteral("Id"), objectId(r));
            xml.writeTextElement(QStringLiteral("cc:CreationDate"), created);
            if (d.hasColorimetry()) {
                xml.writeStartElement(QStringLiteral("cc:ColorValues"));
                xml.writeStartElement(QStringLiteral("cc:ColorCIELab"));
                xml.writeAttribute(QStringLiteral("ColorSpecification"), colorimetricId);
                xml.writeTextElement(QStringLiteral("cc:L"), QString::fromStdString(format(d.lab[3 * r])));
                xml.writeTextElement(QStringLiteral("cc:A"), QString::fromStdString(format(d.lab[3 * r + 1])));
                xml.writeTextElement(QStringLiteral("cc:B"), QString::fromStdString(format(d.lab[3 * r + 2])));
                xml.writeEndElement();
                const std::vector<double> values = spectral ? d.reflectance(r, bands, spectralScale) : std::vector<double>();
                if (!values.empty()) {
                    // Thousands of patches of 36 bands each: printf-style formatting
                    // would be most of the export's time.
                    std::string list;
                    list.reserve(values.size() * 9);
                    for (double v : values) {
                        char digits[32];
                        const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6);
                        if (!list.empty())
                            list += ' ';
                        list.append(digits, end.ptr);
                    }
                    xml.writeStartElement(QStringLiteral("cc:ReflectanceSpectrum"));
                    xml.writeAttribute(QStringLiteral("ColorSpecification"), QStringLiteral("CS_Spectral"));
                    xml.writeAttribute(QStringLiteral("StartWL"), QString::number(bands.front().first));
                    xml.writeCharacters(QString::fromLatin1(list.data(), int(list.size())));
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            const int ch = d.channels();
            if (d.deviceKind == "CMYK" || d.deviceKind == "RGB") {
                const bool cmyk = d.deviceKind == "CMYK";
                xml.writeStartElement(QStringLiteral("cc:DeviceColorValues"));
                xml.writeStartElement(cmyk ? QStringLiteral("cc:ColorCMYK") : QStringLiteral("cc:ColorRGB"));
                xml.writeAttribute(QStringLiteral("ColorSpecification"), QStringLiteral("CS_Device"));
                for (int c = 0; c < ch; ++c) {
                    const double value = d.device[static_cast<size_t>(r) * ch + c];
                    xml.writeTextElement(cmyk ? cmykNames[c] : rgbNames[c],
                                         cmyk ? QString::fromStdString(format(value * 100.0))
                                              : QString::number(qRound(value * 255.0)));
                }
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
            if ((r + 1) % kBlockPatches == 0)
                flush();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cc:ColorSpecificationCollection"));
        // The geometry is the one the source file states, else unknown: the tool
        // converts files, it measured nothing.
        QString geometry = outside(d.property("MEASUREMENT_GEOMETRY")).simplified();
        if (geometry.isEmpty())
            geometry = QStringLiteral("not stated in the source data");
        auto measurementSpec = [&xml, &geometry](const char* type, const QString& unknownGeometry) {
            xml.writeStartElement(QStringLiteral("cc:MeasurementSpec"));
            xml.writeTextElement(QStringLiteral("cc:MeasurementType"), QLatin1String(type));
            xml.writeStartElement(QStringLiteral("cc:GeometryChoice"));
            xml.writeTextElement(QStringLiteral("cc:UnknownGeometry"), unknownGeometry.isEmpty() ? geometry : unknownGeometry);
            xml.writeEndElement();
        };
        // First in the collection: readers take the wavelength range of the first one.
        if (spectral) {
            xml.writeStartElement(QStringLiteral("cc:ColorSpecification"));
            xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("CS_Spectral"));
            measurementSpec("Spectrum_Reflectance", QString());
            xml.writeStartElement(QStringLiteral("cc:WavelengthRange"));
            xml.writeAttribute(QStringLiteral("StartWL"), QString::number(bands.front().first));
            xml.writeAttribute(QStringLiteral("Increment"), QString::number(increment));
            xml.writeEndElement();
            writeDevice();
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("cc:ColorSpecification"));
        xml.writeAttribute(QStringLiteral("Id"), colorimetricId);
        xml.writeStartElement(QStringLiteral("cc:TristimulusSpec"));
        if (listedIlluminant) {
            xml.writeTextElement(QStringLiteral("cc:Illuminant"), illuminant);
        } else {
            // Named only: the tool has no power distribution of it.
            xml.writeStartElement(QStringLiteral("cc:CustomIlluminant"));
            xml.writeAttribute(QStringLiteral("Name"), illuminant);
            xml.writeEndElement();
        }
        xml.writeTextElement(QStringLiteral("cc:Observer"), observer + QStringLiteral("_Degree"));
        // The L*a*b* values are the source file's, or computed here from its spectra by
        // no ASTM E308 table: the method is not one the list names.
        xml.writeTextElement(QStringLiteral("cc:Method"), "unknown");
        xml.writeEndElement();
        measurementSpec("Colorimetric_Reflectance", QString());
        writeDevice();
        xml.writeEndElement();
        xml.writeEndElement();
        // Device values are no measurement: their CS_Device entry says so in the words the
        // schema allows.
        xml.writeStartElement(QStringLiteral("cc:ColorSpecification"));
        xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("CS_Device"));
        measurementSpec("Colorimetric_Reflectance", QStringLiteral("none: device values, not measured"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        if (!written) {
            file.cancelWriting();
            return vkpErrorFileWrite;
        }
        return commit(file, text.toUtf8());
    }

    // Swatch exchange: one colour entry per patch, L*a*b* when measured,
    // else the device values.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out.writeRawData("ASEF", 4);
    out << quint16(1) << quint16(0) << quint32(d.patchCount());
    for (int r = 0; r < d.patchCount(); ++r) {
        const QString title = QString::fromStdString(patchName(r));
        QByteArray block;
        QDataStream b(&block, QIODevice::WriteOnly);
        b.setByteOrder(QDataStream::BigEndian);
        b.setFloatingPointPrecision(QDataStream::SinglePrecision);
        b << quint16(title.size() + 1);
        for (const QChar ch : title)
            b << quint16(ch.unicode());
        b << quint16(0);
        const int ch = d.channels();
        if (d.hasColorimetry()) {
            b.writeRawData("LAB ", 4);
            b << float(d.lab[3 * r] / 100.0) << float(d.lab[3 * r + 1]) << float(d.lab[3 * r + 2]);
        } else if (d.deviceKind == "CMYK") {
            b.writeRawData("CMYK", 4);
            for (int c = 0; c < 4; ++c)
                b << float(d.device[static_cast<size_t>(r) * ch + c]);
        } else if (d.deviceKind == "RGB") {
            b.writeRawData("RGB ", 4);
            for (int c = 0; c < 3; ++c)
                b << float(d.device[static_cast<size_t>(r) * ch + c]);
        } else {
            file.cancelWriting();
            return vkpErrorUnsupportedFormat;
        }
        b << quint16(2);  // normal colour
        out << quint16(0x0001) << quint32(block.size());
        out.writeRawData(block.constData(), block.size());
    }
    return commit(file, bytes);
}
