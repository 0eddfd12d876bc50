#pragma once

#include "core/deviceentry.h"

#include <mutex>
#include <QThread>
#include <QVector>

// One pass over the instrument families asked for: each family's SDK is asked which
// instruments are reachable; each is appended to the found list and announced.
class SearchDevices : public QThread
{
    Q_OBJECT
public:
    explicit SearchDevices(QObject *parent = nullptr);
    ~SearchDevices() override;

    // maxDevices per SDK; type the number of the InstrumentFamily to search for, None
    // (Auto) for every family. The SPECIM FX10 is found as a file device; the i1Pro family
    // and any other number find nothing.
    void configure(int maxDevices, int type);

    // A copy of the instruments found so far (the thread appends under a lock).
    QVector<DeviceEntry> found() const;
    void clearFound();

    // Pause between libqmAPI calls (20 ms) and after closing a handle (100 ms); the
    // benchmark and tests keep them.
    int enumPauseMs = 20;
    int closePauseMs = 100;

signals:
    void notifyDeviceFound();
    void notifyTerminate();

protected:
    void run() override;

private:
    bool m_quorin3 = true;
    bool m_tz4 = true;
    bool m_tz6 = true;
    bool m_spec1 = true;
    bool m_virtual = true;
    int m_maxDevices = 1;
    mutable std::mutex m_lock;
    QVector<DeviceEntry> m_found;

    void append(const DeviceEntry &entry);
};
