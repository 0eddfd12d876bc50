#pragma once

#include "instruments/measresult.h"

#include <QThread>

class InstrumentControl;

// Delays a connection by 100 ms, so that the window's status text and wait cursor
// show before the connection (made on the GUI thread) blocks it.
class DeviceConnectionThread : public QThread
{
    Q_OBJECT
public:
    explicit DeviceConnectionThread(QObject *parent = nullptr);
    InstrumentControl *control = nullptr;
    DeviceConnectParams params;

signals:
    void completed(int result);

protected:
    void run() override;
};
