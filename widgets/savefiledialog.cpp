#include "widgets/savefiledialog.h"

#include "core/filenames.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filters)
    : QFileDialog(parent, caption, start, filters)
{
    setOption(QFileDialog::DontUseNativeDialog);
    // The question is this dialog's own: Qt's would ask about the name as typed.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void SaveFileDialog::setExtension(const QString &value)
{
    extension = value;
}

void SaveFileDialog::setWrittenFiles(WrittenFiles files)
{
    writtenFiles = std::move(files);
}

QString SaveFileDialog::completed(const QString &file, const QString &filter) const
{
    if (extension.isEmpty()) {
        // A name that ends in any extension the chosen filter offers keeps it
        // ("tvi.icm" under "(*.icc *.icm)"); the first is added to any other.
        static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9_-]+)(?=[ )]|$)"));
        const int open = filter.lastIndexOf(QLatin1Char('('));
        auto it = pattern.globalMatch(open >= 0 ? filter.mid(open) : filter);
        while (it.hasNext()) {
            const QString offered = it.next().captured(1);
            if (FileNames::withExtension(file, offered) == file)
                return file;
        }
    }
    const QString own = extension.isEmpty() ? FileNames::filterExtension(filter) : extension;
    return own.isEmpty() ? file : FileNames::withExtension(file, own);
}

QString SaveFileDialog::run()
{
    chosen.clear();
    if (exec() != QDialog::Accepted)
        return QString();
    return chosen;
}

namespace {

QString questionText(const QStringList &names)
{
    return names.size() == 1
        ? SaveFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(names.first())
        : SaveFileDialog::tr("These files already exist:\n%1\nDo you want to replace them?").arg(names.join(QLatin1Char('\n')));
}

QString deleteText(const QStringList &names, bool folder)
{
    if (names.size() != 1)
        return SaveFileDialog::tr("These files will be deleted permanently:\n%1\nDo you want to delete them?")
            .arg(names.join(QLatin1Char('\n')));
    return folder ? SaveFileDialog::tr("%1 and everything in it will be deleted permanently.\nDo you want to delete it?")
                        .arg(names.first())
                  : SaveFileDialog::tr("%1 will be deleted permanently.\nDo you want to delete it?").arg(names.first());
}

// A file name has no blank the box could wrap at: a long one is broken into lines of at
// most `room` pixels (never inside a character), so the box shows it whole on the screen.
// A path breaks after a folder's "/" where it can, so each folder's name stays whole.
QString fitted(const QString &name, const QFontMetrics &metrics, int room)
{
    QString lines;
    QString line;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    for (int start = 0, end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
        const QString character = name.mid(start, end - start);
        if (!line.isEmpty() && metrics.horizontalAdvance(line + character) > room) {
            const int slash = line.lastIndexOf(QLatin1Char('/'));
            const int cut = slash > 0 ? slash + 1 : line.size();
            lines += line.left(cut) + QLatin1Char('\n');
            line.remove(0, cut);
        }
        line += character;
    }
    return lines + line;
}

// Each file by its name; files of the same name in different folders (a profile and its
// copy) by their whole paths, or the question would name one file twice.
QStringList shownNames(const QStringList &taken)
{
    QStringList names;
    for (const QString &file : taken)
        names << QFileInfo(file).fileName();
    QStringList shown;
    for (int i = 0; i < taken.size(); ++i)
        shown << (names.count(names.at(i)) > 1 ? QDir::toNativeSeparators(QFileInfo(taken.at(i)).absoluteFilePath())
                                               : names.at(i));
    return shown;
}

} // namespace

QString SaveFileDialog::replaceQuestion(const QStringList &taken)
{
    return questionText(shownNames(taken));
}

namespace {

// The box of both questions: the files' names (each broken into lines that fit the
// screen) in the sentence `text` makes of them, Yes and No with No the default.
bool askAbout(QWidget *parent, const QString &title, const QStringList &files, const char *objectName,
              const std::function<QString(const QStringList &names)> &text)
{
    QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QLatin1String(objectName));
    QWidget *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        label = &box;
    label->ensurePolished();
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // The box's label is at most half the screen wide, and on a narrow screen no wider
    // than the screen less 480 pixels (QMessageBox's own limits).
    const int screenWidth = screen ? screen->availableGeometry().width() : 1200;
    const int room = qMax(100, std::min({screenWidth / 2, 600, screenWidth - 480}));
    QStringList names;
    for (const QString &name : shownNames(files))
        names << fitted(name, label->fontMetrics(), room);
    box.setText(text(names));
    box.setDefaultButton(QMessageBox::No);
    for (QAbstractButton *button : box.buttons())
        button->setMinimumSize(80, 21);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool SaveFileDialog::askReplace(QWidget *parent, const QString &title, const QStringList &taken)
{
    if (taken.isEmpty())
        return true;
    return askAbout(parent, title, taken, "replaceFileBox", questionText);
}

bool SaveFileDialog::askDelete(QWidget *parent, const QString &title, const QStringList &files, bool commandLine)
{
    if (files.isEmpty() || commandLine)
        return false;
    const QFileInfo first(files.first());
    const bool folder = files.size() == 1 && first.isDir() && !first.isSymLink();
    return askAbout(parent, title, files, "deleteFileBox",
                    [folder](const QStringList &names) { return deleteText(names, folder); });
}

void SaveFileDialog::accept()
{
    const QStringList files = selectedFiles();
    const QString typed = files.value(0);
    // A folder typed or chosen: the dialog goes into it.
    if (typed.isEmpty() || QFileInfo(typed).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString filter = selectedNameFilter();
    const QString file = completed(typed, filter);
    const QStringList written = writtenFiles ? writtenFiles(file, filter) : QStringList{file};
    QStringList taken;
    for (const QString &one : written) {
        const QFileInfo info(one);
        if (info.exists() || info.isSymLink())
            taken << one;
    }
    if (!askReplace(this, windowTitle(), taken))
        return;
    chosen = file;
    QFileDialog::accept();
}
