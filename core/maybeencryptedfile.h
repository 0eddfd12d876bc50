#pragma once

#include <QString>

// Access to XML files that are either plain or enciphered.
class MaybeEncryptedFile
{
public:
    MaybeEncryptedFile() = default;
    explicit MaybeEncryptedFile(const QString &fileName) : m_fileName(fileName) {}

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

private:
    QString m_fileName;
};
