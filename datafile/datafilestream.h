#pragma once

// Checks shared by the engine's file readers.

#include "datafile/datafilecodes.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <limits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace DataFileStream {

// The bytes still to be read behind the stream: the bound for every count and size a
// record announces. A sequential device cannot tell, so nothing is bounded there.
inline qint64 remainingBytes(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return std::numeric_limits<qint64>::max();
    return device->bytesAvailable();
}

inline bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// The byte size of an image, width × height × bits per pixel / 8, in 64 bits; false
// when the product does not fit (only a hostile header gets there).
inline bool imageByteCount(qint64 width, qint64 height, qint64 bitsPerPixel, qint64 &bytes)
{
    qint64 pixels = 0;
    qint64 bits = 0;
    if (__builtin_mul_overflow(width, height, &pixels) || __builtin_mul_overflow(pixels, bitsPerPixel, &bits))
        return false;
    bytes = bits / 8;
    return true;
}

// Whether a length in 1/1000 inch still fits in 32 bits once converted to 1/100 mm
// (every reader converts inch charts to millimetres).
inline bool inchLengthConvertible(qint64 length)
{
    constexpr qint64 kLimit = qint64(std::numeric_limits<qint32>::max()) / 254 * 100;
    return length >= -kLimit && length <= kLimit;
}

// An uninitialised buffer for a large payload (a scanned sheet image, a whole package).
// Filling fresh memory page by page costs more than reading the bytes themselves, so
// large buffers ask for huge pages where the kernel grants them on request.
inline QByteArray largeBuffer(int size)
{
    QByteArray buffer(size, Qt::Uninitialized);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr quintptr kHugePage = quintptr(2) << 20;
    if (size >= int(2 * kHugePage)) {
        const quintptr first = (quintptr(buffer.data()) + kHugePage - 1) & ~(kHugePage - 1);
        const quintptr last = (quintptr(buffer.data()) + quintptr(size)) & ~(kHugePage - 1);
        if (last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
    }
#endif
    return buffer;
}

// The image block of a sheet record, present only when the image (width × height ×
// bits per pixel) has bytes: a 32-bit length and the bytes behind it. With `image`
// null the bytes are skipped, whatever their length; otherwise the block must hold the
// whole image, and a block saved without bytes (length 0xffffffff) gives a placeholder
// of zero bytes when it is small, none when it is not. 0 or the reader's code.
constexpr qint64 kMaxPlaceholderImage = 65536;
[[nodiscard]] inline int readImageBlock(QDataStream &stream, qint64 width, qint64 height, qint64 bitsPerPixel, QByteArray *image)
{
    qint64 n = 0;
    if (!imageByteCount(width, height, bitsPerPixel, n) || n > std::numeric_limits<int>::max())
        return DataFileCode::OutOfRange;
    if (n <= 0)
        return DataFileCode::Ok;
    quint32 length = 0;
    stream >> length;
    if (!streamOk(stream))
        return DataFileCode::CannotRead;
    if (length == 0xffffffffu) {
        if (image)
            *image = n <= kMaxPlaceholderImage ? QByteArray(int(n), '\0') : QByteArray();
        return DataFileCode::Ok;
    }
    // A kept image is bounded by the bytes present, and its block holds it whole.
    if (image && qint64(length) != n)
        return DataFileCode::OutOfRange;
    if (qint64(length) > remainingBytes(stream))
        return DataFileCode::CannotRead;
    if (!image)
        return stream.skipRawData(int(length)) == int(length) ? DataFileCode::Ok : DataFileCode::CannotRead;
    *image = largeBuffer(int(n));
    return stream.readRawData(image->data(), int(length)) == int(length) ? DataFileCode::Ok : DataFileCode::CannotRead;
}

} // namespace DataFileStream
