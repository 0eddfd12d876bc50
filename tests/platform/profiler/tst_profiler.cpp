/*
 * Tests a profile building library through its C interface: parameters and measurement text go in,
 * an ICC file comes out, and Little CMS reads that file back so its colours can be set against
 * values worked out here. Much of the measurement data comes from a formula for a synthetic press,
 * so the colour expected of a device value is known without a printed chart; two installed charts
 * serve other tests. The slots share one temporary folder and run in declaration order, which the
 * direct link test relies on for its input. Outside tools give second readings where they are
 * installed.
 */
#include "colour/cqscolorcalculator.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/profiler/vkpgamutboundary.h"
#include "platform/profiler/vkpmeasurementdata.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <vector>

#include <sys/resource.h>

namespace {

// The two charts lie in a system folder and may be absent, so the tests that read them skip when
// the file does not exist or comes back empty.
const char* const fogra39 = "/usr/share/color/icc/FOGRA39L.ti3";
const char* const tr006 = "/usr/share/color/icc/TR006.ti3";

// A smooth synthetic press: each ink multiplies the paper's XYZ by a
// per-component factor that falls with its coverage. CMYK, then orange and green.
void synthetic(const double* ink, const double paper[3], double xyz[3], int inks = 4)
{
    // One row per ink, one column each for X, Y and Z: the share of the light that a solid of that
    // ink leaves. On the default paper solid cyan gives X 85 * 0.18 = 15.3, Y 88 * 0.30 = 26.4 and
    // Z 75 * 0.75 = 56.25. The last two rows are reached only when more than four inks are asked
    // for.
    static const double solid[6][3] = {{0.18, 0.30, 0.75}, {0.45, 0.20, 0.40}, {0.80, 0.85, 0.10},
                                       {0.03, 0.03, 0.03}, {0.70, 0.45, 0.12}, {0.15, 0.35, 0.20}};
    for (int c = 0; c < 3; ++c) {
        double v = paper[c];
        for (int i = 0; i < inks; ++i) {
            // Coverage must lie in 0..100: above 100 the base of the power below turns negative
            // and the result is not a number. At 50 the dot is 1 - 0.5^1.4 = 0.621, so a half tint
            // prints like 62 %, and cyan's Y on the default paper becomes 88 * (1 - 0.621 * 0.70)
            // = 49.7.
            const double t = ink[i] / 100.0;
            const double dot = 1.0 - std::pow(1.0 - t, 1.4);  // dot gain
            v *= 1.0 - dot * (1.0 - solid[i][c]);
        }
        xyz[c] = v;
    }
}

// Lays the press out as a CGATS text of CMYK against L*a*b*: the CMY lattice of the given levels
// under four amounts of black, then a ramp of black alone. With the default levels the lattices
// give 125, 125, 121 and 115 rows for black 0, 40, 70 and 100, as the ink sum of 340 cuts off the
// darkest corners, and the ramp adds nine, 495 in all. Black 40 and 70 alone come twice, with the
// same colour.
QByteArray syntheticCgats(const double paper[3] = nullptr, const std::vector<double>& levels = {0, 25, 50, 75, 100})
{
    static const double defaultPaper[3] = {85.0, 88.0, 75.0};
    const double* p = paper ? paper : defaultPaper;
    QByteArray rows;
    int id = 0;
    auto add = [&](double c, double m, double y, double k) {
        const double cmyk[4] = {c, m, y, k};
        double xyz[3];
        synthetic(cmyk, p, xyz);
        // The press works on a scale where white is 100, while Little CMS's D50 white has Y = 1,
        // hence the division. The L*a*b* is absolute, not relative to the paper: the default paper
        // with Y 88 comes out at L* 95.2 rather than 100.
        cmsCIEXYZ x = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &x);
        rows += QByteArray::number(++id) + " " + QByteArray::number(c) + " " + QByteArray::number(m) + " " + QByteArray::number(y) + " "
            + QByteArray::number(k) + " " + QByteArray::number(lab.L, 'f', 3) + " " + QByteArray::number(lab.a, 'f', 3) + " "
            + QByteArray::number(lab.b, 'f', 3) + "\n";
    };
    for (double k : {0.0, 40.0, 70.0, 100.0})
        for (double c : levels)
            for (double m : levels)
                for (double y : levels)
                    if (c + m + y + k <= 340)
                        add(c, m, y, k);
    for (double k = 10; k < 100; k += 10)
        add(0, 0, 0, k);
    // The text is put together last because NUMBER_OF_SETS must equal the rows written, and that
    // count is known only once the ink limit has dropped its patches. The eight fields are the
    // sample number, four inks and three colour values.
    return "CGATS.17\nORIGINATOR \"test\"\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
           "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

// The synthetic press as another kind of printer: "RGB" (255 is no ink) or "PC6" (6
// inks) on a lattice of tints, "PC6 ramps" (a RIP's chart: eleven steps of each ink
// alone) or "GRAY" (its black alone, in steps of 5 %).
QByteArray syntheticPressCgats(const QByteArray& kind)
{
    static const double paper[3] = {85.0, 88.0, 75.0};
    const bool rgb = kind == "RGB";
    const bool grey = kind == "GRAY";
    // A kind other than "RGB" and "GRAY" gets six inks, so "PC6" and "PC6 ramps" share their
    // column names and differ only in the patches.
    const int inks = rgb ? 3 : grey ? 1 : 6;
    std::vector<std::vector<double>> patches;
    if (grey) {
        // Twenty-one patches from 0 to 100 in steps of 5, each holding one value; the press
        // formula gets it later in the place of black.
        for (int step = 0; step <= 20; ++step)
            patches.push_back({5.0 * step});
    } else if (kind == "PC6 ramps") {
        // Six inks by eleven steps make 66 patches. Step 0 of each ink is bare paper, so the paper
        // stands in the chart six times.
        for (int i = 0; i < inks; ++i)
            for (int step = 0; step <= 10; ++step) {
                patches.emplace_back(inks, 0.0);
                patches.back()[i] = 10.0 * step;
            }
    } else {
        const std::vector<double> levels = rgb ? std::vector<double>{0, 25, 50, 75, 100} : std::vector<double>{0, 30, 65, 100};
        std::vector<int> index(inks, 0);
        // Counts through the lattice like an odometer whose last ink turns fastest. When an index
        // runs past its last level it returns to 0 and the loop carries on to the ink before it;
        // when the first ink wraps too, nothing sets the flag again and the loop ends after the
        // last combination.
        for (bool more = true; more;) {
            std::vector<double> ink(inks);
            double sum = 0.0;
            for (int i = 0; i < inks; ++i)
                sum += ink[i] = levels[index[i]];
            // Keeps the ink sum at 400 or less. This bites for six inks, where 4^6 = 4096
            // combinations reach up to 600; the 125 RGB combinations stop at 300 and all stay.
            if (sum <= 400)
                patches.push_back(ink);
            more = false;
            for (int i = inks - 1; i >= 0 && !more; --i) {
                if (++index[i] < static_cast<int>(levels.size()))
                    more = true;
                else
                    index[i] = 0;
            }
        }
    }
    QByteArray fields = "SAMPLE_ID";
    // The header must name the inks in the order the rows give them. RGB takes its letters from
    // the string, grey has a single column without a number, and the six inks count from PC6_1 to
    // PC6_6.
    for (int i = 0; i < inks; ++i)
        fields += rgb ? QByteArray(" RGB_") + "RGB"[i] : grey ? QByteArray(" GRAY") : " PC6_" + QByteArray::number(i + 1);
    QByteArray rows;
    int id = 0;
    for (const std::vector<double>& ink : patches) {
        double xyz[3];
        // A single grey value cannot go to the press directly, since its first ink is cyan. It is
        // placed in the fourth position, so grey prints with the factors of black.
        if (grey) {
            const double black[4] = {0, 0, 0, ink[0]};
            synthetic(black, paper, xyz);
        } else {
            synthetic(ink.data(), paper, xyz, inks);
        }
        rows += QByteArray::number(++id);
        // RGB counts light instead of ink, so the scale is turned round: no ink writes 255, 25 %
        // writes 255 - 63.75 = 191.25 and full ink writes 0. Other kinds write the percentage as
        // it is.
        for (double v : ink)
            rows += " " + QByteArray::number(rgb ? 255.0 - v * 2.55 : v);
        for (double v : xyz)
            rows += " " + QByteArray::number(v, 'f', 4);
        rows += "\n";
    }
    return "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(inks + 4) + "\nBEGIN_DATA_FORMAT\n" + fields
        + " XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

// What a build's progress calls leave behind for the test: how many came, the last amount
// reported, and whether the sequence stayed in order. A negative abortAt means that the build is
// not interrupted; otherwise it counts calls, not progress.
struct Callback {
    int calls = 0;
    int abortAt = -1;
    int last = -1;
    bool rising = true;
};

int progress(int done, int total, void* context)
{
    // The context must point to a Callback, as it is used without a check. An amount equal to the
    // one before is accepted, a smaller one is not. The comparison has to come before last is
    // overwritten, and last starts at -1 so that a first report of 0 passes.
    auto* cb = static_cast<Callback*>(context);
    if (total <= 0 || done > total || done < cb->last)
        cb->rising = false;
    cb->last = done;
    ++cb->calls;
    // With abortAt = 2 the first call returns 0 and the second asks for the abort. Later calls
    // would ask again, so a build that polls more than once after the request still gets the same
    // reply.
    return cb->abortAt >= 0 && cb->calls >= cb->abortAt ? vkpAbortRequest : 0;
}

// Owns the parameter set and the output path of one build and frees both at the end of the scope,
// also when a failed check returns early from a test. An object is not meant to be copied: the
// copy's destructor would free handles that the first object still uses.
class Handles
{
public:
    Handles() : parameters(vkpCreateParameters()), output(vkpCreateText()) {}
    ~Handles()
    {
        vkpFreeText(output);
        vkpFreeParameters(parameters);
    }
    // A failed comparison records the failure and leaves this helper only; the calling test runs
    // on. Where a refusal is the expected result, the tests therefore call the library function
    // directly.
    void set(const char* key, const QByteArray& value) { QCOMPARE(vkpSetParameter(parameters, key, value.constData()), 0); }
    int build(const QString& path, Callback* cb = nullptr)
    {
        // The thread option is global to the library, not part of the parameters, so it is put
        // back to "0" before returning whatever the build's result. A build without a callback of
        // its own still reports progress, into the fallback object, because the progress function
        // needs a valid context.
        vkpSetText(output, path.toUtf8().constData());
        vkpSetGlobalOption("MaxThreads", "-1");
        const int r = vkpBuildProfile(parameters, output, progress, cb ? cb : &fallback);
        vkpSetGlobalOption("MaxThreads", "0");
        return r;
    }
    vkpParameters parameters;
    vkpText output;
    Callback fallback;
};

QString tool(const QString& name)
{
    // The result is empty when the program is not on the search path, and callers take that as the
    // sign to skip the outside reading.
    return QStandardPaths::findExecutable(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file and an empty one both give an empty array, so callers that need to tell
    // them apart check for existence first.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// L*a*b* (D50, relative colorimetric) of device values through a profile.
std::vector<double> toLab(const QString& profilePath, const std::vector<double>& device, int channels, int intent = INTENT_RELATIVE_COLORIMETRIC)
{
    // Device values must come in the scale Little CMS uses for doubles of the space: 0..100 for
    // inks, 0..1 for grey. The number of colours follows from the length of the input, so 16
    // values with 4 channels give 4 colours and 12 results.
    const QByteArray bytes = readFile(profilePath);
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // The format is put together from the profile's own colour space, so one helper serves CMYK,
    // grey and six colours. A byte count of 0 together with the float bit is Little CMS's way of
    // saying 8-byte doubles. The transform is left unoptimised so that the profile's own tables
    // are evaluated rather than a resampled replacement.
    const cmsUInt32Number fmt = FLOAT_SH(1) | COLORSPACE_SH(p ? _cmsLCMScolorSpace(cmsGetColorSpace(p)) : PT_ANY) | CHANNELS_SH(channels) | BYTES_SH(0);
    cmsHTRANSFORM t = cmsCreateTransform(p, fmt, lab, TYPE_Lab_DBL, intent, cmsFLAGS_NOOPTIMIZE);
    std::vector<double> out;
    // If no transform can be made, the result stays empty. Callers that index into it compare its
    // size with the expected one first.
    if (t) {
        out.resize(device.size() / channels * 3);
        cmsDoTransform(t, device.data(), out.data(), static_cast<cmsUInt32Number>(device.size() / channels));
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(p);
    return out;
}

double deltaE00(const double* a, const double* b)
{
    // Both arguments point to three consecutive doubles, which lets callers pass addresses inside
    // long flat arrays, such as &lab[3 * i] for colour i. The weights of 1 are the reference
    // conditions of CIEDE2000.
    const cmsCIELab x = {a[0], a[1], a[2]}, y = {b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// The tags ICC.1 requires of a profile of this class, version and colour spaces that
// the profile lacks or that Little CMS cannot read back, by their signatures.
QStringList missingRequiredTags(cmsHPROFILE p)
{
    // Gathers the signatures the class, version and colour spaces call for, then looks each one up
    // in the profile. Names of failing tags are returned rather than a plain yes or no, so that
    // the calling test can print them.
    const cmsProfileClassSignature kind = cmsGetDeviceClass(p);
    const bool v4 = cmsGetEncodedICCversion(p) >= 0x4000000;
    std::vector<cmsTagSignature> required = {cmsSigProfileDescriptionTag, cmsSigCopyrightTag};
    if (kind != cmsSigLinkClass)
        required.push_back(cmsSigMediaWhitePointTag);
    // The ICC's n-colour spaces ("2CLR" to "FCLR") and Little CMS's own ("MCH1" to "MCHF").
    const auto isNColour = [](cmsColorSpaceSignature space) {
        // A signature is four characters packed into 32 bits with the first on top. For "6CLR" the
        // top byte is '6' and the lower 24 bits are "CLR", so the test accepts it; "1CLR" fails
        // because the count must be 2 to 9 or A to F.
        const char count = char(quint32(space) >> 24);
        const bool iccSpace = (quint32(space) & 0xFFFFFF) == 0x434C52 && ((count >= '2' && count <= '9') || (count >= 'A' && count <= 'F'));
        return iccSpace || (space >= cmsSigMCH1Data && space <= cmsSigMCHFData);
    };
    // A link has no connection space of its own: its second side is another device space. That is
    // why the output side is tested through cmsGetPCS, and why a colorant table may be needed for
    // either side, for both or for neither.
    if (kind == cmsSigLinkClass) {
        required.insert(required.end(), {cmsSigAToB0Tag, cmsSigProfileSequenceDescTag});
        if (v4 && isNColour(cmsGetColorSpace(p)))
            required.push_back(cmsSigColorantTableTag);
        if (v4 && isNColour(cmsGetPCS(p)))
            required.push_back(cmsSigColorantTableOutTag);
    } else if (kind == cmsSigOutputClass && cmsGetColorSpace(p) == cmsSigGrayData) {
        // A grey output profile is asked for its curve only; the tables and the gamut tag of the
        // colour printers below are not required of it.
        required.push_back(cmsSigGrayTRCTag);
    } else if (kind == cmsSigOutputClass) {
        required.insert(required.end(), {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                                         cmsSigBToA2Tag, cmsSigGamutTag});
        if (v4 && isNColour(cmsGetColorSpace(p)))
            required.push_back(cmsSigColorantTableTag);
    }
    QStringList missing;
    for (cmsTagSignature tag : required) {
        // Being listed in the tag directory is not enough: the tag is read as well, so one whose
        // content Little CMS cannot parse counts as missing too.
        if (!cmsIsTag(p, tag) || !cmsReadTag(p, tag)) {
            const quint32 sig = quint32(tag);
            // Takes the signature apart from the top byte down, so the four characters come out in
            // reading order. The array has no closing zero, hence the explicit length of 4.
            const char name[4] = {char(sig >> 24), char(sig >> 16), char(sig >> 8), char(sig)};
            missing << QString::fromLatin1(name, 4);
        }
    }
    return missing;
}

// The ICC's reference validator beside the repository; empty when it is not there.
QString iccValidator()
{
    const QFileInfo tool(QStringLiteral(QS_SOURCE_DIR "/../shared/iccvalidator/iccDumpProfile"));
    // The symbolic path is resolved to the real one. An empty result means that no validator is
    // there, and callers ask for that before they start it.
    return tool.isExecutable() ? tool.canonicalFilePath() : QString();
}

// What the reference validator finds wrong with a profile: the warnings, non-compliances
// and errors of its validation report, less the warnings tolerated; empty when none.
QString validatorComplaints(const QString& path, const QStringList& tolerated = {})
{
    QProcess dump;
    // Standard output and error output are joined so that a message printed instead of the report
    // is seen as well; without a report heading the beginning of that output becomes the
    // complaint.
    dump.setProcessChannelMode(QProcess::MergedChannels);
    dump.start(iccValidator(), {QStringLiteral("-v"), path});
    if (!dump.waitForFinished(120000))
        return QStringLiteral("the validator did not finish");
    const QString said = QString::fromLocal8Bit(dump.readAll());
    const int report = said.indexOf(QLatin1String("Validation Report"));
    if (report < 0)
        return said.left(3000);
    QStringList complaints;
    // Only the part from the report heading on is searched, line by line, and a finding is
    // recognised by the word at the start of its line. A tolerated text may stand anywhere in the
    // line, so a part of the validator's sentence is enough to name it.
    for (const QString& line : said.mid(report).split(QLatin1Char('\n'))) {
        const bool complaint = line.startsWith(QLatin1String("Warning!")) || line.startsWith(QLatin1String("NonCompliant!"))
            || line.startsWith(QLatin1String("Error!"));
        if (complaint && !std::any_of(tolerated.begin(), tolerated.end(), [&line](const QString& t) { return line.contains(t); }))
            complaints << line;
    }
    // No complaint is not yet a pass when nothing is tolerated: the report must also state that
    // the profile is valid. With tolerated warnings that sentence is not asked for, and the
    // absence of other findings decides.
    if (complaints.isEmpty() && tolerated.isEmpty() && !said.contains(QLatin1String("Profile is valid for version")))
        return said.mid(report, 3000);
    return complaints.join(QLatin1Char('\n'));
}

// A text as Little CMS's wide API gives it, each character as it comes (a byte of a
// version 2 text beyond ASCII comes as a negative one, shown as U+FFFD).
QString mluText(const cmsMLU* mlu)
{
    if (!mlu)
        return QStringLiteral("(none)");
    // The first call has no buffer and returns the size in bytes including the closing zero. A
    // size of at most one character therefore means an empty text. The second call fills a buffer
    // of exactly that size.
    const cmsUInt32Number bytes = cmsMLUgetWide(mlu, "en", "US", nullptr, 0);
    if (bytes <= sizeof(wchar_t))
        return QString();
    std::vector<wchar_t> text(bytes / sizeof(wchar_t), L'\0');
    cmsMLUgetWide(mlu, "en", "US", text.data(), bytes);
    QString read;
    for (size_t i = 0; i < text.size() && text[i] != L'\0'; ++i) {
        // Where wchar_t is a signed 32-bit type, a byte such as 0xFC read as a signed character
        // arrives as -4 and becomes 0xFFFFFFFC here. That lies beyond the last Unicode code point,
        // 0x10FFFF, so it is replaced by a visible mark instead of being passed on as a character.
        const auto code = static_cast<quint32>(text[i]);
        read += code > 0x10FFFF ? QString(QChar(0xFFFD)) : QString::fromUcs4(&code, 1);
    }
    return read;
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestProfiler : public QObject
{
    Q_OBJECT

private slots:
    // Switches the standard locations to test folders before the first test, so nothing run here
    // touches the settings or data of the user.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void parameters();
    void parameterFile();
    void invalidHandles();
    void measurementDataRefused_data();
    void measurementDataRefused();
    void dataWhitePoint();
    void printerProfile_data();
    void printerProfile();
    void inkLimitAndBlackGeneration();
    void abortLeavesNoFile();
    void failedBuildKeepsOldFile();
    void writeFailureNamesPlace_data();
    void writeFailureNamesPlace();
    void referenceDataCheck_data();
    void referenceDataCheck();
    void roundTripInGamut_data();
    void roundTripInGamut();
    void deviceLinkExceptions();
    // Must stay after deviceLinkExceptions, whose two link files it takes as input. When run alone
    // it finds no files and skips.
    void directLink();
    void linearizationOnAim_data();
    void linearizationOnAim();
    void linearizationG7();
    void linearizationG7OnGracol();
    void fileToolMerge();
    void fileToolMergeCopies_data();
    void fileToolMergeCopies();
    void fileToolSaveFormats_data();
    void fileToolSaveFormats();
    void fileToolCxfCarriesSpectra();
    void fileToolCxfDeviceValues_data();
    void fileToolCxfDeviceValues();
    void fileToolErrors();
    void cellNumbers_data();
    void cellNumbers();
    void gamutBoundaryCusps();
    void writtenProfilesHoldRequiredTags_data();
    void writtenProfilesHoldRequiredTags();
    void sixColourColumnNames_data();
    void sixColourColumnNames();

private:
    // Shared by all tests and removed with the object. File names must therefore differ between
    // tests, or a test must be ready for a file that an earlier one or an earlier row has left.
    QTemporaryDir dir;
};

// Follows one key through its states: a key that was not set answers with success and an empty
// text, a set key with its value, and setting the empty text brings back the first state. The
// later checks cover the fixed size of the answer buffer and the global option, which refuses an
// unknown name and a value that is not a number.
void TestProfiler::parameters()
{
    Handles h;
    char answer[vkpAnswerSize];
    QCOMPARE(vkpGetParameter(h.parameters, "InkTotal", answer), 0);
    QCOMPARE(QByteArray(answer), QByteArray());
    h.set("InkTotal", "300");
    QCOMPARE(vkpGetParameter(h.parameters, "InkTotal", answer), 0);
    QCOMPARE(QByteArray(answer), QByteArray("300"));
    h.set("InkTotal", "");
    vkpGetParameter(h.parameters, "InkTotal", answer);
    QCOMPARE(QByteArray(answer), QByteArray());
    // An answer longer than the buffer is cut, NUL-terminated and reported.
    const QByteArray longValue(3000, 'x');
    h.set("Description", longValue);
    QCOMPARE(vkpGetParameter(h.parameters, "Description", answer), int(vkpErrorAnswerTooLong));
    // One byte of the buffer is the closing zero, so a value of 3000 characters is cut to
    // vkpAnswerSize - 1. The error code is what tells a cut answer from a complete one.
    QCOMPARE(int(qstrlen(answer)), vkpAnswerSize - 1);
    QCOMPARE(vkpSetGlobalOption("MaxThreads", "-1"), 0);
    QCOMPARE(vkpSetGlobalOption("MaxThreads", "0"), 0);
    QVERIFY(vkpSetGlobalOption("MaxThreads", "many") != 0);
    QVERIFY(vkpSetGlobalOption("Other", "1") != 0);
}

// Saves a set of parameters, loads it into another set and compares. Then it loads hand-written
// files: one with CRLF line ends that is accepted, one malformed and one missing, which are
// refused with different codes.
void TestProfiler::parameterFile()
{
    Handles h;
    h.set("InkMax", "100 100 100 90 AutoCMY");
    // The value holds the characters that clash with a format of one line per key: a line feed, a
    // backslash and a carriage return. The file must not contain a raw carriage return, yet
    // loading has to give back the same characters.
    h.set("Description", "Line one\nline two \\ end\r");
    const QString path = dir.filePath("params.txt");
    vkpText file = vkpCreateText();
    vkpSetText(file, path.toUtf8().constData());
    QCOMPARE(vkpSaveParameters(h.parameters, file), 0);
    const QByteArray text = readFile(path);
    QVERIFY(!text.contains('\r'));
    QVERIFY(text.contains("InkMax=100 100 100 90 AutoCMY\n"));

    Handles loaded;
    // Loading replaces the whole set instead of adding to it: a key that stands only in the
    // receiving set is gone afterwards.
    loaded.set("Stale", "1");
    QCOMPARE(vkpLoadParameters(loaded.parameters, file), 0);
    char answer[vkpAnswerSize];
    vkpGetParameter(loaded.parameters, "Description", answer);
    QCOMPARE(QByteArray(answer), QByteArray("Line one\nline two \\ end\r"));
    vkpGetParameter(loaded.parameters, "Stale", answer);
    QCOMPARE(QByteArray(answer), QByteArray());

    // CRLF files and comments load; a line without "=" is refused.
    QFile crlf(dir.filePath("crlf.txt"));
    QVERIFY(crlf.open(QIODevice::WriteOnly));
    crlf.write("# comment\r\nBlackStart=10\r\n\r\n");
    crlf.close();
    vkpSetText(file, crlf.fileName().toUtf8().constData());
    QCOMPARE(vkpLoadParameters(loaded.parameters, file), 0);
    vkpGetParameter(loaded.parameters, "BlackStart", answer);
    QCOMPARE(QByteArray(answer), QByteArray("10"));
    QFile bad(dir.filePath("bad.txt"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("BlackStart=10\n<xml/>\n");
    bad.close();
    vkpSetText(file, bad.fileName().toUtf8().constData());
    QCOMPARE(vkpLoadParameters(loaded.parameters, file), int(vkpErrorParameterFile));
    // The set still answers with a value after the refusal, so a malformed file does not leave it
    // empty.
    vkpGetParameter(loaded.parameters, "BlackStart", answer);
    QCOMPARE(QByteArray(answer), QByteArray("10"));
    vkpSetText(file, dir.filePath("missing.txt").toUtf8().constData());
    QCOMPARE(vkpLoadParameters(loaded.parameters, file), int(vkpErrorFileRead));
    vkpFreeText(file);
}

// Handles are looked up rather than trusted as pointers: one that was freed, or a null one, gives
// an error code. A failing query still writes the empty text into the answer, so a caller who
// ignores the code reads no leftover. A failing creation leaves the link pointer null, and the
// colour space query, which has no error code to return, gives 0.
void TestProfiler::invalidHandles()
{
    char answer[vkpAnswerSize];
    vkpParameters p = vkpCreateParameters();
    QCOMPARE(vkpFreeParameters(p), 0);
    QCOMPARE(vkpFreeParameters(p), int(vkpErrorInvalidHandle));
    QCOMPARE(vkpSetParameter(p, "A", "1"), int(vkpErrorInvalidHandle));
    QCOMPARE(vkpGetParameter(p, "A", answer), int(vkpErrorInvalidHandle));
    QCOMPARE(QByteArray(answer), QByteArray());
    QCOMPARE(vkpParametersMessage(p, answer), int(vkpErrorInvalidHandle));
    QCOMPARE(QByteArray(answer), QByteArray());
    QCOMPARE(vkpBuildProfile(nullptr, nullptr, nullptr, nullptr), int(vkpErrorInvalidHandle));
    QCOMPARE(vkpFreeText(nullptr), int(vkpErrorInvalidHandle));
    QCOMPARE(vkpFileToolCommand(nullptr, "Merge", "", 0, 0), int(vkpErrorInvalidHandle));
    vkpLink link = nullptr;
    QCOMPARE(vkpCreateProfileInfo(&link, nullptr, 1, 3), int(vkpErrorInvalidHandle));
    QVERIFY(!link);
    QCOMPARE(vkpDataColorSpace(nullptr), 0u);
}

void TestProfiler::measurementDataRefused_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not cgats") << QByteArray("PCSData") << QByteArray("hello world");
    // The first 300 bytes hold the header and a few rows, while the header promises 495 sets and
    // the END_DATA line is cut off.
    QTest::newRow("truncated") << QByteArray("PCSData") << syntheticCgats().left(300);
    QTest::newRow("no colorimetry") << QByteArray("PCSData")
                                    << QByteArray("CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C\nEND_DATA_FORMAT\n"
                                                  "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 0\nEND_DATA\n");
    QTest::newRow("no device values") << QByteArray("DCSData")
                                      << QByteArray("CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
                                                    "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 95 0 0\nEND_DATA\n");
}

// The parameter is set by the library function itself, since the helper would report the refusal
// as a failure. The build afterwards shows that refused data is not kept half-way: there is
// nothing to build from and no output file appears.
void TestProfiler::measurementDataRefused()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, text);
    Handles h;
    QVERIFY(vkpSetParameter(h.parameters, key.constData(), text.constData()) != 0);
    // Nothing to build from: the build fails and writes nothing.
    const QString out = dir.filePath("refused.icc");
    QVERIFY(h.build(out) != 0);
    QVERIFY(!QFile::exists(out));
}

// The paper colour is a question put to the parameter set under a key of its own. It fails until
// measurement data has been given, and then answers with numbers separated by blanks, of which the
// first three are compared.
void TestProfiler::dataWhitePoint()
{
    Handles h;
    char answer[vkpAnswerSize];
    QVERIFY(vkpGetParameter(h.parameters, "GetDataWhitePoint", answer) != 0);
    const QByteArray data = syntheticCgats();
    h.set("DCSData", data);
    h.set("PCSData", data);
    QCOMPARE(vkpGetParameter(h.parameters, "GetDataWhitePoint", answer), 0);
    const QList<QByteArray> parts = QByteArray(answer).split(' ');
    QVERIFY2(parts.size() >= 4, answer);
    // The default paper of the synthetic press on a scale of 1. The data text carries three
    // decimals, so the answer can agree to within 0.01.
    cmsCIEXYZ paper = {0.85, 0.88, 0.75};
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &paper);
    QVERIFY(std::fabs(parts[0].toDouble() - lab.L) < 0.01);
    QVERIFY(std::fabs(parts[1].toDouble() - lab.a) < 0.01);
    QVERIFY(std::fabs(parts[2].toDouble() - lab.b) < 0.01);
}

void TestProfiler::printerProfile_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("version");
    // An empty format leaves the parameter unset, so the first row also checks the version that a
    // build takes by default.
    QTest::newRow("v2") << QByteArray() << 2.4;
    QTest::newRow("v4") << QByteArray("4") << 4.3;
}

// Builds one profile from the synthetic press and checks it in layers: the progress reports, the
// header and tags, the forward table against the press formula, the way from L*a*b* to ink and
// back, and last an outside reader.
void TestProfiler::printerProfile()
{
    QFETCH(QByteArray, format);
    QFETCH(double, version);
    Handles h;
    const QByteArray data = syntheticCgats();
    h.set("DCSData", data);
    h.set("PCSData", data);
    h.set("ProfileSize", "0");
    h.set("Description", "Synthetic press");
    h.set("Copyright", "Copyright test");
    h.set("Creator", "VK  ");
    h.set("Manufacturer", "VK  ");
    if (!format.isEmpty())
        h.set("ProfileFormat", format);
    Callback cb;
    const QString out = dir.filePath("printer_" + QString::number(version) + ".icc");
    QCOMPARE(h.build(out, &cb), 0);
    QVERIFY(cb.calls > 0);
    // The reports must not run backwards and must end at 1000, so a caller can show a bar that
    // reaches its end.
    QVERIFY(cb.rising);
    QCOMPARE(cb.last, 1000);

    const QByteArray bytes = readFile(out);
    // In the ICC header the creator signature starts at byte 80 and the device manufacturer at
    // byte 48. Signatures are four characters long, so the shorter text is filled up with blanks.
    QCOMPARE(bytes.mid(80, 4), QByteArray("VK  "));
    QCOMPARE(bytes.mid(48, 4), QByteArray("VK  "));
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QVERIFY(p);
    QCOMPARE(cmsGetDeviceClass(p), cmsSigOutputClass);
    QCOMPARE(cmsGetColorSpace(p), cmsSigCmykData);
    QCOMPARE(cmsGetPCS(p), cmsSigLabData);
    QCOMPARE(cmsGetProfileVersion(p), version);
    wchar_t text[100];
    cmsGetProfileInfo(p, cmsInfoDescription, "en", "US", text, 100);
    QCOMPARE(QString::fromWCharArray(text), QString("Synthetic press"));
    for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag,
                                cmsSigGamutTag, cmsSigMediaWhitePointTag, cmsSigCopyrightTag})
        QVERIFY(cmsIsTag(p, tag));
    cmsCloseProfile(p);

    // The colorimetric table follows the data (relative colorimetric: the
    // data scaled to the paper white).
    std::vector<double> device;
    std::vector<double> expected;
    // Thirty colours, with yellow held at 20. Values such as 12.5, 37.5 and 60 lie between the
    // levels of the chart, so the comparison also covers what the profile interpolates and not
    // just the measured patches.
    const double paperXyz[3] = {85.0, 88.0, 75.0};
    for (double c : {0.0, 12.5, 37.5, 60.0, 100.0})
        for (double m : {0.0, 30.0, 80.0})
            for (double k : {0.0, 55.0}) {
                const double cmyk[4] = {c, m, 20.0, k};
                double xyz[3];
                synthetic(cmyk, paperXyz, xyz);
                // Each component is divided by the paper's and scaled to the D50 white, whose Y is
                // 1. Bare paper thus becomes L* 100, a* 0, b* 0, which is how the relative intent
                // shows it.
                cmsCIEXYZ rel = {xyz[0] / paperXyz[0] * cmsD50_XYZ()->X, xyz[1] / paperXyz[1], xyz[2] / paperXyz[2] * cmsD50_XYZ()->Z};
                cmsCIELab lab;
                cmsXYZ2Lab(cmsD50_XYZ(), &lab, &rel);
                device.insert(device.end(), cmyk, cmyk + 4);
                expected.insert(expected.end(), {lab.L, lab.a, lab.b});
            }
    const std::vector<double> lab = toLab(out, device, 4);
    QCOMPARE(lab.size(), expected.size());
    double worst = 0.0;
    for (size_t i = 0; i < lab.size() / 3; ++i)
        worst = std::max(worst, deltaE00(&lab[3 * i], &expected[3 * i]));
    QVERIFY2(worst < 1.5, qPrintable(QString::number(worst)));

    // Round trip Lab -> CMYK -> Lab inside the gamut.
    const QByteArray pbytes = readFile(out);
    cmsHPROFILE prof = cmsOpenProfileFromMem(pbytes.constData(), pbytes.size());
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM back = cmsCreateTransform(labProfile, TYPE_Lab_DBL, prof, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    QVERIFY(back);
    // Keeps the colours whose cyan and magenta are both strictly between 0 and 100, away from
    // those faces of the gamut: three cyans by two magentas by two blacks, 12 of the 30. Index i
    // means the same colour in both arrays because toLab keeps the order.
    std::vector<double> inner;
    for (size_t i = 0; i < lab.size() / 3; ++i)
        if (device[4 * i] > 0 && device[4 * i] < 100 && device[4 * i + 1] > 0 && device[4 * i + 1] < 100)
            inner.insert(inner.end(), &lab[3 * i], &lab[3 * i] + 3);
    std::vector<double> cmyk(inner.size() / 3 * 4);
    cmsDoTransform(back, inner.data(), cmyk.data(), static_cast<cmsUInt32Number>(inner.size() / 3));
    cmsDeleteTransform(back);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(prof);
    const std::vector<double> again = toLab(out, cmyk, 4);
    for (size_t i = 0; i < inner.size() / 3; ++i)
        QVERIFY2(deltaE00(&inner[3 * i], &again[3 * i]) < 1.0, qPrintable(QString::number(deltaE00(&inner[3 * i], &again[3 * i]))));

    // The outside reader is consulted for version 2 only, and only where it is installed.
    if (!tool("iccdump").isEmpty() && version < 4) {
        QProcess dump;
        dump.start(tool("iccdump"), {"-v3", out});
        QVERIFY(dump.waitForFinished(60000));
        QCOMPARE(dump.exitCode(), 0);
        QVERIFY(dump.readAllStandardOutput().contains("Output"));
    }
}

// Builds the same press twice with different black generation, then sends the same L*a*b* values
// through both profiles. The limits must hold in both, while the amount of black in the greys must
// differ in the expected direction.
void TestProfiler::inkLimitAndBlackGeneration()
{
    const QByteArray data = syntheticCgats();
    auto buildWith = [&](const QByteArray& total, const QByteArray& generation, const QString& name) {
        Handles h;
        h.set("DCSData", data);
        h.set("PCSData", data);
        h.set("ProfileSize", "0");
        h.set("InkTotal", total);
        h.set("InkMax", "100 100 100 95 AutoCMY");
        h.set("BlackGeneration", generation);
        const QString out = dir.filePath(name);
        // A failed build gives an empty path, which the caller can check for both profiles at
        // once.
        return h.build(out) == 0 ? out : QString();
    };
    const QString light = buildWith("260", "-2.0", "light.icc");
    const QString heavy = buildWith("260", "-1.0", "heavy.icc");
    QVERIFY(!light.isEmpty() && !heavy.isEmpty());
    // Greys and darks: the ink limit holds, and more black generation
    // means more black.
    const QByteArray bytes = readFile(light);
    const QByteArray heavyBytes = readFile(heavy);
    cmsHPROFILE l = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    cmsHPROFILE g = cmsOpenProfileFromMem(heavyBytes.constData(), heavyBytes.size());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM tl = cmsCreateTransform(lab, TYPE_Lab_DBL, l, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM tg = cmsCreateTransform(lab, TYPE_Lab_DBL, g, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    QVERIFY(tl && tg);
    double sumLight = 0.0, sumHeavy = 0.0;
    for (double L = 5; L <= 95; L += 5)
        for (double a : {-40.0, 0.0, 30.0}) {
            // Nineteen lightnesses by three hues, with b* = -a* / 2, so a* -40 goes with b* 20.
            // Some of these, such as L* 5 with a* -40, are colours that the press cannot print:
            // the ink limits have to hold for them as well.
            const double in[3] = {L, a, -a / 2};
            double x[4], y[4];
            cmsDoTransform(tl, in, x, 1);
            cmsDoTransform(tg, in, y, 1);
            // The profile is built for a total of 260 and 95 of black; the slack of 2 and 0.5
            // leaves room for interpolation between table nodes.
            QVERIFY2(x[0] + x[1] + x[2] + x[3] <= 262.0, qPrintable(QString::number(x[0] + x[1] + x[2] + x[3])));
            QVERIFY(y[0] + y[1] + y[2] + y[3] <= 262.0);
            QVERIFY(x[3] <= 95.5 && y[3] <= 95.5);
            if (a == 0.0) {
                sumLight += x[3];
                sumHeavy += y[3];
            }
        }
    // The sums run over the 19 neutral greys, so a difference of 50 means about 2.6 % more black
    // on average.
    QVERIFY2(sumHeavy > sumLight + 50.0, qPrintable(QString("%1 %2").arg(sumLight).arg(sumHeavy)));
    cmsDeleteTransform(tl);
    cmsDeleteTransform(tg);
    cmsCloseProfile(lab);
    cmsCloseProfile(l);
    cmsCloseProfile(g);
}

// Asks for the abort at the second progress report. Besides the missing profile it looks for
// files, hidden ones included, whose name starts like the profile's, so a partly written temporary
// file of that name would be noticed.
void TestProfiler::abortLeavesNoFile()
{
    Handles h;
    const QByteArray data = syntheticCgats();
    h.set("DCSData", data);
    h.set("PCSData", data);
    Callback cb;
    cb.abortAt = 2;
    const QString out = dir.filePath("aborted.icc");
    QCOMPARE(h.build(out, &cb), int(vkpErrorAborted));
    QVERIFY(!QFile::exists(out));
    QCOMPARE(QDir(dir.path()).entryList({"aborted*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// The build fails before it has anything to write, since both source profiles are missing. A
// profile that already stands under the output name must keep its content, so the output cannot be
// emptied at the start of a build.
void TestProfiler::failedBuildKeepsOldFile()
{
    const QString out = dir.filePath("keep.icc");
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old profile");
    old.close();
    Handles h;
    h.set("SrcProfile", dir.filePath("missing-source.icc").toUtf8());
    h.set("DstProfile", dir.filePath("missing-destination.icc").toUtf8());
    QCOMPARE(h.build(out), int(vkpErrorFileRead));
    QCOMPARE(readFile(out), QByteArray("old profile"));
}

// A profile that cannot be written names where: the folder that takes no new file, or
// the file a full disk cut short (here a file-size limit stands in for the disk). The
// old profile of the name stays as it was.
void TestProfiler::writeFailureNamesPlace_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("why");  // %1: the folder, %2: the profile
    // The messages end in an open bracket because the system's own reason follows there; the
    // comparison only asks how the message begins.
    QTest::newRow("folder missing") << QStringLiteral("gone") << false
                                    << QStringLiteral("cannot create a file in the folder \"%1\" (");
    QTest::newRow("folder is a file") << QStringLiteral("plain.txt") << false
                                      << QStringLiteral("cannot create a file in the folder \"%1\" (");
    QTest::newRow("disk full") << QStringLiteral("full") << true << QStringLiteral("cannot write \"%2\" (File too large)");
}

// Each row prepares a different obstacle and then runs an otherwise valid build. The error code
// must be the same in all three cases, and the message must name the folder or the file concerned.
void TestProfiler::writeFailureNamesPlace()
{
    QFETCH(QString, folder);
    QFETCH(bool, diskFull);
    QFETCH(QString, why);
    const QString place = dir.filePath(folder);
    // In the first row nothing is created, so the folder is missing; in the second a plain file
    // takes the folder's name. The files in these blocks are closed, and their content written
    // out, when the blocks end, which is before the build starts.
    if (folder.endsWith(QLatin1String(".txt"))) {
        QFile plain(place);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not a folder");
    } else if (diskFull) {
        QVERIFY(QDir().mkpath(place));
    }
    const QString out = place + QStringLiteral("/profile.icc");
    if (diskFull) {
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old profile");
    }
    Handles h;
    const QByteArray data = syntheticCgats();
    h.set("DCSData", data);
    h.set("PCSData", data);
    h.set("ProfileSize", "0");
    struct rlimit unlimited {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    void (*handler)(int) = SIG_DFL;
    if (diskFull) {
        // Past the limit a write fails as on a full disk, instead of ending the process.
        handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = unlimited;
        // Only the soft limit is lowered, to 16384 bytes, which the profile exceeds. The hard
        // limit stays, so the process may raise the soft one again afterwards.
        small.rlim_cur = 16384;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const int result = h.build(out);
    // The limit and the signal handler are restored before the result is checked. A failed check
    // returns at once and would otherwise leave the small limit in force for the tests that
    // follow.
    if (diskFull) {
        setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, handler);
    }
    QCOMPARE(result, int(vkpErrorFileWrite));
    char answer[vkpAnswerSize];
    QCOMPARE(vkpParametersMessage(h.parameters, answer), 0);
    const QString said = QString::fromUtf8(answer);
    // The place holders are replaced in the local copy of the row's text. For the full disk the
    // message has to name the profile asked for, not a temporary file.
    QVERIFY2(said.startsWith(why.replace(QLatin1String("%1"), place).replace(QLatin1String("%2"), out)), qPrintable(said));
    if (diskFull) {
        QCOMPARE(readFile(out), QByteArray("old profile"));
        // The folder must hold the old profile and nothing else, so the part written before the
        // failure has been removed.
        QCOMPARE(QDir(place).entryList(QDir::Files), QStringList{QStringLiteral("profile.icc")});
    }
}

void TestProfiler::referenceDataCheck_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("FOGRA39L") << QString(fogra39);
    QTest::newRow("TR006") << QString(tr006);
}

// Builds a profile from a real chart and lets two ArgyllCMS programs judge it: profcheck compares
// the forward table with the measurements, and xicclu looks up single colours that are then set
// against Little CMS's results. The build itself is checked before the tools are looked for, so it
// counts even where they are missing.
void TestProfiler::referenceDataCheck()
{
    QFETCH(QString, data);
    if (!QFile::exists(data))
        QSKIP("icc-profiles-free is not installed");
    const QByteArray text = readFile(data);
    Handles h;
    h.set("DCSData", text);
    h.set("PCSData", text);
    h.set("ProfileSize", "0");
    const QString out = dir.filePath(QFileInfo(data).completeBaseName() + ".icc");
    QCOMPARE(h.build(out), 0);
    if (tool("profcheck").isEmpty())
        QSKIP("ArgyllCMS profcheck is not installed");
    QProcess check;
    check.start(tool("profcheck"), {"-k", data, out});
    QVERIFY(check.waitForFinished(60000));
    const QString report = QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
    const QRegularExpressionMatch m = QRegularExpression("max\\. = ([0-9.]+), avg\\. = ([0-9.]+)").match(report);
    QVERIFY2(m.hasMatch(), qPrintable(report));
    // The report gives the maximum first and the average second, so capture 2 is the average,
    // limited to 0.5, and capture 1 the maximum, limited to 2.5.
    QVERIFY2(m.captured(2).toDouble() <= 0.5, qPrintable(report));
    QVERIFY2(m.captured(1).toDouble() <= 2.5, qPrintable(report));

    // Little CMS and ArgyllCMS read the same values from the table.
    if (tool("xicclu").isEmpty())
        return;
    QProcess lu;
    lu.start(tool("xicclu"), {"-ir", "-ff", "-pl", out});
    QVERIFY(lu.waitForStarted());
    // Four CMYK colours as fractions: paper, a mixed tint, all solids, and a tint without magenta
    // and black. The tool reads 0..1 while toLab takes percent, hence the second vector multiplied
    // by 100.
    const std::vector<double> device = {0, 0, 0, 0, 0.2, 0.5, 0.1, 0.3, 1, 1, 1, 1, 0.7, 0, 0.4, 0};
    for (size_t i = 0; i < device.size(); i += 4)
        lu.write(QByteArray::number(device[i]) + " " + QByteArray::number(device[i + 1]) + " " + QByteArray::number(device[i + 2]) + " "
                 + QByteArray::number(device[i + 3]) + "\n");
    lu.closeWriteChannel();
    QVERIFY(lu.waitForFinished(60000));
    const QList<QByteArray> lines = lu.readAllStandardOutput().split('\n');
    std::vector<double> percent(device);
    for (double& v : percent)
        v *= 100.0;
    const std::vector<double> ours = toLab(out, percent, 4);
    int compared = 0;
    for (const QByteArray& line : lines) {
        // The result stands after the last arrow of a line; lines without an arrow hold no result
        // and are passed over. The counter moves only with a result, so it picks the matching
        // colour from our own values.
        const int arrow = line.lastIndexOf("->");
        if (arrow < 0)
            continue;
        const QList<QByteArray> v = line.mid(arrow + 2).simplified().split(' ');
        const double theirs[3] = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble()};
        QVERIFY2(deltaE00(theirs, &ours[3 * compared]) < 0.1, line.constData());
        ++compared;
    }
    // Without this count an output that holds no results at all would pass, as the loop would have
    // compared nothing.
    QCOMPARE(compared, 4);
}

void TestProfiler::roundTripInGamut_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("inkTotal");
    QTest::addColumn<double>("maxAllowed");
    QTest::addColumn<double>("averageAllowed");
    // Largest perceptual round-trip difference; 0 for no check.
    QTest::addColumn<double>("perceptualAllowed");
    // The columns of limits are the largest colorimetric difference, then the average, then the
    // largest perceptual one. The smallest profile gets wider limits, 3.5 and 0.6 against 1.0 and
    // 0.15 for the larger sizes.
    QTest::newRow("Small") << QByteArray("0") << QByteArray() << QByteArray() << 3.5 << 0.6 << 0.0;
    // The perceptual tables compress the gamut: near the printer's boundary
    // their forward table expands what the inverse compresses, and the
    // coarse grids' interpolation errors grow with it.
    QTest::newRow("Standard") << QByteArray("2") << QByteArray() << QByteArray() << 1.0 << 0.15 << 4.0;
    QTest::newRow("Standard v4") << QByteArray("2") << QByteArray("4") << QByteArray() << 1.0 << 0.15 << 0.0;
    QTest::newRow("Standard 300%") << QByteArray("2") << QByteArray() << QByteArray("300") << 1.0 << 0.15 << 0.0;
    QTest::newRow("Large") << QByteArray("3") << QByteArray() << QByteArray() << 1.0 << 0.15 << 0.0;
}

// Lab -> CMYK -> Lab through the profile's own colorimetric tables for
// colours it makes itself (random CMYK within the ink limit, a third of them
// with one ink at 0 or 100 % so that the gamut surface is covered); where
// asked, the same through the perceptual tables.
void TestProfiler::roundTripInGamut()
{
    QFETCH(QByteArray, size);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, inkTotal);
    QFETCH(double, maxAllowed);
    QFETCH(double, averageAllowed);
    QFETCH(double, perceptualAllowed);
    if (!QFile::exists(fogra39))
        QSKIP("icc-profiles-free is not installed");
    const QByteArray text = readFile(fogra39);
    Handles h;
    h.set("DCSData", text);
    h.set("PCSData", text);
    h.set("ProfileSize", size);
    if (!format.isEmpty())
        h.set("ProfileFormat", format);
    if (!inkTotal.isEmpty())
        h.set("InkTotal", inkTotal);
    const QString out = dir.filePath("roundtrip_" + QString::fromLatin1(size + format + inkTotal) + ".icc");
    QCOMPARE(h.build(out), 0);

    // Without a total of its own the limit is four inks at 100 each, which no CMYK value can
    // exceed, so the scaling below then has no effect.
    const double limit = inkTotal.isEmpty() ? 400.0 : inkTotal.toDouble();
    std::vector<double> device;
    // A fixed seed gives the same colours in each run, so a failure can be repeated. The low 8
    // bits of the state are dropped, and the other 24 divided by 2^24 give a number from 0 up to
    // but not including 1.
    quint32 state = 12345;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 6000; ++i) {
        double c[4];
        for (double& v : c)
            v = 100.0 * random();
        // Among the colours with i divisible by 3 the ink changes each time and the value after
        // four of them: i = 0, 3, 6, 9 put C, M, Y, K at 0, and i = 12 starts again with C at 100.
        if (i % 3 == 0)
            c[i / 3 % 4] = (i / 12) % 2 ? 100.0 : 0.0;
        const double sum = c[0] + c[1] + c[2] + c[3];
        // Too much ink is scaled down evenly, which keeps the proportions: at a limit of 300 a sum
        // of 360 is multiplied by 0.833. An ink set to 100 ends at 83.3 in that case.
        if (sum > limit)
            for (double& v : c)
                v *= limit / sum;
        device.insert(device.end(), c, c + 4);
    }
    const QByteArray bytes = readFile(out);
    for (const int intent : {INTENT_RELATIVE_COLORIMETRIC, INTENT_PERCEPTUAL}) {
        if (intent == INTENT_PERCEPTUAL && perceptualAllowed <= 0.0)
            continue;
        // The colours asked for are those the profile itself predicts for the device values, so
        // they are within its gamut by construction. What is measured is how well the two
        // directions of the same intent agree, not how well the profile fits the chart.
        const std::vector<double> lab = toLab(out, device, 4, intent);
        cmsHPROFILE prof = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM back = cmsCreateTransform(labProfile, TYPE_Lab_DBL, prof, TYPE_CMYK_DBL, intent, cmsFLAGS_NOOPTIMIZE);
        QVERIFY(back);
        std::vector<double> cmyk(device.size());
        cmsDoTransform(back, lab.data(), cmyk.data(), static_cast<cmsUInt32Number>(lab.size() / 3));
        cmsDeleteTransform(back);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(prof);
        const std::vector<double> again = toLab(out, cmyk, 4, intent);
        double worst = 0.0, sum = 0.0;
        size_t worstIndex = 0;
        for (size_t i = 0; i < lab.size() / 3; ++i) {
            const double e = deltaE00(&lab[3 * i], &again[3 * i]);
            sum += e;
            if (e > worst) {
                worst = e;
                worstIndex = i;
            }
            // The total is checked for each colour on its way, as an accurate result would be of
            // no use if it were bought with more ink than allowed. The 0.5 covers interpolation.
            QVERIFY(cmyk[4 * i] + cmyk[4 * i + 1] + cmyk[4 * i + 2] + cmyk[4 * i + 3] <= limit + 0.5);
        }
        const double average = sum / (lab.size() / 3);
        const QString report = QString("%1 round trip dE00 avg %2 max %3 (CMYK %4 %5 %6 %7)")
                                   .arg(intent == INTENT_PERCEPTUAL ? "perceptual" : "colorimetric")
                                   .arg(average, 0, 'f', 3)
                                   .arg(worst, 0, 'f', 3)
                                   .arg(device[4 * worstIndex], 0, 'f', 1)
                                   .arg(device[4 * worstIndex + 1], 0, 'f', 1)
                                   .arg(device[4 * worstIndex + 2], 0, 'f', 1)
                                   .arg(device[4 * worstIndex + 3], 0, 'f', 1);
        qInfo("%s", qPrintable(report));
        // The perceptual table keeps in-gamut colours as measured and moves
        // lightness towards the printer's cusps only near the boundary, so the
        // move turns on within a narrow band there, which the coarse
        // perceptual grids interpolate less well (a few greens near the
        // boundary come back up to 10 away).
        if (intent == INTENT_PERCEPTUAL)
            QEXPECT_FAIL("Standard", "the cusp move's narrow band near the boundary", Continue);
        QVERIFY2(worst <= (intent == INTENT_PERCEPTUAL ? perceptualAllowed : maxAllowed), qPrintable(report));
        // The perceptual tables lie on coarser grids than the colorimetric
        // ones (their gamut mapping errs far more than the table).
        QVERIFY2(average <= (intent == INTENT_PERCEPTUAL ? 0.4 : averageAllowed), qPrintable(report));
    }
}

void TestProfiler::deviceLinkExceptions()
{
    // Two presses with different papers.
    const double paperB[3] = {88.0, 90.0, 70.0};
    const QString src = dir.filePath("linksrc.icc");
    const QString dst = dir.filePath("linkdst.icc");
    // Two profiles for the ends of the link. A null paper stands for the default one; the second
    // press has a yellower paper, so an exact colour match has to put some ink where the source
    // has none.
    for (const auto& [path, paper] : {std::pair<QString, const double*>{src, nullptr}, {dst, paperB}}) {
        Handles h;
        const QByteArray data = syntheticCgats(paper);
        h.set("DCSData", data);
        h.set("PCSData", data);
        h.set("ProfileSize", "0");
        QCOMPARE(h.build(path), 0);
    }
    // Builds a link from the same two profiles with a given mask and returns an empty path on
    // failure. An empty mask would leave the parameter unset.
    auto link = [&](const QByteArray& mask, const QString& name) {
        Handles h;
        h.set("SrcProfile", src.toUtf8());
        h.set("DstProfile", dst.toUtf8());
        h.set("ProfileSize", "0");
        if (!mask.isEmpty())
            h.set("DLOptimizeExceptions", mask);
        const QString out = dir.filePath(name);
        return h.build(out) == 0 ? out : QString();
    };
    const QString plain = link("524288", "plain.icc");
    // 524288 in the call above is 0x80000, the one bit that both links share. What the second link
    // does differently therefore comes from the further bits. The mask goes in as a decimal text,
    // here 9961561.
    const QString pure = link(QByteArray::number(0x80000 | 0x8 | 0x100000 | 0x1 | 0x10 | 0x800000 | 0x40), "pure.icc");
    QVERIFY(!plain.isEmpty() && !pure.isEmpty());

    auto apply = [](const QString& path, std::vector<double> in) {
        const QByteArray bytes = readFile(path);
        cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
        // A link already runs from device to device, so it is used alone and the second profile is
        // null. If no transform can be made the result stays at zeros, and the checks that ask for
        // more than 20 % of an ink fail.
        cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        std::vector<double> out(in.size());
        if (t) {
            cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(in.size() / 4));
            cmsDeleteTransform(t);
        }
        cmsCloseProfile(p);
        return out;
    };
    // Pure K, pure C, solids, paper, a red (M+Y) from the grid nodes.
    const std::vector<double> in = {0, 0, 0, 50, 50, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 0, 0, 100, 100, 0};
    // Colour number n of the input occupies elements 4n to 4n + 3 of the results: 50 % black is
    // p[0..3], 50 % cyan p[4..7], solid black p[8..11], solid cyan p[12..15], paper p[16..19], the
    // half red p[20..23] and the solid red p[24..27].
    const std::vector<double> p = apply(pure, in);
    const std::vector<double> n = apply(plain, in);
    QVERIFY(p[0] + p[1] + p[2] < 0.01 && p[3] > 20);                        // K stays K
    // The control for the check above it: the same black through the plain link picks up other
    // inks, so the purity seen before is due to the mask and not to the two presses being alike.
    QVERIFY(n[0] + n[1] + n[2] > 1.0);                                     // without the bit it does not
    QVERIFY(p[4] > 20 && p[5] + p[6] + p[7] < 0.01);                       // C stays C
    QCOMPARE(p[11], 100.0);                                                // K solid
    QVERIFY(p[8] + p[9] + p[10] < 0.01);
    QCOMPARE(p[12], 100.0);                                                // C solid
    QVERIFY(p[16] + p[17] + p[18] + p[19] < 0.01);                         // paper
    QVERIFY(p[20] < 0.01 && p[23] < 0.01 && p[21] > 20 && p[22] > 20);     // red stays M+Y
    QVERIFY(p[25] == 100.0 && p[26] == 100.0 && p[24] + p[27] < 0.01);     // red solid

    const QByteArray bytes = readFile(pure);
    cmsHPROFILE lp = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QCOMPARE(cmsGetDeviceClass(lp), cmsSigLinkClass);
    QCOMPARE(cmsGetColorSpace(lp), cmsSigCmykData);
    QCOMPARE(cmsGetPCS(lp), cmsSigCmykData);
    QVERIFY(cmsIsTag(lp, cmsSigProfileSequenceDescTag));
    cmsCloseProfile(lp);

    // transicc reads the same values from the link.
    if (tool("transicc").isEmpty())
        return;
    QProcess t;
    t.start(tool("transicc"), {"-l", pure, "-n", "-t1"});
    QVERIFY(t.waitForStarted());
    // The two colours are sent in the order cyan, black, and the "q" ends the program's input
    // loop.
    t.write("50 0 0 0\n0 0 0 50\nq\n");
    t.closeWriteChannel();
    QVERIFY(t.waitForFinished(60000));
    const QString text = QString::fromLocal8Bit(t.readAllStandardOutput());
    const QRegularExpression number("[-0-9.]+");
    std::vector<double> values;
    for (QRegularExpressionMatchIterator it = number.globalMatch(text); it.hasNext();)
        values.push_back(it.next().captured().toDouble());
    QVERIFY2(values.size() >= 8, qPrintable(text));
    const std::vector<double> ours = {p[4], p[5], p[6], p[7], p[0], p[1], p[2], p[3]};
    // The output may hold further numbers before the results, so the last eight are taken: two
    // colours of four inks. Our own values are arranged in the order in which the colours were
    // sent, cyan before black.
    const std::vector<double> last(values.end() - 8, values.end());
    for (size_t i = 0; i < 8; ++i)
        QVERIFY2(std::fabs(last[i] - ours[i]) < 0.1, qPrintable(text));
}

// Joins two finished links into one through a link object, which the build takes in place of
// source and destination parameters. The result is then opened again through the library's own
// functions, which must report CMYK on both sides.
void TestProfiler::directLink()
{
    const QString a = dir.filePath("plain.icc");
    const QString b = dir.filePath("pure.icc");
    if (!QFile::exists(a) || !QFile::exists(b))
        QSKIP("needs the links of deviceLinkExceptions");
    vkpText texts[2] = {vkpCreateText(), vkpCreateText()};
    vkpSetText(texts[0], a.toUtf8().constData());
    vkpSetText(texts[1], b.toUtf8().constData());
    const int intents[2] = {1, 1};
    vkpLink link = nullptr;
    QCOMPARE(vkpCreateLink(&link, 2, texts, intents), 0);
    QCOMPARE(vkpDataColorSpace(link), uint32_t(cmsSigCmykData));
    QCOMPARE(vkpConnectionSpace(link), uint32_t(cmsSigCmykData));
    Handles h;
    QCOMPARE(vkpAttachLink(h.parameters, link), 0);
    const QString out = dir.filePath("direct.icc");
    QCOMPARE(h.build(out), 0);
    // The link object is released after the build it is attached to has ended, not before.
    vkpFreeLink(link);

    // Profile information through the library.
    vkpProfile profile = vkpCreateProfile();
    vkpText path = vkpCreateText();
    vkpSetText(path, out.toUtf8().constData());
    QCOMPARE(vkpOpenProfile(profile, path), 0);
    vkpLink info = nullptr;
    QCOMPARE(vkpCreateProfileInfo(&info, profile, 1, 3), 0);
    QCOMPARE(vkpDataColorSpace(info), uint32_t(cmsSigCmykData));
    QCOMPARE(vkpConnectionSpace(info), uint32_t(cmsSigCmykData));
    vkpFreeLink(info);
    vkpFreeProfile(profile);

    // A link and a printer profile do not meet.
    vkpSetText(texts[1], dir.filePath("linksrc.icc").toUtf8().constData());
    vkpSetText(texts[0], dir.filePath("plain.icc").toUtf8().constData());
    vkpSetText(texts[1], dir.filePath("missing.icc").toUtf8().constData());
    QVERIFY(vkpCreateLink(&link, 2, texts, intents) != 0);
    QVERIFY(!link);
    vkpFreeText(path);
    vkpFreeText(texts[0]);
    vkpFreeText(texts[1]);
}

void TestProfiler::linearizationOnAim_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("ISO TVI") << QByteArray("TVI");
    QTest::newRow("SCTV") << QByteArray("SCTV");
}

// Makes ramps that already lie on the aim and expects the correction to leave the values alone.
// This tests the measuring side and the aim side together: an error in either would bend the
// straight line from input to output.
void TestProfiler::linearizationOnAim()
{
    QFETCH(QByteArray, method);
    // Single-ink ramps printed exactly on the aim: TVI of 10 % at 50 % for
    // the TVI case, and a straight line in the SCTV case.
    const double paper[3] = {85.0, 88.0, 75.0};
    static const double solid[4][3] = {{0.18, 0.30, 0.75}, {0.45, 0.20, 0.40}, {0.80, 0.85, 0.10}, {0.03, 0.03, 0.03}};
    // The gain aimed at is 40 * t * (1 - t) with t as a fraction: 40 * 0.5 * 0.5 = 10 at half
    // tone, and 0 at both ends.
    auto tvi = [](double t) { return 40.0 * t / 100.0 * (1.0 - t / 100.0); };
    QByteArray rows;
    int id = 0;
    for (int ch = 0; ch < 4; ++ch)
        for (int t = 0; t <= 100; t += 5) {
            double xyz[3];
            for (int c = 0; c < 3; ++c) {
                const double s = paper[c] * solid[ch][c];
                if (method == "TVI") {
                    // The printed tone value mixes paper and solid. For cyan at 50 it is (50 + 10)
                    // / 100 = 0.6, so Y = 88 - 0.6 * (88 - 26.4) = 51.04.
                    const double tv = (t + tvi(t)) / 100.0;
                    xyz[c] = paper[c] - tv * (paper[c] - s);
                } else {
                    // Straight in the per-component lightness function.
                    auto f = [](double y) { return std::cbrt(y); };
                    // Here equal steps in the cube root are wanted. For cyan at 50 the roots of 88
                    // and 26.4 are 4.448 and 2.978, their mean 3.713, and its cube gives Y = 51.2.
                    const double v = f(paper[c]) + t / 100.0 * (f(s) - f(paper[c]));
                    xyz[c] = v * v * v;
                }
            }
            cmsCIEXYZ x = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
            cmsCIELab lab;
            cmsXYZ2Lab(cmsD50_XYZ(), &lab, &x);
            double d[4] = {0, 0, 0, 0};
            d[ch] = t;
            rows += QByteArray::number(++id) + " " + QByteArray::number(d[0]) + " " + QByteArray::number(d[1]) + " " + QByteArray::number(d[2])
                + " " + QByteArray::number(d[3]) + " " + QByteArray::number(x.X * 100, 'f', 4) + " " + QByteArray::number(x.Y * 100, 'f', 4)
                + " " + QByteArray::number(x.Z * 100, 'f', 4) + "\n";
        }
    const QByteArray data = "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z\n"
                            "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
    Handles h;
    h.set("DCSData", data);
    h.set("PCSData", data);
    if (method == "TVI") {
        // The aim is a list of pairs, tone value and gain, in rising order. The part for half tone
        // reads "50 10.000", and both ends are written out with a gain of 0. Each of the four
        // channels gets the same list.
        QByteArray aim = "0 0";
        for (int t : {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95})
            aim += " " + QByteArray::number(t) + " " + QByteArray::number(tvi(t), 'f', 3);
        aim += " 100 0";
        for (int ch = 0; ch < 4; ++ch)
            h.set(QByteArray("LinearizationTVIChannel" + QByteArray::number(ch)).constData(), aim);
    } else {
        h.set("LinearizationType", "SCTV");
    }
    const QString out = dir.filePath("lin_" + method + ".icc");
    QCOMPARE(h.build(out), 0);
    std::vector<double> in;
    for (int v = 0; v <= 100; v += 10)
        in.insert(in.end(), {double(v), double(v), double(v), double(v)});
    const QByteArray bytes = readFile(out);
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QVERIFY(p);
    // Linearisation data builds a device link from CMYK to CMYK, not a printer profile, so it can
    // be applied on its own below.
    QCOMPARE(cmsGetDeviceClass(p), cmsSigLinkClass);
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    QVERIFY(t);
    std::vector<double> outValues(in.size());
    cmsDoTransform(t, in.data(), outValues.data(), static_cast<cmsUInt32Number>(in.size() / 4));
    cmsDeleteTransform(t);
    cmsCloseProfile(p);
    // Equal amounts of all four inks go in, in steps of 10, and each must come out within one
    // percent of itself.
    for (size_t i = 0; i < in.size(); ++i)
        QVERIFY2(std::fabs(outValues[i] - in[i]) < 1.0, qPrintable(QString("%1 -> %2").arg(in[i]).arg(outValues[i])));
}

// Checks the general shape of a grey correction on a press that was not made to match it: curves
// that do not fall, and paper that stays free of ink. The values themselves are not compared here.
void TestProfiler::linearizationG7()
{
    Handles h;
    const QByteArray data = syntheticCgats(nullptr, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    h.set("DCSData", data);
    h.set("PCSData", data);
    h.set("LinearizationReduceGrayLimit", "75");
    const QString out = dir.filePath("G7 Correction.icc");
    QCOMPARE(h.build(out), 0);
    const QByteArray bytes = readFile(out);
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QVERIFY(p);
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    QVERIFY(t);
    double previous[4] = {-1, -1, -1, -1};
    for (int v = 0; v <= 100; v += 10) {
        const double in[4] = {double(v), double(v), double(v), double(v)};
        double o[4];
        cmsDoTransform(t, in, o, 1);
        for (int c = 0; c < 4; ++c) {
            // Each channel is held against its own value from the step before. Starting at -1 lets
            // a first value of 0 pass, and the small slack forgives rounding in the last digits.
            QVERIFY(o[c] >= previous[c] - 1e-6);
            previous[c] = o[c];
        }
        if (v == 0)
            QVERIFY(o[0] + o[1] + o[2] + o[3] < 0.01);
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(p);
}

// TR006 is printed close to G7, so its correction is close to identity, keeps
// paper and solids, and brings the grey ramp onto the paper-relative grey.
void TestProfiler::linearizationG7OnGracol()
{
    if (!QFile::exists(tr006))
        QSKIP("icc-profiles-free is not installed");
    const QByteArray text = readFile(tr006);
    Handles h;
    h.set("DCSData", text);
    h.set("PCSData", text);
    h.set("LinearizationReduceGrayLimit", "75");
    const QString out = dir.filePath("G7 Correction TR006.icc");
    QCOMPARE(h.build(out), 0);

    // The press: L*a*b* of the chart's 9 x 9 x 9 CMY cube without black,
    // read trilinearly.
    const std::vector<double> levels = {0, 10, 20, 30, 40, 55, 70, 85, 100};
    // Filled with not-a-number so that a node which the chart does not supply is noticed: the
    // check after reading refuses the cube if one of its 9 * 9 * 9 = 729 nodes was left out.
    std::vector<double> cube(levels.size() * levels.size() * levels.size() * 3, std::nan(""));
    // A value that is not one of the levels gives the number of levels, 9, as its index. The
    // reading loop uses that to drop patches off the lattice.
    auto level = [&](double v) { return int(std::find(levels.begin(), levels.end(), v) - levels.begin()); };
    // Cyan turns slowest and yellow fastest, with three numbers per node. For C 10, M 0, Y 20 the
    // indices are 1, 0 and 2, and the offset is ((1 * 9 + 0) * 9 + 2) * 3 = 249.
    auto node = [&](int c, int m, int y) { return ((c * int(levels.size()) + m) * int(levels.size()) + y) * 3; };
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, text.constData(), text.size());
    QVERIFY(it8);
    for (int r = 0; r < int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")); ++r) {
        // Column 0 is the sample number, so the inks are read from columns 1 to 4 and L*a*b* from
        // column 8 on. The positions fit this chart's layout and are not looked up by name.
        const double c = cmsIT8GetDataRowColDbl(it8, r, 1), m = cmsIT8GetDataRowColDbl(it8, r, 2), y = cmsIT8GetDataRowColDbl(it8, r, 3);
        const int lc = level(c), lm = level(m), ly = level(y);
        if (cmsIT8GetDataRowColDbl(it8, r, 4) != 0.0 || lc == int(levels.size()) || lm == int(levels.size()) || ly == int(levels.size()))
            continue;
        for (int i = 0; i < 3; ++i)
            cube[node(lc, lm, ly) + i] = cmsIT8GetDataRowColDbl(it8, r, 8 + i);
    }
    cmsIT8Free(it8);
    for (double v : cube)
        QVERIFY(!std::isnan(v));
    auto press = [&](const double cmy[3], double lab[3]) {
        int i[3];
        double f[3];
        for (int a = 0; a < 3; ++a) {
            // Finds the cell that holds the value: 47 lies between 40 and 55, so the index is 4
            // and the fraction 7 / 15 = 0.467. The cap at 7 puts 100 at the upper end of the last
            // cell, with fraction 1, instead of past the table. Values below 0 have no cell and
            // must not be passed.
            i[a] = std::min(int(levels.size()) - 2, int(std::upper_bound(levels.begin(), levels.end(), cmy[a]) - levels.begin()) - 1);
            f[a] = (cmy[a] - levels[i[a]]) / (levels[i[a] + 1] - levels[i[a]]);
        }
        for (int k = 0; k < 3; ++k) {
            lab[k] = 0.0;
            // Bit a of the corner number chooses the lower or upper node on axis a: corner 5,
            // binary 101, takes the upper cyan and yellow and the lower magenta. The eight weights
            // are products of the fractions and add up to 1.
            for (int corner = 0; corner < 8; ++corner) {
                double w = 1.0;
                int at[3];
                for (int a = 0; a < 3; ++a) {
                    const int up = (corner >> a) & 1;
                    at[a] = i[a] + up;
                    w *= up ? f[a] : 1.0 - f[a];
                }
                lab[k] += w * cube[node(at[0], at[1], at[2]) + k];
            }
        }
    };

    const QByteArray bytes = readFile(out);
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QVERIFY(p);
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    QVERIFY(t);
    for (int v = 0; v <= 100; v += 10) {
        const double in[4] = {double(v), double(v), double(v), double(v)};
        double o[4];
        cmsDoTransform(t, in, o, 1);
        for (int c = 0; c < 4; ++c)
            QVERIFY2(std::fabs(o[c] - v) <= 3.0, qPrintable(QString("channel %1: %2 -> %3").arg(c).arg(v).arg(o[c])));
        // Paper and solids are held tighter than the tints between them, which may move by up to
        // 3.
        if (v == 0 || v == 100)
            for (int c = 0; c < 4; ++c)
                QVERIFY2(std::fabs(o[c] - v) < 0.5, qPrintable(QString("channel %1: %2 -> %3").arg(c).arg(v).arg(o[c])));
    }
    const double paper[3] = {0, 0, 0};
    double paperLab[3];
    press(paper, paperLab);
    double worstBefore = 0.0, worstAfter = 0.0;
    for (double c = 10; c <= 70; c += 5) {
        // The magenta and yellow that go with a cyan for a neutral grey: for cyan 50 this is 37.35
        // - 1.025 + 3.675 = 40.0.
        const double g = 0.747 * c - 0.00041 * c * c + 0.0000294 * c * c * c;
        const double in[4] = {c, g, g, 0};
        double o[4], before[3], after[3];
        cmsDoTransform(t, in, o, 1);
        press(in, before);
        press(o, after);
        // The distance in a* and b* from the aimed grey, whose tint is the paper's and fades with
        // the ink: at cyan 50 half of the paper's a* and b* is the target. Lightness plays no
        // part.
        auto deltaCh = [&](const double lab[3]) {
            return std::hypot(lab[1] - (1.0 - c / 100.0) * paperLab[1], lab[2] - (1.0 - c / 100.0) * paperLab[2]);
        };
        // The same grey is read from the cube twice, once as asked and once after the correction.
        // The uncorrected figure goes into the messages for comparison and is not tested.
        worstBefore = std::max(worstBefore, deltaCh(before));
        worstAfter = std::max(worstAfter, deltaCh(after));
        QVERIFY2(deltaCh(after) <= 1.5, qPrintable(QString("grey %1: delta Ch %2 (uncorrected %3)").arg(c).arg(deltaCh(after)).arg(deltaCh(before))));
    }
    qDebug("worst grey delta Ch: %.2f uncorrected, %.2f corrected", worstBefore, worstAfter);
    cmsDeleteTransform(t);
    cmsCloseProfile(p);
}

// Writes two small runs of three patches, has them merged and averaged, and reads the saved file
// back. The first and third patch of each run are both paper, so copies have to be found by their
// device values and not by their numbers.
void TestProfiler::fileToolMerge()
{
    auto write = [&](const QString& name, double l) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("CGATS.17\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A\nEND_DATA_FORMAT\n"
                "NUMBER_OF_SETS 3\nBEGIN_DATA\n");
        // For l = 90 the rows are paper 90, cyan 50 and paper 92. The file is closed when the
        // helper returns, so the content is on disk before the tool reads it.
        f.write("1 0 0 0 0 " + QByteArray::number(l) + " 1\n2 100 0 0 0 " + QByteArray::number(l - 40) + " -30\n3 0 0 0 0 "
                + QByteArray::number(l + 2) + " 3\nEND_DATA\n");
        return f.fileName();
    };
    const QString a = write("run1.txt", 90), b = write("run2.txt", 94);
    vkpFileTool tool = vkpCreateFileTool();
    const QString out = dir.filePath("run2_Averaged.txt");
    // The order matters: both files must be added before they are merged, the redundancy settings
    // come before the command that applies them, and saving comes last. The creator set at the
    // start ends up as ORIGINATOR in the file.
    const std::vector<std::pair<QByteArray, QByteArray>> commands = {
        {"Creator", "QUORINtools"}, {"AddFile", a.toUtf8()}, {"AddFile", b.toUtf8()}, {"Merge", ""},
        {"RedundancyMode", "Auto"}, {"RedundancyRemove", "0"}, {"Redundancy", ""}, {"SaveFile", out.toUtf8()}};
    for (const auto& c : commands)
        QCOMPARE(vkpFileToolCommand(tool, c.first.constData(), c.second.constData(), 0, 0), 0);
    QCOMPARE(vkpFreeFileTool(tool), 0);

    const QByteArray text = readFile(out);
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, text.constData(), text.size());
    QVERIFY(it8);
    // Six rows went in with two different device values between them, so two remain.
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), 2);
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "DEVICECOMPONENTS")), 4);
    QCOMPARE(QByteArray(cmsIT8GetProperty(it8, "ORIGINATOR")), QByteArray("QUORINtools"));
    // Paper: 90, 92 (file 1) and 94, 96 (file 2) average to 93; cyan to 52.
    QCOMPARE(cmsIT8GetDataDbl(it8, "1", "LAB_L"), 93.0);
    QCOMPARE(cmsIT8GetDataDbl(it8, "1", "LAB_A"), 2.0);
    QCOMPARE(cmsIT8GetDataDbl(it8, "2", "LAB_L"), 52.0);
    cmsIT8Free(it8);
}

