// Makes the default device profiles of the Resources folder, which the colour
// calculator uses when a caller names no profile:
//   DefaultRGB.icc       sRGB (Little CMS's built-in profile)
//   DefaultGray.icc      gray, D50 white, gamma 2.2 (0 black, 1 white, as every gray profile)
//   DefaultCMYK.icc      an output profile built by our profile library from synthetic
//                        characterisation data of the ink-on-paper model below
//   Default2Color.icc, Default5Color.icc ... Default15Color.icc
//                        n-colour output profiles (device to L*a*b* only) of the same model
//
// Usage: makedefaultprofiles <output folder>
//
// The ink-on-paper model is the Yule-Nielsen modified spectral Neugebauer model with
// n = 2, whose Neugebauer primaries are Beer-Lambert overprints of the inks: every ink
// has a spectral optical density D(l) of its solid on paper, an overprint multiplies
// the paper's reflectance by 10^-(sum of D), and a tint of effective coverage a gives
//     R(l)^(1/n) = paper(l)^(1/n) * prod over inks of ((1 - a) + a * 10^(-D(l)/n)),
// which is the Demichel-weighted sum over all primaries, factorised. The effective
// coverage adds a mechanical dot gain of 8 % at 50 % to the tint value t:
// a = t + 0.32 t (1 - t). A share of 1.2 % of the light is reflected at the ink
// surface before it enters the layers, R' = 0.988 R + 0.012, which limits the darkest
// overprints to L* 10-15 as on a real press. The ink densities are sums of Gaussian absorption bands
// chosen so that the solids lie near typical offset process colours on coated paper
// (paper 95.6/0/0, C 56/-34/-48, M 49/66/-2, Y 88/-1/81, K 16/0/0). Colorimetry is D50, 2 degrees,
// computed with the spectral layer's tristimulus weights.

#include "platform/profiler/vkprofiler.h"
#include "platform/spectral/spectralweights.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kBands = spectral::kBands;
constexpr double kYuleNielsen = 2.0;
constexpr double kDotGain = 0.32;
constexpr double kSurface = 0.012;

double gauss(double l, double centre, double width)
{
    const double x = (l - centre) / width;
    return std::exp(-0.5 * x * x);
}

struct Ink
{
    const char *name;
    // Optical density of the solid at wavelength l (nm).
    double (*density)(double l);
};

double cyan(double l)
{
    return 1.5 * gauss(l, 630, 60) + 0.3 * gauss(l, 410, 30);
}
double magenta(double l)
{
    return 1.5 * gauss(l, 535, 38) + 0.5 * gauss(l, 450, 35) + 0.05;
}
double yellow(double l)
{
    return 1.1 * gauss(l, 445, 38) + 0.3 * gauss(l, 400, 30) + 0.03;
}
double black(double)
{
    return 2.0;
}
double orange(double l)
{
    return 1.35 * gauss(l, 480, 40) + 0.9 * gauss(l, 420, 40);
}
double green(double l)
{
    return 1.35 * gauss(l, 640, 55) + 1.1 * gauss(l, 440, 40);
}
double violet(double l)
{
    return 1.4 * gauss(l, 575, 45) + 0.3 * gauss(l, 640, 40);
}
double lightCyan(double l)
{
    return 0.3 * cyan(l);
}
double lightMagenta(double l)
{
    return 0.3 * magenta(l);
}
double gray(double)
{
    return 0.45;
}
double red(double l)
{
    return 1.4 * gauss(l, 520, 45) + 1.1 * gauss(l, 440, 40);
}
double blue(double l)
{
    return 1.5 * gauss(l, 600, 60) + 0.8 * gauss(l, 540, 35);
}
double lightGray(double)
{
    return 0.15;
}
double pink(double l)
{
    return 0.5 * gauss(l, 535, 40);
}
double teal(double l)
{
    return 1.2 * gauss(l, 630, 55) + 0.5 * gauss(l, 460, 30);
}

// The inks of the n-colour profiles take the first n of this list; the two-colour
// profile is a duotone of black and a red.
const Ink kInks[] = {
    {"Cyan", cyan},           {"Magenta", magenta}, {"Yellow", yellow},         {"Black", black},
    {"Orange", orange},       {"Green", green},     {"Violet", violet},         {"Light Cyan", lightCyan},
    {"Light Magenta", lightMagenta}, {"Gray", gray}, {"Red", red},              {"Blue", blue},
    {"Light Gray", lightGray}, {"Pink", pink},       {"Teal", teal},
};
const Ink kDuotone[] = {{"Black", black}, {"Red", red}};

