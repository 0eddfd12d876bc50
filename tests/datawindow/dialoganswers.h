#pragma once
// Answers the data window's modal dialogs from inside a test.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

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
