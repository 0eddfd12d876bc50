/*
 * Turns a pair of hexadecimal digits into one number, so "2F" gives 2 * 16 + 15 = 47.
 */
#include "configtool/hexpair.h"

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

int32_t HexPairToByte(const char *twoCharacters)
{
    if (!twoCharacters)
        return -1;
    const int high = hexDigit(twoCharacters[0]);
    if (high < 0)
        return -1;
    // Read only once the first character has passed, so an empty string is not read beyond its
    // terminator.
    const int low = hexDigit(twoCharacters[1]);
    if (low < 0)
        return -1;
    return high * 16 + low;
}
