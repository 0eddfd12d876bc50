#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class CModel;
class QDomElement;
struct ChartDefinition;
struct MeasurementDefinition;
struct ExportOptions;

// The data-file engine: opens files by extension into the data store and reads
// and writes the suite's chart, measurement, package and illuminant files.
// The exchange operations (CGATS, CGATS.17, CGATS XML, CxF3, template exports and
// averaging) are further operations of the same engine; they are implemented in
// the exchange library.
class CIODataFile : public QObject
{
    Q_OBJECT
public:
    explicit CIODataFile(CModel *model);
    ~CIODataFile() override;

    CModel *model = nullptr;

    // ---- Exchange operations (implemented under exchange/) ----
    int averageMeasurementFiles(const QStringList &files, const QString &outputFile, const QString &text);
    int saveMeasurementData(const QString &file, int type, const QString &creationTime,
                            const ExportOptions &options, const QVector<QVector<qint32>> &slotConditions,
                            const MeasurementDefinition &measurement, const ChartDefinition &chart);
    QByteArray &exportBuffer(bool rotate);
    int importCgatsFile(const QString &file, int slot);
    int computeSlotFromProfile(const QString &profileFile, int slot);
    int exportDataFile(const QString &outputFile, const QString &exportSetting, int first, int second);
    int exportData(const QString &outputFile, const QString &exportSetting, int number, bool toBuffer);
    static QDomElement appendElement(QDomElement &parent, const QString &name, const QString &text);

    QByteArray exportBytes;
    // ---- End of exchange operations ----
};
