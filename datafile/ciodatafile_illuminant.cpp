// Illuminant files: a light-source spectrum from 300 nm to 780 nm in 5 nm steps.
#include "datafile/ciodatafile.h"
#include "platform/files/regularfile.h"

#include "datafile/datafilecodes.h"
#include "core/illuminantspectrum.h"
#include "platform/files/savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

using namespace DataFileCode;

// The table serves both directions: the writer turns a code into its name and the reader turns a
// name back into its code. The names are therefore part of the file format, and a changed spelling
// makes existing files read back as unknown.
struct IlluminantInstrumentRow
{
    qint32 code;
    const char *name;
};
constexpr IlluminantInstrumentRow kIlluminantInstruments[] = {
    {IlluminantInstrumentUnknown, "Unknown"},
    {IlluminantInstrumentTz4, "Veldmark TZ-4"},
    {IlluminantInstrumentTz2, "Veldmark TZ-2"},
    {IlluminantInstrumentLx300c, "Veldmark LX-300C"},
    {IlluminantInstrumentQuorin3, "QUORIN-3"},
};

// The grid that the reader accepts in a headed file and assumes for a bare list: (780 - 300) / 5 +
// 1 = 97 points.
constexpr int kBegin = 300;
constexpr int kPitch = 5;
constexpr int kEnd = 780;

const char kIdentifier[] = "#DATA_IDENTIFIER,ENVIRON_LIGHT_DATA";

// Fixed notation with four decimals, so 12.5 becomes 12.5000 and a value below 0.00005 is stored
// as 0.0000. The decimal sign is a dot whatever the system locale.
QString valueText(float v)
{
    return QString::number(double(v), 'f', 4);
}

// Returns the text between the first and second comma, or an empty string when the line has no
// comma. A value that itself holds a comma is cut there.
QString secondField(const QString &line)
{
    return line.section(QLatin1Char(','), 1, 1);
}

} // namespace

QString illuminantInstrumentName(int code)
{
    for (const IlluminantInstrumentRow &row : kIlluminantInstruments)
        if (row.code == code)
            return QLatin1String(row.name);
    return QStringLiteral("Unknown");
}

