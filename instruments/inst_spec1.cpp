/*
 * Stands in for a scanning camera by reading ENVI images from disk: a chosen folder supplies a
 * hyperspectral cube, which becomes an sRGB scan and then, patch by patch, spectra and XYZ values.
 * The calls set a state number in one file-static record guarded by a mutex, and a 10 ms timer
 * tick in EventLoop moves that number on and loads the cube. The host polls getStatus and answers
 * state 13 with getMeasResult. Connecting starts no timer, so startPolling is needed before
 * anything advances. Measuring needs a finished scan, measure points and a recognition definition.
 */
#include "instruments/inst_spec1.h"
#include "core/filekinds.h"

#include "instruments/enviimage.h"
#include "instruments/instrumenttrace.h"
#include "platform/spectral/cietables.h"
#include "platform/spectral/spectralweights.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <mutex>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The working grid has one entry per nanometre, so index 0 is 300 nm and index 530 is 830 nm.
constexpr int kGridFirst = 300;
constexpr int kGridCount = 531; // 300-830 nm

// One record serves every instance. The public methods take the lock themselves; the helpers that
// receive a Spec1State expect the caller to hold it already, and since the mutex is not recursive
// they must not take it again.
struct Spec1State
{
    std::mutex lock;
    // 0 closed, 1 closing, 2 just opened, 3 waiting for calibration, 6 ready, 8 folder chosen and
    // load due, 9 scan ready, 11 next patch due, 13 patch ready to be fetched. The passing states
    // are listed at passing().
    int state = 0;
    // Number of the patch to fetch in state 13, counted from 1. EventLoop raises it on each step
    // from 11 to 13 and clears it in the other states.
    int count = 0;
    // Radius in pixels of the square averaged around a measure point: 0 is one pixel, 2 is 5 x 5.
    int resolution = 0;
    QString folder;
    EnviImage::Cube cube;
    bool imageReady = false;
    CaptureImage image;
    MeasurePoints measurePoints;
    TZ6_RecognitionDefinition definition{};
    bool haveDefinition = false;
    // Per band of the cube: its weights in X, Y, Z (D50, 2 degrees) and in the 38 bands
    // of the raw record, the scale included. The resampling is linear, so one matrix
    // stands for it.
    std::vector<double> xyzWeights;  // 3 x bands
    std::vector<double> bandWeights; // 38 x bands
    MeasResult result;
    // A passing state (5, 10, 12, 14, 15) is left only once the polling thread has read
    // it: the last result's 12 is set by that thread while it hands the result on, and a
    // tick on the window's thread could turn it to 6 before it polls again, losing the
    // finish. Without a poller (a state set on the window's thread) a passing state is
    // left after a while all the same.
    bool unseen = false;
    // True when getMeasResult set the state: EventLoop then waits for getStatus without a time
    // limit. False for a state that came from a load, where ticksUnseen bounds the wait.
    bool pollerWillLook = false;
    int ticksUnseen = 0;
};

Spec1State &st()
{
    static Spec1State s;
    return s;
}

// Set while a tick is at work. It is atomic because isBusy reads it without the lock.
std::atomic<int> busy{0};
QTimer *timer = nullptr;
std::function<QString()> chooser;

// The states the camera passes through on its own: calibration started, an error, the
// measurement finished, a value that could not be worked out, out of memory.
bool passing(int state)
{
    return state == 5 || state == 10 || state == 12 || state == 14 || state == 15;
}

