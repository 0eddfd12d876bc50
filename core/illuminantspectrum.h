#pragma once

#include <QString>

#include <array>

constexpr int kIlluminantValueCount = 97;

// A light-source spectrum from 300 nm to 780 nm in 5 nm steps.
struct IlluminantSpectrum
{
    QString name;
    QString createTime;
    qint32 instrument = 0;
    qint32 beginWavelength = 0;
    qint32 pitchWavelength = 0;
    qint32 endWavelength = 0;
    std::array<float, kIlluminantValueCount> values{};
};

// The instrument that measured an illuminant, with its name in illuminant files.
enum IlluminantInstrument : qint32 {
    IlluminantInstrumentUnknown = 0,
    IlluminantInstrumentTz4 = 1,
    IlluminantInstrumentTz2 = 2,
    IlluminantInstrumentLx300c = 3,
    IlluminantInstrumentQuorin3 = 4
};

QString illuminantInstrumentName(int code);
