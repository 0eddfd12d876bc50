#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QBuffer;
class QFile;

// Access to XML files that are either plain or enciphered.
//
// A plain file starts with one of the elements Data, CxF, root or targetdescription.
// An enciphered file holds one element Contents whose text is the Base64 form of the
// plain document's UTF-8 bytes XORed with a 15-byte file key. Readers open the file
// and read plain XML from device() in both cases.
class MaybeEncryptedFile
{
public:
    MaybeEncryptedFile();
    explicit MaybeEncryptedFile(const QString &fileName);
    virtual ~MaybeEncryptedFile();

    MaybeEncryptedFile(const MaybeEncryptedFile &) = delete;
    MaybeEncryptedFile &operator=(const MaybeEncryptedFile &) = delete;

    QString fileName() const;
    // Closes the current file and forgets any deciphered content.
    void setFileName(const QString &fileName);

    // Opens the file and looks at its first element; false for a missing file, a
    // broken document or an unknown first element (the file is then left open).
    bool open(QIODevice::OpenMode mode);
    // The deciphered buffer after an enciphered open, otherwise the file.
    QIODevice *device() const;
    // Closes the file; the deciphered buffer stays readable.
    void close();
    bool isEnciphered() const { return m_buffer != nullptr; }
    // After a failed open: the document nests deeper than the XML readers take. A
    // document broken further on opens (a reader of its header may want it); one that
    // is built into a DOM goes through XmlInput::setContent, which refuses it.
    bool nestedTooDeeply() const { return m_tooDeep; }

    // Writes text enciphered to target (through a temporary file and a rename).
    static bool saveEnciphered(const QString &text, const QString &target);
    // Enciphers a plain XML file whose root is Data.
    static bool encipherFile(const QString &source, const QString &target);

    // The file key. Its default is the built-in key; installations may set another
    // 15-byte key through the setting named by fileKeySettingName(), but files
    // enciphered with one key cannot be read with another.
    static constexpr int kFileKeyLength = 15;
    static QByteArray defaultFileKey();
    static QByteArray fileKey();
    // Takes a key of exactly 15 bytes; anything else is refused and the key stays.
    static bool setFileKey(const QByteArray &key);
    static QString fileKeySettingName();

    // XOR with the file key repeated over the data; its own inverse.
    static QByteArray applyCipher(const QByteArray &data, const QByteArray &key);
    static QByteArray applyCipher(const QByteArray &data) { return applyCipher(data, fileKey()); }

    // The element name of the enciphered form.
    static QString contentsElementName();

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QBuffer> m_buffer;
    bool m_tooDeep = false;
};
