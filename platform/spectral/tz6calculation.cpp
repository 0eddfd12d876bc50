/*
 * Turns a reflectance spectrum or a raw record into the output kind chosen in an option set. A
 * call checks the counts, picks the record's block by light source, then copies the spectrum,
 * weighs it into densities, or sums it with tristimulus weights that lcms2 turns into Lab or LCh.
 * Weights are costly, so they are built on first use behind once flags and then shared between
 * threads without a lock. The default context is the only mutable option set here, and the C
 * functions reach it through a session that holds its lock.
 */
#include "platform/spectral/tz6calculation.h"

#include "platform/spectral/densityresponses.h"
#include "platform/spectral/spectralweights.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

static_assert(sizeof(float) == 4, "the SDK exchanges 32-bit floats");
static_assert(TZ6_RAW_BLOCK_OTHER + TZ6_RAW_BLOCK_SIZE == TZ6_RAW_RECORD_SIZE, "four blocks fill the record");

namespace tz6calc {

// A user illuminant's spectrum, and its weights built on first use, once per observer.
struct UserIlluminant
{
    float spectrum[TZ6_USER_ILLUMINANT_SIZE] = {};
    // Mutable because option sets hold this object through a pointer to const, yet the first
    // calculation has to fill the weights. The flags also make the type impossible to copy, so it
    // is always built in place and shared.
    mutable std::once_flag built[2];
    mutable spectral::TristimulusWeights weights[2] = {};
};

} // namespace tz6calc

