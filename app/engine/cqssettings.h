#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QSettings;

// The settings store: an INI-syntax file System/Preferences/QUORINtools.bin below
// the working folder, created from QUORINtools.ini beside it when missing.
class CQSSettings : public QObject
{
    Q_OBJECT
public:
    explicit CQSSettings(QObject *parent);
    ~CQSSettings() override;

    // Re-opens the store below the saved user data path, when one is set.
    int applyUserDataPath();
    int sync();

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QString fileName() const;

    QString basePath;
    // A flag of the running program, never stored: the launcher sets it for the
    // Analyze tool and the data window clears it when it opens on its Analyze tab.
    bool startInAnalyzeMode = false;

private:
    void openBelow(const QString &folder);
    QSettings *m_settings = nullptr;
};
