#include "instruments/enviimage.h"

#include "core/filenames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

Q_LOGGING_CATEGORY(lcEnvi, "qs.instruments.envi", QtWarningMsg)

namespace {

// Bounds that no camera cube reaches; larger values are damage, not data.
constexpr int32_t kMaxSide = 1 << 20;
constexpr int32_t kMaxBands = 1 << 16;

// The fatal flag only adds a second log line. Control returns to the caller, which has to return
// its own error code.
void report(const std::string &message, bool fatal)
{
    qCWarning(lcEnvi).noquote() << QString::fromStdString("Error: \"" + message + "\".");
    if (fatal)
        qCWarning(lcEnvi).noquote() << "Terminating program with fatal error.";
}

void info(const std::string &message)
{
    qCDebug(lcEnvi).noquote() << QString::fromStdString(message);
}

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos)
        return std::string();
    // A non-blank character was found above, so this search cannot fail and the length e - b + 1
    // is at least 1.
    const auto e = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(b, e - b + 1);
}

bool isLittleEndianMachine()
{
    // The byte at the lowest address of a 16-bit 1 is 1 on a little-endian machine and 0 on a
    // big-endian one.
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// One accepted data type. A header may give either the number or the name, while the reported text
// goes to the log and to dataTypeName; code 12 is read from "12" or "uint16" but reported as
// "unsigned int16".
struct TypeName
{
    int code;
    const char *number;
    const char *name;
    const char *reported;
};
// ENVI's codes; 14 and 15 are the 64-bit integers as ENVI defines them (signed and
// unsigned); the names "uint64" and "ulong" are kept as they have been accepted.
const TypeName kTypes[] = {
    {1, "1", "byte", "byte"},
    {2, "2", "int16", "int16"},
    {3, "3", "int32", "int32"},
    {4, "4", "float", "float"},
    {5, "5", "double", "double"},
    {12, "12", "uint16", "unsigned int16"},
    {13, "13", "uint32", "unsigned int32"},
    {14, "14", "uint64", "int64"},
    {15, "15", "ulong", "unsigned int64"},
};

// A name from the header may only be a bare file name, found beside the header.
bool besideHeader(const std::string &headerPath, const std::string &name, std::string *path)
{
    const QString n = QString::fromStdString(name);
    if (!FileNames::isBareName(n))
        return false;
    *path = QFileInfo(QString::fromStdString(headerPath)).dir().filePath(n).toStdString();
    // filePath only joins directory and name, so a missing data file is first noticed when
    // readSubCube opens it.
    return true;
}

// Accepts a decimal number only if it fills the whole trimmed text: " 512 " gives 512, "512x" and
// an empty text fail. On failure *out is left untouched.
bool parseInt(const std::string &text, int64_t *out)
{
    const std::string t = trim(text);
    if (t.empty())
        return false;
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    *out = v;
    return true;
}

// Gives the position of a value counted in elements, not bytes; callers multiply by the element
// size. With 2 rows, 3 columns and 4 bands, row 1, column 0, band 2 is element 0 + 3 * (1 + 2 * 2)
// = 15 for interleave 0, 0 + 3 * (2 + 4 * 1) = 18 for 1 and 2 + 4 * (0 + 3 * 1) = 14 for 2.
int64_t fileIndex(int interleave, int64_t r, int64_t c, int64_t b, int64_t rows, int64_t columns, int64_t bands)
{
    switch (interleave) {
    case 0:
        return c + columns * (r + rows * b);
    case 1:
        return c + columns * (b + bands * r);
    default:
        return b + bands * (c + columns * r);
    }
}

} // namespace

// The file given here is the one read unless a header's "data" entry replaces it.
EnviImage::EnviImage(std::string dataFile)
    : dataFile(std::move(dataFile))
{
    values.rehash(8);
    values.max_load_factor(1.0f);
}

// Bytes per value; 0 marks an unknown type, which readSubCube and valueAt test before they use the
// size.
int EnviImage::elementSize(int type)
{
    switch (type) {
    case 1:
        return 1;
    case 2:
    case 12:
        return 2;
    case 3:
    case 4:
    case 13:
        return 4;
    case 5:
    case 14:
    case 15:
        return 8;
    default:
        return 0;
    }
}

std::string EnviImage::dataTypeName(int type)
{
    for (const TypeName &t : kTypes)
        if (t.code == type)
            return t.reported;
    return std::string();
}

