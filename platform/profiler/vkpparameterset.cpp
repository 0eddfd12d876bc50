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
    Number,  // one number
    List     // blank-separated words; each word that is a number counts (InkMax's "AutoCMY", a white point's "Lab" are no numbers)
};

struct NumberKey
{
    const char* key;
    Form form;
    double low, high;
    // The key names a family: "LinearizationTVIChannel" followed by a channel number.
    bool family;
};

// Every key the builders read as a number, with the values they can take. A key that
// is missing here reaches the builders unchecked: a new numeric key belongs here.
const NumberKey numberKeys[] = {
    {"GridA2B0", Form::Number, 0, 255, false},
    {"GridA2B1", Form::Number, 0, 255, false},
    {"GridA2B2", Form::Number, 0, 255, false},
    {"GridB2A0", Form::Number, 0, 255, false},
    {"GridB2A1", Form::Number, 0, 255, false},
    {"GridB2A2", Form::Number, 0, 255, false},
    {"GridLink", Form::Number, 0, 255, false},
    {"ProfileSize", Form::Number, 0, 3, false},
    {"ProfileFormat", Form::Number, 2, 4, false},
    {"RenderingIntent", Form::Number, 0, 3, false},
    {"BlackPointCompensation", Form::Number, 0, 1, false},
    {"DLOptimizeExceptions", Form::Number, 0, 4294967295.0, false},
    {"InkMax", Form::List, 0, 100, false},
    {"InkTotal", Form::Number, 0, 1600, false},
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
    // X, Y, Z (Y 100 for the perfect white) or L*, a*, b*.
    {"WhiteXYZCorrection", Form::List, -200, 200, false},
    {"MultiColorStart", Form::Number, 0, 100, false},
    {"PreservePrimaries", Form::Number, 0, 1, false},
    {"MultiColorInkSplitChannels", Form::List, 0, 15, false},
    {"LinearizationReduceGrayLimit", Form::Number, 0, 100, false},
    {"InkLimitChannel", Form::Number, 0, 15, false},
    // Pairs of tone value and its increase, both in percent.
    {"LinearizationTVIChannel", Form::List, -100, 100, true},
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

bool usable(double v, const NumberKey& k)
{
    return std::isfinite(v) && v >= k.low && v <= k.high;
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

std::string VkpParameterSet::numberProblem() const
{
    for (const auto& kv : values) {
        const NumberKey* k = numberKey(kv.first);
        if (!k)
            continue;
        const QByteArray text = QByteArray::fromStdString(kv.second).simplified();
        bool refused = false;
        double v = 0.0;
        if (k->form == Form::Number) {
            refused = readNumber(text, &v) && !usable(v, *k);
        } else {
            for (const QByteArray& word : text.split(' '))
                refused = refused || (readNumber(word, &v) && !usable(v, *k));
        }
        if (refused)
            return kv.first + "=" + text.left(80).toStdString();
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

bool VkpParameterSet::fromText(const std::string& text)
{
    std::map<std::string, std::string> loaded;
    size_t pos = 0;
    while (pos < text.size()) {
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
        if (!value.empty())
            loaded[key] = value;
    }
    values.swap(loaded);
    return true;
}
