#pragma once

// Drives the configuration tool's windows from a timer while the tool waits in its
// own loops: answers message boxes and file dialogs through activeModalWidget, and
// runs scripted steps once their window is there.

#include <QAbstractButton>
#include <QDebug>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

template<typename T>
T *findVisible()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets)
        if (T *t = qobject_cast<T *>(w))
            if (t->isVisible())
                return t;
    return nullptr;
}

class UiDriver : public QObject
{
public:
    UiDriver()
    {
        timer.setInterval(15);
        connect(&timer, &QTimer::timeout, this, &UiDriver::tick);
        timer.start();
    }

    // "critical: text" or "information: text" for every box answered.
    QStringList messages;
    // Answers of the next file dialogs, in order; an empty path cancels.
    QStringList files;
    QStringList fileDialogTitles;
    QList<std::function<bool()>> steps;
    // Called with each message box before it is closed (screenshots).
    std::function<void(QMessageBox *)> onMessage;

private:
    void tick()
    {
        if (busy)
            return;
        busy = true;
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (box->isVisible()) {
                const QString kind = box->icon() == QMessageBox::Critical      ? QStringLiteral("critical")
                                     : box->icon() == QMessageBox::Information ? QStringLiteral("information")
                                                                               : QStringLiteral("other");
                messages << kind + QStringLiteral(": ") + box->text();
                if (onMessage)
                    onMessage(box);
                QAbstractButton *b = box->button(QMessageBox::Ok);
                if (!b)
                    b = box->button(QMessageBox::Yes);
                if (b)
                    b->click();
                else
                    box->reject();
            }
            busy = false;
        } else if (auto *fd = qobject_cast<QFileDialog *>(modal)) {
            if (fd->isVisible()) {
                const QString path = files.value(0);
                if (path.isEmpty()) {
                    if (!files.isEmpty())
                        files.removeFirst();
                    fileDialogTitles << fd->windowTitle();
                    fd->reject();
                } else {
                    // Typed into the name field, as a user would: selecting through the
                    // dialog's model waits for its folder to load.
                    auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    if (name)
                        name->setText(QFileInfo(path).absoluteFilePath());
                    static_cast<QDialog *>(fd)->accept(); // QFileDialog::accept, checks included
                    if (!fd->isVisible() || ++fileAttempts > 100) {
                        if (fd->isVisible()) {
                            qWarning() << "The file dialog does not take" << path;
                            fd->reject();
                        }
                        fileAttempts = 0;
                        files.removeFirst();
                        fileDialogTitles << fd->windowTitle();
                    }
                }
            }
            busy = false;
        } else if (!steps.isEmpty() && !stepRunning) {
            busy = false;
            // A step may open a modal box; the ticks inside its loop answer it.
            stepRunning = true;
            const bool done = steps.first()();
            stepRunning = false;
            if (done)
                steps.removeFirst();
        } else {
            busy = false;
        }
    }

    QTimer timer;
    bool busy = false;
    bool stepRunning = false;
    int fileAttempts = 0;
};
