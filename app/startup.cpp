/*
 * Holds the steps main() takes around its event loop: reporting failures, loading Qt's texts,
 * setting the look and registering the link handler. The reporting functions share one shape: they
 * build the text, print it to stderr in command-line mode, and otherwise block in a message box
 * until it is dismissed. registerUrlScheme() builds a desktop entry and an edited mimeapps.list in
 * memory and hands both to writeIfChanged(), which leaves a file alone when its content is already
 * right.
 */
#include "app/startup.h"

#include "core/errormessages.h"
#include "platform/files/savefile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

void showStartupError(int code, bool commandLine)
{
    // main() also calls this when no program translation could be loaded; translate() then returns
    // the English source text.
    const QString text = QCoreApplication::translate("main", "Failed to load the application data (%1).").arg(code);
    if (commandLine) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    // The splash screen may still be up and stays on top too; without this flag the box could open
    // behind it.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

void showSettingsSaveError(int code, const QString &why, bool commandLine)
{
    const QString text = QCoreApplication::translate("main", "Failed to save the application data (%1).").arg(code);
    if (commandLine) {
        // The reason goes on a second line; an empty one adds no blank line.
        std::fprintf(stderr, "%s\n", qUtf8Printable(why.isEmpty() ? text : text + QLatin1Char('\n') + why));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    box.setInformativeText(why);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

void showSettingsStartProblem(bool unreadable, const QString &why, bool commandLine)
{
    const QString text = unreadable
                             ? QCoreApplication::translate("main", "The settings cannot be read. This run starts without "
                                                                   "them and leaves them as they are.")
                             : QCoreApplication::translate("main", "The settings cannot be saved. Changes made in this run "
                                                                   "are not kept.");
    if (commandLine) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(why.isEmpty() ? text : text + QLatin1Char('\n') + why));
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("settingsStartProblem"));
    box.setInformativeText(why);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

void showCatalogueMessage(int code, bool commandLine)
{
    const ErrorMessage message = messageForCode(code);
    QString text = message.text;
    // Built-in texts stand in for an empty catalogue text, as main() can get here before
    // initMessageCatalogue() has run: 54 gives the memory message, any other code the general one.
    if (text.isEmpty())
        text = code == 54 ? QStringLiteral("Failed to allocate memory.") : QStringLiteral("Unknown error has occurred.");
    if (commandLine) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

bool loadQtTranslation(QTranslator *translator, const QString &resources, const QString &language)
{
    // The program calls Japanese "jp"; Qt's own texts (file dialogs, the file list's
    // "Name" header) come under the ISO code "ja".
    QString code = language;
    // Only the first two letters change: "jp" becomes "ja" and "jp_JP" becomes "ja_JP", while "en"
    // stays as it is.
    if (code == QLatin1String("jp") || code.startsWith(QLatin1String("jp_")))
        code.replace(0, 2, QStringLiteral("ja"));
    const QString name = QStringLiteral("qt_") + code;
    if (translator->load(resources + QLatin1Char('/') + name))
        return true;
    return translator->load(name, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

QString readStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    // indexOf() gives -1 when there is no zero byte, and the whole file is kept; a zero at
    // position 0 leaves an empty text, for which applyProgramStyle() sets no sheet.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(bytes);
}

void applyProgramFont()
{
    QFont font(QStringLiteral("Segoe UI"), 12);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

void applyProgramStyle(const QString &resources)
{
    // The application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString styleSheet = readStyleSheet(resources + QStringLiteral("/StyleSheetWin.qss"));
    if (!styleSheet.isEmpty())
        qApp->setStyleSheet(styleSheet);
}

QString urlSchemeDesktopFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + QStringLiteral("/quorintools.desktop");
}

// Quoting of the Exec key: inside double quotes ", `, $ and \ take a backslash, and
// the value's own escaping then doubles every backslash; a "%" would start a field
// code, so a literal one is written "%%".
static QString quotedExecArgument(const QString &argument)
{
    // Traced for /opt/a$b 50%: the loop gives /opt/a\$b 50%, the doubling /opt/a\\$b 50%, the last
    // replacement /opt/a\\$b 50%%, and the quotes go around that. The doubling must follow the
    // loop, since it has to cover the backslashes added there.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// True means the file holds the content, whether it was written now or already did. A file that
// cannot be opened, such as a missing one, counts as changed.
static bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveFile::write(path, content);
}

// Returns the text of mimeapps.list with this program as the handler of its links, leaving the
// other entries as they are. Running it on its own result changes nothing, which is what lets
// writeIfChanged() skip the write at later starts.
static QByteArray withDefaultHandler(const QByteArray &mimeApps)
{
    const QByteArray entry = "x-scheme-handler/quorintools=quorintools.desktop";
    QList<QByteArray> lines = mimeApps.split('\n');
    // A final newline makes split() return an empty last element. It is dropped because the return
    // adds a newline again; otherwise the file would grow by a blank line at each start.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // section is the index of the header and end the index just past the section's last line: the
    // next header, or the end of the file.
    int section = -1;
    int end = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[')) {
            if (section >= 0) {
                end = i;
                break;
            }
            if (line == "[Default Applications]")
                section = i;
        }
    }
    if (section < 0) {
        // A blank line sets the new section off from earlier text; an empty file starts directly
        // with the header.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append("[Default Applications]");
        lines.append(entry);
    } else {
        bool replaced = false;
        // The search stays between the two indexes, so the same key in another section is not
        // touched. An entry naming a different handler is overwritten where it stands.
        for (int i = section + 1; i < end; ++i) {
            if (lines.at(i).trimmed().startsWith("x-scheme-handler/quorintools=")) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // Steps back over blank lines so that the entry joins the others. With the header at
            // 0, one entry at 1, a blank at 2 and the next header at 3, at goes from 3 to 2 and
            // the blank line still separates the sections.
            int at = end;
            while (at > section + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return lines.join('\n') + '\n';
}

int registerUrlScheme(const QString &programPath, const QString &iconPath)
{
    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=QUORINtools\n"
                       "Comment=Colour management for print production\n";
    // The launcher puts the clicked link in place of %u. It is added after the quoting, which
    // would have turned it into a literal %%u.
    entry += "Exec=" + quotedExecArgument(programPath).toUtf8() + " %u\n";
    if (QFileInfo::exists(iconPath))
        entry += "Icon=" + iconPath.toUtf8() + "\n";
    entry += "Terminal=false\n"
             "NoDisplay=true\n"
             "Categories=Graphics;\n"
             "MimeType=x-scheme-handler/quorintools;\n";
    // A failure here is remembered but does not stop the second file from being tried.
    int result = writeIfChanged(urlSchemeDesktopFile(), entry) ? 0 : 1;

    const QString mimeAppsPath =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
    QFile mimeApps(mimeAppsPath);
    // Stays empty when there is no such file yet; withDefaultHandler() then returns just the
    // header and the entry.
    QByteArray old;
    if (mimeApps.open(QIODevice::ReadOnly))
        old = mimeApps.readAll();
    mimeApps.close();
    if (!writeIfChanged(mimeAppsPath, withDefaultHandler(old)))
        result = 1;
    return result;
}