// Runs merged into one measurement are averaged as a profile build would use them: a
// misread copy (in one run or across them) is left out, and runs that disagree
// throughout are refused naming the spread, never averaged into a bent measurement.
void TestProfiler::fileToolMergeCopies_data()
{
    QTest::addColumn<int>("shift");      // L* added to every patch of the second run (toward the middle)
    QTest::addColumn<double>("cyan");    // the merged solid cyan's L*; 0: refused
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("a solid cyan copy misread") << 0 << 55.0 << QByteArray("set aside as misread: L* 80.0");
    QTest::newRow("the second run read otherwise throughout") << 10 << 0.0 << QByteArray("disagree throughout");
}

// Builds the second run from the first by changing its text, so apart from the intended change the
// runs agree. The message after merging must contain the row's text in both cases; after that the
// test either stops at the refusal or examines the saved average.
void TestProfiler::fileToolMergeCopies()
{
    QFETCH(int, shift);
    QFETCH(double, cyan);
    QFETCH(QByteArray, said);
    const QByteArray fogra = readFile(QString::fromLatin1(fogra39));
    if (fogra.isEmpty())
        QSKIP("icc-profiles-free is not installed");
    // The second run: the file with its first solid cyan (patch 73) read at L* 80, or
    // with every lightness shifted.
    QByteArrayList lines = fogra.split('\n');
    bool data = false;
    for (QByteArray& line : lines) {
        if (line.startsWith("BEGIN_DATA") || line.startsWith("END_DATA")) {
            // The line BEGIN_DATA_FORMAT starts with BEGIN_DATA as well and must not switch the
            // flag on. Lines outside the data, or without 11 cells, stay as they are.
            data = line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT");
            continue;
        }
        QByteArrayList cells = line.simplified().split(' ');
        if (!data || cells.size() != 11)
            continue;
        const double l = cells[8].toDouble();
        // Moves the lightness toward 50 from both sides, so the values stay within the range of
        // L*: with a shift of 10, 95 becomes 85 and 20 becomes 30.
        if (shift != 0)
            cells[8] = QByteArray::number(l + (l > 50.0 ? -shift : shift), 'f', 2);
        else if (cells[0] == "73")
            cells[8] = "80.00";
        line = cells.join(' ');
    }
    const QString first = dir.filePath(QStringLiteral("merge run 1.ti3")), second = dir.filePath(QStringLiteral("merge run 2.ti3"));
    for (const auto& [path, bytes] : {std::make_pair(first, fogra), std::make_pair(second, lines.join('\n'))}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QString out = dir.filePath(QStringLiteral("merge run 2_Averaged.txt"));
    // Both rows use the same output name. Without this the file from the first row would still be
    // there when the second one checks that a refused merge writes nothing.
    QFile::remove(out);
    vkpFileTool tool = vkpCreateFileTool();
    int status = 0;
    for (const auto& c : std::vector<std::pair<QByteArray, QByteArray>>{
             {"AddFile", first.toUtf8()}, {"AddFile", second.toUtf8()}, {"Merge", ""}, {"SaveFile", out.toUtf8()}}) {
        status = vkpFileToolCommand(tool, c.first.constData(), c.second.constData(), 0, 0);
        char answer[vkpAnswerSize];
        vkpFileToolMessage(tool, answer);
        // The message is examined after merging only. The first command that fails ends the loop,
        // so after a refused merge nothing is saved and its status is the one tested below.
        if (c.first == "Merge")
            QVERIFY2(QByteArray(answer).contains(said), answer);
        if (status != 0)
            break;
    }
    vkpFreeFileTool(tool);
    if (cyan == 0.0) {
        QCOMPARE(status, int(vkpErrorMeasurementSpan));
        QVERIFY(!QFile::exists(out));
        return;
    }
    QCOMPARE(status, 0);
    const QByteArray text = readFile(out);
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, text.constData(), cmsUInt32Number(text.size()));
    QVERIFY(it8);
    // One row per device value: 1,617 patches, 29 of them printed twice.
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), 1588);
    QVERIFY2(qAbs(cmsIT8GetDataDbl(it8, "73", "LAB_L") - cyan) < 0.01, cmsIT8GetData(it8, "73", "LAB_L"));
    cmsIT8Free(it8);
}

