/*
 * Tells plain XML from its XOR-and-Base64 wrapped form by the first element and offers both
 * through one QIODevice. A successful open() leaves either the rewound file or an in-memory buffer
 * of deciphered bytes, and device() picks between them, so it is asked after open(). Saving runs
 * the other way, from text through the cipher into a one-element document. Both directions use one
 * process-wide key kept behind a mutex, so a key change affects later calls of every instance.
 */
#include "core/maybeencryptedfile.h"

#include "core/xmlinput.h"
#include "platform/files/xmlchars.h"
#include "platform/files/regularfile.h"
#include "platform/files/savefile.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const char kBuiltInKey[] = "QuorinTools2014";
// sizeof counts the terminating NUL, hence the minus one.
static_assert(sizeof(kBuiltInKey) - 1 == MaybeEncryptedFile::kFileKeyLength, "the file key has 15 bytes");

QMutex &keyMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hands out a reference to shared state: hold keyMutex() for as long as it is used.
QByteArray &currentKey()
{
    static QByteArray key(kBuiltInKey);
    return key;
}

bool isPlainRoot(const QStringRef &name)
{
    return name == QLatin1String("Data") || name == QLatin1String("CxF") || name == QLatin1String("root")
        || name == QLatin1String("targetdescription");
}

} // namespace

MaybeEncryptedFile::MaybeEncryptedFile() = default;

MaybeEncryptedFile::MaybeEncryptedFile(const QString &fileName)
{
    setFileName(fileName);
}

MaybeEncryptedFile::~MaybeEncryptedFile()
{
    if (m_file)
        m_file->close();
}

QString MaybeEncryptedFile::fileName() const
{
    return m_file ? m_file->fileName() : QString();
}

void MaybeEncryptedFile::setFileName(const QString &fileName)
{
    if (m_file)
        m_file->close();
    m_file = std::make_unique<QFile>(fileName);
    // Pointers obtained earlier from device() are dangling from here on.
    m_buffer.reset();
}

bool MaybeEncryptedFile::open(QIODevice::OpenMode mode)
{
    if (!m_file)
        return false;
    if (m_file->isOpen())
        m_file->close();
    // Read as bytes: the XML reader ends lines itself, and text mode would drop the
    // carriage-return byte of a UTF-16 "\r\n" and leave the rest of the text shifted.
    if (!(mode & QIODevice::WriteOnly))
        mode &= ~QIODevice::Text;
    const bool opened = (mode & QIODevice::WriteOnly) ? m_file->open(mode) : RegularFile::open(*m_file, mode);
    if (!opened)
        return false;
    m_buffer.reset();
    m_tooDeep = false;

    QXmlStreamReader reader(m_file.get());
    while (!reader.atEnd()) {
        // Skips the declaration, comments and a DOCTYPE; the first start element decides and every
        // path below returns.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (isPlainRoot(reader.name())) {
            // The stream reader has already consumed part of the file, so whoever reads device()
            // needs it back at byte 0.
            if (!m_file->seek(0))
                return false;
            m_tooDeep = XmlInput::nestedBeyond(m_file.get());
            return !m_tooDeep;
        }
        if (reader.name() == contentsElementName()) {
            const QString text = reader.readElementText();
            // A child element inside the text counts as an error here too, since readElementText()
            // accepts only character data by default.
            if (reader.hasError())
                return false;
            // fromBase64() skips characters outside its alphabet, so line breaks around or within
            // the text do no harm.
            const QByteArray enciphered = QByteArray::fromBase64(text.toLatin1());
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(applyCipher(enciphered));
            // The buffer holds bytes; text-mode line-ending conversion is the file's business.
            if (!buffer->open(mode & ~QIODevice::Text))
                return false;
            m_buffer = std::move(buffer);
            m_tooDeep = XmlInput::nestedBeyond(m_buffer.get());
            return !m_tooDeep;
        }
        return false;
    }
    // Reached when no start element was found, as with an empty file.
    return false;
}

QIODevice *MaybeEncryptedFile::device() const
{
    if (m_buffer)
        return m_buffer.get();
    return m_file.get();
}

void MaybeEncryptedFile::close()
{
    if (m_file)
        m_file->close();
}

bool MaybeEncryptedFile::saveEnciphered(const QString &text, const QString &target)
{
    // The text is XML once deciphered: what XML cannot hold is replaced, as every writer
    // of the suite replaces it, so that the file can be read again.
    const QByteArray base64 = applyCipher(XmlChars::cleaned(text).toUtf8()).toBase64();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeTextElement(contentsElementName(), QString::fromLatin1(base64));
    writer.writeEndDocument();
    // Returning without a commit discards the temporary file, and an existing target keeps its
    // content.
    if (writer.hasError())
        return false;
    return SaveFile::commit(out);
}

bool MaybeEncryptedFile::encipherFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!RegularFile::open(in, QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QDomDocument document;
    if (!XmlInput::setContent(document, &in))
        return false;
    // The document is in memory by now, so source and target may be the same path.
    in.close();
    QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Data"))
        return false;
    // Copying only the root leaves behind the declaration, DOCTYPE and comments that stood outside
    // it.
    QDomDocument bare;
    bare.appendChild(bare.importNode(root, true));
    return saveEnciphered(bare.toString(1), target);
}

QByteArray MaybeEncryptedFile::defaultFileKey()
{
    return QByteArray(kBuiltInKey);
}

QByteArray MaybeEncryptedFile::fileKey()
{
    // The returned copy is made before the lock is released.
    QMutexLocker lock(&keyMutex());
    return currentKey();
}

bool MaybeEncryptedFile::setFileKey(const QByteArray &key)
{
    if (key.size() != kFileKeyLength)
        return false;
    QMutexLocker lock(&keyMutex());
    currentKey() = key;
    return true;
}

QString MaybeEncryptedFile::fileKeySettingName()
{
    return QStringLiteral("FileCipherKey");
}

QByteArray MaybeEncryptedFile::applyCipher(const QByteArray &data, const QByteArray &key)
{
    // An empty key would make the modulo below divide by zero; the data come back unchanged.
    if (key.isEmpty())
        return data;
    QByteArray out(data);
    const int n = key.size();
    // With a 15-byte key, byte 17 meets key byte 2. A data byte 0x3C under key byte 0x20 becomes
    // 0x1C, and the same step turns it back into 0x3C.
    for (int j = 0; j < out.size(); ++j)
        out[j] = char(out[j] ^ key[j % n]);
    return out;
}

// Shared by open() and saveEnciphered(): another name would make files already written unreadable.
QString MaybeEncryptedFile::contentsElementName()
{
    return QStringLiteral("Contents");
}
