/*
 * Builds a simulated camera cube wholly in memory and then writes it as a binary data file and a
 * text header. The wavelengths are laid out first, then one spectrum is computed per patch plus
 * one for the paper, and each pixel copies the spectrum its position selects. Spectra come from
 * the same reflectance function that callers can query, so a reader's result can be compared with
 * it, apart from rounding in the stored type.
 */
#include "platform/instruments/enviwriter.h"

#include "platform/instruments/simbench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace simbench {
namespace {

// The 38 bands run from 360 to 730 nm in steps of 10. At 385 nm x is 2.5, so the result is halfway
// between bands 2 and 3; beyond either end the end band is held, so 1000 nm gives the value of 730
// nm.
double interpolate(const double bands38[38], double nm)
{
    const double x = (nm - 360.0) / 10.0;
    if (x <= 0)
        return bands38[0];
    // Also keeps i + 1 inside the array below.
    if (x >= 37)
        return bands38[37];
    const int i = int(x);
    const double f = x - i;
    return bands38[i] * (1 - f) + bands38[i + 1] * f;
}

bool isLittleEndian()
{
    const uint16_t one = 1;
    uint8_t b;
    std::memcpy(&b, &one, 1);
    return b == 1;
}

} // namespace

double enviReflectance(int row, int column, double nm)
{
    double bands[38];
    // A negative index stands for the paper, which is a default Patch.
    if (row < 0 || column < 0)
        simmodel::reflectance(simmodel::Patch(), simmodel::M0, bands);
    else
        simmodel::reflectance(patchAt(0, row, column), simmodel::M0, bands);
    return interpolate(bands, nm);
}

void enviPatchCentre(const EnviCubeSpec &spec, int row, int column, int *x, int *y)
{
    *x = spec.originX + column * spec.pitchPixels + spec.patchPixels / 2;
    *y = spec.originY + row * spec.pitchPixels + spec.patchPixels / 2;
}

bool writeEnviCube(const std::string &folder, const std::string &base, const EnviCubeSpec &spec, std::string *error)
{
    const int size = spec.dataType == 12 ? 2 : spec.dataType == 4 ? 4 : 8;
    std::vector<double> wl(size_t(spec.bands));
    // A single band sits at firstNm, which also avoids dividing by zero.
    for (int b = 0; b < spec.bands; ++b)
        wl[size_t(b)] = spec.bands > 1 ? spec.firstNm + (spec.lastNm - spec.firstNm) * b / (spec.bands - 1) : spec.firstNm;
    // One spectrum per patch and one for the paper, then every pixel looks its up.
    const int patches = spec.chartRows * spec.chartColumns;
    std::vector<std::vector<double>> spectra(size_t(patches + 1), std::vector<double>(size_t(spec.bands)));
    // The extra spectrum at index `patches` is the paper. With 6 columns, p = 8 is row 1, column
    // 2.
    for (int p = 0; p <= patches; ++p) {
        const int row = p < patches ? p / spec.chartColumns : -1;
        const int column = p < patches ? p % spec.chartColumns : -1;
        for (int b = 0; b < spec.bands; ++b)
            spectra[size_t(p)][size_t(b)] = enviReflectance(row, column, wl[size_t(b)]);
    }
    auto patchOf = [&](int x, int y) {
        const int cx = x - spec.originX, cy = y - spec.originY;
        // Tested before dividing: -1 / 10 is 0 in C++, so a pixel just left of the origin would
        // count as column 0.
        if (cx < 0 || cy < 0)
            return patches;
        const int c = cx / spec.pitchPixels, r = cy / spec.pitchPixels;
        // The remainder finds the gaps between patches. With origin 2, pitch 10 and patch size 8,
        // x = 9 is the last pixel of column 0, x = 10 and 11 are paper, and x = 12 starts column
        // 1.
        if (c >= spec.chartColumns || r >= spec.chartRows || cx % spec.pitchPixels >= spec.patchPixels
            || cy % spec.pitchPixels >= spec.patchPixels)
            return patches;
        return r * spec.chartColumns + c;
    };
    const size_t count = size_t(spec.lines) * size_t(spec.samples) * size_t(spec.bands);
    std::vector<uint8_t> data(count * size_t(size));
    // Equal flags mean different byte orders: a big-endian file on a little-endian machine, or the
    // reverse.
    const bool swap = spec.bigEndian == isLittleEndian();
    for (int y = 0; y < spec.lines; ++y)
        for (int x = 0; x < spec.samples; ++x) {
            const std::vector<double> &s = spectra[size_t(patchOf(x, y))];
            for (int b = 0; b < spec.bands; ++b) {
                size_t index;
                // The formulas differ in which index runs fastest. With 64 samples, 48 lines and
                // 224 bands, the value at x = 1, y = 0, b = 1 lands at index 3073 for BSQ, 65 for
                // BIL and 225 for BIP.
                switch (spec.interleave) {
                case 0:
                    index = size_t(x) + size_t(spec.samples) * (size_t(y) + size_t(spec.lines) * size_t(b));
                    break;
                case 1:
                    index = size_t(x) + size_t(spec.samples) * (size_t(b) + size_t(spec.bands) * size_t(y));
                    break;
                default:
                    index = size_t(b) + size_t(spec.bands) * (size_t(x) + size_t(spec.samples) * size_t(y));
                    break;
                }
                uint8_t *out = data.data() + index * size_t(size);
                const double v = s[size_t(b)];
                if (spec.dataType == 12) {
                    // Clamped before the cast, which would otherwise wrap. A reflectance of 0.5 at
                    // scale 10000 is stored as 5000.
                    const uint16_t u = uint16_t(std::clamp(std::lround(v * spec.scale), 0L, 65535L));
                    std::memcpy(out, &u, 2);
                } else if (spec.dataType == 4) {
                    const float f = float(v);
                    std::memcpy(out, &f, 4);
                } else {
                    std::memcpy(out, &v, 8);
                }
                if (swap)
                    std::reverse(out, out + size);
            }
        }
    const std::string path = folder + "/" + base;
    std::ofstream dat(path + ".dat", std::ios::binary);
    dat.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    std::ofstream hdr(path + ".hdr");
    std::ostringstream h;
    h << "ENVI\n"
      << "description = {simulated SPECIM FX10 cube of a printed chart}\n"
      << "samples = " << spec.samples << "\nlines = " << spec.lines << "\nbands = " << spec.bands << "\n"
      << "header offset = 0\nfile type = ENVI Standard\n"
      << "data type = " << spec.dataType << "\n"
      << "interleave = " << (spec.interleave == 0 ? "bsq" : spec.interleave == 1 ? "bil" : "bip") << "\n"
      << "byte order = " << (spec.bigEndian ? 1 : 0) << "\n";
    if (spec.dataType == 12)
        h << "Scale factor = " << spec.scale << "\n";
    h << "wavelength units = nm\nwavelength = {";
    char buf[32];
    for (int b = 0; b < spec.bands; ++b) {
        std::snprintf(buf, sizeof buf, "%.4f", wl[size_t(b)]);
        h << (b ? ", " : "") << buf;
        // Breaks the list after each eighth wavelength, but not after the last one, where the
        // closing brace follows.
        if (b % 8 == 7 && b + 1 < spec.bands)
            h << "\n";
    }
    h << "}\n";
    hdr << h.str();
    if (!dat || !hdr) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace simbench