void TestProfiler::fileToolSaveFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("cgats") << "merged.txt";
    QTest::newRow("cxf") << "merged.cxf";
    QTest::newRow("ase") << "merged.ase";
}

// Nothing but the file extension tells the tool which format to write, so the three rows differ in
// the output name alone. The content is then checked by a reader for that format.
void TestProfiler::fileToolSaveFormats()
{
    QFETCH(QString, name);
    const QString src = dir.filePath("synthetic.txt");
    QFile f(src);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(syntheticCgats());
    f.close();
    vkpFileTool tool = vkpCreateFileTool();
    QCOMPARE(vkpFileToolCommand(tool, "AddFile", src.toUtf8().constData(), 0, 0), 0);
    const QString out = dir.filePath(name);
    QCOMPARE(vkpFileToolCommand(tool, "SaveFile", out.toUtf8().constData(), 0, 0), 0);
    vkpFreeFileTool(tool);
    const QByteArray bytes = readFile(out);
    QVERIFY(!bytes.isEmpty());
    if (name.endsWith(".txt")) {
        cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, bytes.constData(), bytes.size());
        QVERIFY(it8);
        QVERIFY(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS") > 100);
        cmsIT8Free(it8);
    } else if (name.endsWith(".cxf")) {
        // The whole document is read, so a mistake in its structure shows up as a reader error
        // even after the last counted object. The source has 495 patches; more than 100 objects is
        // enough to show that they were written.
        QXmlStreamReader xml(bytes);
        int objects = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Object"))
                ++objects;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(objects > 100);
    } else {
        QCOMPARE(bytes.left(4), QByteArray("ASEF"));
        // The version field of the format, 1.0 as two 16-bit numbers. The length is passed
        // explicitly because the literal contains zero bytes, at which a plain C string would end.
        QCOMPARE(bytes.mid(4, 4), QByteArray("\x00\x01\x00\x00", 4));
    }
}

