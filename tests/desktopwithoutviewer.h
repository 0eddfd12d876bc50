#pragma once
// A desktop with no program for the file: an xdg-open of the test's own, first on PATH
// while this lives, that says so on stderr and ends with status 3, as xdg-open does
// where it finds no method.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class DesktopWithoutViewer
{
public:
    DesktopWithoutViewer() : path(qgetenv("PATH"))
    {
        QFile opener(folder.path() + QStringLiteral("/xdg-open"));
        ready = folder.isValid() && opener.open(QIODevice::WriteOnly)
                && opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n") > 0;
        opener.close();
        ready = ready && opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    }
    ~DesktopWithoutViewer() { qputenv("PATH", path); }
    DesktopWithoutViewer(const DesktopWithoutViewer &) = delete;
    DesktopWithoutViewer &operator=(const DesktopWithoutViewer &) = delete;

    bool ready = false;

private:
    QTemporaryDir folder;
    QByteArray path;
};