// Mode 0 writes the headed form with a fixed number of values; mode 1 writes bare values, their
// number derived from the wavelength range.
int CIODataFile::writeIlluminantFile(const QString &path, int mode, const IlluminantSpectrum &spectrum)
{
    if (mode != 0 && mode != 1)
        return IlluminantMode;
    int count = kIlluminantValueCount;
    if (mode == 1) {
        // Must come before the division below, which a pitch of zero would break.
        if (spectrum.pitchWavelength <= 0)
            return IlluminantShape;
        // Both end points count, hence the + 1: 400 to 700 in steps of 10 gives 31. The bound that
        // follows keeps the write loop within the values the spectrum can hold.
        count = (spectrum.endWavelength - spectrum.beginWavelength) / spectrum.pitchWavelength + 1;
        if (count < 1 || count > kIlluminantValueCount)
            return IlluminantShape;
    }
    // QSaveFile collects the output in a temporary file, so an early return or a failed write
    // leaves an existing file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CannotOpen;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    const QString eol = QStringLiteral("\r\n");
    if (mode == 0) {
        // Header lines are followed by an empty line, which the reader skips because it matches no
        // keyword. Data lines must not be spaced this way: inside the data an empty line fails as
        // a number.
        auto headerLine = [&](const QString &line) { out << line << eol << eol; };
        headerLine(QLatin1String(kIdentifier));
        // Zero padding to two digits yields 01.00; the reader needs exactly two integers separated
        // by a dot.
        headerLine(QStringLiteral("#FORMAT_VERSION,%1.%2").arg(1, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0')));
        headerLine(QStringLiteral("#CREATE_TIME,") + spectrum.createTime);
        headerLine(QStringLiteral("#INSTRUMENTATION,") + illuminantInstrumentName(spectrum.instrument));
        headerLine(QStringLiteral("#BEGIN_WAVELENGTH,%1").arg(spectrum.beginWavelength));
        headerLine(QStringLiteral("#PITCH_WAVELENGTH,%1").arg(spectrum.pitchWavelength));
        headerLine(QStringLiteral("#END_WAVELENGTH,%1").arg(spectrum.endWavelength));
        out << "#BEGIN_SPECTRUM_DATA" << eol;
    }
    for (int k = 0; k < count; ++k)
        out << valueText(spectrum.values[k]) << eol;
    if (mode == 0)
        out << "#END_SPECTRUM_DATA" << eol;
    // The text stream buffers, so its content has to reach the file before the status is tested
    // and the file is committed.
    out.flush();
    if (out.status() != QTextStream::Ok || !SaveFile::commit(file))
        return CannotOpen;
    return Ok;
}

// Values go straight into the spectrum while reading, so after an error code it may be partly
// overwritten.
int CIODataFile::readIlluminantFile(IlluminantSpectrum &spectrum, const QString &path, int mode)
{
    if (mode != 0 && mode != 1)
        return IlluminantShape;
    QFile file(path);
    // Text mode turns the CR LF line ends into LF; the identifier is compared as a whole line and
    // would not match with a trailing CR.
    if (!RegularFile::open(file, QIODevice::ReadOnly | QIODevice::Text))
        return CannotOpen;
    QTextStream in(&file);
    in.setCodec("UTF-8");

    if (mode == 1) {
        int count = 0;
        // Reading stops once the spectrum is full, so further lines are ignored, while too few
        // lines are refused below.
        while (count < kIlluminantValueCount && !in.atEnd()) {
            bool ok = false;
            const float v = float(in.readLine().trimmed().toDouble(&ok));
            if (!ok)
                return NotANumber;
            spectrum.values[count++] = v;
        }
        // A bare list carries no header, so the standard grid and an unknown instrument are filled
        // in.
        spectrum.beginWavelength = kBegin;
        spectrum.pitchWavelength = kPitch;
        spectrum.endWavelength = kEnd;
        spectrum.instrument = IlluminantInstrumentUnknown;
        if (count != kIlluminantValueCount)
            return IlluminantShape;
        // The modification time of the file stands in for the creation time that this form does
        // not store.
        spectrum.createTime = QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMddhhmmss"));
        return Ok;
    }

    if (in.atEnd())
        return IlluminantShape;
    bool identified = false;
    bool versionRead = false;
    bool inData = false;
    bool dataEnded = false;
    int count = 0;
    // Leaves the field untouched when the text is not an integer. Both returns are cast to int so
    // that the lambda has one return type.
    auto readWavelength = [](const QString &line, qint32 &field) {
        bool ok = false;
        const qint32 v = secondField(line).toInt(&ok);
        if (!ok)
            return int(NotANumber);
        field = v;
        return int(Ok);
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Lines ahead of the identifier are skipped, and the match must be exact, without extra
        // blanks.
        if (!identified) {
            identified = line == QLatin1String(kIdentifier);
            continue;
        }
        if (line.contains(QLatin1String("#FORMAT_VERSION,"))) {
            const QStringList parts = secondField(line).split(QLatin1Char('.'));
            // A version with another number of parts does not set the flag, so the following lines
            // stay ignored until a well-formed version appears.
            if (parts.size() == 2) {
                bool okMajor = false;
                bool okMinor = false;
                parts[0].toInt(&okMajor);
                parts[1].toInt(&okMinor);
                if (!okMajor || !okMinor)
                    return NotANumber;
                versionRead = true;
            }
            continue;
        }
        if (!versionRead)
            continue;
        if (line.contains(QLatin1String("#CREATE_TIME,"))) {
            spectrum.createTime = secondField(line);
        } else if (line.contains(QLatin1String("#INSTRUMENTATION,"))) {
            const QString name = secondField(line);
            // Set first, so that a name missing from the table reads as unknown instead of failing
            // the file.
            spectrum.instrument = IlluminantInstrumentUnknown;
            for (const IlluminantInstrumentRow &row : kIlluminantInstruments)
                if (name == QLatin1String(row.name)) {
                    spectrum.instrument = row.code;
                    break;
                }
        } else if (line.contains(QLatin1String("#BEGIN_WAVELENGTH,"))) {
            if (const int rc = readWavelength(line, spectrum.beginWavelength))
                return rc;
        } else if (line.contains(QLatin1String("#PITCH_WAVELENGTH,"))) {
            if (const int rc = readWavelength(line, spectrum.pitchWavelength))
                return rc;
        } else if (line.contains(QLatin1String("#END_WAVELENGTH,"))) {
            if (const int rc = readWavelength(line, spectrum.endWavelength))
                return rc;
        } else if (line.contains(QLatin1String("#BEGIN_SPECTRUM_DATA"))) {
            // The wavelength lines have to come before the data, because the grid is tested at
            // this point.
            if (spectrum.endWavelength != kEnd || spectrum.beginWavelength != kBegin || spectrum.pitchWavelength != kPitch)
                return IlluminantShape;
            inData = true;
        } else if (inData && line.contains(QLatin1String("#END_SPECTRUM_DATA"))) {
            inData = false;
            dataEnded = true;
            if (count != kIlluminantValueCount)
                return IlluminantShape;
        } else if (inData) {
            if (count < kIlluminantValueCount) {
                bool ok = false;
                const float v = float(line.trimmed().toDouble(&ok));
                if (!ok)
                    return NotANumber;
                spectrum.values[count] = v;
            }
            // Counts surplus lines too, without storing them: with room for 97 values, a 98th line
            // makes the count 98 and the end marker refuses the file.
            ++count;
        }
    }
    // A file that ends inside the data, or carries no data at all, is incomplete.
    if (!identified || !versionRead || inData || !dataEnded)
        return IlluminantShape;
    return Ok;
}