double wavelength(int band)
{
    return spectral::kFirstBand + spectral::kBandStep * band;
}

class InkModel
{
public:
    explicit InkModel(std::vector<Ink> inks) : inks(std::move(inks))
    {
        weights = spectral::buildWeights(spectral::builtInIlluminant(spectral::IllD50), 0);
        for (int b = 0; b < kBands; ++b) {
            const double l = wavelength(b);
            // Coated paper with a slight absorption in the violet.
            paper[b] = 0.89 - 0.06 * std::exp(-((l - 380.0) / 35.0) * ((l - 380.0) / 35.0));
        }
        transmit.resize(this->inks.size() * kBands);
        for (size_t i = 0; i < this->inks.size(); ++i)
            for (int b = 0; b < kBands; ++b)
                transmit[i * kBands + b] = std::pow(10.0, -this->inks[i].density(wavelength(b)) / kYuleNielsen);
    }

    int channels() const { return int(inks.size()); }
    const char *name(int i) const { return inks[size_t(i)].name; }

    // D50 L*a*b* of tint values 0..1, absolute or relative to the paper (the
    // media-relative colorimetry of ICC tables: XYZ scaled so that paper is D50).
    void lab(const double *tints, double out[3], bool relative = false) const
    {
        double r[kBands];
        for (int b = 0; b < kBands; ++b)
            r[b] = std::pow(paper[b], 1.0 / kYuleNielsen);
        for (size_t i = 0; i < inks.size(); ++i) {
            const double t = std::clamp(tints[i], 0.0, 1.0);
            const double a = t + kDotGain * t * (1.0 - t);
            if (a <= 0.0)
                continue;
            for (int b = 0; b < kBands; ++b)
                r[b] *= (1.0 - a) + a * transmit[i * kBands + b];
        }
        double xyz[3] = {0, 0, 0};
        for (int b = 0; b < kBands; ++b) {
            const double v = (1.0 - kSurface) * std::pow(r[b], kYuleNielsen) + kSurface;
            for (int c = 0; c < 3; ++c)
                xyz[c] += weights.w[b][c] * v;
        }
        cmsCIEXYZ sample = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
        if (relative) {
            cmsCIEXYZ white;
            paperXyz(&white);
            sample.X *= cmsD50_XYZ()->X / white.X;
            sample.Y *= cmsD50_XYZ()->Y / white.Y;
            sample.Z *= cmsD50_XYZ()->Z / white.Z;
        }
        cmsCIELab result;
        cmsXYZ2Lab(cmsD50_XYZ(), &result, &sample);
        out[0] = result.L;
        out[1] = result.a;
        out[2] = result.b;
    }

    void paperXyz(cmsCIEXYZ *out) const
    {
        double xyz[3] = {0, 0, 0};
        for (int b = 0; b < kBands; ++b)
            for (int c = 0; c < 3; ++c)
                xyz[c] += weights.w[b][c] * ((1.0 - kSurface) * paper[b] + kSurface);
        *out = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    }

private:
    std::vector<Ink> inks;
    spectral::TristimulusWeights weights;
    double paper[kBands];
    std::vector<double> transmit;
};

bool fail(const char *what, const QString &path)
{
    std::fprintf(stderr, "makedefaultprofiles: %s: %s\n", what, qPrintable(path));
    return false;
}

bool writeProfile(cmsHPROFILE profile, const QString &path)
{
    cmsUInt32Number size = 0;
    QByteArray bytes;
    bool ok = cmsSaveProfileToMem(profile, nullptr, &size) && size > 0;
    if (ok) {
        bytes.resize(int(size));
        ok = cmsSaveProfileToMem(profile, bytes.data(), &size);
    }
    if (!ok)
        return fail("cannot serialise the profile", path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.constData(), int(size)) != qint64(size) || !file.commit())
        return fail("cannot write", path);
    return true;
}