// Interpolation onto whole nanometres (cubic Lagrange through the four samples around
// each pair) and reduction to bands of width w from `first`.
std::vector<double> resample(const std::vector<float> &wl, const std::vector<double> &v, int first, int count, int w)
{
    // Nanometres that no pair of samples covers stay 0, so wavelengths outside the image's range
    // add nothing to the sums.
    std::vector<double> grid(kGridCount, 0.0);
    const int n = int(wl.size());
    for (int i = 0; i + 1 < n; ++i) {
        const double f = wl[size_t(i)], e = wl[size_t(i + 1)];
        // The first and last pair lack an outer neighbour, so one is made up by mirroring the
        // spacing and repeating the end value. With samples at 400 and 403 the missing one lies at
        // 397 and has the value of 400.
        const double d = i > 0 ? wl[size_t(i - 1)] : f - (e - f);
        const double h = i + 2 < n ? wl[size_t(i + 2)] : e + (e - f);
        const double vd = i > 0 ? v[size_t(i - 1)] : v[0];
        const double vf = v[size_t(i)], ve = v[size_t(i + 1)];
        const double vh = i + 2 < n ? v[size_t(i + 2)] : v[size_t(n - 1)];
        // Covers the whole nanometres above f up to and including e, so one that falls on a shared
        // sample is computed by a single pair. For 400 to 403.5 these are 401, 402 and 403.
        for (int t = int(std::floor(f + 1)); t <= int(std::floor(e)); ++t) {
            if (t < kGridFirst || t >= kGridFirst + kGridCount)
                continue;
            const double x = t;
            // Each factor is 1 at its own sample and 0 at the other three, so the curve passes
            // through the samples. The divisions need four distinct wavelengths, which the
            // strictly rising order checked in capture guarantees.
            const double ld = (x - f) * (x - e) * (x - h) / ((d - f) * (d - e) * (d - h));
            const double lf = (x - d) * (x - e) * (x - h) / ((f - d) * (f - e) * (f - h));
            const double le = (x - d) * (x - f) * (x - h) / ((e - d) * (e - f) * (e - h));
            const double lh = (x - d) * (x - f) * (x - e) / ((h - d) * (h - f) * (h - e));
            grid[size_t(t - kGridFirst)] = vd * ld + vf * lf + ve * le + vh * lh;
        }
    }
    std::vector<double> out(size_t(count), 0.0);
    for (int k = 0; k < count; ++k) {
        const int centre = first + k * w;
        if (centre < kGridFirst || centre >= kGridFirst + kGridCount)
            continue;
        double sum = 0, weights = 0;
        // A triangular window: for w = 5 the weights run 0.2, 0.4 ... 1 ... 0.4, 0.2 and add up to
        // 5. Dividing by the weights really used keeps the level right at the grid's ends, where
        // at 300 nm only half the triangle remains and they add up to 3.
        for (int t = centre - w + 1; t <= centre + w - 1; ++t) {
            if (t < kGridFirst || t >= kGridFirst + kGridCount)
                continue;
            const double weight = double(w - std::abs(t - centre)) / w;
            sum += weight * grid[size_t(t - kGridFirst)];
            weights += weight;
        }
        out[size_t(k)] = weights > 0 ? sum / weights : 0.0;
    }
    return out;
}

// Derives both matrices by sending one unit spectrum per band through resample: the answer for
// band j alone is column j. Whatever changes in resample must stay linear in the values, or the
// matrices no longer stand for it.
bool buildWeights(Spec1State &s, const std::vector<float> &wl, double scale)
{
    const int bands = int(wl.size());
    static const spectral::Grid d50 = spectral::builtInIlluminant(spectral::IllD50);
    double k = 0;
    // 107 steps of 5 nm from 300 to 830 nm: the illuminant first, then the three colour matching
    // functions.
    double table[107][4];
    for (int i = 0; i < 107; ++i) {
        const int nm = 300 + 5 * i;
        table[i][0] = d50[size_t(nm - spectral::kGridFirst)];
        for (int c = 0; c < 3; ++c)
            table[i][c + 1] = cie::cmf5(0, c, nm);
        k += table[i][0] * table[i][2];
    }
    if (k <= 0)
        return false;
    // Scales Y so that a reflectance of 1 at all wavelengths gives 100.
    k = 100.0 / k;
    s.xyzWeights.assign(size_t(3 * bands), 0.0);
    s.bandWeights.assign(size_t(38 * bands), 0.0);
    std::vector<double> unit(size_t(bands), 0.0);
    for (int j = 0; j < bands; ++j) {
        std::fill(unit.begin(), unit.end(), 0.0);
        // Putting the scale in here lets pixel and gatherRow hand over stored numbers as they are:
        // with a scale of 10000, a stored 5000 counts as 0.5.
        unit[size_t(j)] = 1.0 / scale;
        const std::vector<double> r107 = resample(wl, unit, 300, 107, 5);
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int i = 0; i < 107; ++i)
                sum += table[i][0] * table[i][c + 1] * r107[size_t(i)];
            s.xyzWeights[size_t(c * bands + j)] = k * sum;
        }
        // 38 bands of 10 nm, centred on 360 to 730 nm.
        const std::vector<double> r38 = resample(wl, unit, 360, 38, 10);
        for (int b = 0; b < 38; ++b)
            s.bandWeights[size_t(b * bands + j)] = r38[size_t(b)];
    }
    return true;
}

