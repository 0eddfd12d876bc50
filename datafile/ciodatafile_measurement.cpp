// The binary measurement file (.q4meas, .mdl): a Qt data stream of version 15.
#include "datafile/ciodatafile.h"
#include "platform/files/regularfile.h"

#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "datafile/datafilecodes.h"
#include "datafile/datafilestream.h"
#include "datafile/fileformatversions.h"
#include "core/measurementdefinition.h"
#include "platform/files/savefile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace DataFileCode;
using DataFileStream::remainingBytes;
using DataFileStream::streamOk;

// Reader and writer both set this version, so strings and numbers keep the same encoding whichever
// Qt release the program is built with.
constexpr int kStreamVersion = QDataStream::Qt_5_2; // 15
static_assert(kStreamVersion == 15, "the measurement stream is version 15");

// The smallest encodings, used to bound counts by the bytes actually present.
constexpr qint64 kMinPatchBytes = 6 * 4 + 4 + 4 + 4;
// Three image fields and three counters make 24 bytes for a sheet without image or patches. The
// resolution is left out because files below major version 2 do not have it.
constexpr qint64 kMinSheetBytes = 3 * 4 + 3 * 4;

// Reads one float list of at most capacity values (each stored as a double).
int readFloatList(QDataStream &stream, float *values, int capacity, int *count = nullptr)
{
    // The count is checked against the capacity before anything is stored, so the caller's array
    // cannot be overrun. Entries beyond the stored count keep their former values.
    qint32 n = 0;
    stream >> n;
    if (!streamOk(stream))
        return CannotRead;
    if (n < 0 || n > capacity)
        return OutOfRange;
    // Doubles take 8 bytes, so 36 values need 288 bytes still in the stream. The product is formed
    // in 64 bits so that it cannot overflow.
    if (qint64(n) * 8 > remainingBytes(stream))
        return CannotRead;
    for (int i = 0; i < n; ++i) {
        double v = 0;
        stream >> v;
        values[i] = float(v);
    }
    if (count)
        *count = n;
    return streamOk(stream) ? Ok : CannotRead;
}

// Counterpart of readFloatList: a 32-bit count, then doubles. Widening a float to double and
// narrowing it on reading gives the same value back.
void writeFloatList(QDataStream &stream, const float *values, int n)
{
    stream << qint32(n);
    for (int i = 0; i < n; ++i)
        stream << double(values[i]);
}

// Reads the fields in the order writeMeasurementSheet stores them. The major version is needed
// because the last field came with version 2.
int readSheet(QDataStream &stream, MeasurementSheet &sheet, quint8 major)
{
    stream >> sheet.imageWidth;
    if (!streamOk(stream))
        return CannotRead;
    if (sheet.imageWidth < 0)
        return OutOfRange;
    stream >> sheet.imageHeight;
    if (!streamOk(stream))
        return CannotRead;
    if (sheet.imageHeight < 0)
        return OutOfRange;
    stream >> sheet.imageBitsPerPixel;
    if (!streamOk(stream))
        return CannotRead;
    // The image block has no size fields of its own for width, height and depth; its expected
    // length follows from the three values just read.
    if (const int image = DataFileStream::readImageBlock(stream, sheet.imageWidth, sheet.imageHeight,
                                                         sheet.imageBitsPerPixel, &sheet.image))
        return image;
    stream >> sheet.sheetIndex >> sheet.patchCount >> sheet.measuredCount;
    if (!streamOk(stream))
        return CannotRead;
    if (sheet.patchCount < 0)
        return OutOfRange;
    if (sheet.patchCount > 0) {
        // Tested before the vector is allocated, so a damaged count cannot demand huge memory:
        // 1000 patches need at least 36000 bytes to be present.
        if (qint64(sheet.patchCount) * kMinPatchBytes > remainingBytes(stream))
            return CannotRead;
        sheet.patches = QVector<MeasuredPatch>(sheet.patchCount);
        for (MeasuredPatch &patch : sheet.patches) {
            stream >> patch.index >> patch.area >> patch.row >> patch.column >> patch.pointX >> patch.pointY;
            if (!streamOk(stream))
                return CannotRead;
            // Values are kept as they are: a dark patch that sums to 0 is real data,
            // and "no data" is marked by -1.0 in the record itself.
            if (const int rc = readFloatList(stream, patch.raw.data(), kRawSpectrumValues))
                return rc;
            stream >> patch.colorFormat;
            if (!streamOk(stream))
                return CannotRead;
            // The check precedes the device values, so a patch with an unknown color format ends
            // the read here.
            if (validateColorFormat(quint32(patch.colorFormat)) != 0)
                return OutOfRange;
            if (const int rc = readFloatList(stream, patch.deviceValues.data(), kMeasuredDeviceValues))
                return rc;
        }
    } else {
        sheet.patches.clear();
    }
    // Files below major version 2 end the sheet after its patches; reading a resolution there
    // would swallow the first bytes of the next sheet.
    if (major < 2) {
        sheet.imageDpi = 150;
    } else {
        stream >> sheet.imageDpi;
        if (!streamOk(stream))
            return CannotRead;
    }
    return Ok;
}