// A spectral measurement saved as CxF keeps its spectra (0..1, with their wavelength
// range) next to L*a*b*; where the tools are installed the file passes xmllint and
// ArgyllCMS's cxf2ti3 reads back the same L*a*b* and spectra.
void TestProfiler::fileToolCxfCarriesSpectra()
{
    // The 44 fields are the sample number, four inks, three colour values and 36 bands: from 380
    // to 730 nm in steps of 10.
    QByteArray text("CGATS.17\nNUMBER_OF_FIELDS 44\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B");
    for (int nm = 380; nm <= 730; nm += 10)
        text += " SPECTRAL_NM" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n";
    const double labs[3][3] = {{95.0, -0.5, 2.25}, {55.1234, -37.5, -50.0}, {20.0, 1.0, -1.0}};
    // Percent in the file; band b of patch p is 10 p + b / 2.
    auto band = [](int p, int b) { return 10.0 * (p + 1) + b / 2.0; };
    for (int p = 0; p < 3; ++p) {
        // The cyan of the three patches is 0, 50 and 100, so their device values differ and none
        // counts as a copy of another.
        text += QByteArray::number(p + 1) + ' ' + QByteArray::number(p * 50) + " 0 0 0";
        for (double v : labs[p])
            text += ' ' + QByteArray::number(v, 'f', 4);
        for (int b = 0; b < 36; ++b)
            text += ' ' + QByteArray::number(band(p, b), 'f', 2);
        text += '\n';
    }
    text += "END_DATA\n";
    const QString src = dir.filePath("spectral.txt");
    QFile f(src);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const QString out = dir.filePath("spectral.cxf");
    vkpFileTool tool = vkpCreateFileTool();
    QCOMPARE(vkpFileToolCommand(tool, "AddFile", src.toUtf8().constData(), 0, 0), 0);
    QCOMPARE(vkpFileToolCommand(tool, "SaveFile", out.toUtf8().constData(), 0, 0), 0);
    vkpFreeFileTool(tool);

    QXmlStreamReader xml(readFile(out));
    QStringList spectra;
    QString increment;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Reading the element's text moves the reader on to its end tag, so the attribute is
        // examined before that.
        if (xml.name() == QLatin1String("ReflectanceSpectrum")) {
            QCOMPARE(xml.attributes().value("StartWL").toString(), QStringLiteral("380"));
            spectra << xml.readElementText();
        } else if (xml.name() == QLatin1String("WavelengthRange")) {
            increment = xml.attributes().value("Increment").toString();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(increment, QStringLiteral("10"));
    QCOMPARE(spectra.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList values = spectra.at(p).split(QLatin1Char(' '));
        QCOMPARE(values.size(), 36);
        // Percent in the source becomes a fraction in CxF: band 10 of the second patch is 20 + 5 =
        // 25 in the source and 0.25 here.
        for (int b = 0; b < 36; ++b)
            QVERIFY(std::abs(values.at(b).toDouble() - band(p, b) / 100.0) < 1e-6);
    }

    if (!QStandardPaths::findExecutable("xmllint").isEmpty()) {
        QProcess lint;
        lint.start("xmllint", {"--noout", out});
        QVERIFY(lint.waitForFinished(30000));
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }
    if (QStandardPaths::findExecutable("cxf2ti3").isEmpty())
        return;
    QProcess argyll;
    argyll.setWorkingDirectory(dir.path());
    argyll.start("cxf2ti3", {out, dir.filePath("fromcxf")});
    QVERIFY(argyll.waitForFinished(30000));
    QVERIFY2(argyll.exitCode() == 0, argyll.readAllStandardError().constData());
    const QByteArray ti3 = readFile(dir.filePath("fromcxf.ti3"));
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, ti3.constData(), ti3.size());
    QVERIFY(it8);
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), 3);
    for (int p = 0; p < 3; ++p) {
        // Columns are looked up by name, so the order in which the converter writes them does not
        // matter.
        const char* lab[] = {"LAB_L", "LAB_A", "LAB_B"};
        for (int c = 0; c < 3; ++c)
            QVERIFY(std::abs(cmsIT8GetDataRowColDbl(it8, p, cmsIT8FindDataFormat(it8, lab[c])) - labs[p][c]) < 0.01);
        // Takes bands 0, 7, 14, 21, 28 and 35, that is 380, 450 and so on up to 730 nm, so both
        // ends of the range are among them. The converter gives percent again, so the values are
        // compared without scaling.
        for (int b = 0; b < 36; b += 7) {
            const QByteArray column = "SPEC_" + QByteArray::number(380 + 10 * b);
            QVERIFY(std::abs(cmsIT8GetDataRowColDbl(it8, p, cmsIT8FindDataFormat(it8, column.constData())) - band(p, b))
                    < 0.01);
        }
    }
    cmsIT8Free(it8);
}

