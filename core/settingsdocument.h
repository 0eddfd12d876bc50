#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// A settings document (settings template, analysis setting, workflow script) read once
// into a lookup structure: the elements in document order with the extent of each one's
// subtree and text, and the elements of each name. The store's many key lookups then
// cost a binary search each instead of a pass over the file.
class SettingsDocument
{
public:
    // Reads the whole document; false, and nothing kept, for a document that is not
    // well-formed or nests deeper than the XML readers take.
    bool read(QIODevice *device);
    bool isEmpty() const { return m_nodes.isEmpty(); }

    // The text of the first key below group, a child of the root (the root itself when
    // group is "Data" and the root is named so); empty when that key holds elements.
    QString value(const QString &key, const QString &group) const;
    // The texts, child elements' texts included, of every key within the first element
    // named group at any depth; keys inside a key count as part of it.
    QStringList values(const QString &key, const QString &group) const;
    // The key's text in the last block named language or "EN" within the first element
    // named group (up to the end of its first Info element).
    QString localizedValue(const QString &key, const QString &group, const QString &language) const;

    // What the document was read from, so that a changed file is read again.
    QString path;
    qint64 size = -1;
    QDateTime modified;

private:
    struct Node
    {
        QString name;
        int parent = -1;
        int end = 0; // one past the last node of the subtree
        int textBegin = 0;
        int textEnd = 0;
        bool hasChildElements = false;
    };

    QVector<int> named(const QString &name) const { return m_byName.value(name); }
    // The first node named name in [from, to), or -1.
    int firstIn(const QVector<int> &nodes, int from, int to) const;
    int firstNamed(const QString &name) const;
    QString textOf(int node) const;

    QVector<Node> m_nodes;
    QString m_text;
    QHash<QString, QVector<int>> m_byName;
};
