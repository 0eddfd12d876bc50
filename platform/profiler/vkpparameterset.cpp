#include "platform/profiler/vkpparameterset.h"

#include <QByteArray>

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
    // Parameter texts use a dot whatever the process locale says.
    bool ok = false;
    const double v = QByteArray::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? v : fallback;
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