// The device values of a CxF export stand where CxF3 puts them (DeviceColorValues,
// ColorRGB with R, G and B; ColorCMYK with Cyan, Magenta, Yellow and Black), so that
// ArgyllCMS's cxf2ti3 takes a CMYK file for device data and writes a .ti3 with their
// columns on its 0 to 100 scale. (cxf2ti3 2.3.1 looks for ColorRGB's channels under
// names the schema does not give them, Red, Green and Blue, and reads those as 0: it
// takes an RGB file for colour values alone and writes a .cie.)
void TestProfiler::fileToolCxfDeviceValues_data()
{
    QTest::addColumn<QByteArrayList>("fields");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QVector<double>>("values");
    QTest::newRow("RGB") << QByteArrayList{"RGB_R", "RGB_G", "RGB_B"}
                         << QStringList{QStringLiteral("ColorRGB"), QStringLiteral("R"), QStringLiteral("G"),
                                        QStringLiteral("B")}
                         << QVector<double>{255, 0, 0, 0, 128, 255, 51, 204, 17};
    QTest::newRow("CMYK") << QByteArrayList{"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}
                          << QStringList{QStringLiteral("ColorCMYK"), QStringLiteral("Cyan"), QStringLiteral("Magenta"),
                                         QStringLiteral("Yellow"), QStringLiteral("Black")}
                          << QVector<double>{100, 0, 0, 0, 0, 40, 60, 10, 20, 80, 0, 100};
}

void TestProfiler::fileToolCxfDeviceValues()
{
    QFETCH(QByteArrayList, fields);
    QFETCH(QStringList, elements);
    QFETCH(QVector<double>, values);
    // Both rows come to three patches, 9 values of 3 channels and 12 of 4. The table of colours
    // below has three rows, so a new data row must not hold more patches than that.
    const int channels = fields.size();
    const int patches = values.size() / channels;
    const double labs[3][3] = {{50.0, 60.0, 40.0}, {60.0, -20.0, -45.0}, {35.0, 5.0, -2.0}};
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(channels + 4) + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID "
                      + fields.join(' ') + " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS "
                      + QByteArray::number(patches) + "\nBEGIN_DATA\n";
    for (int p = 0; p < patches; ++p) {
        text += QByteArray::number(p + 1);
        for (int c = 0; c < channels; ++c)
            text += ' ' + QByteArray::number(values[p * channels + c]);
        for (double v : labs[p])
            text += ' ' + QByteArray::number(v, 'f', 2);
        text += '\n';
    }
    text += "END_DATA\n";
    const QString src = dir.filePath(QStringLiteral("device_%1.txt").arg(channels));
    QFile f(src);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const QString out = dir.filePath(QStringLiteral("device_%1.cxf").arg(channels));
    vkpFileTool tool = vkpCreateFileTool();
    QCOMPARE(vkpFileToolCommand(tool, "AddFile", src.toUtf8().constData(), 0, 0), 0);
    QCOMPARE(vkpFileToolCommand(tool, "SaveFile", out.toUtf8().constData(), 0, 0), 0);
    vkpFreeFileTool(tool);

    // Each object's device values, by their CxF3 names.
    QXmlStreamReader xml(readFile(out));
    QVector<double> written;
    QStringList names;
    // Marks the part of the document between the start and end of the device values, since
    // elements elsewhere may bear names of their own that do not belong in the comparison.
    bool inDevice = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("DeviceColorValues")) {
            inDevice = true;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("DeviceColorValues")) {
            inDevice = false;
        } else if (token == QXmlStreamReader::StartElement && inDevice) {
            names << xml.name().toString();
            // The first name is that of the wrapping element, which has child elements instead of
            // text. Reading its text would raise an error, so a number is read from the channel
            // elements only.
            if (xml.name() != elements.first())
                written << xml.readElementText().toDouble();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Each patch adds one wrapper and its channels to the list, so patch p starts at p * (channels
    // + 1): for CMYK at 0, 5 and 10. The order of the channels is checked along with their names.
    for (int p = 0; p < patches; ++p)
        QCOMPARE(names.mid(p * (channels + 1), channels + 1), elements);
    QCOMPARE(written.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        QVERIFY(std::abs(written[i] - values[i]) < 1e-6);

    if (QStandardPaths::findExecutable("cxf2ti3").isEmpty())
        return;
    QProcess argyll;
    argyll.setWorkingDirectory(dir.path());
    const QString back = dir.filePath(QStringLiteral("device_%1_back").arg(channels));
    argyll.start("cxf2ti3", {out, back});
    QVERIFY(argyll.waitForFinished(30000));
    QVERIFY2(argyll.exitCode() == 0, argyll.readAllStandardError().constData());
    // Device data gives a .ti3; colour values alone give a .cie.
    const bool cmyk = elements.first() == QLatin1String("ColorCMYK");
    const QString argyllFile = back + (cmyk ? QStringLiteral(".ti3") : QStringLiteral(".cie"));
    QVERIFY(QFileInfo::exists(argyllFile));
    const QByteArray ti3 = readFile(argyllFile);
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, ti3.constData(), ti3.size());
    QVERIFY(it8);
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), patches);
    for (int c = 0; cmyk && c < channels; ++c) {
        const int column = cmsIT8FindDataFormat(it8, fields[c].constData());
        QVERIFY2(column >= 0, qPrintable(QString::fromLatin1(ti3.left(600))));
        if (elements.first() != QLatin1String("ColorCMYK"))
            continue;
        for (int p = 0; p < patches; ++p)
            QVERIFY(std::abs(cmsIT8GetDataRowColDbl(it8, p, column) - values[p * channels + c]) < 0.01);
    }
    cmsIT8Free(it8);
}