void setText(cmsHPROFILE profile, cmsTagSignature tag, const char *text)
{
    cmsMLU *mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

void describe(cmsHPROFILE profile, const char *description)
{
    setText(profile, cmsSigProfileDescriptionTag, description);
    setText(profile, cmsSigCopyrightTag, "No copyright, use freely");
}

// The colorant table names the channels (the calculator shows these names) and gives
// each solid's media-relative L*a*b*.
bool writeColorants(cmsHPROFILE profile, const InkModel &model)
{
    const int n = model.channels();
    cmsNAMEDCOLORLIST *list = cmsAllocNamedColorList(nullptr, cmsUInt32Number(n), 0, "", "");
    if (!list)
        return false;
    bool ok = true;
    std::vector<double> tints(size_t(n), 0.0);
    for (int i = 0; i < n && ok; ++i) {
        std::fill(tints.begin(), tints.end(), 0.0);
        tints[size_t(i)] = 1.0;
        double lab[3];
        model.lab(tints.data(), lab, true);
        const cmsCIELab solid = {lab[0], lab[1], lab[2]};
        cmsUInt16Number pcs[3];
        cmsFloat2LabEncodedV2(pcs, &solid);
        ok = cmsAppendNamedColor(list, model.name(i), pcs, nullptr);
    }
    ok = ok && cmsWriteTag(profile, cmsSigColorantTableTag, list);
    cmsFreeNamedColorList(list);
    return ok;
}

// ---------------------------------------------------------------------------
// n-colour profiles: one device-to-L*a*b* table. Each channel's input curve is the
// normalised colour distance its ramp travels from the paper, so that the grid's
// linear interpolation follows the tone curve of every single ink; the grid nodes
// are the model at the tint values those curves give.
// ---------------------------------------------------------------------------

constexpr int kCurveEntries = 256;

struct InkCurve
{
    std::vector<double> tint;     // tint value of each curve entry
    std::vector<double> position; // normalised distance from the paper, rising 0..1
};

InkCurve inkCurve(const InkModel &model, int channel)
{
    InkCurve curve;
    std::vector<double> tints(size_t(model.channels()), 0.0);
    double previous[3] = {0, 0, 0};
    double travelled = 0.0;
    for (int e = 0; e < kCurveEntries; ++e) {
        const double t = double(e) / (kCurveEntries - 1);
        tints[size_t(channel)] = t;
        double lab[3];
        model.lab(tints.data(), lab);
        if (e > 0)
            travelled += std::sqrt((lab[0] - previous[0]) * (lab[0] - previous[0])
                                   + (lab[1] - previous[1]) * (lab[1] - previous[1])
                                   + (lab[2] - previous[2]) * (lab[2] - previous[2]));
        std::copy(lab, lab + 3, previous);
        curve.tint.push_back(t);
        curve.position.push_back(travelled);
    }
    for (double &p : curve.position)
        p = travelled > 0.0 ? p / travelled : 0.0;
    if (!(travelled > 0.0))
        for (int e = 0; e < kCurveEntries; ++e)
            curve.position[size_t(e)] = curve.tint[size_t(e)];
    return curve;
}

// The tint value at which the curve reaches a position.
double tintAt(const InkCurve &curve, double position)
{
    const auto it = std::lower_bound(curve.position.begin(), curve.position.end(), position);
    if (it == curve.position.begin())
        return 0.0;
    if (it == curve.position.end())
        return 1.0;
    const size_t i = size_t(it - curve.position.begin());
    const double p0 = curve.position[i - 1], p1 = curve.position[i];
    const double f = p1 > p0 ? (position - p0) / (p1 - p0) : 0.0;
    return curve.tint[i - 1] + f * (curve.tint[i] - curve.tint[i - 1]);
}

struct SamplerCargo
{
    const InkModel *model;
    const std::vector<InkCurve> *curves;
};

int sampleNode(const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo)
{
    const auto *c = static_cast<const SamplerCargo *>(cargo);
    const int n = c->model->channels();
    double tints[cmsMAXCHANNELS];
    for (int i = 0; i < n; ++i)
        tints[i] = tintAt((*c->curves)[size_t(i)], in[i] / 65535.0);
    double lab[3];
    c->model->lab(tints, lab, true);
    const cmsCIELab value = {lab[0], lab[1], lab[2]};
    // The profile is version 2, whose 16-bit L*a*b* tables use the legacy encoding.
    cmsFloat2LabEncodedV2(out, &value);
    return 1;
}

int gridPointsFor(int channels)
{
    // Nodes grow as points^channels: fine grids for few inks, the bare Neugebauer
    // primaries (2 points) from nine inks on, so no file exceeds about 200 KB.
    if (channels <= 2)
        return 17;
    if (channels == 5)
        return 5;
    if (channels == 6)
        return 4;
    if (channels <= 8)
        return 3;
    return 2;
}

cmsColorSpaceSignature inkSpace(int channels)
{
    static const cmsColorSpaceSignature spaces[] = {
        cmsSig2colorData,  cmsSig3colorData,  cmsSig4colorData,  cmsSig5colorData,  cmsSig6colorData,
        cmsSig7colorData,  cmsSig8colorData,  cmsSig9colorData,  cmsSig10colorData, cmsSig11colorData,
        cmsSig12colorData, cmsSig13colorData, cmsSig14colorData, cmsSig15colorData};
    return spaces[channels - 2];
}

bool makeInkProfile(const QString &path, const InkModel &model)
{
    const int n = model.channels();
    std::vector<InkCurve> curves;
    std::vector<cmsToneCurve *> tone;
    for (int i = 0; i < n; ++i) {
        curves.push_back(inkCurve(model, i));
        cmsUInt16Number table[kCurveEntries];
        for (int e = 0; e < kCurveEntries; ++e)
            table[e] = cmsUInt16Number(std::lround(curves.back().position[size_t(e)] * 65535.0));
        tone.push_back(cmsBuildTabulatedToneCurve16(nullptr, kCurveEntries, table));
    }

    cmsPipeline *pipe = cmsPipelineAlloc(nullptr, cmsUInt32Number(n), 3);
    cmsStage *curveStage = cmsStageAllocToneCurves(nullptr, cmsUInt32Number(n), tone.data());
    cmsUInt32Number points[cmsMAXCHANNELS];
    std::fill(points, points + cmsMAXCHANNELS, cmsUInt32Number(gridPointsFor(n)));
    cmsStage *clut = cmsStageAllocCLut16bitGranular(nullptr, points, cmsUInt32Number(n), 3, nullptr);
    for (cmsToneCurve *t : tone)
        cmsFreeToneCurve(t);
    SamplerCargo cargo{&model, &curves};
    bool ok = pipe && curveStage && clut && cmsStageSampleCLut16bit(clut, sampleNode, &cargo, 0)
        && cmsPipelineInsertStage(pipe, cmsAT_END, curveStage);
    if (ok)
        curveStage = nullptr;
    ok = ok && cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    if (ok)
        clut = nullptr;
    if (curveStage)
        cmsStageFree(curveStage);
    if (clut)
        cmsStageFree(clut);

    cmsHPROFILE profile = ok ? cmsCreateProfilePlaceholder(nullptr) : nullptr;
    if (profile) {
        // Version 2.4: the first to have the colorant table.
        cmsSetProfileVersion(profile, 2.4);
        cmsSetDeviceClass(profile, cmsSigOutputClass);
        cmsSetColorSpace(profile, inkSpace(n));
        cmsSetPCS(profile, cmsSigLabData);
        cmsSetHeaderRenderingIntent(profile, INTENT_PERCEPTUAL);
        const QByteArray description =
            n == 2 ? QByteArray("Default two-colour press (black and red, synthetic)")
                   : QByteArray("Default ") + QByteArray::number(n) + " colour press (synthetic)";
        describe(profile, description.constData());
        cmsCIEXYZ white;
        model.paperXyz(&white);
        ok = cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white) && cmsWriteTag(profile, cmsSigAToB0Tag, pipe)
            && writeColorants(profile, model) && writeProfile(profile, path);
        cmsCloseProfile(profile);
    } else {
        ok = false;
    }
    if (pipe)
        cmsPipelineFree(pipe);
    return ok || fail("cannot make", path);
}

