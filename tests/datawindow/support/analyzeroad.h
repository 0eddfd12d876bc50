#pragma once
// What a person does in the data window on the way to an analysis: picks entries of its
// lists with the keys, imports characterisation data through File › Import Measurement
// and chooses an Analyze setting; the message boxes on the way are closed and kept.
#include "../dialoganswers.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"

#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QString>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace analyzeroad {

// Closes every message box and keeps its text.
struct BoxCatcher
{
    QString text;
    QTimer timer;
    BoxCatcher()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text += box->text() + QLatin1Char('\n');
                box->accept();
            }
        });
        timer.start();
    }
};

// A choice made the way a user makes it: the list gets the focus and the arrow keys
// walk to the entry (the combo box reports it as activated).
inline void choose(QComboBox *combo, int target)
{
    QVERIFY(target >= 0);
    combo->setFocus();
    if (combo->currentIndex() == target) {
        // Choosing the shown entry again still applies it.
        emit combo->activated(target);
        return;
    }
    combo->setCurrentIndex(target == 0 ? 1 : target - 1);
    QTest::keyClick(combo, target == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), target);
}

// The first entry whose data ends with `ending`, or -1.
inline int entryWithData(const QComboBox *combo, const QString &ending)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString().endsWith(ending))
            return i;
    }
    return -1;
}

// Chooses the folder and then the setting `file` in the Analyze tab's lists; the choice
// starts the analysis, whose end leaves the window showing its outcome. False when the folder
// lists no such setting.
inline bool chooseSetting(CQSVisualizeWindow *w, const QString &folder, const QString &file)
{
    auto *folders = w->findChild<QComboBox *>(QStringLiteral("analyzeSettingFolderComboBox"));
    auto *rules = w->findChild<QComboBox *>(QStringLiteral("rulesComboBox"));
    if (!folders || !rules)
        return false;
    choose(folders, folders->findText(folder));
    const int entry = entryWithData(rules, QLatin1Char('/') + file);
    if (entry < 0)
        return false;
    w->model->analyze->clearOutcome();
    choose(rules, entry);
    return true;
}

// File › Import Measurement with `file`, the import dialog answered with `condition` and
// D50/2° where it asks. False when the command is not offered or no dialog came.
inline bool importMeasurement(CQSVisualizeWindow *w, const QString &file,
                              const QString &condition = QStringLiteral("M0"))
{
    if (!w || !w->importMeasurementAction->isEnabled())
        return false;
    bool asked = false;
    answerFileDialog(file);
    QTimer *answer = answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
        asked = true;
        auto *conditions = dialog->findChild<QComboBox *>(QStringLiteral("conditionComboBox"));
        auto *illuminants = dialog->findChild<QComboBox *>(QStringLiteral("observerIlluminantComboBox"));
        if (conditions->isEnabled()) {
            conditions->setCurrentIndex(conditions->findText(condition));
            emit conditions->activated(conditions->currentIndex());
        }
        if (illuminants->isEnabled()) {
            illuminants->setCurrentIndex(illuminants->findText(QStringLiteral("D50/2°")));
            emit illuminants->activated(illuminants->currentIndex());
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("importButton")), Qt::LeftButton);
    });
    w->importMeasurementAction->trigger();
    if (!asked)
        delete answer;
    return asked;
}

// The text of a cell of the Analyze tab's result table; empty where there is none.
inline QString tableText(const CQSVisualizeWindow *w, int row, int column)
{
    const auto *table = w->findChild<QTableWidget *>(QStringLiteral("analyseTableWidget"));
    const QTableWidgetItem *item = table ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// The result table's row of the criterion `name` with `notation` (what it measures), or -1.
inline int tableRow(const CQSVisualizeWindow *w, const QString &name, const QString &notation)
{
    const auto *table = w->findChild<QTableWidget *>(QStringLiteral("analyseTableWidget"));
    for (int r = 0; table && r < table->rowCount(); ++r) {
        if (tableText(w, r, 1) == name && tableText(w, r, 2) == notation)
            return r;
    }
    return -1;
}

// The all-patch ∆E00 average the result table shows; -1 where it shows none.
inline double allPatchesAverage(const CQSVisualizeWindow *w)
{
    const int row = tableRow(w, QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg"));
    const QString shown = row < 0 ? QString() : tableText(w, row, 3);
    return shown.isEmpty() ? -1 : shown.toDouble();
}

// A cell of the measurement list's model; rows stand in chart order, whatever order
// the view shows.
inline QString cell(const CQSVisualizeWindow &w, int patch, int column)
{
    const QStandardItem *item = w.listModel->item(patch, column);
    return item ? item->text() : QStringLiteral("<none>");
}

} // namespace analyzeroad