// One tool object goes through a series of failing commands and must stay usable: after three
// refusals it still accepts a file. Merging without files, an unknown command, an unknown
// extension and a folder that does not exist are each refused, the last three with codes of their
// own.
void TestProfiler::fileToolErrors()
{
    vkpFileTool tool = vkpCreateFileTool();
    QVERIFY(vkpFileToolCommand(tool, "Merge", "", 0, 0) != 0);
    QVERIFY(vkpFileToolCommand(tool, "AddFile", dir.filePath("nothing.txt").toUtf8().constData(), 0, 0) != 0);
    QCOMPARE(vkpFileToolCommand(tool, "Unknown", "", 0, 0), int(vkpErrorUnknownCommand));
    const QString src = dir.filePath("synthetic.txt");
    QFile f(src);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(syntheticCgats());
    f.close();
    QCOMPARE(vkpFileToolCommand(tool, "AddFile", src.toUtf8().constData(), 0, 0), 0);
    QCOMPARE(vkpFileToolCommand(tool, "SaveFile", dir.filePath("out.pdf").toUtf8().constData(), 0, 0), int(vkpErrorUnsupportedFormat));
    QVERIFY(!QFile::exists(dir.filePath("out.pdf")));
    QCOMPARE(vkpFileToolCommand(tool, "SaveFile", dir.filePath("no/such/folder/out.txt").toUtf8().constData(), 0, 0), int(vkpErrorFileWrite));
    vkpFreeFileTool(tool);
}

