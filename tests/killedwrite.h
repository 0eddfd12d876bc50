#pragma once

// A file write cut off part way, as a run killed while it saves leaves it: a child
// process writes the file through the suite's own writer and is stopped by a file-size
// limit (SIGXFSZ) while the new content is still under its temporary name.
#include "platform/files/pinnedfolder.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KilledWrite {

// The names in `folder`, hidden ones too, in byte order.
inline QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The name the cut-off write of `name` in `folder` left there; empty when the writer
// was not stopped part way or left nothing.
inline QString leftover(const QString &folder, const QString &name)
{
    const QStringList before = entries(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const PinnedFolder place = PinnedFolder::open(folder, QString(), false);
        (void)place.write(name, QByteArray(1 << 16, 'x'));
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGXFSZ)
        return QString();
    for (const QString &entry : entries(folder)) {
        if (!before.contains(entry))
            return entry;
    }
    return QString();
}

} // namespace KilledWrite