int readString(QDataStream &stream, QString &out)
{
    stream >> out;
    return streamOk(stream) ? Ok : CannotRead;
}

// NaN needs its own test because it compares unequal to everything, itself included.
bool missing(float v)
{
    return v == -1.0f || std::isnan(v);
}

// True when the measured records hold XYZ alone (positions 38 to 40, everything else
// empty), the form of colorimetric imports; no instrument writes such a record.
bool holdsXyzRecordsOnly(const QVector<MeasurementSheet> &sheets)
{
    // Stays false when no patch was measured, so an empty chart does not count as a colorimetric
    // import.
    bool any = false;
    for (const MeasurementSheet &sheet : sheets) {
        for (const MeasuredPatch &patch : sheet.patches) {
            const float *r = patch.raw.data();
            // Unmeasured patches say nothing about the kind of data and are passed over.
            if (std::all_of(r, r + kRawSpectrumValues, missing))
                continue;
            // One measured patch with a missing X, Y or Z, or with a value outside positions 38 to
            // 40, settles the answer for the whole file.
            if (missing(r[38]) || missing(r[39]) || missing(r[40]) || !std::all_of(r, r + 38, missing)
                || !std::all_of(r + 41, r + kRawSpectrumValues, missing))
                return false;
            any = true;
        }
    }
    return any;
}

} // namespace

int CIODataFile::readMeasurementFile(MeasurementDefinition &target, const QString &fileName, bool *outdated)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return CannotRead;
    QDataStream stream(&file);
    return readMeasurementStream(target, stream, outdated);
}

// Reads through copies of slot 1 and the spectrum mode and stores them in the data center after
// success. Without a data center the definition is still read, and the slot values are dropped.
int CIODataFile::readMeasurementStream(MeasurementDefinition &target, QDataStream &stream, bool *outdated)
{
    CQSDataCenter *dc = dataCenter();
    // Starts from the present slot header because older files lack some of its fields, which then
    // keep their values.
    SlotHeader slot1 = dc && dc->slotHeaders.size() > 1 ? dc->slotHeaders[1] : SlotHeader();
    qint32 spectrumMode = dc ? dc->spectrumMode : 0;
    if (const int rc = readMeasurementStreamAside(target, slot1, spectrumMode, stream, outdated))
        return rc;
    if (dc) {
        // The slot may not exist yet, so it is created before it is indexed.
        dc->ensureSlot(1);
        dc->slotHeaders[1] = slot1;
        dc->spectrumMode = spectrumMode;
    }
    return Ok;
}

