#ifndef VKPPARAMETERSET_H
#define VKPPARAMETERSET_H

#include <map>
#include <memory>
#include <string>

class VkpProfileChain;

// The keys of one build. The parameter file is a readable text, one
// "key=value" line per key with LF line ends; backslash, CR and LF inside a
// value are written as \\, \r and \n so that measurement texts fit on a line.
class VkpParameterSet
{
public:
    void set(const std::string& key, const std::string& value);
    std::string value(const std::string& key) const;
    bool has(const std::string& key) const;
    // The key's number; fallback when the key is unset, holds no number, or holds one
    // that is not finite.
    double number(const std::string& key, double fallback) const;
    // The first numeric key whose value the builders cannot take, as "key=value (why)":
    // a word that is no number (other than the few words a key takes), a number that is
    // not finite or lies outside the key's range, or a grid larger than a build can
    // afford for a table of tableInputs inputs (0 while the inks are not known), or a
    // count of numbers the key does not take (two numbers for a white point, one ink
    // limit for four inks). Every word of a list key counts. Empty when all are usable.
    std::string numberProblem(int tableInputs = 0) const;
    const std::map<std::string, std::string>& all() const { return values; }

    std::string toText() const;
    // false when the text is not a parameter file (a line without "="), or gives a key
    // twice or without a value; why then names the key and the line.
    bool fromText(const std::string& text, std::string* why = nullptr);

    std::shared_ptr<const VkpProfileChain> link;

private:
    std::map<std::string, std::string> values;
};

#endif
