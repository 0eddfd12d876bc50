#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The settings operations that modules below the settings store use (the printer
// list, for one): the store itself lives with the application's engine.
class SettingsStore
{
public:
    virtual QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Writes pending changes; 0, or 2 when the file could not be written (another
    // program's save that does not end within a few seconds included): the changes then
    // stay pending for the next save.
    [[nodiscard]] virtual int sync() = 0;
    virtual QString fileName() const = 0;
    // Why the last save could not be made (the file and the reason); empty when it was.
    virtual QString lastError() const { return QString(); }
    // Reads the file again, holding it against other programs' saves, runs `change` on
    // the values as they now stand (value() inside it reads them) and writes the result
    // before letting go: a change that depends on what is stored (the next printer's
    // number, the printer a row shows) is made on what the others saved meanwhile, never
    // on this program's older copy. 0, or 2 when the file could not be read or written;
    // the change is then kept as a pending one, as after a failed sync().
    [[nodiscard]] virtual int update(const std::function<void()> &change)
    {
        const int read = sync();
        change();
        return read == 0 ? sync() : 2;
    }

protected:
    ~SettingsStore() = default;
};
