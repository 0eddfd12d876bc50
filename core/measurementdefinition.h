#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <cmath>

constexpr int kRawSpectrumValues = 152;
constexpr int kRawBlockValues = 38;
constexpr int kMeasuredDeviceValues = 18;
constexpr float kNoData = -1.0f;

// One measured patch: a fixed record of 177 32-bit words. The raw record holds four
// 38-band blocks from 360 nm to 730 nm (M0 at 0, M1 at 38, M2 at 76, others at 114);
// -1.0 in every position means "not measured".
struct MeasuredPatch
{
    qint32 index = 0;
    qint32 area = 0;
    qint32 row = 0;
    qint32 column = 0;
    qint32 pointX = 0; // pixels of the sheet's scan image
    qint32 pointY = 0; // pixels of the sheet's scan image
    std::array<float, kRawSpectrumValues> raw{};
    qint32 colorFormat = 0;
    std::array<float, kMeasuredDeviceValues> deviceValues{};

    void setUnmeasured() { raw.fill(kNoData); }

    // A value is data unless it is the "no data" marker -1.0 or NaN.
    static bool isDataValue(float v) { return !std::isnan(v) && v != kNoData; }

    // A block counts as measured when it holds any value other than "no data";
    // a dark patch (all zeros) is measured.
    bool blockMeasured(int block) const
    {
        if (block < 0 || block >= kRawSpectrumValues / kRawBlockValues)
            return false;
        for (int i = block * kRawBlockValues; i < (block + 1) * kRawBlockValues; ++i)
            if (isDataValue(raw[i]))
                return true;
        return false;
    }
    bool isMeasured() const
    {
        for (float v : raw)
            if (isDataValue(v))
                return true;
        return false;
    }
};
static_assert(sizeof(MeasuredPatch) == 177 * 4, "MeasuredPatch is 177 32-bit words");

struct MeasurementSheet
{
    qint32 imageWidth = 0;
    qint32 imageHeight = 0;
    qint32 imageBitsPerPixel = 0; // 24 (RGB) or 8 (grey)
    qint32 sheetIndex = 0;
    qint32 patchCount = 0;
    qint32 measuredCount = 0;
    QVector<MeasuredPatch> patches;
    // imageWidth * imageHeight * imageBitsPerPixel / 8 bytes, rows top to bottom,
    // no padding; empty when the sheet has no image.
    QByteArray image;
    qint32 imageDpi = 0; // 0 means 150
};

struct MeasurementDefinition
{
    QString name;
    QString createTime;
    qint32 deviceType = 0;
    QString serial;
    qint32 sheetCount = 0;
    qint32 measuredCount = 0;
    qint32 option1 = 0;
    QString sheetBarcode;
    QString auxText;
    QString chartFile;
    QVector<MeasurementSheet> sheets;
    bool measurementFinished = false;
    quint8 versionMajor = 0;
    quint8 versionMinor = 0;

    // Back to the empty state: strings empty, numbers 0, no sheets.
    void clear() { *this = MeasurementDefinition(); }
};
