#pragma once

#include "core/modulestate.h"
#include "core/settingsstore.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class PreferenceStore;

// The settings store: an INI-syntax file System/Preferences/QUORINtools.bin below
// the working folder, created from QUORINtools.ini beside it when missing. The file is
// read and written link-safe (see PreferenceStore); changes reach it at sync(), at the
// end of the store and, as QSettings does, once the event loop runs. Each of these
// reads the file again and writes only this program's own changes over it, so that
// another program on the same working folder keeps what it saved.
class CQSSettings : public QObject, public SettingsStore, public SettingsAccess
{
    Q_OBJECT
public:
    explicit CQSSettings(QObject *parent);
    ~CQSSettings() override;

    // Re-opens the store below the saved user data path, when one is set.
    [[nodiscard]] int applyUserDataPath();
    // Writes pending changes over the file as it lies now and reads what others changed;
    // 0, or 2 when the store could not be read or written (a read-only or missing
    // preferences folder, a full disk).
    [[nodiscard]] int sync() override;
    // Re-reads the file under the settings folder's lock, applies `change` to it as it
    // stands and writes it (see SettingsStore::update).
    [[nodiscard]] int update(const std::function<void()> &change) override;
    // Why the last write of the settings file failed (its name and the system's reason).
    QString lastError() const override;
    // What applyUserDataPath() met at the start: the settings (or the note of the working
    // folder below the data root) could not be read, and then are neither used nor written
    // over; or they cannot be saved. Empty when neither. The program says it at start, and
    // an unattended run ends before it measures.
    enum class StartProblem { None, CannotRead, CannotSave };
    StartProblem startProblem() const { return m_startProblem; }
    QString startProblemReason() const { return m_startReason; }

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

    QString fileName() const override;

    // SettingsAccess
    QVariant settingValue(const QString &key, const QVariant &defaultValue) const override
    {
        return value(key, defaultValue);
    }
    void setSettingValue(const QString &key, const QVariant &v) override { setValue(key, v); }
    bool startsInAnalyzeMode() const override { return startInAnalyzeMode; }
    void setStartInAnalyzeMode(bool on) override { startInAnalyzeMode = on; }

    QString basePath;
    // A flag of the running program, never stored: the launcher sets it for the
    // Analyze tool and the data window clears it when it goes.
    bool startInAnalyzeMode = false;

private:
    void openBelow(const QString &folder);
    void scheduleSave();
    void noteStartProblem();
    std::unique_ptr<PreferenceStore> m_store;
    bool m_savePending = false;
    StartProblem m_startProblem = StartProblem::None;
    QString m_startReason;
};
