#pragma once
// TR002 (IT8.7/3) prints the paper twice, as patches 26 and 183. This copy of the
// reference has them read 1.5 a* off each way: copies that nothing tells apart, which
// the profiler averages and names in its result.
#include <QByteArray>
#include <QFile>
#include <QList>

inline QByteArray tr002PaperReadApart()
{
    QFile tr002(QStringLiteral("/usr/share/color/icc/TR002.ti3"));
    if (!tr002.open(QIODevice::ReadOnly))
        return QByteArray();
    QList<QByteArray> lines = tr002.readAll().split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> cells = line.simplified().split(' ');
        if (cells.size() == 11 && (cells[0] == "26" || cells[0] == "183")) {
            cells[9] = QByteArray::number(cells[9].toDouble() + (cells[0] == "26" ? -1.5 : 1.5), 'f', 2);
            line = cells.join(' ');
        }
    }
    return lines.join('\n');
}