// ---------------------------------------------------------------------------
// CMYK: synthetic characterisation data through our profile library.
// ---------------------------------------------------------------------------

QByteArray cmykCharacterisation(const InkModel &model)
{
    QByteArray rows;
    int id = 0;
    auto add = [&](double c, double m, double y, double k) {
        const double tints[4] = {c / 100.0, m / 100.0, y / 100.0, k / 100.0};
        double lab[3];
        model.lab(tints, lab);
        rows += QByteArray::number(++id) + ' ' + QByteArray::number(c) + ' ' + QByteArray::number(m) + ' '
            + QByteArray::number(y) + ' ' + QByteArray::number(k) + ' ' + QByteArray::number(lab[0], 'f', 3) + ' '
            + QByteArray::number(lab[1], 'f', 3) + ' ' + QByteArray::number(lab[2], 'f', 3) + '\n';
    };
    const double levels[] = {0, 15, 30, 50, 70, 100};
    for (double k : {0.0, 40.0, 70.0, 100.0})
        for (double c : levels)
            for (double m : levels)
                for (double y : levels)
                    if (c + m + y + k <= 330.0 && (k == 0.0 || (c != 15 && m != 15 && y != 15)))
                        add(c, m, y, k);
    for (double k = 5; k < 100; k += 5)
        if (k != 40 && k != 70)
            add(0, 0, 0, k);
    return "CGATS.17\nORIGINATOR \"makedefaultprofiles\"\nDESCRIPTOR \"Synthetic offset press on coated paper\"\n"
           "NUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
           "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

bool makeCmykProfile(const QString &path, const InkModel &model)
{
    QTemporaryDir work;
    if (!work.isValid())
        return fail("no temporary folder for", path);
    const QString built = work.filePath(QStringLiteral("cmyk.icc"));
    const QByteArray data = cmykCharacterisation(model);

    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    vkpSetText(output, QFile::encodeName(built).constData());
    int result = vkpSetParameter(parameters, "DCSData", data.constData());
    if (result == vkpOk)
        result = vkpSetParameter(parameters, "PCSData", data.constData());
    const char *const keys[][2] = {
        // Coarse tables keep the file near 200 KB and the build short.
        {"GridA2B1", "9"},
        {"GridB2A1", "15"},
        {"InkTotal", "330"},
        {"Description", "Default CMYK (synthetic offset press on coated paper)"},
        {"Copyright", "No copyright, use freely"},
    };
    for (const auto &kv : keys)
        if (result == vkpOk)
            result = vkpSetParameter(parameters, kv[0], kv[1]);
    if (result == vkpOk) {
        vkpSetGlobalOption("MaxThreads", "-1");
        result = vkpBuildProfile(parameters, output, nullptr, nullptr);
    }
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    if (result != vkpOk) {
        std::fprintf(stderr, "makedefaultprofiles: the profile library returned %d\n", result);
        return fail("cannot build", path);
    }

    // The library writes no colorant table; add one with the ink names.
    QFile file(built);
    if (!file.open(QIODevice::ReadOnly))
        return fail("cannot read the built profile for", path);
    const QByteArray bytes = file.readAll();
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return fail("cannot open the built profile for", path);
    const bool ok = writeColorants(profile, model) && writeProfile(profile, path);
    cmsCloseProfile(profile);
    return ok;
}

// ---------------------------------------------------------------------------
// RGB and gray.
// ---------------------------------------------------------------------------

bool makeRgbProfile(const QString &path)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile)
        return fail("cannot make", path);
    cmsSetProfileVersion(profile, 2.1);
    describe(profile, "sRGB IEC61966-2.1");
    const bool ok = writeProfile(profile, path);
    cmsCloseProfile(profile);
    return ok;
}

