#pragma once

#include "widgets/savefiledialog.h"

#include <QMessageBox>
#include <QString>

class CModel;
class QWidget;

// The data window's small prompts. Each one answers on its own in a windowless run
// (--cli): messages go to stderr and questions are answered No, so nothing waits for
// a click that cannot come and nothing is changed without a person's consent.
namespace windowprompts {

// The text after the last "/".
QString lastComponent(const QString &path);
// The name without its last ".suffix"; a name without a dot is returned whole.
QString withoutLastSuffix(const QString &name);
// The name without a trailing measurement suffix (".mdl", ".qn2"); the same texts
// inside the name ("Run.mdl copy.qn2") are part of the name and stay.
QString withoutMeasurementSuffix(const QString &name);
// A save or open dialog in the program's own widgets, so it looks the same everywhere
// and tests can answer it (object names "saveFileDialog" / "openFileDialog"). A save
// returns the name completed with the chosen filter's extension and has asked before
// that file, or any of `written` when given, is replaced (SaveFileDialog).
QString askFile(QWidget *parent, bool save, const QString &title, const QString &start, const QString &filters,
                QString *selectedFilter = nullptr, const SaveFileDialog::WrittenFiles &written = {});
void showMessage(CModel *model, QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 bool onTop = false);
// A one-line text question ("nameInputDialog"); *ok is false when it was cancelled.
QString askName(QWidget *parent, const QString &title, const QString &prefill, bool *ok);

} // namespace windowprompts
