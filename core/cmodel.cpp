#include "core/cmodel.h"

#include "core/qstables.h"
#include "core/windowdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include <algorithm>

CModel::~CModel()
{
    // The windows first, the newest first, while every module they reach is there.
    // Deleting a window may close another; the guarded pointers skip what went.
    for (int i = windows.size() - 1; i >= 0; --i)
        delete windows[i].data();
    windows.clear();
    // Then the modules and their helpers, the last made first: each was made after
    // what it relies on (the order of the constructor), so it goes before it.
    QVector<QPointer<QObject>> made;
    for (QObject *child : children())
        made.append(child);
    for (int i = made.size() - 1; i >= 0; --i)
        delete made[i].data();
}

void CModel::keepWindow(QObject *window)
{
    windows.erase(std::remove_if(windows.begin(), windows.end(), [](const QPointer<QObject> &w) { return w.isNull(); }),
                  windows.end());
    if (window && !windows.contains(window))
        windows.append(window);
}

QString CModel::languageCodeFor(const QString &language, const QString &systemLocaleName)
{
    auto code = [](const QString &name) {
        if (name.contains(QLatin1String("zh_CN")))
            return QStringLiteral("cn");
        if (name.contains(QLatin1String("zh_TW")))
            return QStringLiteral("tw");
        return name.left(2);
    };
    if (!language.contains(QLatin1String("zh_CN")) && !language.contains(QLatin1String("zh_TW"))
        && language == QLatin1String("Auto"))
        return code(languageForLocale(systemLocaleName));
    return code(language);
}

QString CModel::languageForLocale(const QString &systemLocaleName)
{
    // The rest of a name (de_DE, fr_FR) finds its file through Qt's own search, which
    // shortens it to the language (de.qm).
    if (systemLocaleName == QLatin1String("ja") || systemLocaleName.startsWith(QLatin1String("ja_")))
        return QStringLiteral("jp");
    return systemLocaleName;
}

QString CModel::languageCode() const
{
    return languageCodeFor(language, QLocale::system().name());
}

QString CModel::localeName() const
{
    return language == QLatin1String("Auto") ? languageForLocale(QLocale::system().name()) : language;
}

QString CModel::contextHelpUrl() const
{
    QString anchor;
    if (contextWidget)
        anchor = helpAnchorFor(contextWidget->objectName());
    return QCoreApplication::translate("CModel", "UrlOfHelpZURA") + anchor;
}

void CModel::contextHelpTriggered()
{
    const QUrl url(contextHelpUrl(), QUrl::TolerantMode);
    if (WindowDialogs *dialogs = windowDialogs(this))
        dialogs->openHelp(url, contextWidget ? contextWidget : sender());
    else
        QDesktopServices::openUrl(url);
}
