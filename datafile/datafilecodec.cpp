/*
 * Encodes and decodes Base64 in small steps and reads and writes zlib streams without holding
 * extra whole copies. Decoding keeps an unfinished group in Base64DecodeState, so decodeBase64()
 * can be called chunk after chunk and finishBase64() then settles the last group. Base64Device
 * encodes what is written to it into a sink, while ChunkedDeflater compresses 1 MiB pieces on
 * several threads and writes them out in input order. Both hold data back between writes, so their
 * output is complete only after finish(). Once a write has failed, m_ok stays false and nothing
 * more goes out.
 */
#include "datafile/datafilecodec.h"

#include "datafile/datafilestream.h"

#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace DataFileCodec {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The three marks are negative so that one sign test tells them from the digit values 0 to 63.
constexpr signed char kInvalid = -1;
constexpr signed char kSpace = -2;
constexpr signed char kPad = -3;

// Built at compile time, with one entry for every byte value, so a lookup needs no range check.
// The order matters: everything is set to invalid first, then digits, white space and the pad sign
// overwrite their own entries.
constexpr std::array<signed char, 256> decodeTable()
{
    std::array<signed char, 256> table{};
    for (auto &entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'})
        table[c] = kSpace;
    table['='] = kPad;
    return table;
}

constexpr std::array<signed char, 256> kDecode = decodeTable();

// Encodes whole groups of three bytes.
void encodeGroups(const unsigned char *in, qint64 groups, char *out)
{
    // Example: the bytes 4D 61 6E join to 0x4D616E, which splits into 19, 22, 5 and 46 and gives
    // "TWFu".
    for (qint64 g = 0; g < groups; ++g, in += 3, out += 4) {
        const quint32 v = (quint32(in[0]) << 16) | (quint32(in[1]) << 8) | in[2];
        out[0] = kAlphabet[v >> 18];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = kAlphabet[(v >> 6) & 63];
        out[3] = kAlphabet[v & 63];
    }
}

// Deflate works on 1 MiB chunks; each is primed with the 32 KiB before it, so the
// stream compresses almost as well as one deflated in one go.
constexpr int kChunkSize = 1 << 20;
// Deflate can refer back at most 32 KiB, so a longer dictionary would gain nothing.
constexpr int kWindowSize = 32768;
constexpr int kOutputSize = 1 << 18;

// zlib cannot expand data by more than about 1032:1.
constexpr qint64 kMaxInflateRatio = 1032;

// Runs on a worker thread and touches only its own arguments and result, so it needs no lock.
// Every early exit leaves ok false, which drain() takes as the failure of the whole stream.
ChunkedDeflater::Chunk deflateChunk(const QByteArray &input, const QByteArray &dictionary, bool last)
{
    ChunkedDeflater::Chunk chunk;
    chunk.inputSize = input.size();
    // The checksum covers the uncompressed input without the dictionary, because the dictionary's
    // bytes were already counted with the chunk before.
    chunk.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(input.constData()),
                          uInt(input.size()));
    z_stream z{};
    // Raw deflate: the zlib header and the checksum of the whole stream are written once.
    if (deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return chunk;
    // The dictionary has to be set before the first deflate() call. It must be exactly the data
    // that precedes this chunk, since the inflater resolves the back references from its own
    // earlier output.
    if (!dictionary.isEmpty()
        && deflateSetDictionary(&z, reinterpret_cast<const Bytef *>(dictionary.constData()), uInt(dictionary.size()))
            != Z_OK) {
        deflateEnd(&z);
        return chunk;
    }
    chunk.output.resize(int(deflateBound(&z, uLong(input.size()))) + 64);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    z.avail_in = uInt(input.size());
    // A sync flush ends on a byte boundary without marking the end of the stream, so the next
    // chunk can simply be appended. Only the last chunk may use Z_FINISH, which sets the
    // final-block mark.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        // The pointer is worked out anew on each pass, because resize() may have moved the buffer.
        z.next_out = reinterpret_cast<Bytef *>(chunk.output.data()) + z.total_out;
        z.avail_out = uInt(chunk.output.size() - int(z.total_out));
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR)
            break;
        // A sync flush is complete only when output room is left over. With avail_out at 0, zlib
        // may still hold bytes, so the buffer grows and deflate() is called again with the same
        // flush value.
        const bool done = last ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0;
        if (done) {
            chunk.ok = true;
            break;
        }
        if (z.avail_out == 0)
            chunk.output.resize(chunk.output.size() * 2);
        else if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
    }
    chunk.output.resize(int(z.total_out));
    deflateEnd(&z);
    return chunk;
}

} // namespace

