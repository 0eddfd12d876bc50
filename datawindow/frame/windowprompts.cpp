/*
 * Runs the data window's modal dialogs and cuts file names as plain text, without touching the
 * files. A dialog lives on the stack and is read after it closes. Cancelling a file or name dialog
 * gives an empty string, which callers must take as no answer; askName also reports it through a
 * flag. In a command-line run showMessage writes to stderr and opens no box.
 */
#include "datawindow/frame/windowprompts.h"

#include "core/cmodel.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cstdio>

namespace windowprompts {

QString lastComponent(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole text is returned;
    // a path ending in a slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withoutLastSuffix(const QString &name)
{
    // Only the last dot counts: "a.b.txt" becomes "a.b", and ".txt" becomes empty.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString withoutMeasurementSuffix(const QString &name)
{
    // At most one suffix goes, compared case-sensitively: "Run.mdl.qn2" becomes "Run.mdl".
    for (const QLatin1String suffix : {QLatin1String(".mdl"), QLatin1String(".qn2")}) {
        if (name.endsWith(suffix))
            return name.left(name.size() - suffix.size());
    }
    return name;
}

QString askFile(QWidget *parent, bool save, const QString &title, const QString &start, const QString &filters,
                QString *selectedFilter, const SaveFileDialog::WrittenFiles &written)
{
    if (save) {
        SaveFileDialog dialog(parent, title, start, filters);
        dialog.setObjectName(QStringLiteral("saveFileDialog"));
        if (written)
            dialog.setWrittenFiles(written);
        // A start path that is a folder proposes no file name.
        if (!QFileInfo(start).isDir())
            dialog.selectFile(lastComponent(start));
        const QString chosen = dialog.run();
        // The caller's filter stays as it was when the dialog is cancelled.
        if (!chosen.isEmpty() && selectedFilter)
            *selectedFilter = dialog.selectedNameFilter();
        return chosen;
    }
    QFileDialog dialog(parent, title, start, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

void showMessage(CModel *model, QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 bool onTop)
{
    // A null model is allowed and leads to the box.
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    if (onTop)
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

QString askName(QWidget *parent, const QString &title, const QString &prefill, bool *ok)
{
    QInputDialog dialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("nameInputDialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(QCoreApplication::translate("CQSVisualizeWindow", "Enter new file name"));
    dialog.setTextValue(prefill);
    // The proposed name whole ("FOGRA39L_M0 copy.txt"), not scrolled to its end with its
    // start cut off: the field is as wide as the name and room to type, within the screen.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        const QSize field = edit->style()->sizeFromContents(
            QStyle::CT_LineEdit, &option,
            QSize(edit->fontMetrics().horizontalAdvance(prefill + QStringLiteral("MMMM")), edit->sizeHint().height()), edit);
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        // Without a screen the field's own width is the limit, so nothing is cut.
        const int most = screen ? screen->availableGeometry().width() * 3 / 4 : field.width();
        edit->setMinimumWidth(qMin(field.width(), most));
    }
    *ok = dialog.exec() == QDialog::Accepted;
    // An accepted empty text also returns an empty string, so only *ok tells it from a cancel; ok
    // must not be null.
    return *ok ? dialog.textValue() : QString();
}

} // namespace windowprompts
