/*
 * Reads an XML document in one pass into a flat node list, one shared text and an index from name
 * to nodes, then answers lookups from these alone. Nodes are numbered in document order, so the
 * descendants of node g are exactly the numbers from g + 1 up to its end. The lookups narrow that
 * range to a group and search the ascending list of a key's nodes within it. read must succeed
 * first; a failed read leaves the document empty.
 */
#include "core/settingsdocument.h"

#include "core/xmlinput.h"
#include "platform/files/xmlentities.h"

#include <QXmlStreamReader>

#include <algorithm>

bool SettingsDocument::read(QIODevice *device)
{
    m_nodes.clear();
    m_text.clear();
    m_byName.clear();
    if (!device)
        return false;
    QXmlStreamReader reader(device);
    QVector<int> open;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (XmlEntities::readNext(reader)) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= XmlInput::kMaxDepth || (open.isEmpty() && rootSeen)) {
                reader.raiseError(QStringLiteral("nested too deeply"));
                break;
            }
            rootSeen = true;
            Node node;
            node.name = reader.name().toString();
            node.parent = open.isEmpty() ? -1 : open.last();
            // Begin and end are offsets into the one shared text, so an element's text includes
            // that of its descendants without being stored twice.
            node.textBegin = m_text.size();
            if (node.parent >= 0)
                m_nodes[node.parent].hasChildElements = true;
            const int index = m_nodes.size();
            m_byName[node.name].append(index);
            m_nodes.append(std::move(node));
            open.append(index);
            break;
        }
        case QXmlStreamReader::EndElement: {
            Node &node = m_nodes[open.takeLast()];
            node.end = m_nodes.size();
            node.textEnd = m_text.size();
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                m_text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !rootSeen || !open.isEmpty()) {
        m_nodes.clear();
        m_text.clear();
        m_byName.clear();
        return false;
    }
    m_text.squeeze();
    return true;
}

// Needs nodes in ascending order, which read ensures by appending each new index as it grows.
int SettingsDocument::firstIn(const QVector<int> &nodes, int from, int to) const
{
    const auto it = std::lower_bound(nodes.cbegin(), nodes.cend(), from);
    return it != nodes.cend() && *it < to ? *it : -1;
}

int SettingsDocument::firstNamed(const QString &name) const
{
    const auto it = m_byName.constFind(name);
    return it == m_byName.cend() || it->isEmpty() ? -1 : it->first();
}

QString SettingsDocument::textOf(int node) const
{
    const Node &n = m_nodes.at(node);
    return m_text.mid(n.textBegin, n.textEnd - n.textBegin);
}

QString SettingsDocument::value(const QString &key, const QString &group) const
{
    if (m_nodes.isEmpty())
        return QString();
    int g = -1;
    if (group == QLatin1String("Data")) {
        if (m_nodes.first().name == group)
            g = 0;
    } else {
        for (int candidate : named(group)) {
            // Node 0 is the root, so only its direct children qualify; a deeper element of the
            // same name is passed over.
            if (m_nodes.at(candidate).parent == 0) {
                g = candidate;
                break;
            }
        }
    }
    if (g < 0)
        return QString();
    const int k = firstIn(named(key), g + 1, m_nodes.at(g).end);
    // Only the first key counts: if it holds elements, the result is empty even when a later key
    // has plain text.
    if (k < 0 || m_nodes.at(k).hasChildElements)
        return QString();
    return textOf(k);
}

QStringList SettingsDocument::values(const QString &key, const QString &group) const
{
    QStringList result;
    const int g = firstNamed(group);
    if (g < 0)
        return result;
    const int end = m_nodes.at(g).end;
    const QVector<int> keys = named(key);
    int taken = g + 1;
    for (auto it = std::lower_bound(keys.cbegin(), keys.cend(), taken); it != keys.cend() && *it < end; ++it) {
        if (*it < taken)
            continue; // inside the key before
        result.append(textOf(*it));
        // Skips the whole subtree of the key just taken. If that key is node 5 with end 8, a key
        // of the same name at node 6 is passed over, as its text is already included.
        taken = m_nodes.at(*it).end;
    }
    return result;
}

QString SettingsDocument::localizedValue(const QString &key, const QString &group, const QString &language) const
{
    const int g = firstNamed(group);
    if (g < 0)
        return QString();
    int end = m_nodes.at(g).end;
    const int info = firstIn(named(QStringLiteral("Info")), g + 1, end);
    if (info >= 0)
        end = m_nodes.at(info).end;
    // The last block in the range: a later block replaces what an earlier one gave.
    int block = -1;
    for (const QString &name : {language, QStringLiteral("EN")}) {
        const QVector<int> blocks = named(name);
        auto it = std::lower_bound(blocks.cbegin(), blocks.cend(), end);
        // The entry before the lower bound is the last block starting ahead of end, and it must
        // lie after the group itself. Of the two names the later block wins, so an "EN" block
        // following the requested language is the one used.
        if (it != blocks.cbegin() && *(it - 1) > g)
            block = qMax(block, *(it - 1));
    }
    if (block < 0)
        return QString();
    // A block that encloses the Info element reaches past end, so the search stops at whichever
    // comes first.
    const int blockEnd = qMin(end, m_nodes.at(block).end);
    const QVector<int> keys = named(key);
    int found = -1;
    for (auto it = std::lower_bound(keys.cbegin(), keys.cend(), block + 1); it != keys.cend() && *it < blockEnd; ++it) {
        if (found >= 0 && *it < m_nodes.at(found).end)
            continue; // inside the key before
        // Overwriting found makes the last key in the block win, unlike value, which takes the
        // first.
        found = *it;
    }
    return found < 0 ? QString() : textOf(found);
}
