#include "appengine/cqssettings.h"

#include "appengine/inisettings.h"
#include "appengine/preferencestore.h"
#include "core/qspaths.h"
#include "core/runfolder.h"

#include <QDir>
#include <QFileInfo>

CQSSettings::CQSSettings(QObject *parent) : QObject(parent)
{
    basePath = dataRootPath();
    // a file that did not copy stays missing and is tried again at the next start
    (void)installShippedFiles(resourcesPath() + QStringLiteral("/System"), basePath + QStringLiteral("/System"), basePath);
    // a file that did not copy stays missing and is tried again at the next start
    (void)installShippedFiles(resourcesPath() + QStringLiteral("/Command"), basePath + QStringLiteral("/Command"), basePath);
    // The shipped charts go where the data list looks, on the first start only, so a
    // user who removes them does not find them back at the next start.
    const QString measureRoot = basePath + QStringLiteral("/Data/Tool/Measure");
    if (!QFileInfo::exists(measureRoot))
        // a file that did not copy stays missing and is tried again at the next start
        (void)installShippedFiles(resourcesPath() + QStringLiteral("/System/Templates/Measure/Charts"), measureRoot,
                                  basePath);
    // The private folders of runs that were killed, with whatever they held. An earlier
    // version's copies of the settings in the temporary folder stay: their folders are
    // named as any program's temporary folder of this name may be, and hold no lock.
    (void)RunFolder::removeLeftovers(QDir::tempPath());
    openBelow(basePath);
}

CQSSettings::~CQSSettings() = default;

void CQSSettings::openBelow(const QString &folder)
{
    const QString prefs = folder + QStringLiteral("/System/Preferences");
    (void)makePreferenceFolder(folder); // a failure was logged; the store then neither reads nor writes
    const QString bin = prefs + QStringLiteral("/QUORINtools.bin");
    const QString ini = prefs + QStringLiteral("/QUORINtools.ini");
    // The old store writes its pending changes before the new one reads.
    m_store.reset();
    m_store = std::make_unique<PreferenceStore>(bin, folder, ini);
    (void)m_store->removeLeftovers();
}

// The mirror below the data root is how the next start finds the working folder,
// wherever that folder is.
static QString mirrorFileName()
{
    return dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin");
}

static bool isUserDataPathKey(const QString &key)
{
    return key == QLatin1String("UserDataPath");
}

int CQSSettings::applyUserDataPath()
{
    // The note of the working folder is read first: one that cannot be read would run
    // the program from the data root unseen.
    m_startProblem = StartProblem::None;
    m_startReason.clear();
    {
        PreferenceStore mirror(mirrorFileName(), dataRootPath());
        (void)mirror.removeLeftovers();
        if (!mirror.readError().isEmpty()) {
            m_startProblem = StartProblem::CannotRead;
            m_startReason = mirror.readError();
            return 0;
        }
    }
    const QString userPath = value(QStringLiteral("UserDataPath")).toString();
    if (!userPath.isEmpty() && userPath != basePath && !QFileInfo(userPath).isDir()) {
        // A working folder on a drive that is not there now: run from the data root,
        // create nothing at the missing place and keep the choice for the next start.
        qWarning("The working folder %s does not exist; the data root is used.", qUtf8Printable(userPath));
        noteStartProblem();
        return 0;
    }
    if (!userPath.isEmpty() && userPath != basePath) {
        basePath = userPath;
        // The previous folder's file learns where the settings went.
        setValue(QStringLiteral("UserDataPath"), userPath);
        openBelow(basePath);
    }
    setValue(QStringLiteral("UserDataPath"), basePath);
    noteStartProblem();
    return 0;
}

void CQSSettings::noteStartProblem()
{
    if (!m_store->readError().isEmpty()) {
        m_startProblem = StartProblem::CannotRead;
        m_startReason = m_store->readError();
    } else if (m_store->save() != 0) {
        // The save at the start writes a whole private copy of the settings: where none
        // can be made (a full disk, a read-only folder, a file-size limit below the
        // settings' size), no later save can be either.
        m_startProblem = StartProblem::CannotSave;
        m_startReason = m_store->lastError();
    }
}

int CQSSettings::sync()
{
    return m_store->save() == 0 ? 0 : 2; // the store logged why
}

int CQSSettings::update(const std::function<void()> &change)
{
    return m_store->update(change) == 0 ? 0 : 2; // the store logged why
}

QString CQSSettings::lastError() const
{
    return m_store->lastError();
}

QVariant CQSSettings::value(const QString &key, const QVariant &defaultValue) const
{
    if (isUserDataPathKey(key)) {
        const PreferenceStore mirror(mirrorFileName(), dataRootPath());
        const QVariant mirrored = mirror.value(key);
        if (!mirrored.isNull())
            return mirrored;
    }
    return m_store->value(key, defaultValue);
}

void CQSSettings::setValue(const QString &key, const QVariant &value)
{
    m_store->setValue(key, value);
    scheduleSave();
    if (isUserDataPathKey(key)) {
        PreferenceStore mirror(mirrorFileName(), dataRootPath());
        mirror.setValue(key, value);
        (void)mirror.save(); // a mirror that cannot be written was logged; the settings keep the value
    }
}

void CQSSettings::remove(const QString &key)
{
    m_store->remove(key);
    scheduleSave();
}

void CQSSettings::scheduleSave()
{
    // As QSettings writes its changes once the event loop runs, so does the store.
    if (m_savePending)
        return;
    m_savePending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_savePending = false;
            (void)m_store->save(); // a failure was logged; sync() reports it
        },
        Qt::QueuedConnection);
}

QString CQSSettings::fileName() const
{
    return m_store->fileName();
}