// Takes whole groups in a fast loop and everything else one character at a time. Bits of an
// unfinished group go back into state at the end, so a text may be cut anywhere between two calls.
qint64 decodeBase64(const char *data, qint64 size, char *output, Base64DecodeState &state)
{
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    auto *out = reinterpret_cast<unsigned char *>(output);
    qint64 r = 0;
    qint64 w = 0;
    quint32 acc = state.acc;
    int n = state.count;
    while (r < size) {
        // The fast loop may start only on a group boundary. After a line break, the slow path
        // below skips the white space and the next round returns here.
        if (n == 0 && !state.padded) {
            // Whole groups without white space: the common case.
            while (r + 4 <= size) {
                const int a = kDecode[in[r]];
                const int b = kDecode[in[r + 1]];
                const int c = kDecode[in[r + 2]];
                const int d = kDecode[in[r + 3]];
                // The OR of the four values is negative as soon as one of them is, so a single
                // test catches invalid, space and pad characters.
                if ((a | b | c | d) < 0)
                    break;
                const quint32 v = (quint32(a) << 18) | (quint32(b) << 12) | (quint32(c) << 6) | quint32(d);
                out[w] = static_cast<unsigned char>(v >> 16);
                out[w + 1] = static_cast<unsigned char>(v >> 8);
                out[w + 2] = static_cast<unsigned char>(v);
                w += 3;
                r += 4;
            }
            // Without this check, the read below would go past the end when the fast loop has used
            // up the input.
            if (r >= size)
                break;
        }
        const int t = kDecode[in[r++]];
        if (t == kSpace)
            continue;
        if (t == kPad) {
            state.padded = true;
            continue;
        }
        // Only padding and white space may follow padding.
        if (t < 0 || state.padded)
            return -1;
        acc = (acc << 6) | quint32(t);
        if (++n == 4) {
            out[w++] = static_cast<unsigned char>(acc >> 16);
            out[w++] = static_cast<unsigned char>(acc >> 8);
            out[w++] = static_cast<unsigned char>(acc);
            acc = 0;
            n = 0;
        }
    }
    state.acc = acc;
    state.count = n;
    return w;
}

// A single left-over character carries 6 bits, too few for a byte, and fails. Two characters hold
// 12 bits: "TQ" gives 1232, and 1232 >> 4 is 77, the letter M. Three hold 18 bits and give two
// bytes. On success the state is reset for a new text.
qint64 finishBase64(char *output, Base64DecodeState &state)
{
    auto *out = reinterpret_cast<unsigned char *>(output);
    qint64 w = 0;
    switch (state.count) {
    case 1:
        return -1;
    case 2:
        out[w++] = static_cast<unsigned char>(state.acc >> 4);
        break;
    case 3:
        out[w++] = static_cast<unsigned char>(state.acc >> 10);
        out[w++] = static_cast<unsigned char>(state.acc >> 2);
        break;
    default:
        break;
    }
    state = Base64DecodeState();
    return w;
}

qint64 decodeBase64InPlace(char *data, qint64 size)
{
    // Writing never overtakes reading: every four characters give at most three bytes,
    // and the last group's bytes are written after everything was read.
    Base64DecodeState state;
    const qint64 n = decodeBase64(data, size, data, state);
    if (n < 0)
        return -1;
    const qint64 tail = finishBase64(data + n, state);
    return tail < 0 ? -1 : n + tail;
}

// The buffer size is a multiple of 4, so whole groups fill it exactly.
Base64Device::Base64Device(Sink &sink) : m_sink(sink), m_output(kOutputSize, Qt::Uninitialized)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// The buffer counts as empty afterwards even when the sink failed, so there is room again in
// either case.
bool Base64Device::flushOutput()
{
    if (m_outputUsed > 0 && m_ok)
        m_ok = m_sink.write(m_output.constData(), m_outputUsed);
    m_outputUsed = 0;
    return m_ok;
}

// Completes the carried group, encodes whole groups straight from the caller's memory and carries
// the 0 to 2 bytes left. Example: after a write of 2 bytes, a write of 5 uses 1 to fill the carry,
// encodes 3 and carries 1.
qint64 Base64Device::writeData(const char *data, qint64 size)
{
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    qint64 left = size;
    while (m_carryCount > 0 && m_carryCount < 3 && left > 0) {
        m_carry[m_carryCount++] = *in++;
        --left;
    }
    if (m_carryCount == 3) {
        if (m_outputUsed + 4 > m_output.size() && !flushOutput())
            return -1;
        encodeGroups(m_carry, 1, m_output.data() + m_outputUsed);
        m_outputUsed += 4;
        m_carryCount = 0;
    }
    while (left >= 3) {
        const qint64 room = (m_output.size() - m_outputUsed) / 4;
        if (room == 0) {
            if (!flushOutput())
                return -1;
            continue;
        }
        const qint64 groups = std::min(left / 3, room);
        encodeGroups(in, groups, m_output.data() + m_outputUsed);
        m_outputUsed += int(groups * 4);
        in += groups * 3;
        left -= groups * 3;
    }
    // If bytes are left here, the carry is empty, so at most two are stored.
    for (; left > 0; --left)
        m_carry[m_carryCount++] = *in++;
    return m_ok ? size : -1;
}