// Does the actual reading without touching the data center; the caller's three targets change
// together at the end or not at all.
int CIODataFile::readMeasurementStreamAside(MeasurementDefinition &target, SlotHeader &targetSlot1,
                                            qint32 &targetSpectrumMode, QDataStream &stream, bool *outdated)
{
    stream.setVersion(kStreamVersion);

    // Everything is read aside and committed only when the whole definition was read,
    // so that a truncated or hostile file leaves the data store as it was.
    MeasurementDefinition m = target;
    SlotHeader slot1 = targetSlot1;
    qint32 spectrumMode = targetSpectrumMode;

    qint8 major = 0;
    qint8 minor = 0;
    stream >> major >> minor;
    if (!streamOk(stream))
        return CannotRead;
    m.versionMajor = quint8(major);
    m.versionMinor = quint8(minor);
    // Set as soon as the version is known, so the caller may find it changed even when the read
    // fails later.
    if (outdated)
        *outdated = m.versionMajor < 6;

// Leaves the enclosing function with the first nonzero code. The loop form makes the macro a
// single statement, so it can stand as the body of a for without braces.
#define QS_TRY(expr)                                                                                         \
    do {                                                                                                     \
        const int rc_ = (expr);                                                                              \
        if (rc_ != 0)                                                                                        \
            return rc_;                                                                                      \
    } while (false)

    QS_TRY(readString(stream, m.name));
    slot1.dataName = m.name;
    QS_TRY(readString(stream, m.createTime));
    stream >> m.measuredCount >> m.option1;
    qint32 sheetCount = 0;
    stream >> sheetCount;
    if (!streamOk(stream))
        return CannotRead;
    QS_TRY(validateNotNegative(quint32(sheetCount)));
    stream >> m.deviceType;
    if (!streamOk(stream))
        return CannotRead;
    QS_TRY(validateDeviceType(quint32(m.deviceType)));
    slot1.instrument = deviceTypeName(m.deviceType);
    QS_TRY(readString(stream, m.serial));
    // Keeps the first eight characters; a serial of ten loses its last two.
    m.serial = m.serial.left(8);

    if (sheetCount != 0) {
        // The count is known not to be negative here. Three sheets need at least 72 bytes, tested
        // before the vector is allocated.
        if (qint64(sheetCount) * kMinSheetBytes > remainingBytes(stream))
            return CannotRead;
        QVector<MeasurementSheet> sheets(sheetCount);
        for (MeasurementSheet &sheet : sheets)
            QS_TRY(readSheet(stream, sheet, m.versionMajor));
        m.sheets = std::move(sheets);
        m.sheetCount = sheetCount;
    }
    // Colorimetric imports were once stored under the type of whatever instrument was
    // connected, whose spectral reading turns their records into nonsense; the records
    // themselves say what they are. Such data never had a serial of its own either.
    if ((m.deviceType < 11 || m.deviceType > 14) && holdsXyzRecordsOnly(m.sheets)) {
        // Must happen before the condition fields are read, since type 14 keeps its stored
        // condition, illuminant and observer. The instrument name was set from the old type and is
        // derived again.
        m.deviceType = 14;
        m.serial.clear();
        slot1.instrument = deviceTypeName(m.deviceType);
    }
    // The version tests follow the order of the fields in the stream, so these blocks cannot be
    // rearranged.
    if (m.versionMajor >= 3) {
        QS_TRY(readString(stream, m.sheetBarcode));
        QS_TRY(readString(stream, m.auxText));
    }
    if (m.versionMajor >= 4) {
        QS_TRY(readString(stream, m.chartFile));
        slot1.chartFileName = m.chartFile;
    }
    if (m.versionMajor < 5) {
        if (slot1.sheetBarcodes.size() > 1)
            m.sheetBarcode = slot1.sheetBarcodes.first();
        else
            slot1.sheetBarcodes.append(m.sheetBarcode);
    } else {
        // From major version 5 the file carries its own barcode list, which replaces the one in
        // the slot.
        qint32 count = 0;
        stream >> count;
        if (!streamOk(stream))
            return CannotRead;
        if (count < 0)
            return OutOfRange;
        // Even an empty string takes 4 bytes for its length, which bounds the count before memory
        // is reserved.
        if (qint64(count) * 4 > remainingBytes(stream))
            return CannotRead;
        QStringList barcodes;
        barcodes.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            QString text;
            QS_TRY(readString(stream, text));
            barcodes.append(text);
        }
        slot1.sheetBarcodes = barcodes;
    }
    if (m.versionMajor >= 6) {
        QS_TRY(readString(stream, slot1.layoutName));
        QS_TRY(readString(stream, slot1.sizeName));
        // Taken after the type correction above, so a recognized colorimetric import is treated as
        // type 14.
        const qint32 dt = m.deviceType;
        const bool keepsCondition = dt == 14 || dt == 15 || dt == 16;
        // A file may end before any of the last four numbers, and the fallback is then used. A
        // number that is cut off in the middle is still an error.
        auto readTrailing = [&](qint32 fallback, qint32 &value) {
            if (stream.atEnd()) {
                value = fallback;
                return Ok;
            }
            stream >> value;
            return streamOk(stream) ? Ok : CannotRead;
        };
        qint32 condition = 0;
        QS_TRY(readTrailing(1, condition));
        // The stored number is read even for types that override it, because the stream must move
        // on to the next field. Type 11 gives 0, type 13 gives 2 and the other overridden types
        // give 1.
        if (!keepsCondition)
            condition = dt == 11 ? 0 : dt == 13 ? 2 : 1;
        QS_TRY(readTrailing(0, spectrumMode));
        qint32 illuminant = 20;
        QS_TRY(readTrailing(20, illuminant));
        qint32 observer = 0;
        QS_TRY(readTrailing(0, observer));
        // These types do not keep stored viewing conditions; they get the same pair that serves as
        // fallback for a short file.
        if (!keepsCondition) {
            illuminant = 20;
            observer = 0;
        }
        slot1.measurementCondition = condition;
        slot1.illuminant = illuminant;
        slot1.observer = observer;
    }
#undef QS_TRY

    // From here on nothing can fail with an error code, so the three targets stay consistent with
    // one another.
    target = std::move(m);
    targetSlot1 = slot1;
    targetSpectrumMode = spectrumMode;
    return Ok;
}

