#pragma once

#include <QLoggingCategory>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcEnvi)

// Reader of ENVI hyperspectral images: a text header of "key = value" lines (.hdr)
// and a raw data file (.dat) in BSQ, BIL or BIP order. Problems are logged (category
// qs.instruments.envi) and returned as codes; a fatal one stops the operation.
class EnviImage
{
public:
    enum Error {
        Ok = 0,
        HeaderNotOpened = 1,
        NoHeaderValues = 2,
        UnknownInterleave = 3,
        UnknownDataType = 4,
        BadRange = 5,
        DataNotOpened = 6,
        DataTooShort = 7,   // the file holds fewer bytes than the header describes
        UnsafeFileName = 8, // "header" or "data" naming anything but a file beside the header
        BadIndex = 9,
        BadSize = 10,       // lines, samples or bands missing, zero, negative or too large
        TooLarge = 11,      // the requested cube exceeds kMaxCubeBytes (or memory)
    };

    // The largest cube read into memory at once: a camera recording of a chart is far
    // below it, a header that describes more is refused before anything is reserved.
    static constexpr int64_t kMaxCubeBytes = int64_t(4) << 30;

    // The loaded cube: the requested ranges in file order, in the machine's byte order.
    struct Cube
    {
        int32_t rows = 0;
        int32_t columns = 0;
        int32_t bands = 0;
        int32_t interleave = 0;
        int32_t dataType = 4;
        std::vector<uint8_t> data;
    };

    // Half-open ranges [from, to).
    struct Request
    {
        int32_t bandFrom = 0, bandTo = 0;
        int32_t rowFrom = 0, rowTo = 0;
        int32_t columnFrom = 0, columnTo = 0;
    };

    explicit EnviImage(std::string dataFile = std::string());

    [[nodiscard]] Error parseHeader(const std::string &path);
    [[nodiscard]] Error readHeader(const std::string &path);
    std::string headerValue(const std::string &key) const;
    static int elementSize(int dataType);
    static std::string dataTypeName(int dataType);

    // The whole image when the request is left at its zeros.
    [[nodiscard]] Error readSubCube(Request request, Cube *cube) const;
    [[nodiscard]] Error readCube(Cube *cube) const;

    [[nodiscard]] static Error valueAt(const Cube &cube, int row, int column, int band, uint64_t *raw);
    static double toDouble(int dataType, uint64_t raw);
    static std::vector<double> spectrumAt(const Cube &cube, int row, int column);
    static std::vector<float> parseFloatList(const std::string &text);

    std::string dataFile;
    std::unordered_map<std::string, std::string> values;
    int32_t interleave = 0;
    int32_t dataType = 4;
    bool bigEndian = false;
    int64_t headerOffset = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t bands = 0;

private:
    [[nodiscard]] Error interpretHeader(const std::string &path, int depth);
};
