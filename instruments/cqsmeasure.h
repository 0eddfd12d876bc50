#pragma once

#include "core/deviceentry.h"

#include <QObject>
#include <QVector>

class CModel;
class SearchDevices;

// The measuring module: instrument search, connection, calibration and measurement.
// It starts a device search for all families the moment it is created, so that the
// instruments are known when the user first opens the module.
class CQSMeasure : public QObject
{
    Q_OBJECT
public:
    explicit CQSMeasure(CModel *model);
    ~CQSMeasure() override;

    // Starts another pass for a family (0 all); false while a pass runs.
    bool searchAgain(int deviceType);
    bool searchRunning() const;

    CModel *model;
    SearchDevices *searchThread = nullptr;
    // Taken from the search thread when a pass ends; empty before the first pass ended.
    QVector<DeviceEntry> foundDevices;
    int maxDevices = 100;

signals:
    // The pass has ended; foundDevices holds its instruments.
    void searchFinished();

private slots:
    void searchTerminated();
};