// The pixel's band values as stored (integer data not yet scaled).
void pixel(const EnviImage::Cube &cube, int row, int column, std::vector<double> &out)
{
    out.resize(size_t(cube.bands));
    const int size = EnviImage::elementSize(cube.dataType);
    for (int b = 0; b < cube.bands; ++b) {
        int64_t index;
        // For 4 columns, 3 rows and 2 bands, the value at row 1, column 2, band 1 has index 2 + 4
        // * (1 + 3 * 1) = 18 in case 0, 2 + 4 * (1 + 2 * 1) = 14 in case 1, and 1 + 2 * (2 + 4 *
        // 1) = 13 otherwise. gatherRow uses the same three layouts, so a change here belongs there
        // too.
        switch (cube.interleave) {
        case 0:
            index = column + int64_t(cube.columns) * (row + int64_t(cube.rows) * b);
            break;
        case 1:
            index = column + int64_t(cube.columns) * (b + int64_t(cube.bands) * row);
            break;
        default:
            index = b + int64_t(cube.bands) * (column + int64_t(cube.columns) * row);
            break;
        }
        // Zeroed first because types shorter than 8 bytes fill only part of it.
        uint64_t raw = 0;
        std::memcpy(&raw, cube.data.data() + index * size, size_t(size));
        out[size_t(b)] = EnviImage::toDouble(cube.dataType, raw);
    }
}

void xyzOf(const Spec1State &s, const std::vector<double> &v, double xyz[3])
{
    const size_t bands = v.size();
    for (int c = 0; c < 3; ++c) {
        const double *w = s.xyzWeights.data() + c * bands;
        double sum = 0;
        for (size_t j = 0; j < bands; ++j)
            sum += w[j] * v[j];
        xyz[c] = sum;
    }
}

// One image row's band values, band after band (out[band * columns + column]), as
// stored (integer data not yet scaled). A scan converts every value of the cube: the
// type is settled once per row here, not once per value as for a single pixel.
template <typename T>
void gatherRow(const EnviImage::Cube &cube, int row, double *out)
{
    const int64_t columns = cube.columns, bands = cube.bands, rows = cube.rows;
    for (int64_t b = 0; b < bands; ++b) {
        int64_t start, step;
        switch (cube.interleave) {
        case 0:
            start = columns * (row + rows * b);
            step = 1;
            break;
        case 1:
            start = columns * (b + bands * row);
            step = 1;
            break;
        default:
            start = b + bands * columns * row;
            step = bands;
            break;
        }
        const uint8_t *in = cube.data.data() + start * int64_t(sizeof(T));
        const int64_t stride = step * int64_t(sizeof(T));
        double *o = out + b * columns;
        for (int64_t x = 0; x < columns; ++x) {
            T v;
            // Copied bytewise because the buffer is a plain byte array with no promise of
            // alignment for T.
            std::memcpy(&v, in + x * stride, sizeof(T));
            o[x] = double(v);
        }
    }
}

// Returns false for a type code without a case and leaves out untouched; capture turns that into
// state 10.
bool gatherRowOfType(const EnviImage::Cube &cube, int row, double *out)
{
    switch (cube.dataType) {
    case 1: gatherRow<uint8_t>(cube, row, out); return true;
    case 2: gatherRow<int16_t>(cube, row, out); return true;
    case 3: gatherRow<int32_t>(cube, row, out); return true;
    case 4: gatherRow<float>(cube, row, out); return true;
    case 5: gatherRow<double>(cube, row, out); return true;
    case 12: gatherRow<uint16_t>(cube, row, out); return true;
    case 13: gatherRow<uint32_t>(cube, row, out); return true;
    case 14: gatherRow<int64_t>(cube, row, out); return true;
    case 15: gatherRow<uint64_t>(cube, row, out); return true;
    default: return false;
    }
}

