#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

class CModel;
class QGraphicsScene;
struct WorkflowStep;

namespace Ui {
class WorkflowWindow;
}

// The window of a running workflow: the workflow's name, the step trail, the page of
// the current step and Cancel, Back and Next. It turns a step into a page, keeps the
// user's answer in currentValue and hands the buttons to the engine. It deletes
// itself when closed.
class CQSWorkflowWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSWorkflowWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSWorkflowWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Shows a step's page; file pages run their dialog (not in command-line mode)
    // once the engine has finished with the step, then press Next or Back.
    void showStep(WorkflowStep *step);
    void setNextEnabled(bool enabled);
    // On the last page the run button reads Finish and ends the run; elsewhere it is Next.
    void setLastPage(bool last);
    void setWorkflowName(const QString &name);
    void attachScene();
    void restoreWindowGeometry();
    void showMessage(const QString &message);

    // The file pages' dialogs, titled with what the page asks for (its step text,
    // "Measurement", "Profile"); each gives the chosen path, empty when cancelled.
    QString chooseFolder(const QString &startFolder, const QString &asked = QString());
    // A page that takes a measurement offers the suite's own (.qn2, .mdl) under each of
    // its filters.
    QString chooseInputFile(const QString &startFolder, const QString &proposedName, const QStringList &filters,
                            const QString &asked = QString(), bool takesMeasurement = false);
    QString chooseOutputFile(const QString &startFolder, const QString &proposedName, const QStringList &filters,
                             const QString &asked = QString());

    Ui::WorkflowWindow *ui;
    CModel *model;
    QString currentValue;
    QStringList fileFilters;
    QGraphicsScene *scene;

signals:
    void CloseModuleWindow(bool quit);

public slots:
    void actionPreferencesTriggered();
    void actionQuitTriggered();
    void clickedItem(bool checked);
    void selectedItem(int index);
    void editedItem(const QString &text);
    void editedItem();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void clearLayout(QLayout *layout);
    void runFilePage(int stepIndex, const QString &kind);
    bool closing = false;
    bool lastPage = false;
};
