#include "widgets/desktopopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>

#include <utility>

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void(const QString &)> failed;
};

// What the door that hands on the next address does when it cannot be shown.
Waiting next;

class DesktopOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void open(const QUrl &url) { start(url, std::exchange(next, {})); }

public:
    static void start(const QUrl &url, Waiting waiting)
    {
        // No parent: a viewer that xdg-open waits on outlives the window that asked
        // for it, and the program's end does not take it down.
        auto *process = new QProcess;
        process->setProgram(QStringLiteral("xdg-open"));
        process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
        process->setStandardOutputFile(QProcess::nullDevice());
        auto words = std::make_shared<QString>();
        // The opener's own words go to stderr, as a terminal shows them; the window
        // says what the person needs in a line.
        const auto fail = [waiting](const QString &why) {
            qWarning("%s", qPrintable(why));
            if (waiting.context && waiting.failed)
                waiting.failed(why);
        };
        // The viewer's own chatter goes on after xdg-open has handed over; only the
        // last words count.
        QObject::connect(process, &QProcess::readyReadStandardError, process, [process, words] {
            *words = (*words + QString::fromLocal8Bit(process->readAllStandardError())).right(2000);
        });
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         [process, words, fail](int code, QProcess::ExitStatus status) {
                             *words += QString::fromLocal8Bit(process->readAllStandardError());
                             process->deleteLater();
                             if (status == QProcess::NormalExit && code == 0)
                                 return;
                             QString why = words->trimmed().section(QLatin1Char('\n'), -1).trimmed();
                             if (why.isEmpty())
                                 why = QCoreApplication::translate("DesktopOpener", "xdg-open ended with status %1")
                                           .arg(code);
                             fail(why);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            fail(QCoreApplication::translate("DesktopOpener", "xdg-open could not be started: %1")
                     .arg(process->errorString()));
        });
        process->start();
    }
};

DesktopOpener *installed = nullptr;

} // namespace

void installDesktopOpener()
{
    // Set again each time: a handler set for a while (a stand-in viewer) and then taken
    // away leaves the scheme to Qt's own opener.
    if (!installed)
        installed = new DesktopOpener(QCoreApplication::instance());
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), installed, "open");
}

void openOnDesktop(const QUrl &url, QObject *context, std::function<void(const QString &why)> failed)
{
    next = {context, std::move(failed)};
    const bool handed = QDesktopServices::openUrl(url);
    Waiting waiting = std::exchange(next, {});
    // Qt's own opener had it: Qt tells only whether it started.
    if (!handed && waiting.context && waiting.failed)
        waiting.failed(QCoreApplication::translate("DesktopOpener", "no program to open it could be started"));
}

void sayInWindow(QObject *context, const QString &text)
{
    auto *widget = qobject_cast<QWidget *>(context);
    QWidget *window = widget ? widget->window() : nullptr;
    auto *main = qobject_cast<QMainWindow *>(window);
    QStatusBar *bar = main ? main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (bar && bar->isVisible()) {
        bar->showMessage(text);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("DesktopOpener", "Error"), text,
                                QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("cannotOpenBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

#include "desktopopener.moc"
