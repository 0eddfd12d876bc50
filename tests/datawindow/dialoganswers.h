#pragma once
// Answers the data window's modal dialogs from inside a test.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <memory>

// Answers the next modal widget of type T with f, once it shows. The returned timer
// waits for it; deleting it withdraws an answer that was not needed.
template <typename T>
QTimer *answerNext(std::function<void(T *)> f)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, f]() {
        auto *widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!widget)
            return;
        timer->stop();
        timer->deleteLater();
        f(widget);
    });
    timer->start();
    return timer;
}

// Answers the next file dialog with the file at path, as a user would: its folder is
// opened, the name typed and the dialog accepted. The dialog's folder list fills in the
// background and the name field ignores selectFile() while it has the focus, so one
// try can leave the dialog open; it is tried again as long as the dialog stays up. A
// dialog still open after timeoutMs is rejected (and any box it raised closed), so
// the test fails on what it checks instead of hanging. The returned timer waits for
// the dialog; deleting it withdraws an answer that was not needed.
inline QTimer *answerFileDialog(const QString &path, int timeoutMs = 5000)
{
    struct State
    {
        QPointer<QFileDialog> dialog;
        QElapsedTimer clock;
        qint64 lastTry = -1;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, state, path, timeoutMs]() {
        const auto finish = [timer]() {
            timer->stop();
            timer->deleteLater();
        };
        QWidget *modal = QApplication::activeModalWidget();
        if (!state->dialog) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog || !dialog->isVisible()) {
                // Never shown: the command returned without asking.
                if (state->clock.elapsed() > 2 * timeoutMs)
                    finish();
                return;
            }
            state->dialog = dialog;
            state->clock.restart();
        } else if (!state->dialog->isVisible()) {
            finish();
            return;
        }
        QFileDialog *dialog = state->dialog;
        if (state->clock.elapsed() > timeoutMs) {
            qWarning("File dialog not answered with %s; rejected.", qPrintable(path));
            if (auto *raised = qobject_cast<QDialog *>(modal); raised && raised != dialog)
                raised->reject();
            dialog->reject();
            finish();
            return;
        }
        // A box the dialog raised (overwrite, not found) is the test's own to answer.
        if (modal != dialog)
            return;
        // One answer at a time: the accept is queued, a retry follows only if it failed.
        if (state->lastTry >= 0 && state->clock.elapsed() - state->lastTry < 200)
            return;
        state->lastTry = state->clock.elapsed();
        const QFileInfo file(path);
        dialog->setDirectory(file.absolutePath());
        dialog->selectFile(file.fileName());
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(file.fileName());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start();
    return timer;
}
