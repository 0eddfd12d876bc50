#include "widgets/screenfit.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The frame around a shown window as the window system reports it; null while the
// window manager has not framed it yet (or Qt still holds an older geometry).
QMargins reportedFrame(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    if (margins.top() <= 0 || margins.left() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

// Platforms that show windows without a window manager's frame (tests, remote
// rendering): there a window's geometry is all it takes.
bool framedByWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool isFramedWindow(const QWidget *widget)
{
    // A floating dock draws its own title bar.
    if (!widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint)
        || qobject_cast<const QDockWidget *>(widget))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

const char kFramePending[] = "qs_screenFitFramePending";

// Fits each window as it is shown, with the frame guessed; once the window manager has
// framed it (a move or resize of the window tells) it is fitted again with the real one.
class ScreenFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!isFramedWindow(window))
            return false;
        if (type == QEvent::Show) {
            fitToScreen(window);
            window->setProperty(kFramePending, true);
            return false;
        }
        if (!window->property(kFramePending).toBool() || !window->isVisible())
            return false;
        if (reportedFrame(window).isNull())
            return false; // not framed yet
        window->setProperty(kFramePending, false);
        // Not from within the window's own move or resize.
        QPointer<QWidget> guarded(window);
        QTimer::singleShot(0, window, [guarded] {
            if (guarded)
                fitToScreen(guarded);
        });
        return false;
    }
};

} // namespace

QMargins windowFrame(const QWidget *window)
{
    if (!window || !framedByWindowManager() || !isFramedWindow(window))
        return {};
    if (window->isVisible()) {
        const QMargins margins = reportedFrame(window);
        if (!margins.isNull())
            return margins;
    }
    // A title bar holds a line of its font with some padding; borders are thin.
    const int title = QFontMetrics(QApplication::font()).height() + 12;
    return QMargins(2, qMax(24, title), 2, 6);
}

void fitToScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    if (free.isEmpty())
        return;
    const QMargins frame = windowFrame(window);
    const QSize room = (free.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(1, 1));
    // A form made for a larger screen gives way rather than push its frame, its
    // buttons or its status line off this one.
    if (framedByWindowManager() && (window->minimumWidth() > room.width() || window->minimumHeight() > room.height()))
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // the window manager fits those itself
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // The position of a window is that of its frame.
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    const int x = qBound(free.left(), window->x(), qMax(free.left(), free.right() + 1 - outerWidth));
    const int y = qBound(free.top(), window->y(), qMax(free.top(), free.bottom() + 1 - outerHeight));
    if (x != window->x() || y != window->y())
        window->move(x, y);
}

void fitWindowsToScreen()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || !framedByWindowManager())
        return;
    const QString name = QStringLiteral("qs_screenFitter");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *fitter = new ScreenFitter(application);
    fitter->setObjectName(name);
    application->installEventFilter(fitter);
}
