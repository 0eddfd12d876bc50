#pragma once

// Streaming Base64 and zlib for the definition package. A package carries a whole
// measurement (scanned sheet images included) as one Base64 text, so these work in
// chunks and in place instead of on whole-buffer copies.

#include <QByteArray>
#include <QIODevice>

#include <deque>
#include <future>

namespace DataFileCodec {

// The length of the padded Base64 text of n bytes.
constexpr qint64 base64Length(qint64 n)
{
    return (n + 2) / 3 * 4;
}

// Decodes standard Base64 in place (the bytes written never overtake the bytes read):
// ASCII white space is skipped, padding may be left out, anything else fails.
// Returns the decoded length, or -1.
qint64 decodeBase64InPlace(char *data, qint64 size);

// The same for a text that arrives in chunks: a group cut by the end of a chunk is
// carried to the next. out needs room for size * 3 / 4 + 3 bytes; returns the bytes
// written, or -1. finishBase64 writes what a last, unpadded group holds.
struct Base64DecodeState
{
    quint32 acc = 0;
    int count = 0;
    bool padded = false;
};
qint64 decodeBase64(const char *in, qint64 size, char *out, Base64DecodeState &state);
qint64 finishBase64(char *out, Base64DecodeState &state);

// Where encoded or compressed bytes go.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual bool write(const char *data, qint64 size) = 0;
    virtual bool finish() = 0;
};

// Writes straight to a device.
class DeviceSink : public Sink
{
public:
    explicit DeviceSink(QIODevice &device) : m_device(device) {}
    bool write(const char *data, qint64 size) override { return m_device.write(data, size) == size; }
    bool finish() override { return true; }

private:
    QIODevice &m_device;
};

// Counts what would be written.
class CountingDevice : public QIODevice
{
public:
    CountingDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 count() const { return m_count; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        m_count += size;
        return size;
    }

private:
    qint64 m_count = 0;
};

// A write-only device that encodes everything written to it as Base64 into a sink.
// finish() writes the last group with its padding.
class Base64Device : public QIODevice
{
public:
    explicit Base64Device(Sink &sink);
    bool finish();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushOutput();
    Sink &m_sink;
    unsigned char m_carry[3] = {0, 0, 0};
    int m_carryCount = 0;
    QByteArray m_output;
    int m_outputUsed = 0;
    bool m_ok = true;
};

// Writes one zlib stream (compression level 1) to a device. The input is cut into
// chunks that are deflated on worker threads, each primed with the end of the chunk
// before it; the chunks join byte-aligned into a stream that any inflater reads.
class ChunkedDeflater : public Sink
{
public:
    explicit ChunkedDeflater(QIODevice &out);
    ~ChunkedDeflater() override;
    bool write(const char *data, qint64 size) override;
    bool finish() override;

    struct Chunk
    {
        QByteArray output;
        unsigned long adler = 1;
        qint64 inputSize = 0;
        bool ok = false;
    };

private:
    void dispatch(bool last);
    bool drain(size_t keep);
    QIODevice &m_out;
    QByteArray m_pending;
    QByteArray m_window;
    std::deque<std::future<Chunk>> m_inFlight;
    size_t m_maxInFlight = 2;
    unsigned long m_adler = 1;
    bool m_headerWritten = false;
    bool m_ok = true;
};

// Inflates Qt's compressed-byte-array form (4-byte big-endian length, zlib stream).
// The stored length is trusted only as far as the compressed bytes could expand.
bool inflateCompressed(const QByteArray &data, QByteArray &out);

} // namespace DataFileCodec
