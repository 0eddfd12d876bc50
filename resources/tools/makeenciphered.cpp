// Writes the enciphered twin of plain text files at build time: each pair of
// arguments is a plain source and the target to write. The shipped profiler
// settings need the .pso twin of their parameter text, which a windowless build
// reads; keeping only the plain text in the sources keeps them readable and diffable.
#include "core/maybeencryptedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() % 2 != 0) {
        std::fprintf(stderr, "usage: makeenciphered <plain> <target> [<plain> <target> ...]\n");
        return 2;
    }
    int failures = 0;
    for (int i = 0; i < arguments.size(); i += 2) {
        QFile in(arguments.at(i));
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(arguments.at(i)));
            ++failures;
            continue;
        }
        const QString text = QString::fromUtf8(in.readAll());
        const QString target = arguments.at(i + 1);
        if (!QDir().mkpath(QFileInfo(target).absolutePath())
            || !MaybeEncryptedFile::saveEnciphered(text, target)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(target));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