// D50 XYZ (0-100) to 8-bit sRGB: Bradford to D65 first, then the sRGB matrix and curve.
void toSrgb(const double xyz[3], uint8_t rgb[3])
{
    static const double bradford[3][3] = {{0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
    static const double m[3][3] = {{3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
    double d65[3];
    for (int i = 0; i < 3; ++i)
        d65[i] = (bradford[i][0] * xyz[0] + bradford[i][1] * xyz[1] + bradford[i][2] * xyz[2]) / 100.0;
    for (int i = 0; i < 3; ++i) {
        double v = m[i][0] * d65[0] + m[i][1] * d65[1] + m[i][2] * d65[2];
        // Negative values, from colours outside sRGB, take the linear branch, so pow never sees
        // one; the clamp below then makes them 0.
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        v = std::clamp(v, 0.0, 1.0);
        // Rounds to two decimals and then to a whole number, which can differ from rounding once:
        // 127.496 becomes 127.50 and then 128, not 127.
        const double twoDecimals = std::trunc(v * 255.0 * 100.0 + 0.5) / 100.0;
        rgb[i] = uint8_t(std::trunc(twoDecimals + 0.5));
    }
}

// The largest scan built from a cube (3 bytes a pixel): a QByteArray holds less than
// 2 GiB.
constexpr int64_t kMaxScanBytes = int64_t(1) << 30;

// Reads the folder's cube, builds the weights and the scan: 9 when the scan is ready,
// 10 on a failure, 15 when the cube or its scan is too large to hold.
int capture(Spec1State &s)
{
    // Called with the lock held, so the other calls that take it block until the load ends. The
    // cube, the image and imageReady are stored only at the very end; a failure on the way leaves
    // imageReady false, and getMeasResult then refuses.
    QDir dir(s.folder);
    const QStringList dats = dir.entryList(QStringList() << QStringLiteral("*.dat"), QDir::Files, QDir::Name);
    QString base;
    for (const QString &name : dats)
        if (FileKinds::hasSuffix(name, QLatin1String(".dat"))) {
            base = FileKinds::withoutSuffix(dir.filePath(name));
            break;
        }
    if (base.isEmpty()) {
        QThread::msleep(1000);
        return 10;
    }
    EnviImage envi((base + QLatin1String(".dat")).toStdString());
    if (envi.readHeader((base + QLatin1String(".hdr")).toStdString()) != EnviImage::Ok)
        return 10;
    // Sizes in 64 bits: lines x samples x 3 overflows 32 bits long before any limit.
    const int64_t scanBytes = int64_t(envi.rows) * int64_t(envi.columns) * 3;
    // Checked before the cube is read, so an oversized image costs no memory. 20000 x 20000 pixels
    // need 1.2 billion bytes, above the limit of 1073741824.
    if (scanBytes > kMaxScanBytes) {
        instrumentTrace(lcSpec1, "Image of %lld x %lld pixels is too large for a scan\n", static_cast<long long>(envi.columns),
                        static_cast<long long>(envi.rows));
        return 15;
    }
    EnviImage::Cube cube;
    const EnviImage::Error read = envi.readCube(&cube);
    if (read == EnviImage::TooLarge)
        return 15;
    if (read != EnviImage::Ok)
        return 10;
    std::string text = envi.headerValue("Wavelength");
    if (text.empty())
        text = envi.headerValue("wavelength");
    const std::vector<float> wl = EnviImage::parseFloatList(text);
    // One wavelength per band is required, and at least two, since resample works on pairs.
    if (int(wl.size()) != cube.bands || wl.size() < 2)
        return 10;
    // Finite and strictly rising: equal neighbours would make resample divide by zero. The negated
    // comparison also turns down unordered values.
    for (size_t i = 0; i < wl.size(); ++i)
        if (!std::isfinite(wl[i]) || (i > 0 && !(wl[i] > wl[i - 1])))
            return 10;
    double scale = std::atof(envi.headerValue("Scale factor").c_str());
    // Float and double data are taken as reflectances whatever the header says. Integer data
    // without a usable factor (atof gives 0 for an absent or unreadable one) are divided by 10000.
    if (!(scale > 0) || !std::isfinite(scale) || cube.dataType == 4 || cube.dataType == 5)
        scale = cube.dataType == 4 || cube.dataType == 5 ? 1.0 : 10000.0;
    if (!buildWeights(s, wl, scale))
        return 10;
    CaptureImage image;
    image.width = cube.columns;
    image.height = cube.rows;
    image.bitsPerPixel = 24;
    image.pixels = QByteArray(int(scanBytes), Qt::Uninitialized);
    if (image.pixels.size() != scanBytes)
        return 15;
    // Three bytes a pixel, rows following each other without padding.
    uint8_t *out = reinterpret_cast<uint8_t *>(image.pixels.data());
    // Row by row: the weights run over contiguous band rows, each pixel summing its
    // bands in the same order as a single pixel's XYZ does.
    const size_t columns = size_t(cube.columns), bands = size_t(cube.bands);
    std::vector<double> values(bands * columns), sums(3 * columns);
    for (int y = 0; y < cube.rows; ++y) {
        if (!gatherRowOfType(cube, y, values.data()))
            return 10;
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int c = 0; c < 3; ++c) {
            double *sum = sums.data() + size_t(c) * columns;
            for (size_t j = 0; j < bands; ++j) {
                const double w = s.xyzWeights[size_t(c) * bands + j];
                const double *v = values.data() + j * columns;
                for (size_t x = 0; x < columns; ++x)
                    sum[x] += w * v[x];
            }
        }
        for (size_t x = 0; x < columns; ++x) {
            const double xyz[3] = {sums[x], sums[columns + x], sums[2 * columns + x]};
            toSrgb(xyz, out);
            out += 3;
        }
    }
    s.cube = std::move(cube);
    s.image = image;
    s.imageReady = true;
    return 9;
}

// The folder, image and cube are released only when a scan was finished. An image already handed
// out by getCaptureImage keeps its pixels, because QByteArray shares them by reference count.
void dropScan(Spec1State &s)
{
    if (s.imageReady) {
        s.folder.clear();
        s.image = CaptureImage();
        s.cube = EnviImage::Cube();
    }
    s.imageReady = false;
}

} // namespace

void Inst_SPEC1::setFolderChooser(std::function<QString()> c)
{
    chooser = std::move(c);
}

Inst_SPEC1::Inst_SPEC1() = default;

Inst_SPEC1::~Inst_SPEC1()
{
    busy = 1;
    // The timer is a child of this object, but the pointer to it is file-wide: it is cleared here
    // so that it does not outlive the timer.
    if (timer) {
        timer->stop();
        delete timer;
        timer = nullptr;
    }
}

int Inst_SPEC1::connectDevice(DeviceConnectParams)
{
    instrumentTrace(lcSpec1, "Open\n");
    std::lock_guard<std::mutex> g(st().lock);
    st().count = 0;
    st().state = 2;
    // getMeasResult writes only the first 76 entries, so the ones after them keep this 1.
    st().result.raw.fill(1.0f);
    st().result.X = 0;
    return 0;
}

int Inst_SPEC1::disconnectDevice()
{
    {
        std::lock_guard<std::mutex> g(st().lock);
        // EventLoop has no case for state 1, so a tick between the two locked parts leaves it
        // alone.
        st().state = 1;
        instrumentTrace(lcSpec1, "Disconnect\n");
        dropScan(st());
    }
    if (timer) {
        timer->stop();
        delete timer;
        timer = nullptr;
    }
    std::lock_guard<std::mutex> g(st().lock);
    st().count = 0;
    st().state = 0;
    return 0;
}

int Inst_SPEC1::calibrate()
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcSpec1, "Calibrating mode %d\n", st().state);
    st().state = 6;
    st().count = 0;
    return 0;
}

