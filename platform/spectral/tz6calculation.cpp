#include "platform/spectral/tz6calculation.h"

#include "platform/spectral/densityresponses.h"
#include "platform/spectral/spectralweights.h"

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <mutex>

static_assert(sizeof(float) == 4, "the SDK exchanges 32-bit floats");
static_assert(TZ6_RAW_BLOCK_OTHER + TZ6_RAW_BLOCK_SIZE == TZ6_RAW_RECORD_SIZE, "four blocks fill the record");

namespace {

constexpr int kIlluminantCodes = 16; // 0-15; 16 (Auto) resolves to the light source

struct State
{
    std::mutex lock;
    int32_t lightSource = spectral::IllD50;
    int32_t illuminant = spectral::IllD50;
    int32_t observer = 0;
    int32_t output = TZ6_OUTPUT_XYZ;
    bool userRegistered = false;
    float userSpectrum[TZ6_USER_ILLUMINANT_SIZE] = {};
    std::unique_ptr<spectral::TristimulusWeights> weights[kIlluminantCodes][2];
};

State &state()
{
    static State s;
    return s;
}

bool isNoData(float v)
{
    return v == -1.0f || std::isnan(v);
}

bool blockMeasured(const float *record, int block)
{
    for (int i = 0; i < TZ6_RAW_BLOCK_SIZE; ++i)
        if (!isNoData(record[block + i]))
            return true;
    return false;
}

int valueCount(int32_t output)
{
    switch (output) {
    case TZ6_OUTPUT_LAB:
    case TZ6_OUTPUT_LCH:
    case TZ6_OUTPUT_XYZ:
        return 3;
    case TZ6_OUTPUT_STATUS_T:
    case TZ6_OUTPUT_STATUS_E:
    case TZ6_OUTPUT_STATUS_A:
    case TZ6_OUTPUT_STATUS_I:
        return 4;
    case TZ6_OUTPUT_SPECTRUM:
        return TZ6_SPECTRUM_SIZE;
    case TZ6_OUTPUT_RAW:
        return TZ6_RAW_RECORD_SIZE;
    default:
        return 0;
    }
}

// Called with the lock held. Null when the illuminant has no usable spectrum.
const spectral::TristimulusWeights *weightsFor(State &s, int32_t illuminant, int32_t observer)
{
    if (illuminant == spectral::IllAuto)
        illuminant = s.lightSource;
    if (illuminant < 0 || illuminant >= kIlluminantCodes)
        return nullptr;
    auto &slot = s.weights[illuminant][observer ? 1 : 0];
    if (!slot) {
        if (illuminant == spectral::IllUser && !s.userRegistered)
            return nullptr;
        const spectral::Grid spd = illuminant == spectral::IllUser ? spectral::illuminantFrom97(s.userSpectrum)
                                                                   : spectral::builtInIlluminant(illuminant);
        slot = std::make_unique<spectral::TristimulusWeights>(spectral::buildWeights(spd, observer));
    }
    if (!(slot->white[1] > 0.0))
        return nullptr;
    return slot.get();
}

// The 36-band spectrum of a raw record for the current light source (380 nm is the
// third value of a block), or null when that block holds no data.
const float *spectrumOfRecord(const State &s, const float *record)
{
    int block;
    switch (s.lightSource) {
    case spectral::IllA:
        block = TZ6_RAW_BLOCK_M0;
        break;
    case spectral::IllD50:
        block = TZ6_RAW_BLOCK_M1;
        break;
    case spectral::IllUvCut:
        block = TZ6_RAW_BLOCK_M2;
        break;
    default:
        block = blockMeasured(record, TZ6_RAW_BLOCK_OTHER) ? TZ6_RAW_BLOCK_OTHER : TZ6_RAW_BLOCK_M1;
        break;
    }
    if (!blockMeasured(record, block))
        return nullptr;
    return record + block + 2;
}

int calculate(State &s, float *out, const float *spectrum)
{
    const int32_t kind = s.output;
    if (kind == TZ6_OUTPUT_SPECTRUM) {
        for (int i = 0; i < TZ6_SPECTRUM_SIZE; ++i)
            out[i] = spectrum[i];
        return TZ6_CALC_OK;
    }
    if (kind >= TZ6_OUTPUT_STATUS_T && kind <= TZ6_OUTPUT_STATUS_I) {
        const spectral::DensityWeights &dw = spectral::densityWeights(kind - TZ6_OUTPUT_STATUS_T);
        for (int c = 0; c < 4; ++c)
            out[c] = float(spectral::densityOf(dw.w[c], spectrum));
        return TZ6_CALC_OK;
    }

    const spectral::TristimulusWeights *tw = weightsFor(s, s.illuminant, s.observer);
    if (!tw)
        return TZ6_CALC_ERR_ILLUMINANT;
    double xyz[3] = {0, 0, 0};
    for (int b = 0; b < spectral::kBands; ++b)
        for (int c = 0; c < 3; ++c)
            xyz[c] += tw->w[b][c] * spectrum[b];
    if (kind == TZ6_OUTPUT_XYZ) {
        for (int c = 0; c < 3; ++c)
            out[c] = float(xyz[c]);
        return TZ6_CALC_OK;
    }
    const cmsCIEXYZ white = {tw->white[0] / 100.0, tw->white[1] / 100.0, tw->white[2] / 100.0};
    const cmsCIEXYZ sample = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    cmsCIELab lab;
    cmsXYZ2Lab(&white, &lab, &sample);
    if (kind == TZ6_OUTPUT_LAB) {
        out[0] = float(lab.L);
        out[1] = float(lab.a);
        out[2] = float(lab.b);
    } else {
        cmsCIELCh lch;
        cmsLab2LCh(&lch, &lab);
        out[0] = float(lch.L);
        out[1] = float(lch.C);
        out[2] = float(lch.h);
    }
    return TZ6_CALC_OK;
}

} // namespace