EnviImage::Error EnviImage::parseHeader(const std::string &path)
{
    // Pairs of an earlier header must not mix with this one's, notably when interpretHeader goes
    // on to a second header. The layout members are not reset here.
    values.clear();
    std::ifstream in(path);
    if (!in) {
        report("Configuration file '" + path + "' could not be opened for reading.", false);
        return HeaderNotOpened;
    }
    std::string line;
    // A header is text of a few kilobytes; a huge file is not one.
    size_t total = 0;
    while (std::getline(in, line)) {
        total += line.size();
        // Reaching the limit is not an error: the line that crosses it is dropped, the pairs read
        // so far stay and Ok is returned.
        if (total > (16u << 20))
            break;
        if (!line.empty() && line[0] == '#')
            continue;
        // A list opened but not closed on its line is joined into one line, so "wavelength =
        // {400," followed by " 410," and "420}" becomes "wavelength = {400,410,420}". Without a
        // closing brace the rest of the file, up to the size limit, goes into this one value.
        if (line.find('{') != std::string::npos && line.find('}') == std::string::npos) {
            std::string joined = trim(line);
            std::string next;
            while (std::getline(in, next)) {
                total += next.size();
                if (next.find('}') != std::string::npos) {
                    joined += next;
                    break;
                }
                joined += trim(next);
                if (total > (16u << 20))
                    break;
            }
            line = joined;
        }
        const auto eq = line.find('=');
        if (eq == 0)
            continue;
        // A line without "=", such as the leading "ENVI", is stored under its own text. A file
        // holding just that word therefore does not count as empty in interpretHeader.
        if (eq == std::string::npos) {
            const std::string t = trim(line);
            if (!t.empty())
                values[t] = t;
            continue;
        }
        // Only the first "=" separates, so later ones stay in the value. A repeated key keeps its
        // last value, and keys are case-sensitive: "Samples" would not be found as "samples".
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return Ok;
}

EnviImage::Error EnviImage::readHeader(const std::string &path)
{
    return interpretHeader(path, 0);
}

// Turns the parsed pairs into layout members. A missing key leaves its member as it was, and an
// error part way through leaves the members set before it changed, so the result must be checked
// before any reading.
EnviImage::Error EnviImage::interpretHeader(const std::string &path, int depth)
{
    const Error parsed = parseHeader(path);
    if (parsed != Ok)
        return parsed;
    if (values.empty()) {
        report("No header values available.", true);
        return NoHeaderValues;
    }
    // Handled before "header", so a data file named here still holds after the second header is
    // read, unless that one names its own.
    auto it = values.find("data");
    if (it != values.end()) {
        std::string p;
        if (!besideHeader(path, it->second, &p)) {
            report("Data file name is not a file beside the header: " + it->second, true);
            return UnsafeFileName;
        }
        dataFile = p;
    }
    it = values.find("header");
    if (it != values.end()) {
        std::string p;
        // Followed once, and only to a file beside this header.
        if (depth > 0 || !besideHeader(path, it->second, &p) || QFileInfo(QString::fromStdString(p)).canonicalFilePath()
                                                                    == QFileInfo(QString::fromStdString(path)).canonicalFilePath()) {
            report("Header file name is not another file beside the header: " + it->second, true);
            return UnsafeFileName;
        }
        info("Reading header info from " + it->second);
        // The nested call clears the pairs and reads the second header in their place; from this
        // first header only the data file name has been applied. Depth 1 makes a further "header"
        // entry an error.
        return interpretHeader(p, depth + 1);
    }
    it = values.find("interleave");
    if (it != values.end()) {
        // The comparison is exact, so an upper-case "BSQ" is refused as unknown.
        if (it->second == "bsq") {
            interleave = 0;
            info("Option set: interleave BSQ.");
        } else if (it->second == "bil") {
            interleave = 1;
            info("Option set: interleave BIL.");
        } else if (it->second == "bip") {
            interleave = 2;
            info("Option set: interleave BIP.");
        } else {
            report("Unsupported/unknown data interleave format: " + it->second, true);
            return UnknownInterleave;
        }
    }
    it = values.find("data type");
    if (it != values.end()) {
        bool known = false;
        for (const TypeName &t : kTypes)
            if (it->second == t.number || it->second == t.name) {
                dataType = t.code;
                known = true;
                info(std::string("Option set: data type ") + t.reported + ".");
            }
        if (!known) {
            report("Unsupported/unknown data type: " + it->second, true);
            return UnknownDataType;
        }
    }
    it = values.find("byte order");
    if (it != values.end()) {
        // Only "1" means big-endian; any other text counts as little-endian.
        bigEndian = trim(it->second) == "1";
        info(std::string("Option set: big endian = ") + (bigEndian ? "true" : "false") + ".");
    }
    int64_t v;
    it = values.find("header offset");
    if (it != values.end()) {
        // Only the sign is checked here; whether the offset lies inside the data file is checked
        // in readSubCube.
        if (!parseInt(it->second, &v) || v < 0) {
            report("Invalid header offset: " + it->second, true);
            return BadSize;
        }
        headerOffset = v;
        info("Header offset = " + std::to_string(v) + ".");
    }
    // Ties each size key to its member and upper limit, so that the three share one check. The
    // limits, 1048576 for the sides and 65536 for bands, also keep the later cast to int32_t
    // lossless.
    struct Dim
    {
        const char *key;
        int32_t *target;
        int32_t limit;
        const char *text;
    } dims[] = {{"lines", &rows, kMaxSide, "Number of rows = "},
                {"samples", &columns, kMaxSide, "Number of columns = "},
                {"bands", &bands, kMaxBands, "Number of bands = "}};
    for (const Dim &d : dims) {
        it = values.find(d.key);
        // A missing size is no error yet; readSubCube refuses to read while any size is not
        // positive.
        if (it == values.end())
            continue;
        if (!parseInt(it->second, &v) || v <= 0 || v > d.limit) {
            report(std::string("Invalid ") + d.key + ": " + it->second, true);
            return BadSize;
        }
        *d.target = int32_t(v);
        info(d.text + std::to_string(v) + ".");
    }
    return Ok;
}

// Looks in the header parsed last, which is the second one if a "header" entry was followed. A
// missing key and an empty value both give an empty string.
std::string EnviImage::headerValue(const std::string &key) const
{
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

EnviImage::Error EnviImage::readCube(Cube *cube) const
{
    // Only the upper ends are set, each one past the last index; the lower ends keep Request's
    // defaults.
    Request r;
    r.bandTo = bands;
    r.rowTo = rows;
    r.columnTo = columns;
    return readSubCube(r, cube);
}

// Ranges are half-open: rows 2 to 5 read rows 2, 3 and 4. Errors found before the cube is sized
// leave it unchanged, but a failed read leaves it with new sizes and partly filled data, so the
// cube may be used only after Ok.
EnviImage::Error EnviImage::readSubCube(Request q, Cube *cube) const
{
    if (rows <= 0 || columns <= 0 || bands <= 0) {
        report("The header gives no image size.", true);
        return BadSize;
    }
    if (q.rowFrom < 0 || q.rowTo > rows) {
        report("Invalid row range: must be between 0 and " + std::to_string(rows), true);
        return BadRange;
    }
    if (q.columnFrom < 0 || q.columnTo > columns) {
        report("Invalid column range: must be between 0 and " + std::to_string(columns), true);
        return BadRange;
    }
    if (q.bandFrom < 0 || q.bandTo > bands) {
        report("Invalid band range: must be between 0 and " + std::to_string(bands), true);
        return BadRange;
    }
    if (q.rowTo <= q.rowFrom) {
        report("Row range must be positive.", true);
        return BadRange;
    }
    if (q.columnTo <= q.columnFrom) {
        report("Column range must be positive.", true);
        return BadRange;
    }
    if (q.bandTo <= q.bandFrom) {
        report("Band range must be positive.", true);
        return BadRange;
    }
    const int size = elementSize(dataType);
    if (size == 0) {
        report("Unsupported/unknown data type: " + std::to_string(dataType), true);
        return UnknownDataType;
    }
    std::ifstream in(dataFile, std::ios::binary);
    if (!in) {
        report("File " + dataFile + " could not be opened for reading.", true);
        return DataNotOpened;
    }
    // The sizes are checked against the file before anything is reserved.
    in.seekg(0, std::ios::end);
    const int64_t fileSize = int64_t(in.tellg());
    // Casting the first factor makes the whole product 64-bit. At the header limits it is 2^20 *
    // 2^20 * 2^16 * 8 = 2^59 bytes, which still fits.
    const int64_t imageBytes = int64_t(rows) * columns * bands * size;
    // The offset is compared first so that the subtraction cannot go negative. An image of 2 x 3 x
    // 4 int16 values takes 48 bytes, so with an offset of 100 the file needs at least 148.
    if (fileSize < 0 || imageBytes / size / bands / columns != rows || headerOffset > fileSize
        || imageBytes > fileSize - headerOffset) {
        report("File " + dataFile + " holds fewer bytes than the header describes.", true);
        return DataTooShort;
    }
    const int64_t nr = q.rowTo - q.rowFrom, nc = q.columnTo - q.columnFrom, nb = q.bandTo - q.bandFrom;
    // The sides are bounded (kMaxSide, kMaxBands), so the product fits in 64 bits.
    const int64_t cubeBytes = nr * nc * nb * size;
    // The limit applies to the part requested, so a small range of a larger file can still be
    // read.
    if (cubeBytes > kMaxCubeBytes) {
        report("The image is too large: " + std::to_string(cubeBytes >> 20) + " MB, at most "
                   + std::to_string(kMaxCubeBytes >> 20) + " MB are read.",
               true);
        return TooLarge;
    }
    // The cube takes the file's interleave because the values are copied without reordering; its
    // own, possibly smaller sides are what fileIndex needs later.
    cube->rows = int32_t(nr);
    cube->columns = int32_t(nc);
    cube->bands = int32_t(nb);
    cube->interleave = interleave;
    cube->dataType = dataType;
    try {
        cube->data.assign(size_t(cubeBytes), 0);
    } catch (const std::bad_alloc &) {
        *cube = Cube();
        report("Not enough memory for an image of " + std::to_string(cubeBytes >> 20) + " MB.", true);
        return TooLarge;
    }

    // Read in runs along the file's innermost index; a whole image is one run.
    int64_t outer1, outer2, inner, innerFrom;
    // The two outer counts give the number of reads and inner the values per read. For interleave
    // 0, a part of 2 bands, 3 rows and 4 columns takes 6 reads of 4 values.
    switch (interleave) {
    case 0: // band, row, column
        outer1 = nb, outer2 = nr, inner = nc, innerFrom = q.columnFrom;
        break;
    case 1: // row, band, column
        outer1 = nr, outer2 = nb, inner = nc, innerFrom = q.columnFrom;
        break;
    default: // row, column, band
        outer1 = nr, outer2 = nc, inner = nb, innerFrom = q.bandFrom;
        break;
    }
    (void)innerFrom;
    uint8_t *out = cube->data.data();
    const bool whole = nr == rows && nc == columns && nb == bands;
    // With all sides complete, file order and cube order are identical, so one read after the
    // offset is enough.
    if (whole) {
        in.seekg(headerOffset);
        in.read(reinterpret_cast<char *>(out), std::streamsize(cube->data.size()));
        if (!in) {
            report("File " + dataFile + " could not be read.", true);
            return DataTooShort;
        }
    } else {
        for (int64_t i = 0; i < outer1; ++i)
            for (int64_t j = 0; j < outer2; ++j) {
                int64_t r, c, b;
                switch (interleave) {
                case 0:
                    b = q.bandFrom + i, r = q.rowFrom + j, c = q.columnFrom;
                    break;
                case 1:
                    r = q.rowFrom + i, b = q.bandFrom + j, c = q.columnFrom;
                    break;
                default:
                    r = q.rowFrom + i, c = q.columnFrom + j, b = q.bandFrom;
                    break;
                }
                // Uses the file's full sides, not those of the part. With interleave 0, 8 rows and
                // 10 columns, band 1, row 2, column 3 is element 3 + 10 * (2 + 8 * 1) = 103, which
                // is byte 206 after the offset for int16.
                const int64_t index = fileIndex(interleave, r, c, b, rows, columns, bands);
                in.seekg(headerOffset + index * size);
                in.read(reinterpret_cast<char *>(out), std::streamsize(inner * size));
                if (!in) {
                    report("File " + dataFile + " could not be read.", true);
                    return DataTooShort;
                }
                // Runs are packed without gaps in the file's nesting order, which is the order
                // fileIndex assumes for the cube's sides.
                out += inner * size;
            }
    }
    // The flags are equal exactly when file and machine differ: big-endian data on a little-endian
    // machine, or the reverse. Each value's bytes are then reversed in place; single bytes have no
    // order.
    if (size > 1 && bigEndian == isLittleEndianMachine()) {
        uint8_t *p = cube->data.data();
        for (size_t k = 0; k < cube->data.size(); k += size_t(size))
            std::reverse(p + k, p + k + size);
    }
    return Ok;
}

EnviImage::Error EnviImage::valueAt(const Cube &cube, int row, int column, int band, uint64_t *raw)
{
    *raw = 0;
    if (row < 0 || row >= cube.rows) {
        report("Row index out of range: " + std::to_string(row) + " must be between 0 and " + std::to_string(cube.rows - 1), false);
        return BadIndex;
    }
    if (column < 0 || column >= cube.columns) {
        report("Column index out of range: " + std::to_string(column) + " must be between 0 and " + std::to_string(cube.columns - 1), false);
        return BadIndex;
    }
    if (band < 0 || band >= cube.bands) {
        report("Band index out of range: " + std::to_string(band) + " must be between 0 and " + std::to_string(cube.bands - 1), false);
        return BadIndex;
    }
    // Must come before fileIndex, which would treat any other number as interleave 2.
    if (cube.interleave < 0 || cube.interleave > 2) {
        report("Unknown/unsupported interleave format.", false);
        return UnknownInterleave;
    }
    const int size = elementSize(cube.dataType);
    const int64_t index = fileIndex(cube.interleave, row, column, band, cube.rows, cube.columns, cube.bands);
    // Guards against a cube whose data is shorter than its sides promise; this case returns
    // without a log line.
    if (size == 0 || size_t((index + 1) * size) > cube.data.size())
        return BadIndex;
    std::memcpy(raw, cube.data.data() + index * size, size_t(size));
    return Ok;
}

// Reads the bytes back as the type they were stored in, which restores signs: on a little-endian
// machine an int16 of -1 is raw 65535 and becomes -1.0 here. 64-bit integers beyond 2^53 may be
// rounded, and an unknown type gives 0.
double EnviImage::toDouble(int type, uint64_t raw)
{
    switch (type) {
    case 1:
        return double(uint8_t(raw));
    case 2: {
        int16_t v;
        std::memcpy(&v, &raw, 2);
        return v;
    }
    case 3: {
        int32_t v;
        std::memcpy(&v, &raw, 4);
        return v;
    }
    case 4: {
        float v;
        std::memcpy(&v, &raw, 4);
        return v;
    }
    case 5: {
        double v;
        std::memcpy(&v, &raw, 8);
        return v;
    }
    case 12: {
        uint16_t v;
        std::memcpy(&v, &raw, 2);
        return v;
    }
    case 13: {
        uint32_t v;
        std::memcpy(&v, &raw, 4);
        return v;
    }
    case 14: {
        int64_t v;
        std::memcpy(&v, &raw, 8);
        return double(v);
    }
    case 15:
        return double(raw);
    default:
        return 0.0;
    }
}

std::vector<double> EnviImage::spectrumAt(const Cube &cube, int row, int column)
{
    // A negative band count gives an empty list. A pixel outside the cube still gives one entry
    // per band, all 0, with a log line for each.
    std::vector<double> out(size_t(std::max(cube.bands, 0)));
    for (int b = 0; b < cube.bands; ++b) {
        uint64_t raw;
        (void)valueAt(cube, row, column, b, &raw); // a bad index is reported and reads 0
        out[size_t(b)] = toDouble(cube.dataType, raw);
    }
    return out;
}

// Turns a list value such as "{400, 410.5, 420}" into three floats; an empty text gives an empty
// list.
std::vector<float> EnviImage::parseFloatList(const std::string &text)
{
    std::string t = text;
    auto open = t.find('{');
    if (open != std::string::npos)
        t.erase(open, 1);
    auto close = t.find('}');
    if (close != std::string::npos)
        t.erase(close, 1);
    // Stream extraction skips blanks but would stop at a comma.
    std::replace(t.begin(), t.end(), ',', ' ');
    std::istringstream in(t);
    std::vector<float> out;
    float v;
    // Ends at the first text that is not a number, so "400, nm, 420" yields only 400 and no error.
    while (in >> v)
        out.push_back(v);
    return out;
}
