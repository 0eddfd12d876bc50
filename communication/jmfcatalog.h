#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One paper tray of a printer's JMF resource answer.
struct TrayInfo
{
    QString location;
    QString level;
    QString descriptiveName;
    QString paperSizeName;
    QString dimension;
};

namespace Jmf {

// The fixed QueryResource message (8 lines, bare line feeds).
QByteArray queryBody();

// The largest answer read; a printer's tray catalogue is a few kilobytes.
constexpr qint64 kMaxCatalogueSize = 4 * 1024 * 1024;

enum CatalogueResult {
    CatalogueRead = 0,   // trays holds the trays of the answer (maybe none)
    CatalogueNotXml = 1, // not well-formed, too deep or too large
    CatalogueNotJmf = 2, // no JMF root, or no Response element
};

// Reads the trays of a catalogue. Attributes are matched by the names as written
// (the paper size is "qrts:PaperSizeName"); only Locations containing "Tray" count.
// noName and unknown stand in for a missing descriptive name and paper size.
[[nodiscard]] CatalogueResult readCatalogue(const QByteArray &xml, QVector<TrayInfo> *trays, const QString &noName,
                              const QString &unknown);

} // namespace Jmf
