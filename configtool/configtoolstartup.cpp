#include "configtool/configtoolstartup.h"

#include "configtool/configtoollog.h"
#include "configtool/connectselectdialog.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/initsettingdialog.h"
#include "configtool/langselectdialog.h"
#include "configtool/toolsupport.h"
#include "widgets/screenfit.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTranslator>

#include <memory>

namespace {

void showStartupMessage(const QString &text)
{
    showToolMessage(QObject::tr("Spectrophotometer Configuration Tool QN-CT3"), text, QMessageBox::Information);
}

QFont toolFont()
{
    QFont font(QStringLiteral("Segoe UI"), 12, QFont::Normal, false);
    // Where Segoe UI is missing, the system's sans-serif stands in.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

int runSpectroConfigTool(const QString &localeName, const QString &applicationDir)
{
    setToolApplicationDir(applicationDir);
    // The tool's windows keep their title bars and buttons on small screens.
    fitWindowsToScreen();
    const QString resources = toolApplicationDir() + QStringLiteral("/Resources/");

    auto sdkCtrl = std::make_shared<CRuvUdo_Ctrl>();

    const QFont previousFont = QApplication::font();
    QApplication::setFont(toolFont());

    const bool japanese = localeName.contains(QLatin1String("ja"), Qt::CaseInsensitive);
    const QString defaultFile = resources + (japanese ? QStringLiteral("jp.qm") : QStringLiteral("en.qm"));
    const int defaultLanguage = japanese ? 2 : 1;

    const QIcon previousIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(toolIconPath()));

    auto translatorA = std::make_unique<QTranslator>();
    bool installedA = false;
    if (translatorA->load(defaultFile)) {
        QCoreApplication::installTranslator(translatorA.get());
        installedA = true;
    } else {
        showStartupMessage(QObject::tr("Failed to set default language."));
    }

    auto langDialog = std::make_unique<LangSelectDialog>();
    langDialog->initLangSelect(defaultLanguage);
    langDialog->show();
    waitForFlag(langDialog->closed);

    // Lives until the process ends, like the application's own translator; a test
    // that runs the tool again removes the one of the earlier run first.
    static std::unique_ptr<QTranslator> translatorB;
    if (!langDialog->canceled) {
        if (translatorB)
            QCoreApplication::removeTranslator(translatorB.get());
        translatorB = std::make_unique<QTranslator>();
        bool loaded = false;
        if (langDialog->langType == 1) {
            qCDebug(lcConfigTool, "select English:%d", langDialog->langType);
            loaded = translatorB->load(resources + QStringLiteral("en.qm"));
            if (!loaded)
                showStartupMessage(QObject::tr("Failed to set select(English) language."));
        } else {
            qCDebug(lcConfigTool, "select japanese:%d", langDialog->langType);
            loaded = translatorB->load(resources + QStringLiteral("jp.qm"));
            if (!loaded)
                showStartupMessage(QObject::tr("Failed to set select(japanese) language."));
        }
        if (loaded) {
            if (installedA) {
                QCoreApplication::removeTranslator(translatorA.get());
                installedA = false;
            }
            QCoreApplication::installTranslator(translatorB.get());
        }

        auto connectDialog = std::make_unique<ConnectSelectDialog>();
        auto settingDialog = std::make_unique<InitSettingDialog>();
        int portNumber = -1;
        if (sdkCtrl->GetPortList() && sdkCtrl->listedPortCount == 1) {
            portNumber = 0;
        } else if (sdkCtrl->listedPortCount >= 2) {
            connectDialog->setSdkCtrl(sdkCtrl);
            connectDialog->setPortList(sdkCtrl->portNames);
            connectDialog->show();
            waitForFlag(connectDialog->closed);
            // A window closed other than by OK chooses nothing: the settings dialog
            // opens unconnected.
            if (!connectDialog->canceled) {
                portNumber = connectDialog->selectedPort;
                qCDebug(lcConfigTool, "select portNum[main]:%d", portNumber);
            }
        } else {
            showStartupMessage(QObject::tr("The measuring instruments is not connected."));
        }
        settingDialog->setSdkCtrl(sdkCtrl);
        settingDialog->setConnectSelectDialog(connectDialog.get());
        settingDialog->connectAndReadDevice(portNumber, true);
        settingDialog->show();
        waitForFlag(settingDialog->closed);
        settingDialog.reset();
        connectDialog.reset();
    }

    // No event loop runs here, so asking the application to exit would change nothing
    // but leave Qt's quit flag set for whoever runs the tool in-process next: every
    // later modal loop would return at once. The return value is the exit code.
    langDialog.reset();
    if (installedA)
        QCoreApplication::removeTranslator(translatorA.get());
    translatorA.reset();
    QApplication::setFont(previousFont);
    QApplication::setWindowIcon(previousIcon);
    sdkCtrl.reset();
    return 0;
}
