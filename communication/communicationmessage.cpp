/*
 * Both functions put a text before the user and return a decision. Each looks first at the model's
 * command-line mode, where the text goes to stderr and a preset answer comes back at once;
 * otherwise a modal box blocks until it is answered. A null model counts as interactive, so the
 * box opens.
 */
#include "communication/communicationmessage.h"

#include "core/cmodel.h"
#include "widgets/savefiledialog.h"

#include <QAbstractButton>
#include <cstdio>

QMessageBox::StandardButton communicationMessage(CModel *model, QMessageBox::Icon icon, const QString &title,
                                                 const QString &text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton,
                                                 QMessageBox::StandardButton fallback)
{
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return fallback;
    }
    QMessageBox box(icon, title, text, buttons);
    // Texts here can carry what a peer or a barcode said: never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    for (QAbstractButton *button : box.buttons())
        button->setMinimumSize(80, 21);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool confirmReplace(CModel *model, const QString &title, const QStringList &taken)
{
    // With no file to overwrite the answer is yes without a question. This comes before the mode
    // test, so a command-line run can still write new files.
    if (taken.isEmpty())
        return true;
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", SaveFileDialog::replaceQuestion(taken).toLocal8Bit().constData());
        return false;
    }
    return SaveFileDialog::askReplace(nullptr, title, taken);
}
