// The exchange operations of the data-file engine.
#include "datafile/ciodatafile.h"

#include "datafile/chartdefinition.h"
#include "datafile/measurementdefinition.h"
#include "exchange/exportoptions.h"

#include <QDomDocument>
#include <QDomElement>

// Adds named child elements to an XML tree; the other operations here use none of their arguments
// and answer with a fixed code or a member.
int CIODataFile::averageMeasurementFiles(const QStringList &, const QString &, const QString &)
{
    return 70021;
}

int CIODataFile::saveMeasurementData(const QString &, int, const QString &, const ExportOptions &,
                                     const QVector<QVector<qint32>> &, const MeasurementDefinition &,
                                     const ChartDefinition &)
{
    return 70001;
}

// Hands out the member itself, so a caller that changes the result changes the stored bytes.
QByteArray &CIODataFile::exportBuffer(bool)
{
    return exportBytes;
}

int CIODataFile::importCgatsFile(const QString &, int)
{
    return 70021;
}

int CIODataFile::computeSlotFromProfile(const QString &, int)
{
    return 90001;
}

int CIODataFile::exportDataFile(const QString &, const QString &, int, int)
{
    return 70021;
}

int CIODataFile::exportData(const QString &, const QString &, int, bool)
{
    return 70021;
}

QDomElement CIODataFile::appendElement(QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    // Empty text adds no text node, leaving the element without children.
    if (!text.isEmpty())
        element.appendChild(parent.ownerDocument().createTextNode(text));
    // QDomElement is a handle to a shared node, so what the caller adds to the returned element
    // appears in the tree.
    parent.appendChild(element);
    return element;
}
