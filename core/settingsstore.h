#pragma once

#include <QString>
#include <QVariant>

// The settings operations that modules below the settings store use (the printer
// list, for one): the store itself lives with the application's engine.
class SettingsStore
{
public:
    virtual QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Writes pending changes; 0, or 2 when the file could not be written.
    [[nodiscard]] virtual int sync() = 0;
    virtual QString fileName() const = 0;

protected:
    ~SettingsStore() = default;
};