extern "C" int TZ6_SetOption(int32_t *option, int32_t *value)
{
    if (!option || !value)
        return TZ6_CALC_ERR_ARGUMENT;
    State &s = state();
    const int32_t v = *value;
    std::lock_guard<std::mutex> guard(s.lock);
    switch (*option) {
    case TZ6_OPTION_LIGHT_SOURCE:
        if (v < 0 || v >= kIlluminantCodes)
            return TZ6_CALC_ERR_OPTION;
        s.lightSource = v;
        return TZ6_CALC_OK;
    case TZ6_OPTION_ILLUMINANT:
        if (v < 0 || v > spectral::IllAuto)
            return TZ6_CALC_ERR_OPTION;
        s.illuminant = v;
        return TZ6_CALC_OK;
    case TZ6_OPTION_OBSERVER:
        if (v != 0 && v != 1)
            return TZ6_CALC_ERR_OPTION;
        s.observer = v;
        return TZ6_CALC_OK;
    case TZ6_OPTION_OUTPUT:
        if (valueCount(v) == 0)
            return TZ6_CALC_ERR_OPTION;
        s.output = v;
        return TZ6_CALC_OK;
    default:
        return TZ6_CALC_ERR_OPTION;
    }
}

extern "C" int TZ6_CalculateData(float *out, int32_t *outCount, float *in, int32_t *inCount)
{
    if (!out || !outCount || !in || !inCount)
        return TZ6_CALC_ERR_ARGUMENT;
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const int n = valueCount(s.output);
    if (*outCount != n)
        return TZ6_CALC_ERR_COUNT;
    if (*inCount == TZ6_RAW_RECORD_SIZE) {
        if (s.output == TZ6_OUTPUT_RAW) {
            for (int i = 0; i < TZ6_RAW_RECORD_SIZE; ++i)
                out[i] = in[i];
            return TZ6_CALC_OK;
        }
        const float *spectrum = spectrumOfRecord(s, in);
        if (!spectrum) {
            for (int i = 0; i < n; ++i)
                out[i] = -1.0f;
            return TZ6_CALC_OK;
        }
        return calculate(s, out, spectrum);
    }
    if (*inCount == TZ6_SPECTRUM_SIZE && s.output != TZ6_OUTPUT_RAW)
        return calculate(s, out, in);
    return TZ6_CALC_ERR_COUNT;
}

extern "C" int TZ6_RegisterUserIlluminant(float *spectrum)
{
    if (!spectrum)
        return TZ6_CALC_ERR_ARGUMENT;
    for (int i = 0; i < TZ6_USER_ILLUMINANT_SIZE; ++i)
        if (!std::isfinite(spectrum[i]))
            return TZ6_CALC_ERR_ARGUMENT;
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    for (int i = 0; i < TZ6_USER_ILLUMINANT_SIZE; ++i)
        s.userSpectrum[i] = spectrum[i];
    s.userRegistered = true;
    s.weights[spectral::IllUser][0].reset();
    s.weights[spectral::IllUser][1].reset();
    return TZ6_CALC_OK;
}

namespace tz6calc {

int32_t currentOption(int32_t option)
{
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    switch (option) {
    case TZ6_OPTION_LIGHT_SOURCE:
        return s.lightSource;
    case TZ6_OPTION_ILLUMINANT:
        return s.illuminant;
    case TZ6_OPTION_OBSERVER:
        return s.observer;
    case TZ6_OPTION_OUTPUT:
        return s.output;
    default:
        return -1;
    }
}

bool whitePoint(int32_t illuminant, int32_t observer, double xyz[3])
{
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const spectral::TristimulusWeights *tw = weightsFor(s, illuminant, observer ? 1 : 0);
    if (!tw)
        return false;
    for (int c = 0; c < 3; ++c)
        xyz[c] = tw->white[c];
    return true;
}

} // namespace tz6calc
