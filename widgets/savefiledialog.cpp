#include "widgets/savefiledialog.h"

#include "core/filenames.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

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

bool SaveFileDialog::askReplace(QWidget *parent, const QString &title, const QStringList &taken)
{
    if (taken.isEmpty())
        return true;
    QStringList names;
    for (const QString &file : taken)
        names << QDir::toNativeSeparators(QFileInfo(file).fileName());
    const QString text = taken.size() == 1
        ? tr("%1 already exists.\nDo you want to replace it?").arg(names.first())
        : tr("These files already exist:\n%1\nDo you want to replace them?").arg(names.join(QLatin1Char('\n')));
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("replaceFileBox"));
    box.setDefaultButton(QMessageBox::No);
    for (QAbstractButton *button : box.buttons())
        button->setMinimumSize(80, 21);
    return box.exec() == QMessageBox::Yes;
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
