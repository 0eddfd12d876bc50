#pragma once

#include <QtGlobal>

// How colour values are computed: thirteen 32-bit words, compared word by word.
struct CalculationCondition
{
    qint32 measurementCondition = 1; // MeasurementCondition 0-19
    qint32 illuminant = 2;           // Illuminant 0-19, 20 Auto
    qint32 observer = 0;             // 0 two degrees, 1 ten degrees
    qint32 densityKind = 6;          // density status as ColorDataType 6-9
    float paperDensity[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float whitePoint[3] = {96.422f, 100.0f, 82.521f}; // used when X > 0 and Y > 0
    qint32 renderingIntent = 1;
    quint32 transformFlags = 0x2000; // black-point compensation

    bool operator==(const CalculationCondition &o) const
    {
        for (int i = 0; i < 4; ++i)
            if (paperDensity[i] != o.paperDensity[i])
                return false;
        for (int i = 0; i < 3; ++i)
            if (whitePoint[i] != o.whitePoint[i])
                return false;
        return measurementCondition == o.measurementCondition && illuminant == o.illuminant
            && observer == o.observer && densityKind == o.densityKind && renderingIntent == o.renderingIntent
            && transformFlags == o.transformFlags;
    }
    bool operator!=(const CalculationCondition &o) const { return !(*this == o); }
};
static_assert(sizeof(CalculationCondition) == 13 * 4, "thirteen 32-bit words");

// The data types the colour calculator converts between; the device codes are the
// ColorSpace codes of the shared colour-space table.
enum ColorDataType : qint32 {
    ColorDataRaw = 0,      // raw spectral record, 152 values
    ColorDataSpectrum = 1, // 36 bands, 380-730 nm
    ColorDataXYZ = 2,
    ColorDataLab = 3,
    ColorDataYxy = 4,      // Y (0-100), x, y
    ColorDataLCh = 5,
    ColorDataStatusT = 6,  // densities C, M, Y, V
    ColorDataStatusE = 7,
    ColorDataStatusA = 8,
    ColorDataStatusI = 9,
    ColorDataRGB = 11,     // 0-255
    ColorDataCMYK = 13,    // 0-100
    ColorDataOneColour = 14,
    ColorDataFifteenColours = 28,
    ColorDataUnsupported = 255,
};

// Values per set of each ColorDataType 0-29.
constexpr qint32 channelCounts[30] = {152, 36, 3, 3, 3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 1,
                                      2,   3,  4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};

constexpr qint32 channelCountOf(qint32 type)
{
    return (type >= 0 && type < 30) ? channelCounts[type] : 0;
}