void Inst_SPEC1::setMode(int prescanOnly, int pause, int resolution)
{
    instrumentTrace(lcSpec1, "prescanonly %d, pause %d, resolution %d\n", prescanOnly, pause, resolution);
    std::lock_guard<std::mutex> g(st().lock);
    st().count = 0;
    // Only the resolution has an effect here. The bound keeps the window at 101 x 101 pixels or
    // fewer, all of which getMeasResult works through under the lock.
    st().resolution = std::clamp(resolution, 0, 50);
}

void Inst_SPEC1::setColorimetry(int, int, int)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().count = 0;
}

int Inst_SPEC1::setMeasurePoints(const MeasurePoints &points)
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcSpec1, "setMeasurePoints, SDK Status: %d\n", st().state);
    // A copy: the window's array may change while the patches are measured.
    st().measurePoints = points;
    return 0;
}

int Inst_SPEC1::setRecognition(const RecognitionRequest &request)
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcSpec1, "setRecognition(), SDK Status: %d\n", st().state);
    // Without a definition the previous one stays in force.
    if (!request.definition)
        return -1;
    st().definition = *request.definition;
    st().haveDefinition = true;
    return 0;
}

int Inst_SPEC1::setStartCapture()
{
    {
        std::lock_guard<std::mutex> g(st().lock);
        instrumentTrace(lcSpec1, "setStartCapture(), SDK Status: %d\n", st().state);
        dropScan(st());
    }
    // The lock is released while the folder is being chosen: the dialog runs an event loop of its
    // own in which the timer can still fire, and EventLoop takes the same mutex.
    QString folder;
    if (chooser) {
        folder = chooser();
    } else {
        folder = QFileDialog::getExistingDirectory(nullptr, QCoreApplication::translate("Inst_SPEC1", "Open Directory"),
                                                   QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                                   QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    }
    // On a cancelled choice the state stays as it was, but the previous scan is already gone.
    if (folder.isEmpty())
        return -1;
    std::lock_guard<std::mutex> g(st().lock);
    st().folder = folder;
    st().state = 8;
    return 0;
}

int Inst_SPEC1::setStartMeasurement()
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcSpec1, "setStartMeasurement, SDK Status: %d\n", st().state);
    // For three patches the states then run 11, 13 (count 1), 11, 13 (count 2), 11, 13 (count 3),
    // 12, 6, with a getMeasResult call after each 13.
    st().state = 11;
    return 0;
}

