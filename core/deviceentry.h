#pragma once

#include <QString>

// A found or chosen instrument as the device search reports it.
struct DeviceEntry
{
    qint32 deviceType = 0;
    qint32 port = 0;
    QString name;
    QString serial;
};
