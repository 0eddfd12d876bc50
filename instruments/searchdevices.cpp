/*
 * Searches for instruments on a worker thread, one family after another, and collects what it
 * finds in a list shared with the owner. Settings go in through configure() before the thread
 * starts; run() then queries each selected SDK and passes its finds to append(), which stores an
 * entry and signals it. File devices are added last, and an end signal closes the pass. The list
 * is guarded by a mutex, while the settings are read without one.
 */
#include "instruments/searchdevices.h"

#include "core/developermode.h"
#include "core/qstables.h"
#include "platform/instruments/libqmapi.h"
#include "platform/instruments/ruvudo.h"
#include "platform/instruments/tz6sdk.h"

#include <algorithm>
#include <vector>

SearchDevices::SearchDevices(QObject *parent)
    : QThread(parent)
{
}

SearchDevices::~SearchDevices()
{
    // A pass is short (the SDKs answer or fail within seconds); the owner waits for it.
    wait();
    // The list goes under the lock that the pass took last: everything the ended pass
    // did with this object is then ordered before its release for every checker, not
    // only through Qt's wait above.
    std::lock_guard<std::mutex> g(m_lock);
    m_found.clear();
}

// Must not be called while a pass is running, since run() reads these plain fields unlocked. A
// negative limit becomes 0, which skips the SDK searches but not the file devices.
void SearchDevices::configure(int maxDevices, int type)
{
    m_maxDevices = std::max(0, maxDevices);
    const auto searched = [type](InstrumentFamily family) {
        return type == qint32(InstrumentFamily::None) || type == qint32(family);
    };
    m_quorin3 = searched(InstrumentFamily::Quorin3);
    m_tz4 = searched(InstrumentFamily::Tz4);
    m_tz6 = searched(InstrumentFamily::Tz6);
    m_spec1 = searched(InstrumentFamily::SpecimFx10);
    m_virtual = searched(InstrumentFamily::Virtual);
}

QVector<DeviceEntry> SearchDevices::found() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_found;
}

// run() never empties the list, so without this call a second pass appends the same instruments
// again.
void SearchDevices::clearFound()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_found.clear();
}

// The inner scope frees the lock before the signal: a directly connected slot that calls found()
// would otherwise deadlock on the non-recursive mutex.
void SearchDevices::append(const DeviceEntry &entry)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_found.append(entry);
    }
    emit notifyDeviceFound();
}

void SearchDevices::run()
{
    const int max = m_maxDevices;
    if (m_quorin3 && max > 0) {
        auto ports = std::vector<TZX_PortRecord>(size_t(max));
        int32_t count = 0;
        if (TZX_GetDevicePortList(ports.data(), &count, max) == 0 && count != 0) {
            // The SDK's count never reaches past the records it was given.
            count = std::clamp(count, 0, max);
            for (int i = 0; i < count; ++i) {
                const TZX_PortRecord &r = ports[size_t(i)];
                DeviceEntry e;
                e.deviceType = qint32(DeviceType::Quorin3);
                e.port = r.port;
                // The length is bounded by the field's size, so a name that fills it without a
                // terminating zero is not read past its end.
                e.name = QString::fromLatin1(r.name, int(qstrnlen(r.name, sizeof r.name)));
                e.serial = QString::number(r.serial);
                append(e);
            }
        }
    }
    if (m_tz6 && max > 0) {
        auto devices = std::vector<TZ6_DeviceRecord>(size_t(max));
        int32_t count = 0;
        const int32_t capacity = max;
        // Unlike the clamp above, a count beyond the limit discards the whole list: with max 2, a
        // count of 3 adds nothing.
        if (TZ6_GetDeviceList(devices.data(), &count, &capacity) == 0 && count >= 1 && count <= max) {
            for (int i = 0; i < count; ++i) {
                const TZ6_DeviceRecord &r = devices[size_t(i)];
                DeviceEntry e;
                e.deviceType = qint32(DeviceType::Tz6);
                e.port = r.port;
                e.name = QString::fromLatin1(r.name, int(qstrnlen(r.name, sizeof r.name)));
                e.serial = QString::fromLatin1(r.serial, int(qstrnlen(r.serial, sizeof r.serial)));
                append(e);
            }
        }
    }
    if (m_tz4) {
        std::vector<DI_HANDLE> handles;
        while (int(handles.size()) < max) {
            DI_HANDLE h = nullptr;
            if (DIEnumDevice(&h) != 0)
                break;
            // Stored before engaging, so that the handle is closed below even when a later step
            // breaks out of the loop.
            handles.push_back(h);
            msleep(ulong(enumPauseMs));
            const int32_t engage = 1;
            if (DISetProperty(h, DI_PROP_ENGAGE, &engage) != 0)
                break;
            msleep(ulong(enumPauseMs));
            DI_DeviceInfo info{};
            if (DIGetDevInfo(h, &info) == 0) {
                const QString serial = QString::number(info.serial);
                DeviceEntry e;
                // Model 200 with serial 2001234 gives Tz2Bt, with serial 1500 Tz2Bt2; any model
                // other than 100 and 200 also ends as Tz2Bt2.
                const DeviceType type = info.model == 100 ? DeviceType::Tz4
                                        : info.model == 200 && serial.startsWith(QLatin1String("200"))
                                            ? DeviceType::Tz2Bt
                                            : DeviceType::Tz2Bt2;
                e.deviceType = qint32(type);
                e.port = 1;
                e.serial = serial;
                append(e);
            }
            msleep(ulong(enumPauseMs));
            const int32_t release = 0;
            // The result is tested only after the pause; a failed release ends the enumeration,
            // but the entry already appended stays.
            const int released = DISetProperty(h, DI_PROP_ENGAGE, &release);
            msleep(ulong(enumPauseMs));
            if (released != 0)
                break;
        }
        for (DI_HANDLE h : handles) {
            DICloseDevice(h);
            msleep(ulong(closePauseMs));
        }
    }
    for (const auto &[selected, type] : {std::pair<bool, int>{m_spec1, 15}, std::pair<bool, int>{m_virtual, 17}}) {
        if (!selected)
            continue;
        if (developerMode()) {
            DeviceEntry e;
            e.deviceType = type;
            e.port = 1;
            e.name = QStringLiteral("File");
            e.serial = QStringLiteral("00000001");
            std::lock_guard<std::mutex> g(m_lock);
            m_found.append(e);
        }
        emit notifyDeviceFound();
    }
    // Emitted while run() is still active, so a receiver has to wait() before starting another
    // pass.
    emit notifyTerminate();
    // The pass's last touch of this object, under the lock the destructor takes after
    // its wait (see there).
    std::lock_guard<std::mutex> g(m_lock);
}
