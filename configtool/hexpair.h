#pragma once

#include <cstdint>

// The value of two hexadecimal digits ("0"-"9", "A"-"F", "a"-"f"), the first times
// 16 plus the second; -1 when either character is not a hexadecimal digit.
int32_t HexPairToByte(const char *twoCharacters);
