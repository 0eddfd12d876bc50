#include "platform/profiler/vkpparameterset.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstring>

namespace {

// Parameter texts use a dot whatever the process locale says. "nan" and "inf" read
// as numbers here, so that they are seen and refused, not passed on.
bool readNumber(const QByteArray& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

enum class Form {
    Number,      // one number
    List,        // blank-separated numbers
    Inks,        // one number per ink (or the four of CMYK before further inks), words after them
    Triple,      // three numbers, one word after them
    Pairs        // pairs of numbers
};

// How large a table an explicit grid key may ask for. A forward table (and a link) has
// one input per ink or channel; no explicit size may make it larger than the largest
// table the profile sizes already make (Large over seven inks: 8^7 nodes), which keeps
// a build within minutes and a few hundred megabytes. The inverse tables have the three
// inputs of the connection space and each node is a search of its own: 65 points, a
// step beyond Large's 57, take under twice as long as Large.
enum class Cost {
    None,
    InkTable  // grid points over as many inputs as the table has inks or channels
};
constexpr double inkTableNodes = 2097152.0;  // 8^7
constexpr int inverseTablePoints = 65;
// A colour table holds at most 255 grid points along an input.
constexpr int gridPointsLimit = 255;

struct NumberKey
{
    const char* key;
    Form form;
    double low, high;
    // The key names a family: "LinearizationTVIChannel" followed by a channel number.
    bool family;
    // Words the key takes besides numbers (InkMax's "AutoCMY", a white point's "Lab"),
    // blank-separated; compared without regard to case.
    const char* words = nullptr;
    Cost cost = Cost::None;
};

// Every key the builders read as a number, with the values they can take. A key that
// is missing here reaches the builders unchecked: a new numeric key belongs here.
const NumberKey numberKeys[] = {
    {"GridA2B0", Form::Number, 0, gridPointsLimit, false, nullptr, Cost::InkTable},
    {"GridA2B1", Form::Number, 0, gridPointsLimit, false, nullptr, Cost::InkTable},
    {"GridA2B2", Form::Number, 0, gridPointsLimit, false, nullptr, Cost::InkTable},
    {"GridB2A0", Form::Number, 0, inverseTablePoints, false},
    {"GridB2A1", Form::Number, 0, inverseTablePoints, false},
    {"GridB2A2", Form::Number, 0, inverseTablePoints, false},
    {"GridLink", Form::Number, 0, gridPointsLimit, false, nullptr, Cost::InkTable},
    {"ProfileSize", Form::Number, 0, 3, false},
    {"ProfileFormat", Form::Number, 2, 4, false},
    {"RenderingIntent", Form::Number, 0, 3, false},
    {"BlackPointCompensation", Form::Number, 0, 1, false},
    {"DLOptimizeExceptions", Form::Number, 0, 4294967295.0, false},
    // Limits per ink in percent, and the way the chromatic inks follow them.
    {"InkMax", Form::Inks, 0, 100, false, "Auto AutoCMY BalanceCMY Lock"},
    {"InkTotal", Form::Number, 0, 1600, false, "Auto"},
    {"BlackStart", Form::Number, 0, 100, false},
    {"BlackWidth", Form::Number, 0, 100, false},
    {"BlackGeneration", Form::Number, -10, 10, false},
    {"MeasurementCorrection", Form::Number, 0, 100, false},
    {"FitSmoothing", Form::Number, 0, 1, false},
    {"PerceptualCompression", Form::Number, 0, 100, false},
    {"PerceptualCompression2", Form::Number, 0, 100, false},
    {"PerceptualCompressionMergeFactor", Form::Number, 0, 100, false},
    {"PerceptualGrayCorrection", Form::Number, 0, 100, false},
    {"PerceptualChromaCompression", Form::Number, -100, 100, false},
    {"PerceptualLightnessCorrection", Form::Number, -100, 100, false},
    {"PerceptualExceptions", Form::Number, 0, 255, false},
    {"ColorimetricExceptions", Form::Number, 0, 255, false},
    {"SaturationCompression", Form::Number, 0, 100, false},
    {"SaturationCompression2", Form::Number, 0, 100, false},
    {"SaturationCompressionMergeFactor", Form::Number, 0, 100, false},
    {"SaturationGrayCorrection", Form::Number, 0, 100, false},
    {"SaturationChromaCompression", Form::Number, -100, 100, false},
    {"SaturationLightnessCorrection", Form::Number, -100, 100, false},
    {"SaturationExceptions", Form::Number, 0, 255, false},
    // X, Y, Z (Y 100 for the perfect white) or L*, a*, b* followed by "Lab".
    {"WhiteXYZCorrection", Form::Triple, -200, 200, false, "Lab XYZ"},
    {"MultiColorStart", Form::Number, 0, 100, false},
    {"PreservePrimaries", Form::Number, 0, 1, false},
    {"MultiColorInkSplitChannels", Form::List, 0, 15, false},
    {"LinearizationReduceGrayLimit", Form::Number, 0, 100, false},
    {"InkLimitChannel", Form::Number, 0, 15, false},
    // Pairs of tone value and its increase, both in percent.
    {"LinearizationTVIChannel", Form::Pairs, -100, 100, true},
};

const NumberKey* numberKey(const std::string& key)
{
    for (const NumberKey& k : numberKeys) {
        const size_t length = std::strlen(k.key);
        if (!k.family && key == k.key)
            return &k;
        if (k.family && key.size() > length && key.compare(0, length, k.key) == 0
            && key.find_first_not_of("0123456789", length) == std::string::npos)
            return &k;
    }
    return nullptr;
}

bool isWordOf(const QByteArray& word, const NumberKey& k)
{
    if (!k.words)
        return false;
    for (const QByteArray& allowed : QByteArray(k.words).split(' '))
        if (word.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray shown(double v)
{
    return QByteArray::number(v, 'g', 10);
}

// The largest grid a table of the key may have with that many inputs (0: not known yet).
int pointsAllowed(const NumberKey& k, int inputs)
{
    int points = gridPointsLimit;
    if (k.cost == Cost::InkTable && inputs > 0)
        while (points > 2 && std::pow(double(points), inputs) > inkTableNodes)
            --points;
    return points;
}

// Why one word of the key cannot be used; empty when it can.
QByteArray wordProblem(const QByteArray& word, const NumberKey& k, int inputs)
{
    double v = 0.0;
    if (!readNumber(word, &v))
        return isWordOf(word, k) ? QByteArray() : '"' + word.left(40) + "\" is not a number";
    if (!std::isfinite(v))
        return '"' + word.left(40) + "\" is not a finite number";
    if (v < k.low || v > k.high)
        return word.left(40) + " lies outside " + shown(k.low) + " to " + shown(k.high);
    if (k.cost != Cost::None) {
        const int most = pointsAllowed(k, inputs);
        if (v > most) {
            return "a table over " + QByteArray::number(inputs) + (inputs == 1 ? " input" : " inputs") + " takes at most "
                + QByteArray::number(most) + " grid points";
        }
    }
    return QByteArray();
}

// Why the key's words are too many or too few for it; empty when their count fits.
// tableInputs as for numberProblem.
QByteArray countProblem(const QList<QByteArray>& words, const NumberKey& k, int tableInputs)
{
    int numbers = 0, wordsAfter = 0;
    QByteArray firstWord;
    for (const QByteArray& word : words) {
        double v = 0.0;
        if (readNumber(word, &v)) {
            // A number after a word would be read as the next ink's or component's.
            if (wordsAfter > 0 && k.form != Form::List)
                return '"' + firstWord.left(40) + "\" stands before a number";
            ++numbers;
        } else if (wordsAfter++ == 0) {
            firstWord = word;
        }
    }
    const auto counted = [](int n) { return QByteArray::number(n) + (n == 1 ? " number" : " numbers"); };
    switch (k.form) {
    case Form::Number:
        if (words.size() > 1)
            return counted(numbers) + (wordsAfter ? " and words" : "") + " where the key takes one number";
        break;
    case Form::Triple:
        if (numbers != 3)
            return counted(numbers) + " where the key takes 3 (X, Y, Z, or L*, a*, b* followed by Lab)";
        if (wordsAfter > 1)
            return QByteArray::number(wordsAfter) + " words after the numbers where the key takes one";
        break;
    case Form::Inks:
        // Without the inks known yet (no data), any count can still fit. Beyond CMYK the
        // four of CMYK may stand alone (the further inks then take no limit of their
        // own); the four that the advanced tab writes are taken for fewer inks too.
        if (numbers > 0 && tableInputs > 0 && numbers != tableInputs && !(tableInputs > 4 && numbers == 4)
            && !(tableInputs < 4 && numbers == 4))
            return counted(numbers) + " for " + QByteArray::number(tableInputs) + " inks; the key takes one limit per ink"
                + (tableInputs > 4 ? ", or the four of CMYK" : "");
        break;
    case Form::Pairs:
        if (numbers % 2 != 0)
            return counted(numbers) + "; the key takes pairs of tone value and increase";
        break;
    case Form::List:
        break;
    }
    return QByteArray();
}

} // namespace

void VkpParameterSet::set(const std::string& key, const std::string& value)
{
    if (value.empty())
        values.erase(key);
    else
        values[key] = value;
}

std::string VkpParameterSet::value(const std::string& key) const
{
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool VkpParameterSet::has(const std::string& key) const
{
    return values.count(key) != 0;
}

double VkpParameterSet::number(const std::string& key, double fallback) const
{
    const std::string text = value(key);
    if (text.empty())
        return fallback;
    double v = 0.0;
    return readNumber(QByteArray::fromStdString(text), &v) && std::isfinite(v) ? v : fallback;
}

std::string VkpParameterSet::numberProblem(int tableInputs) const
{
    for (const auto& kv : values) {
        const NumberKey* k = numberKey(kv.first);
        if (!k)
            continue;
        const QByteArray text = QByteArray::fromStdString(kv.second).simplified();
        // A word the builder would pass over (a letter O for a zero) must not leave it
        // to a default or shift the numbers after it onto the wrong inks.
        const QList<QByteArray> words = text.split(' ');
        QByteArray why;
        for (int i = 0; i < words.size() && why.isEmpty(); ++i)
            why = wordProblem(words.at(i), *k, tableInputs);
        if (why.isEmpty())
            why = countProblem(words, *k, tableInputs);
        if (!why.isEmpty())
            return kv.first + "=" + text.left(80).toStdString() + " (" + why.toStdString() + ")";
    }
    return std::string();
}

std::string VkpParameterSet::toText() const
{
    std::string text = "# profile-building parameters\n";
    for (const auto& kv : values) {
        text += kv.first;
        text += '=';
        for (char c : kv.second) {
            switch (c) {
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
            }
        }
        text += '\n';
    }
    return text;
}

bool VkpParameterSet::fromText(const std::string& text, std::string* why)
{
    std::map<std::string, std::string> loaded;
    // The line each key was given in: a key given twice, or given without a value, would
    // leave the build to take one of two or a default the file does not say.
    std::map<std::string, int> lines;
    const auto refuse = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
        std::string key = line.substr(first, eq - first);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.pop_back();
        if (key.empty())
            return false;
        std::string value;
        for (size_t i = eq + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char n = line[++i];
                value += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            } else {
                value += line[i];
            }
        }
        const auto given = lines.find(key);
        if (given != lines.end())
            return refuse(key.substr(0, 80) + "=" + value.substr(0, 80) + " (line " + std::to_string(lineNumber)
                          + ": the key was given before, in line " + std::to_string(given->second) + ")");
        if (value.find_first_not_of(" \t") == std::string::npos)
            return refuse(key.substr(0, 80) + "= (line " + std::to_string(lineNumber) + ": no value)");
        lines.emplace(key, lineNumber);
        loaded[key] = value;
    }
    values.swap(loaded);
    return true;
}