// Must match readSheet field by field. The resolution is written without a version test, which
// fits files of major version 2 or later.
void CIODataFile::writeMeasurementSheet(QDataStream &stream, const MeasurementSheet &sheet)
{
    stream << sheet.imageWidth << sheet.imageHeight << sheet.imageBitsPerPixel;
    // The reader refuses a size that does not fit; no image bytes are written for one.
    qint64 n = 0;
    if (!DataFileStream::imageByteCount(sheet.imageWidth, sheet.imageHeight, sheet.imageBitsPerPixel, n))
        n = 0;
    if (n > 0) {
        if (sheet.image.isEmpty()) {
            // The length word QDataStream uses for a null byte array, marking a sheet that has an
            // image size but no image data.
            stream << quint32(0xffffffffu);
        } else {
            // Exactly the image size, as the reader requires: a short image is padded with zeros.
            if (sheet.image.size() >= n) {
                // Writes a 32-bit length and then the bytes; an image longer than its size calls
                // for is cut to n.
                stream.writeBytes(sheet.image.constData(), uint(n));
            } else {
                QByteArray padded = sheet.image;
                // With n = 1000 and 900 bytes at hand, 100 zero bytes are added to a copy; the
                // sheet itself is not changed.
                padded.append(QByteArray(int(n - sheet.image.size()), '\0'));
                stream.writeBytes(padded.constData(), uint(n));
            }
        }
    }
    // The count comes from the vector, not from the patchCount field, so it agrees with the number
    // of patches that follow.
    stream << sheet.sheetIndex << qint32(sheet.patches.size()) << sheet.measuredCount;
    for (const MeasuredPatch &patch : sheet.patches) {
        stream << patch.index << patch.area << patch.row << patch.column << patch.pointX << patch.pointY;
        writeFloatList(stream, patch.raw.data(), kRawSpectrumValues);
        stream << patch.colorFormat;
        // The number of device values is the color format plus 2, held between 0 and the capacity
        // the reader accepts: format 1 gives 3 values, format -5 gives none.
        writeFloatList(stream, patch.deviceValues.data(), qBound(0, patch.colorFormat + 2, kMeasuredDeviceValues));
    }
    stream << sheet.imageDpi;
}

// Combines the definition with slot 1 and the spectrum mode of the data center; without a data
// center, defaults are written for those.
void CIODataFile::writeMeasurementStream(QDataStream &stream, const MeasurementDefinition &source)
{
    stream.setVersion(kStreamVersion);
    const FileFormatVersion *version = fileFormatVersion(QStringLiteral("Meas"));
    CQSDataCenter *dc = dataCenter();
    const SlotHeader slot1 = dc && dc->slotHeaders.size() > 1 ? dc->slotHeaders[1] : SlotHeader();
    // A sheetCount of 5 with 3 sheets present gives 3, so the loop stays inside the vector and the
    // stored count matches the sheets written.
    const int sheets = qBound(0, source.sheetCount, source.sheets.size());

    // The reader takes one byte for each number. The fields below follow the layout of major
    // version 6, so the version stored here must be at least that for the reader to pick them up.
    stream << version->major << version->minor;
    stream << source.name << source.createTime << source.measuredCount << source.option1 << qint32(sheets)
           << source.deviceType << source.serial;
    for (int i = 0; i < sheets; ++i)
        writeMeasurementSheet(stream, source.sheets[i]);
    stream << source.sheetBarcode << source.auxText << source.chartFile;
    stream << qint32(slot1.sheetBarcodes.size());
    for (const QString &barcode : slot1.sheetBarcodes)
        stream << barcode;
    stream << slot1.layoutName << slot1.sizeName;
    // The reader expects this order: condition, spectrum mode, illuminant, observer.
    stream << slot1.measurementCondition << (dc ? dc->spectrumMode : 0) << slot1.illuminant << slot1.observer;
}

// Saves the measurement held by the data center, or hands over to savePackage. Names ending in
// .cdx are refused in both cases.
int CIODataFile::saveMeasurementFile(const QString &fileName, bool asPackage)
{
    if (fileName.endsWith(QLatin1String(".cdx")))
        return CannotRead;
    if (asPackage)
        return savePackage(fileName, unencryptedFiles);
    CQSDataCenter *dc = dataCenter();
    if (!dc)
        return CannotRead;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return CannotRead;
    QDataStream stream(&file);
    writeMeasurementStream(stream, dc->measurement);
    // A failed write shows in the stream status; returning without a commit discards the temporary
    // file and keeps the previous one.
    if (stream.status() != QDataStream::Ok || !SaveFile::commit(file))
        return CannotRead;
    return Ok;
}
