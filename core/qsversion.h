#pragma once

#include <QString>

#include <array>

// The suite's version: the build sets it once (the project version of CMake) and
// every text that names the version is made from it.
std::array<int, 4> suiteVersion();

// The version as the suite writes it, "%1.%2%3.%4" with the last number padded to
// four digits: "1.50.0011" for 1.5.0.11.
QString suiteVersionText(const std::array<int, 4> &numbers = suiteVersion());
