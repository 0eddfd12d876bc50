#pragma once

// Runs an outside tool (transicc and the like) for the tests that check against it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a tool with `input` on stdin; its stdout, or nothing when it failed.
inline QByteArray runTool(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return QByteArray();
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}