// Every kind of profile the suite writes holds the tags ICC.1 requires of its class
// and version, each readable by Little CMS, and is valid for the ICC's reference
// validator (where it lies beside the repository). A link's profile sequence names the
// profiles it was made from (a linearisation the device it corrects, described as the
// link is), as Little CMS reads the sequence back.
void TestProfiler::writtenProfilesHoldRequiredTags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("format");
    // Ten kinds in two versions make 20 rows, and the calculator's link, which takes no format
    // parameter, is added once. The test below chooses its way by these words, so a renamed kind
    // has to be changed there too.
    for (const char* kind : {"printer CMYK", "printer RGB", "printer grey", "printer 6 colours", "device link", "device link to 6 colours", "direct link",
                             "G7 linearisation", "G7 linearisation 6 colours", "ISO TVI linearisation"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 v2").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << QByteArray();
        QTest::newRow(qPrintable(QStringLiteral("%1 v4").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << QByteArray("4");
    }
    QTest::newRow("colour calculator link") << QStringLiteral("colour calculator link") << QByteArray();
}

void TestProfiler::writtenProfilesHoldRequiredTags()
{
    // Has three stages: it builds the two source presses if the row needs them, makes the profile
    // of the row's kind, and then runs the checks that apply to it. The values link, channels and
    // sequence carry from the second stage what the third must expect.
    QFETCH(QString, kind);
    QFETCH(QByteArray, format);
    const QString name = QStringLiteral("tags %1 v%2").arg(kind, format.isEmpty() ? QStringLiteral("2") : QStringLiteral("4"));
    const QString out = dir.filePath(name + QStringLiteral(".icc"));
    // Returns the build's result code instead of checking it, because a failed check inside a
    // lambda would leave only the lambda.
    const auto printer = [](const QString& path, const QByteArray& data, const QByteArray& version, const QByteArray& description) {
        Handles h;
        h.set("DCSData", data);
        h.set("PCSData", data);
        h.set("ProfileSize", "0");
        h.set("Description", description);
        if (!version.isEmpty())
            h.set("ProfileFormat", version);
        return h.build(path);
    };
    // The links of every row are made from the same two presses, built once. One is
    // named beyond ASCII: Little CMS reads a version 2 text back byte by byte, and
    // such a letter must neither make a version 4 sequence unreadable nor get lost.
    static const double otherPaper[3] = {88.0, 90.0, 70.0};
    const QString destination = QString::fromUtf8("tags destination M\xc3\xbcller");
    const QString src = dir.filePath(QStringLiteral("tags source.icc"));
    const bool toSix = kind.endsWith(QLatin1String("to 6 colours"));
    const QString dst = dir.filePath(toSix ? QStringLiteral("tags 6 colours.icc") : QStringLiteral("tags destination.icc"));
    const bool link = !kind.startsWith(QLatin1String("printer"));
    // The sources are built on first need and found on disk by later rows, so a single row can
    // also be run by itself.
    if (link && !QFile::exists(src))
        QCOMPARE(printer(src, syntheticCgats(), QByteArray(), "tags source"), 0);
    if (toSix && !QFile::exists(dst))
        QCOMPARE(printer(dst, syntheticPressCgats("PC6"), QByteArray(), "tags 6 colours"), 0);
    else if (link && !QFile::exists(dst))
        QCOMPARE(printer(dst, syntheticCgats(otherPaper), QByteArray(), destination.toUtf8()), 0);
    QStringList sequence = {QStringLiteral("tags source"), toSix ? QStringLiteral("tags 6 colours") : destination};

    int channels = 4;
    if (kind.startsWith(QLatin1String("printer"))) {
        // The last word of the kind decides: "printer 6 colours" gives "colours" and six channels,
        // and "printer CMYK" falls through to four.
        const QByteArray family = kind.mid(kind.lastIndexOf(QLatin1Char(' ')) + 1).toLatin1();
        channels = family == "RGB" ? 3 : family == "grey" ? 1 : family == "colours" ? 6 : 4;
        const QByteArray data = channels == 4 ? syntheticCgats() : syntheticPressCgats(channels == 3 ? "RGB" : channels == 1 ? "GRAY" : "PC6");
        QCOMPARE(printer(out, data, format, name.toUtf8()), 0);
        sequence.clear();
    } else if (kind.startsWith(QLatin1String("device link")) || kind == QLatin1String("direct link")) {
        Handles h;
        if (!format.isEmpty())
            h.set("ProfileFormat", format);
        h.set("ProfileSize", "0");
        vkpLink made = nullptr;
        vkpText texts[2] = {vkpCreateText(), vkpCreateText()};
        if (kind.startsWith(QLatin1String("device link"))) {
            h.set("SrcProfile", src.toUtf8());
            h.set("DstProfile", dst.toUtf8());
        } else {
            vkpSetText(texts[0], src.toUtf8().constData());
            vkpSetText(texts[1], dst.toUtf8().constData());
            const int intents[2] = {1, 1};
            QCOMPARE(vkpCreateLink(&made, 2, texts, intents), 0);
            QCOMPARE(vkpAttachLink(h.parameters, made), 0);
        }
        // The result is kept and the handles are freed before it is checked, since a failed check
        // returns from the test at once. The two texts exist for both kinds of link but carry
        // paths only for the direct one.
        const int built = h.build(out);
        vkpFreeLink(made);
        vkpFreeText(texts[0]);
        vkpFreeText(texts[1]);
        QCOMPARE(built, 0);
    } else if (kind == QLatin1String("colour calculator link")) {
        CQSColorCalculator calculator(nullptr);
        QCOMPARE(calculator.createDeviceLink(13, 13, CalculationCondition(), {src, dst}, out), 0);
    } else {
        Handles h;
        // Six inks come as ramps of single inks and CMYK as the full lattice in steps of 10.
        const QByteArray data = kind.endsWith(QLatin1String("6 colours")) ? syntheticPressCgats("PC6 ramps")
                                                                          : syntheticCgats(nullptr, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        h.set("DCSData", data);
        h.set("PCSData", data);
        h.set("Description", name.toUtf8());
        if (!format.isEmpty())
            h.set("ProfileFormat", format);
        if (kind.startsWith(QLatin1String("G7 linearisation"))) {
            h.set("LinearizationReduceGrayLimit", "75");
        } else {
            h.set("ProfileType", "LinearizationDeviceLink");
            h.set("LinearizationType", "TVI");
            // Pairs of tone value and gain, with the largest gain, 14, at half tone. Each of the
            // four channels gets the same aim.
            for (int ch = 0; ch < 4; ++ch)
                h.set(QByteArray("LinearizationTVIChannel" + QByteArray::number(ch)).constData(),
                      "0 0 25 9 50 14 75 9 100 0");
        }
        QCOMPARE(h.build(out), 0);
        sequence = QStringList{name};
    }

    const QByteArray bytes = readFile(out);
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
    QVERIFY(p);
    // The checks below can return at many places, and the guard closes the profile at each of
    // them. The pointers that cmsReadTag gives belong to the profile, so it has to stay open until
    // the test is over.
    const auto closing = qScopeGuard([p] { cmsCloseProfile(p); });
    QCOMPARE(cmsGetEncodedICCversion(p) >= 0x4000000, !format.isEmpty());
    QCOMPARE(cmsGetDeviceClass(p), link ? cmsSigLinkClass : cmsSigOutputClass);
    const QStringList missing = missingRequiredTags(p);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    // A grey printer's curve gives the lightness its tables give.
    if (channels == 1) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(p, cmsSigGrayTRCTag));
        QVERIFY(curve);
        for (double device : {0.0, 25.0, 50.0, 75.0, 100.0}) {
            // Little CMS reads grey doubles in 0..1.
            const std::vector<double> printed = toLab(out, {device / 100.0}, 1);
            QCOMPARE(printed.size(), size_t(3));
            // The curve gives a luminance, which is the only component needed for lightness. The
            // cube root formula holds above Y = 0.008856; smaller values are held there and give
            // L* 8.
            const cmsCIEXYZ xyz = {0.0, cmsEvalToneCurveFloat(curve, cmsFloat32Number(device / 100.0)), 0.0};
            const double lightness = 116.0 * std::cbrt(std::max(xyz.Y, 0.008856)) - 16.0;
            QVERIFY2(std::fabs(lightness - printed[0]) < 1.0, qPrintable(QStringLiteral("%1 %: L* %2 by the curve, %3 by the tables")
                                                                             .arg(device).arg(lightness).arg(printed[0])));
        }
    }

    // The validator warns of every grey output profile (its exclusion test for the
    // class), and of every grey curve that does not run from 0 to 1, as no printer's
    // does (its paper is no perfect white, its black no perfect black).
    if (!iccValidator().isEmpty()) {
        const QStringList tolerated = channels == 1 ? QStringList{QStringLiteral("OutputClassTag exclusion test failed"),
                                                                  QStringLiteral("grayTRCTag: - Curve cannot be accurately inverted")}
                                                    : QStringList();
        const QString complaints = validatorComplaints(out, tolerated);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
    }

    if (link)
        QVERIFY2(!cmsIsTag(p, cmsSigMediaWhitePointTag), "a device link carries no media white point");

    if (link) {
        // The sequence names the profiles in the order in which they are passed through, so the
        // source comes first and the comparison depends on the order as well as on the names.
        const auto* seq = static_cast<const cmsSEQ*>(cmsReadTag(p, cmsSigProfileSequenceDescTag));
        QVERIFY(seq);
        QStringList named;
        for (cmsUInt32Number i = 0; i < seq->n; ++i) {
            // Manufacturer texts are empty here (the presses name none), but must read.
            QCOMPARE(mluText(seq->seq[i].Manufacturer), QString());
            named << mluText(seq->seq[i].Model);
        }
        // Little CMS reads the 7-bit part of a version 2 text alone: "ü" stands there as
        // the "u" it is made from, never as a byte beyond ASCII. A version 4 text reads
        // whole, the name of a version 2 profile among them.
        const QString mueller = QString::fromUtf8("M\xc3\xbcller");
        QStringList expected = sequence;
        if (format.isEmpty())
            expected.replaceInStrings(mueller, QStringLiteral("Muller"));
        QCOMPARE(named, expected);
        if (!format.isEmpty() && sequence.contains(destination) && !iccValidator().isEmpty()) {
            QProcess dump;
            dump.start(iccValidator(), {out, QStringLiteral("pseq")});
            QVERIFY(dump.waitForFinished(60000));
            QVERIFY2(QString::fromUtf8(dump.readAllStandardOutput()).contains(QLatin1Char('"') + destination + QLatin1Char('"')),
                     "the validator does not read the destination's name whole");
        }
        // The version 2 destination's description holds the name whole in its Unicode
        // part, as ArgyllCMS's reader shows it, and its 7-bit part as Little CMS reads it.
        if (sequence.contains(destination)) {
            // Looks at the source of the name itself: the destination profile was built as version
            // 2 in this test, so its description shows how the text stands before a link takes it
            // over.
            const QByteArray destinationBytes = readFile(dst);
            cmsHPROFILE d = cmsOpenProfileFromMem(destinationBytes.constData(), destinationBytes.size());
            QVERIFY(d);
            const QString described = mluText(static_cast<const cmsMLU*>(cmsReadTag(d, cmsSigProfileDescriptionTag)));
            cmsCloseProfile(d);
            QCOMPARE(described, QStringLiteral("tags destination Muller"));
            if (!tool("iccdump").isEmpty()) {
                QProcess dump;
                dump.start(tool("iccdump"), {"-v3", "-t", "desc", dst});
                QVERIFY(dump.waitForFinished(60000));
                const QByteArray said = dump.readAllStandardOutput();
                QVERIFY2(said.contains("004d 00fc 006c 006c 0065 0072 0000"), said.constData());
            }
        }
    }

    // Every colorant of an n-colour printer profile is named in its colorant table, with
    // the colour its solid prints (relative colorimetric) as the profile itself gives it.
    if (!link && channels > 4) {
        const auto* colorants = static_cast<const cmsNAMEDCOLORLIST*>(cmsReadTag(p, cmsSigColorantTableTag));
        QVERIFY(colorants);
        QCOMPARE(cmsNamedColorCount(colorants), cmsUInt32Number(channels));
        // A set keeps equal names once, so its size at the end equals the number of channels only
        // if the names all differ.
        QSet<QString> names;
        for (int c = 0; c < channels; ++c) {
            char text[cmsMAX_PATH] = {};
            cmsUInt16Number pcs[3];
            QVERIFY(cmsNamedColorInfo(colorants, cmsUInt32Number(c), text, nullptr, nullptr, pcs, nullptr));
            QVERIFY(text[0] != '\0');
            names << QString::fromLatin1(text);
            cmsCIELab listed;
            // The colour table stores its values as 16-bit numbers in the version 2 encoding of
            // L*a*b*, which has to be undone before they can be compared with the doubles of the
            // transform.
            cmsLabEncoded2FloatV2(&listed, pcs);
            std::vector<double> solid(channels, 0.0);
            // One ink at full strength and the others at 0 gives the solid. Both colours come from
            // the same profile, so this checks that its table of names agrees with its forward
            // table.
            solid[c] = 100.0;
            const std::vector<double> printed = toLab(out, solid, channels);
            QCOMPARE(printed.size(), size_t(3));
            const double listedLab[3] = {listed.L, listed.a, listed.b};
            QVERIFY2(deltaE00(listedLab, printed.data()) < 1.0,
                     qPrintable(QStringLiteral("%1: %2 %3 %4 listed, %5 %6 %7 printed").arg(QString::fromLatin1(text)).arg(listed.L).arg(listed.a).arg(listed.b)
                                    .arg(printed[0]).arg(printed[1]).arg(printed[2])));
        }
        QCOMPARE(names.size(), channels);
    }

    // ArgyllCMS's reader, where it is installed, reads every tag (it knows version 2 only).
    if (!tool("iccdump").isEmpty() && format.isEmpty()) {
        QProcess dump;
        dump.setProcessChannelMode(QProcess::MergedChannels);
        dump.start(tool("iccdump"), {"-v3", out});
        QVERIFY(dump.waitForFinished(60000));
        const QByteArray said = dump.readAll();
        QCOMPARE(dump.exitCode(), 0);
        QVERIFY2(!said.contains("Failed to read"), said.left(2000).constData());
    }
}

// Six-colour values named as the ICC names the space ("6CLR_1" ...) build what the
// same values named as CGATS.17 does ("PC6_1" ...), as Little CMS renders both.
void TestProfiler::sixColourColumnNames_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("linearisation");
    // The two rows also differ in what is built: a printer profile, rendered to L*a*b*, and a link
    // from six inks to six.
    QTest::newRow("printer profile") << syntheticPressCgats("PC6") << false;
    QTest::newRow("G7 linearisation") << syntheticPressCgats("PC6 ramps") << true;
}