int Inst_SPEC1::setCancelMeasurement(int)
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcSpec1, "setCancelMeasurement(), SDK Status: %d\n", st().state);
    st().state = 6;
    return -1;
}

int Inst_SPEC1::getStatus(int *count)
{
    std::lock_guard<std::mutex> g(st().lock);
    if (count)
        *count = st().count;
    // Reading the state is what allows EventLoop to leave a passing one.
    st().unseen = false;
    return st().state;
}

int Inst_SPEC1::isBusy()
{
    // Takes no lock, so it answers at once even while a load holds the mutex.
    return busy;
}

CaptureImage Inst_SPEC1::getCaptureImage()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().image;
}

// Measures patch n, counted from 1, and moves the state on: to 11 for the next patch, to 12 after
// the last, to 14 when it cannot measure. If the definition has 10 patches and only 8 points were
// set, patch 9 ends in 14.
std::optional<MeasResult> Inst_SPEC1::getMeasResult(int n)
{
    Spec1State &s = st();
    std::lock_guard<std::mutex> g(s.lock);
    const int columns = s.definition.areas[0][1];
    const int patches = s.definition.patchCount;
    // No columns, no scan or no measure point for the patch: no result.
    if (!s.haveDefinition || columns <= 0 || n < 1 || n > int(s.measurePoints.size()) || !s.imageReady
        || s.cube.bands <= 0 || s.xyzWeights.size() != size_t(3 * s.cube.bands)) {
        s.state = 14;
        s.unseen = s.pollerWillLook = true;
        return std::nullopt;
    }
    MeasResult &r = s.result;
    r.index = n;
    r.area = 0;
    // With 4 columns, patch 6 lies in row 1, column 1, both counted from 0.
    r.row = (n - 1) / columns;
    r.column = (n - 1) % columns;
    r.X = r.Y = r.Z = 0;
    const int radius = s.resolution;
    const double N = double((2 * radius + 1) * (2 * radius + 1));
    const TZ6_PatchMeasurePoint &p = s.measurePoints[n - 1];
    const int bands = s.cube.bands;
    std::vector<double> v;
    bool first = true;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // At the border the edge pixels are repeated, so the window still has N values: a
            // point at x = 0 with radius 1 reads columns 0, 0 and 1.
            const int x = std::clamp(p.x + dx, 0, s.cube.columns - 1);
            const int y = std::clamp(p.y + dy, 0, s.cube.rows - 1);
            pixel(s.cube, y, x, v);
            for (int b = 0; b < 38; ++b) {
                const double *w = s.bandWeights.data() + b * bands;
                double sum = 0;
                for (int j = 0; j < bands; ++j)
                    sum += w[j] * v[size_t(j)];
                // The geometric mean of the window; a negative value counts as 0.
                const float f = float(std::pow(std::max(sum, 0.0), 1.0 / N));
                // The record still holds the previous patch, so the first pixel assigns and the
                // others multiply. Each factor is already an N-th root, and one zero pixel makes
                // the band 0. Both halves of the 76 entries get the same spectrum.
                if (first) {
                    r.raw[size_t(b)] = f;
                    r.raw[size_t(38 + b)] = f;
                } else {
                    r.raw[size_t(b)] *= f;
                    r.raw[size_t(38 + b)] *= f;
                }
            }
            first = false;
            double xyz[3];
            xyzOf(s, v, xyz);
            // XYZ is the arithmetic mean of the window, unlike the spectrum, so the two need not
            // agree exactly on an uneven patch.
            r.X += float(xyz[0] / N);
            r.Y += float(xyz[1] / N);
            r.Z += float(xyz[2] / N);
        }
    s.state = n == patches ? 12 : 11;
    s.unseen = s.pollerWillLook = s.state == 12;
    return r;
}

