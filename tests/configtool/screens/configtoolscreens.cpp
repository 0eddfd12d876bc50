// Runs SpectroConfigTool's start-up in English and Japanese with one, two and no
// simulated instruments and saves each window it shows.

#include "../dialogs/uidriver.h"
#include "../simsupport.h"
#include "configtool/configtoolstartup.h"
#include "configtool/connectselectdialog.h"
#include "configtool/initsettingdialog.h"
#include "configtool/langselectdialog.h"
#include "ui_connectselectdialog.h"
#include "ui_initsettingdialog.h"
#include "ui_langselectdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cstdio>

namespace {

// Runs the tool's start-up once per language and instrument count and writes pictures of the
// windows it passes through. run() queues one step per expected window in a UiDriver and only then
// starts the tool; a step returns false while its window is not visible, otherwise it saves the
// window and clicks onwards. Message boxes go through onMessage and are numbered within the run.
// outDir has to be set before the first run, and saved counts the pictures of all runs for the
// exit code.
QString outDir;
int saved = 0;

void save(QWidget *w, const QString &name)
{
    QApplication::processEvents();
    const QString path = outDir + QStringLiteral("/configtool_") + name + QStringLiteral(".png");
    if (w->grab().save(path))
        ++saved;
    else
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
}

void clickRadio(QRadioButton *button)
{
    // The click lands 8 pixels from the left edge, on the indicator, because a radio button reacts
    // only over its indicator and label; the middle of a wide button can lie outside both.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void run(bool japanese, int instruments)
{
    sim::reset(instruments);
    const QString prefix = QStringLiteral("%1_%2dev_").arg(japanese ? QStringLiteral("jp") : QStringLiteral("en")).arg(instruments);
    UiDriver d;
    int boxes = 0;
    d.onMessage = [&](QMessageBox *box) { save(box, prefix + QStringLiteral("message%1").arg(++boxes)); };
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        save(l, prefix + QStringLiteral("language"));
        clickRadio(japanese ? l->ui->jpnRadioBtn : l->ui->engRadioBtn);
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    // The device choice is expected only from two instruments on. Row 1 is the second entry of the
    // list.
    if (instruments >= 2)
        d.steps << [&] {
            auto *c = findVisible<ConnectSelectDialog>();
            if (!c)
                return false;
            save(c, prefix + QStringLiteral("device_choice"));
            c->ui->connectlistWidget->setCurrentRow(1);
            QTest::mouseClick(c->ui->pushButton, Qt::LeftButton);
            return true;
        };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        const QString state = s->connected ? QStringLiteral("connected") : QStringLiteral("unconnected");
        for (int tab = 0; tab < 4; ++tab) {
            s->ui->setBasetabWidget->setCurrentIndex(tab);
            save(s, prefix + QStringLiteral("tab%1_").arg(tab) + state);
        }
        // The four tab pictures come first, since disconnecting changes the state they are named
        // after.
        if (s->connected) {
            QTest::mouseClick(s->ui->disConnectPushBtn, Qt::LeftButton);
            s->ui->setBasetabWidget->setCurrentIndex(0);
            save(s, prefix + QStringLiteral("tab0_disconnected"));
        }
        QTest::mouseClick(s->ui->ClosePushBtn, Qt::LeftButton);
        return true;
    };
    runSpectroConfigTool(japanese ? QStringLiteral("ja_JP") : QStringLiteral("en_US"),
                         QFileInfo(QStringLiteral(QS_RESOURCES_DIR)).path());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QS_SCREENS_DIR);
    QDir().mkpath(outDir);
    for (bool japanese : {false, true})
        for (int instruments : {1, 2, 0})
            run(japanese, instruments);
    std::printf("%d screenshots in %s\n", saved, qPrintable(outDir));
    // One saved picture is enough for exit code 0; a failed save shows only on stderr.
    return saved > 0 ? 0 : 1;
}