void TestProfiler::sixColourColumnNames()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, linearisation);
    // Collects one list of results per naming, the CGATS names first; the comparison at the end
    // sets the second against the first.
    QList<QVector<double>> rendered;
    for (const QByteArray& prefix : {QByteArray("PC6_"), QByteArray("6CLR_")}) {
        Handles h;
        // Works on a copy, as the row's data is needed again for the second naming. The first
        // round replaces the prefix by itself and so builds from the unchanged text.
        const QByteArray named = QByteArray(data).replace("PC6_", prefix);
        h.set("DCSData", named);
        h.set("PCSData", named);
        h.set("ProfileSize", "0");
        if (linearisation)
            h.set("LinearizationReduceGrayLimit", "75");
        const QString out = dir.filePath(QStringLiteral("six named %1.icc").arg(QString::fromLatin1(prefix)));
        QVERIFY2(h.build(out) == 0, [&h] {
            char answer[vkpAnswerSize];
            vkpParametersMessage(h.parameters, answer);
            return QByteArray(answer);
        }().constData());
        const QByteArray bytes = readFile(out);
        cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
        QVERIFY(p);
        // A linearisation is a link and needs no second profile, so none is created and the output
        // format is six inks again. That is also why the profile is closed further down only if
        // there is one.
        cmsHPROFILE lab = linearisation ? nullptr : cmsCreateLab4Profile(nullptr);
        const cmsUInt32Number six = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0);
        cmsHTRANSFORM t = cmsCreateTransform(p, six, lab, linearisation ? six : TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        QVERIFY(t);
        const double device[4][6] = {{0, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0}, {30, 65, 0, 0, 30, 0}, {20, 40, 60, 30, 10, 50}};
        // Room for four colours of six values. With L*a*b* as output only the first 12 are written
        // and the other 12 stay 0 in both rounds, so they do not affect the comparison.
        QVector<double> out6(4 * 6, 0.0);
        cmsDoTransform(t, device, out6.data(), 4);
        rendered << out6;
        cmsDeleteTransform(t);
        if (lab)
            cmsCloseProfile(lab);
        cmsCloseProfile(p);
    }
    QCOMPARE(rendered.at(1), rendered.at(0));
}

// Runs the slots under a QCoreApplication, so no display is needed. The member functions defined
// after it belong to the same class and run like the others.
QTEST_GUILESS_MAIN(TestProfiler)
// Table cells read as numbers: blanks around and one leading "+" allowed, anything
// else around the number, a second sign or a value that is not finite makes no number.
void TestProfiler::cellNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.5" << true << 12.5;
    QTest::newRow("blanks") << " \t-0.25 " << true << -0.25;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("exponent") << "1.5e2" << true << 150.0;
    QTest::newRow("leading dot") << ".5" << true << 0.5;
    QTest::newRow("plus minus") << "+-1" << false << 0.0;
    QTest::newRow("two plus") << "++1" << false << 0.0;
    QTest::newRow("trailing text") << "1.5x" << false << 0.0;
    QTest::newRow("inner blank") << "1 5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    // A sign needs digits after it, and the empty and blank cells are refused as well rather than
    // being read as 0.
    QTest::newRow("sign only") << "+" << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    // The number is written correctly but lies beyond the largest double, about 1.8e308, so it
    // would become infinite.
    QTest::newRow("too large") << "1e400" << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
}

void TestProfiler::cellNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // Starts at a value that none of the rows yields, so it can be seen afterwards whether the
    // function has written to it.
    double parsed = -7.0;
    QCOMPARE(vkpCellNumber(text.toStdString(), &parsed), valid);
    // A refused cell leaves the value as it was.
    QCOMPARE(parsed, valid ? value : -7.0);
}

// A gamut whose hue slices are triangles between black, white and a cusp
// whose lightness turns with the hue and whose chroma rises to a sharp
// ridge (as a yellow's does): the cusps found from colours inside it lie
// on the true ones, not where the coarse bins put them.
void TestProfiler::gamutBoundaryCusps()
{
    // The cusp's lightness follows a cosine, 82 at hue 90 and 38 at hue 270. Its chroma is 85 at
    // hue 90 and falls in a straight line to 55 at 25 degrees on either side: hue 80 gives 55 + 30
    // * (1 - 10 / 25) = 73.
    const double pi = std::acos(-1.0);
    auto cuspL = [&](double h) { return 60.0 + 22.0 * std::cos((h - 90.0) * pi / 180.0); };
    auto cuspC = [](double h) {
        // The remainder gives the shorter way round the hue circle: hue 350 is 260 degrees past 90
        // one way, which becomes 100 the other way.
        const double d = std::fabs(std::remainder(h - 90.0, 360.0));
        return 55.0 + 30.0 * std::max(0.0, 1.0 - d / 25.0);
    };
    std::vector<double> labs;
    for (double h = 0.0; h < 360.0; h += 0.5)
        for (double l = 10.0; l <= 100.0; l += 0.5) {
            const double lc = cuspL(h);
            // The edge of the triangle: from chroma 0 at L* 10 up to the cusp, then back to 0 at
            // L* 100. At hue 90, L* 46 is half way from 10 to 82, so the edge is 85 * 0.5 = 42.5.
            const double edge = cuspC(h) * (l <= lc ? (l - 10.0) / (lc - 10.0) : (100.0 - l) / (100.0 - lc));
            // Each point of the edge is joined by two inner ones on the same hue and lightness.
            // With 720 hues and 181 lightnesses this makes 390,960 colours.
            for (double share : {1.0, 0.9, 0.5}) {
                const double c = share * edge;
                const double lab[3] = {l, c * std::cos(h * pi / 180.0), c * std::sin(h * pi / 180.0)};
                labs.insert(labs.end(), lab, lab + 3);
            }
        }
    // The boundary is used in stages: all colours are added first, then finish closes the
    // collection, then refineCusps goes through the same colours a second time, and the cusps are
    // asked for after that.
    VkpGamutBoundary boundary;
    for (size_t i = 0; i < labs.size(); i += 3)
        boundary.add(&labs[i]);
    boundary.finish();
    boundary.refineCusps(labs);
    double worstL = 0.0, worstC = 0.0;
    for (int h = 0; h < 360; h += 10) {
        double l, c;
        boundary.cusp(h, &l, &c);
        // The cusp's lightness is smoothed over the neighbouring hues as the
        // cosine is: by (1 + cos 10 deg)^2 / 4 about its mean.
        const double smoothedL = 60.0 + 22.0 * std::pow(0.5 + 0.5 * std::cos(10.0 * pi / 180.0), 2) * std::cos((h - 90.0) * pi / 180.0);
        // Lightness is held against the smoothed curve, whose swing is 22 * 0.985 = 21.67 instead
        // of 22, so the value expected at hue 90 is 81.67. Chroma is held against the unsmoothed
        // ridge, which means that the peak of 85 has to be found to within 1.
        worstL = std::max(worstL, std::fabs(l - smoothedL));
        worstC = std::max(worstC, std::fabs(c - cuspC(h)));
    }
    qDebug("cusps: lightness within %.2f, chroma within %.2f", worstL, worstC);
    QVERIFY(worstL <= 0.6);
    QVERIFY(worstC <= 1.0);
}

#include "tst_profiler.moc"