namespace {

// Also the length of the built-in tables, so Auto has to be resolved before a code is used as an
// index.
constexpr int kIlluminantCodes = 16; // 0-15; 16 (Auto) resolves to the light source

// The weights of the built-in illuminants, built on first use; read-only after that.
struct BuiltInWeights
{
    std::once_flag built[kIlluminantCodes][2];
    spectral::TristimulusWeights weights[kIlluminantCodes][2] = {};
};

BuiltInWeights &builtIn()
{
    // The language runs this initialisation once even when several threads arrive together, so no
    // lock is needed here.
    static BuiltInWeights w;
    return w;
}

// The default context of the C functions.
struct DefaultContext
{
    std::recursive_mutex lock;
    tz6calc::Options options;
};

DefaultContext &defaultContext()
{
    static DefaultContext c;
    return c;
}

bool isNoData(float v)
{
    // NaN compares unequal to everything, itself included, so it needs its own test.
    return v == -1.0f || std::isnan(v);
}

bool blockMeasured(const float *record, int block)
{
    // One measured value is enough for the block to count, and the two bands below 380 nm are
    // looked at as well.
    for (int i = 0; i < TZ6_RAW_BLOCK_SIZE; ++i)
        if (!isNoData(record[block + i]))
            return true;
    return false;
}

// Null when the illuminant has no usable spectrum.
const spectral::TristimulusWeights *weightsFor(const tz6calc::UserIlluminant *user, int32_t lightSource,
                                               int32_t illuminant, int32_t observer)
{
    // One step is enough, since Options::set refuses Auto as a light source. With light source 0
    // and illuminant 16, the weights are those of code 0.
    if (illuminant == spectral::IllAuto)
        illuminant = lightSource;
    if (illuminant < 0 || illuminant >= kIlluminantCodes)
        return nullptr;
    const int obs = observer ? 1 : 0;
    const spectral::TristimulusWeights *tw;
    if (illuminant == spectral::IllUser) {
        if (!user)
            return nullptr;
        // Threads that arrive during the build wait for it, and later ones read the finished
        // weights. The two observers have separate flags, so only the one asked for is built.
        std::call_once(user->built[obs], [user, obs] {
            user->weights[obs] = spectral::buildWeights(spectral::illuminantFrom97(user->spectrum), obs);
        });
        tw = &user->weights[obs];
    } else {
        BuiltInWeights &w = builtIn();
        std::call_once(w.built[illuminant][obs], [&w, illuminant, obs] {
            w.weights[illuminant][obs] = spectral::buildWeights(spectral::builtInIlluminant(illuminant), obs);
        });
        tw = &w.weights[illuminant][obs];
    }
    // Written as a negation so that a NaN white is refused too, not only zero or a negative one.
    if (!(tw->white[1] > 0.0))
        return nullptr;
    return tw;
}

// The 36-band spectrum of a raw record for the light source (380 nm is the third
// value of a block), or null when that block holds no data.
const float *spectrumOfRecord(int32_t lightSource, const float *record)
{
    int block;
    switch (lightSource) {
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
    // Blocks start at 360 nm, so two 10 nm steps are skipped. For M1 that is index 40, and the 36
    // bands end at index 75, the last of the block.
    return record + block + 2;
}

int calculateSpectrum(const tz6calc::UserIlluminant *user, const tz6calc::Options &o, float *out,
                      const float *spectrum)
{
    const int32_t kind = o.output();
    if (kind == TZ6_OUTPUT_SPECTRUM) {
        for (int i = 0; i < TZ6_SPECTRUM_SIZE; ++i)
            out[i] = spectrum[i];
        return TZ6_CALC_OK;
    }
    if (kind >= TZ6_OUTPUT_STATUS_T && kind <= TZ6_OUTPUT_STATUS_I) {
        // The status kinds are consecutive, so the difference is the table index: Status A, kind
        // 5, gives 2.
        const spectral::DensityWeights &dw = spectral::densityWeights(kind - TZ6_OUTPUT_STATUS_T);
        for (int c = 0; c < 4; ++c)
            out[c] = float(spectral::densityOf(dw.w[c], spectrum));
        return TZ6_CALC_OK;
    }

    const spectral::TristimulusWeights *tw = weightsFor(user, o.lightSource(), o.illuminant(), o.observer());
    if (!tw)
        return TZ6_CALC_ERR_ILLUMINANT;
    double xyz[3] = {0, 0, 0};
    // A reflectance of 1 in every band gives exactly the column sums, which is the white stored
    // with the weights.
    for (int b = 0; b < spectral::kBands; ++b)
        for (int c = 0; c < 3; ++c)
            xyz[c] += tw->w[b][c] * spectrum[b];
    if (kind == TZ6_OUTPUT_XYZ) {
        for (int c = 0; c < 3; ++c)
            out[c] = float(xyz[c]);
        return TZ6_CALC_OK;
    }
    // Lab depends only on the ratio of sample to white, so both must be scaled alike. A flat
    // reflectance of 0.5 gives Y = 50 against 100, hence L* of about 76.07 with a* and b* at 0.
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

namespace tz6calc {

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
    // Options::set relies on this 0 to recognise an unknown output kind.
    default:
        return 0;
    }
}

int Options::set(int32_t option, int32_t value)
{
    switch (option) {
    case TZ6_OPTION_LIGHT_SOURCE:
        if (value < 0 || value >= kIlluminantCodes)
            return TZ6_CALC_ERR_OPTION;
        break;
    case TZ6_OPTION_ILLUMINANT:
        if (value < 0 || value > spectral::IllAuto)
            return TZ6_CALC_ERR_OPTION;
        break;
    case TZ6_OPTION_OBSERVER:
        if (value != 0 && value != 1)
            return TZ6_CALC_ERR_OPTION;
        break;
    case TZ6_OPTION_OUTPUT:
        if (valueCount(value) == 0)
            return TZ6_CALC_ERR_OPTION;
        break;
    default:
        return TZ6_CALC_ERR_OPTION;
    }
    // The switch has let through only options 0 to 3, so the index stays inside the array.
    values[option] = value;
    return TZ6_CALC_OK;
}

int32_t Options::get(int32_t option) const
{
    return option >= TZ6_OPTION_LIGHT_SOURCE && option <= TZ6_OPTION_OUTPUT ? values[option] : -1;
}

int Options::setUserIlluminant(const float *spectrum)
{
    if (!spectrum)
        return TZ6_CALC_ERR_ARGUMENT;
    // All values are checked before anything changes, so a refused spectrum leaves the earlier
    // illuminant in force.
    for (int i = 0; i < TZ6_USER_ILLUMINANT_SIZE; ++i)
        if (!std::isfinite(spectrum[i]))
            return TZ6_CALC_ERR_ARGUMENT;
    // A new object instead of an overwrite: copies of the options may still be calculating with
    // the old one, and its once flags cannot be reset for new weights. The old one is freed with
    // its last holder.
    auto fresh = std::make_shared<UserIlluminant>();
    std::copy(spectrum, spectrum + TZ6_USER_ILLUMINANT_SIZE, fresh->spectrum);
    user = std::move(fresh);
    return TZ6_CALC_OK;
}

int calculate(const Options &options, float *out, int32_t outCount, const float *in, int32_t inCount)
{
    if (!out || !in)
        return TZ6_CALC_ERR_ARGUMENT;
    const int32_t kind = options.output();
    const int n = valueCount(kind);
    if (outCount != n)
        return TZ6_CALC_ERR_COUNT;
    if (inCount == TZ6_RAW_RECORD_SIZE) {
        if (kind == TZ6_OUTPUT_RAW) {
            std::copy(in, in + TZ6_RAW_RECORD_SIZE, out);
            return TZ6_CALC_OK;
        }
        const float *spectrum = spectrumOfRecord(options.lightSource(), in);
        if (!spectrum) {
            // This comes before any weights are looked up, so an empty block is a success even if
            // the illuminant is unusable.
            std::fill(out, out + n, -1.0f);
            return TZ6_CALC_OK;
        }
        return calculateSpectrum(options.user.get(), options, out, spectrum);
    }
    if (inCount == TZ6_SPECTRUM_SIZE && kind != TZ6_OUTPUT_RAW)
        return calculateSpectrum(options.user.get(), options, out, in);
    return TZ6_CALC_ERR_COUNT;
}

bool whitePoint(const Options &options, int32_t illuminant, int32_t observer, double xyz[3])
{
    const spectral::TristimulusWeights *tw =
        weightsFor(options.user.get(), options.lightSource(), illuminant, observer ? 1 : 0);
    if (!tw)
        return false;
    for (int c = 0; c < 3; ++c)
        xyz[c] = tw->white[c];
    return true;
}

int32_t currentOption(int32_t option)
{
    DefaultContext &c = defaultContext();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    return c.options.get(option);
}

Options defaultOptions()
{
    DefaultContext &c = defaultContext();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    return c.options;
}

bool whitePoint(int32_t illuminant, int32_t observer, double xyz[3])
{
    // Works on a copy, so the lock is not held while weights are built, and the copy keeps the
    // user illuminant alive if another thread replaces it meanwhile.
    return whitePoint(defaultOptions(), illuminant, observer, xyz);
}

DefaultContextSession::DefaultContextSession() : guard(defaultContext().lock)
{
}

DefaultContextSession::~DefaultContextSession() = default;

Options &DefaultContextSession::options()
{
    // Takes no lock itself: the reference is protected only as long as the session lives, so it
    // must not be kept beyond it.
    return defaultContext().options;
}

int DefaultContextSession::calculate(float *out, int32_t outCount, const float *in, int32_t inCount) const
{
    // The qualified name is needed, as this member hides the free function of the same name.
    return tz6calc::calculate(defaultContext().options, out, outCount, in, inCount);
}

} // namespace tz6calc

extern "C" int TZ6_SetOption(int32_t *option, int32_t *value)
{
    if (!option || !value)
        return TZ6_CALC_ERR_ARGUMENT;
    tz6calc::DefaultContextSession session;
    return session.options().set(*option, *value);
}

extern "C" int TZ6_CalculateData(float *out, int32_t *outCount, float *in, int32_t *inCount)
{
    if (!out || !outCount || !in || !inCount)
        return TZ6_CALC_ERR_ARGUMENT;
    tz6calc::DefaultContextSession session;
    return session.calculate(out, *outCount, in, *inCount);
}

extern "C" int TZ6_RegisterUserIlluminant(float *spectrum)
{
    tz6calc::DefaultContextSession session;
    // A null pointer is refused inside setUserIlluminant, so it needs no test here.
    return session.options().setUserIlluminant(spectrum);
}