void Inst_SPEC1::startPolling()
{
    if (!timer) {
        // A timer must be created on the thread its parent lives on, so this is to be called
        // there; the ticks then run on that thread's event loop.
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Inst_SPEC1::EventLoop);
    }
    if (!timer->isActive())
        timer->start(10);
}

void Inst_SPEC1::EventLoop()
{
    if (busy)
        return;
    busy = 1;
    Spec1State &s = st();
    int state;
    bool waitForPoll;
    {
        std::lock_guard<std::mutex> g(s.lock);
        state = s.state;
        // With no poller expected the wait ends after 100 ticks, about a second. The counter
        // advances only in that case, because the conditions before it are evaluated first.
        waitForPoll = s.unseen && (s.pollerWillLook || ++s.ticksUnseen <= 100);
    }
    if (waitForPoll && passing(state)) {
        busy = 0;
        return;
    }
    // A passing state stays a moment after it was read, an error long enough to be read
    // on screen.
    const int pause = state == 5 || state == 12 || state == 14 ? 50 : state == 10 || state == 15 ? 1000 : 0;
    // Slept without the lock, so getStatus can still read the state meanwhile. It does hold up the
    // thread the timer runs on.
    if (pause)
        QThread::msleep(ulong(pause));
    {
        std::lock_guard<std::mutex> g(s.lock);
        // The state may have been changed during the pause, for example by setCancelMeasurement;
        // the newer one then stands and nothing is advanced.
        if (s.state == state) {
            switch (state) {
            case 2:
            case 7:
                s.state = 3;
                break;
            case 3:
                // State 3 lasts until calibrate sets 6. An earlier scan is no longer valid here,
                // so a later state 8 loads again.
                s.imageReady = false;
                break;
            case 4:
                s.state = 0;
                break;
            case 5:
            case 10:
            case 12:
            case 14:
            case 15:
                s.state = 6;
                break;
            case 8:
                s.state = s.imageReady ? 9 : capture(s);
                // Only the failures 10 and 15 are passing; 9 stays until the host acts on it.
                s.unseen = passing(s.state);
                s.pollerWillLook = false;
                s.ticksUnseen = 0;
                break;
            case 11:
                ++s.count;
                s.state = 13;
                break;
            default:
                break;
            }
        }
        if (s.state != 11 && s.state != 13)
            s.count = 0;
    }
    busy = 0;
}