// One carried byte gives two digits and "==", two give three digits and "=". The byte 4D becomes
// "TQ==". The sink's own finish() is not called here.
bool Base64Device::finish()
{
    if (m_carryCount > 0) {
        if (m_outputUsed + 4 > m_output.size())
            flushOutput();
        const quint32 v = (quint32(m_carry[0]) << 16) | (m_carryCount > 1 ? quint32(m_carry[1]) << 8 : 0u);
        char *out = m_output.data() + m_outputUsed;
        out[0] = kAlphabet[v >> 18];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = m_carryCount > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
        m_outputUsed += 4;
        m_carryCount = 0;
    }
    return flushOutput();
}

ChunkedDeflater::ChunkedDeflater(QIODevice &out) : m_out(out)
{
    m_maxInFlight = size_t(std::max(2, QThread::idealThreadCount()));
    m_pending.reserve(kChunkSize);
}

// Waits for chunks still in flight; their results are dropped, not written.
ChunkedDeflater::~ChunkedDeflater()
{
    for (auto &chunk : m_inFlight)
        chunk.wait();
}

// With 1,000,000 bytes pending, a write of 100,000 takes 48,576 to fill the chunk, dispatches it
// and keeps 51,424.
bool ChunkedDeflater::write(const char *data, qint64 size)
{
    while (size > 0 && m_ok) {
        const qint64 take = std::min<qint64>(size, kChunkSize - m_pending.size());
        m_pending.append(data, int(take));
        data += take;
        size -= take;
        if (m_pending.size() == kChunkSize) {
            dispatch(false);
            drain(m_maxInFlight);
        }
    }
    return m_ok;
}

void ChunkedDeflater::dispatch(bool last)
{
    QByteArray input;
    input.swap(m_pending);
    m_pending.reserve(kChunkSize);
    // Taken before m_window is replaced, since the chunk needs the data before it and not its own
    // end.
    QByteArray dictionary = m_window;
    m_window = input.size() >= kWindowSize ? input.right(kWindowSize) : (m_window + input).right(kWindowSize);
    // Deferred when no thread can be had: the chunk is then deflated on this one.
    m_inFlight.push_back(std::async(std::launch::async | std::launch::deferred, deflateChunk, std::move(input),
                                    std::move(dictionary), last));
}

// Collects from the front of the queue, waiting if needed, so chunks are written in input order
// whichever finishes first. Limiting the queue also bounds the memory held.
bool ChunkedDeflater::drain(size_t keep)
{
    while (m_inFlight.size() > keep) {
        Chunk chunk = m_inFlight.front().get();
        m_inFlight.pop_front();
        // After a failure the loop goes on emptying the queue but writes nothing.
        if (!m_ok)
            continue;
        if (!chunk.ok) {
            m_ok = false;
            continue;
        }
        if (!m_headerWritten) {
            // zlib header: deflate, 32 KiB window, the fastest level.
            const char header[2] = {char(0x78), char(0x01)};
            m_ok = m_out.write(header, 2) == 2;
            m_headerWritten = true;
        }
        if (m_ok)
            m_ok = m_out.write(chunk.output) == chunk.output.size();
        // Combining depends on order and on the length of the second part, which is why each chunk
        // carries its inputSize.
        m_adler = adler32_combine(m_adler, chunk.adler, z_off_t(chunk.inputSize));
    }
    return m_ok;
}

// Call it once, after the last write. The last chunk may be empty but is still needed, as it
// carries the final-block mark. The checksum follows with its high byte first.
bool ChunkedDeflater::finish()
{
    dispatch(true);
    drain(0);
    if (!m_ok)
        return false;
    const char trailer[4] = {char(m_adler >> 24), char(m_adler >> 16), char(m_adler >> 8), char(m_adler)};
    m_ok = m_out.write(trailer, 4) == 4;
    return m_ok;
}

bool inflateCompressed(const QByteArray &data, QByteArray &out)
{
    if (data.size() < 4)
        return false;
    const quint32 length = (quint32(uchar(data[0])) << 24) | (quint32(uchar(data[1])) << 16)
        | (quint32(uchar(data[2])) << 8) | quint32(uchar(data[3]));
    // Checked before allocating, so a short input cannot ask for a huge buffer: 14 bytes of data
    // leave 10 compressed ones and allow at most 10,320.
    if (length == 0 || qint64(length) > (qint64(data.size()) - 4) * kMaxInflateRatio
        || length > quint32(std::numeric_limits<int>::max()))
        return false;
    out = DataFileStream::largeBuffer(int(length));
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + 4));
    z.avail_in = uInt(data.size() - 4);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(length);
    // The whole output is in place, so one call is enough. Success needs both the end of the
    // stream and a completely filled buffer, so a stored length that is too large or too small
    // fails.
    const int rc = inflate(&z, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace DataFileCodec
