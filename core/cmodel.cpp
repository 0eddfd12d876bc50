#include "core/cmodel.h"

#include "core/qstables.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

CModel::~CModel() = default;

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
        return code(systemLocaleName);
    return code(language);
}

QString CModel::languageCode() const
{
    return languageCodeFor(language, QLocale::system().name());
}

QString CModel::localeName() const
{
    return language == QLatin1String("Auto") ? QLocale::system().name() : language;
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
    QDesktopServices::openUrl(QUrl(contextHelpUrl(), QUrl::TolerantMode));
}
