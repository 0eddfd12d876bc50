/*
 * Waits briefly off the GUI thread, then always reports result 0.
 */
#include "instruments/deviceconnectionthread.h"

DeviceConnectionThread::DeviceConnectionThread(QObject *parent)
    : QThread(parent)
{
}

void DeviceConnectionThread::run()
{
    msleep(100);
    emit completed(0);
}