bool makeGrayProfile(const QString &path)
{
    cmsToneCurve *gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = gamma ? cmsCreateGrayProfile(cmsD50_xyY(), gamma) : nullptr;
    if (gamma)
        cmsFreeToneCurve(gamma);
    if (!profile)
        return fail("cannot make", path);
    cmsSetProfileVersion(profile, 2.1);
    describe(profile, "Gray, D50, gamma 2.2");
    const bool ok = writeProfile(profile, path);
    cmsCloseProfile(profile);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedefaultprofiles <output folder>\n");
        return 2;
    }
    const QDir out(QFile::decodeName(argv[1]));
    if (!QDir().mkpath(out.path())) {
        fail("cannot create", out.path());
        return 1;
    }
    bool ok = makeRgbProfile(out.filePath(QStringLiteral("DefaultRGB.icc")));
    ok = makeGrayProfile(out.filePath(QStringLiteral("DefaultGray.icc"))) && ok;
    ok = makeCmykProfile(out.filePath(QStringLiteral("DefaultCMYK.icc")),
                         InkModel(std::vector<Ink>(kInks, kInks + 4)))
        && ok;
    ok = makeInkProfile(out.filePath(QStringLiteral("Default2Color.icc")),
                        InkModel(std::vector<Ink>(std::begin(kDuotone), std::end(kDuotone))))
        && ok;
    for (int n = 5; n <= 15; ++n)
        ok = makeInkProfile(out.filePath(QStringLiteral("Default%1Color.icc").arg(n)),
                            InkModel(std::vector<Ink>(kInks, kInks + n)))
            && ok;
    return ok ? 0 : 1;
}
