#include "datawindow/frame/windowprompts.h"

#include "core/cmodel.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include <cstdio>

namespace windowprompts {

QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withoutLastSuffix(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString withoutMeasurementSuffix(const QString &name)
{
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
        if (!QFileInfo(start).isDir())
            dialog.selectFile(lastComponent(start));
        const QString chosen = dialog.run();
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
    *ok = dialog.exec() == QDialog::Accepted;
    return *ok ? dialog.textValue() : QString();
}

} // namespace windowprompts
