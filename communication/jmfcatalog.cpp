/*
 * Supplies the fixed tray query and turns a printer's answer into TrayInfo entries.
 * readCatalogue() checks size, XML, root element and Response in that order and clears the
 * caller's list only after all four have passed, so a refused answer leaves the trays already
 * there untouched.
 */
#include "communication/jmfcatalog.h"

#include "core/xmlinput.h"

#include <QDomDocument>

namespace Jmf {

QByteArray queryBody()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<JMF SenderID=\"CIP4 Alces Bologna-18.03\"\n"
        "TimeStamp=\"2019-10-09T12:10:30+02:00\" Version=\"1.3\"\n"
        "xmlns=\"http://www.CIP4.org/JDFSchema_1_1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<Query ID=\"ALCES_X29YS1_5_20191009121030\" Type=\"Resource\" xsi:type=\"QueryResource\">\n"
        "<ResourceQuParams Classes=\"Consumable Handling\" Exact=\"true\"/>\n"
        "</Query>\n"
        "</JMF>\n");
}

CatalogueResult readCatalogue(const QByteArray &xml, QVector<TrayInfo> *trays, const QString &noName,
                              const QString &unknown)
{
    // Tested before parsing, so an oversized answer never costs a document tree; exactly 4 MiB
    // still passes.
    if (xml.size() > kMaxCatalogueSize)
        return CatalogueNotXml;
    QDomDocument document;
    // Without namespace processing, so "qrts:PaperSizeName" is matched as written.
    if (!XmlInput::setContent(document, xml))
        return CatalogueNotXml;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("JMF"))
        return CatalogueNotJmf;
    // Only the first Response is read; trays under a second one would not be listed.
    const QDomElement response = root.firstChildElement(QStringLiteral("Response"));
    if (response.isNull())
        return CatalogueNotJmf;
    trays->clear();
    for (QDomElement info = response.firstChildElement(QStringLiteral("ResourceInfo")); !info.isNull();
         info = info.nextSiblingElement(QStringLiteral("ResourceInfo"))) {
        const QString location = info.attribute(QStringLiteral("Location"));
        // The match is case-sensitive: "Tray-1" is kept, "tray-1" is skipped.
        if (!location.contains(QLatin1String("Tray")))
            continue;
        // Without a Media child this is a null element whose attributes read as empty, so the tray
        // is still listed, with noName, unknown and an empty dimension.
        const QDomElement media = info.firstChildElement(QStringLiteral("Media"));
        TrayInfo tray;
        tray.location = location;
        tray.level = info.attribute(QStringLiteral("Level"));
        tray.descriptiveName = media.attribute(QStringLiteral("DescriptiveName"));
        if (tray.descriptiveName.isEmpty())
            tray.descriptiveName = noName;
        tray.paperSizeName = media.attribute(QStringLiteral("qrts:PaperSizeName"));
        if (tray.paperSizeName.isEmpty())
            tray.paperSizeName = unknown;
        tray.dimension = media.attribute(QStringLiteral("Dimension"));
        trays->append(tray);
    }
    return CatalogueRead;
}

} // namespace Jmf
