#pragma once

#include <QSplashScreen>

class CModel;
class CQSMainWindow;

// The picture shown while the suite starts; it shows the main window when its timer
// fires, unless a workflow from the command line has taken over.
class CQSStartupScreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit CQSStartupScreen(const QString &resources);
    void setMainWindow(CQSMainWindow *window);

    CQSMainWindow *mainWindow = nullptr;

public slots:
    void timeout();
};
