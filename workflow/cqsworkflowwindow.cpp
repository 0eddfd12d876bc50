/*
 * Shows one workflow step at a time as a page of widgets and keeps the user's answer as text in
 * currentValue. showStep clears the old page, builds the new one from the step's dialogType and
 * connects its widgets to the slots that rewrite currentValue. The Next, Back and Cancel buttons
 * hand control to the workflow engine. Steps that ask for a folder or file build no widgets: a
 * zero timer opens a dialog, and its result then acts as Next or Back. The window's position is
 * saved on close and at program end, and restoreWindowGeometry brings it back.
 */
#include "workflow/cqsworkflowwindow.h"

#include "core/programend.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "ui_workflowwindow.h"
#include "workflow/cqsworkflow.h"
#include "widgets/savefiledialog.h"
#include "widgets/screenfit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

// Check pages keep one bit per option in an int, and clickedItem shifts 1 << bit without a check
// of its own, so this limit must not go above 31. Further texts of a step are left out of the
// page.
static constexpr int maxListOptions = 20;
static constexpr int maxButtonOptions = 6;

CQSWorkflowWindow::CQSWorkflowWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::WorkflowWindow), model(model), scene(nullptr)
{
    ui->setupUi(this);
    // Covers a program end that comes while the window is still open; a normal close saves the
    // position in closeEvent. A hidden window saves nothing here.
    ProgramEnd::onEnd(this, [this] {
        if (isVisible() && this->model->settingsAccess)
            this->model->settingsAccess->setSettingValue(QStringLiteral("WorkflowWindowPosition"), saveGeometry());
    });
    // The form's placeholder texts are for the designer only.
    ui->fileNameLabel->clear();
    ui->headerImgLabel->clear();
    ui->descriptionLabel->clear();
    ui->contentLabel->clear();
    ui->easyGroupbox->setTitle(QString());
    fileFilters.clear();

    connect(this, &CQSWorkflowWindow::CloseModuleWindow, model->workflow, &CQSWorkflow::ModuleCloseWindow);

    ui->graphicsView->installEventFilter(this);
    ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView->setStyleSheet(QStringLiteral("border: 0 "));
    // The window owns the scene as its parent, but the view shows nothing of it until attachScene
    // is called.
    scene = new QGraphicsScene(this);
    scene->setSceneRect(0, 0, 872, 38);

    ui->backPushButton->setText(tr("<  Back"));
    ui->backPushButton->setEnabled(false);
    connect(ui->backPushButton, &QPushButton::clicked, model->workflow, &CQSWorkflow::backPressed);
    ui->stopPushButton->setText(tr("Cancel"));
    ui->stopPushButton->setEnabled(true);
    connect(ui->stopPushButton, &QPushButton::clicked, model->workflow, &CQSWorkflow::stopPressed);
    ui->runPushButton->setText(tr("Next  >"));
    // One button serves as Next and Finish. lastPage is read at the click, so setLastPage can
    // change the button's role without connecting it anew.
    connect(ui->runPushButton, &QPushButton::clicked, model->workflow, [this] {
        if (lastPage)
            this->model->workflow->finishPressed();
        else
            this->model->workflow->startPressed();
    });
    currentValue = QStringLiteral("0");
}

CQSWorkflowWindow::~CQSWorkflowWindow()
{
    delete ui;
}

// Swallowing the event keeps the combo box from seeing it, while marking it ignored lets Qt offer
// the wheel movement to the parent widget. It works for combo boxes that had this filter
// installed, as showStep does for Popup pages.
bool CQSWorkflowWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Combo boxes of module windows do not change under a passing mouse wheel.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Empties a layout from the front until takeAt returns null. Button pages put their buttons in a
// nested row, hence the recursion. A nested layout is its own item, so it must be emptied before
// the delete below frees it.
void CQSWorkflowWindow::clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once so that the page does not show both pages until the
            // deletion runs.
            widget->hide();
            widget->deleteLater();
        }
        if (QLayout *nested = item->layout())
            clearLayout(nested);
        delete item;
    }
}

// Replaces the page with the one for this step; a null step leaves the old page standing. Controls
// get their default state before their signals are connected, or through calls that do not emit
// clicked, so building a page never counts as an answer by the user.
void CQSWorkflowWindow::showStep(WorkflowStep *step)
{
    if (!step)
        return;
    // An untouched page answers with the step's default. For Radio, Button and Popup the answer is
    // the index of the choice, for Check a bit mask; Edit and Comment put their starting text here
    // further down.
    currentValue = step->defaultValue;
    clearLayout(ui->contentLayout);

    if (step->headerImage.isEmpty()) {
        ui->headerLayout->setSpacing(0);
        ui->headerImgLabel->setFixedSize(0, 0);
    } else {
        // A page without picture folded the label away; a later picture needs it back.
        ui->headerLayout->setSpacing(5);
        ui->headerImgLabel->setMinimumSize(0, 0);
        ui->headerImgLabel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ui->easyGroupbox->setTitle(QString());
    ui->headerImgLabel->setPixmap(QPixmap(step->headerImage));
    ui->descriptionLabel->setText(step->headerText);
    ui->contentLabel->setText(step->labelText);

    const QString &kind = step->dialogType;
    // Text that is no number gives 0, which selects the first choice on an index page and ticks
    // nothing on a Check page.
    const int answer = step->defaultValue.toInt();
    QWidget *page = ui->easyGroupbox;
    if (kind == QLatin1String("Radio") || kind == QLatin1String("Check")) {
        const int count = qMin(step->texts.size(), maxListOptions);
        for (int i = 0; i < count; ++i) {
            QAbstractButton *button;
            if (kind == QLatin1String("Radio")) {
                auto *radio = new QRadioButton(step->texts.at(i), page);
                // Exclusivity comes from clickedItem, so a page can show no choice.
                radio->setAutoExclusive(false);
                radio->setChecked(i == answer);
                button = radio;
            } else {
                button = new QCheckBox(step->texts.at(i), page);
                // Bit i stands for box i: a default of 5 (binary 101) ticks the first and third
                // box. The test for 31 keeps the shift within the int.
                button->setChecked(i < 31 && (answer >> i) & 1);
            }
            // The name carries the option's index; clickedItem reads it back as the answer or as
            // the bit number.
            button->setObjectName(QString::number(i));
            connect(button, &QAbstractButton::clicked, this, &CQSWorkflowWindow::clickedItem);
            ui->contentLayout->addWidget(button);
        }
    } else if (kind == QLatin1String("Popup")) {
        auto *combo = new QComboBox(page);
        combo->setObjectName(QStringLiteral("popupComboBox"));
        combo->setMaximumWidth(400);
        combo->setStyleSheet(
            QStringLiteral(" QComboBox { background: rgb(220,220,220); color: rgb(0,0,0); combobox-popup:0;}"));
        combo->addItems(step->texts);
        combo->installEventFilter(this);
        // Together with the event filter above, this keeps the wheel from giving the combo box the
        // focus; tabbing and clicking still do.
        combo->setFocusPolicy(Qt::StrongFocus);
        // Set before the connection below, so that the default does not arrive in selectedItem as
        // a choice.
        combo->setCurrentIndex(answer);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CQSWorkflowWindow::selectedItem);
        ui->contentLayout->addWidget(combo);
    } else if (kind == QLatin1String("Button")) {
        auto *row = new QHBoxLayout;
        const int count = qMin(step->texts.size(), maxButtonOptions);
        for (int i = 0; i < count; ++i) {
            auto *button = new QToolButton(page);
            button->setCheckable(true);
            button->setFixedSize(110, 110);
            button->setIconSize(QSize(80, 80));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setText(step->texts.at(i));
            // A step may bring fewer pictures than texts; the remaining buttons show their text
            // alone.
            if (i < step->images.size())
                button->setIcon(QIcon(step->images.at(i)));
            button->setObjectName(QString::number(i));
            button->setChecked(i == answer);
            connect(button, &QToolButton::clicked, this, &CQSWorkflowWindow::clickedItem);
            row->addWidget(button);
        }
        row->addStretch();
        ui->contentLayout->addLayout(row);
        ui->contentLayout->addStretch();
    } else if (kind == QLatin1String("Edit")) {
        auto *edit = new QLineEdit(step->texts.value(0), page);
        edit->setObjectName(QStringLiteral("editLineEdit"));
        // The text shown is the answer until the user edits it, in place of the default value
        // stored above. A step without texts starts with an empty line.
        currentValue = edit->text();
        connect(edit, &QLineEdit::textChanged, this, QOverload<const QString &>::of(&CQSWorkflowWindow::editedItem));
        ui->contentLayout->addWidget(edit);
        ui->contentLayout->addStretch();
    } else if (kind == QLatin1String("Comment")) {
        auto *edit = new QPlainTextEdit(step->texts.value(0), page);
        edit->setObjectName(QStringLiteral("commentPlainTextEdit"));
        currentValue = edit->toPlainText();
        connect(edit, &QPlainTextEdit::textChanged, this, QOverload<>::of(&CQSWorkflowWindow::editedItem));
        ui->contentLayout->addWidget(edit);
        ui->contentLayout->addStretch();
    } else if (kind == QLatin1String("Path") || kind == QLatin1String("InputFile")
               || kind == QLatin1String("OutputFile")) {
        // Command-line runs show no dialogs: the engine passes the page on its default.
        if (!model->commandLineMode) {
            // The index is copied, not the step's pointer, because the engine may have moved on
            // when the timer fires. The lambda likewise holds its own copy of kind, which is a
            // reference into the step here.
            const int stepIndex = step->index;
            QTimer::singleShot(0, this, [this, stepIndex, kind] { runFilePage(stepIndex, kind); });
        }
    }

    // The first step has nothing before it to go back to.
    ui->backPushButton->setEnabled(step->index != 0);
    update();
}

// The dialog runs after the engine has finished showing the step: Next or Back from
// inside the engine's own pass would act on a step it is still working on.
void CQSWorkflowWindow::runFilePage(int stepIndex, const QString &kind)
{
    CQSWorkflow *workflow = model->workflow;
    WorkflowStep *step = workflow->currentStep;
    // The timer may fire after the engine has left the step or taken another window. The request
    // is dropped then, or the dialog would answer for the wrong step.
    if (!step || workflow->windowWidget() != this || step->index != stepIndex || step->dialogType != kind)
        return;
    // File pages use the step's texts differently from other pages: the header text is the start
    // folder, the label text the proposed name, the texts are the filters and the step text goes
    // into the dialog's title. They are copied because the engine can change steps while the
    // dialog is open.
    const QString start = step->headerText;
    const QString name = step->labelText;
    const QStringList filters = step->texts;
    QPointer<CQSWorkflowWindow> self(this);
    QString chosen;
    const QString asked = step->stepText;
    if (kind == QLatin1String("Path"))
        chosen = chooseFolder(start, asked);
    else if (kind == QLatin1String("InputFile"))
        chosen = chooseInputFile(start, name, filters, asked,
                                 step->subsetting == QLatin1String("Source")
                                     && (step->definition == QLatin1String("MeasurementFile")
                                         || step->definition == QLatin1String("ProfilerSetting")));
    else
        chosen = chooseOutputFile(start, name, filters, asked);
    if (!self)
        return;
    // A cancelled dialog returns an empty string. The page has no widgets to fall back on, so
    // cancelling goes back a step.
    if (chosen.isEmpty()) {
        workflow->backPressed();
        return;
    }
    // The answer must be in place before startPressed, which moves the workflow on.
    currentValue = chosen;
    workflow->startPressed();
}

// The window is hidden while the dialog is open and shown again afterwards, as in the other two
// choosers. An empty start folder falls back on the data center's, and cancelling returns an empty
// string.
QString CQSWorkflowWindow::chooseFolder(const QString &startFolder, const QString &asked)
{
    hide();
    const QString start = startFolder.isEmpty() ? model->dataCenter->dialogStartFolder() : startFolder;
    const QString folder = QFileDialog::getExistingDirectory(
        this, asked.isEmpty() ? tr("Open Directory") : tr("%1: choose a folder").arg(asked), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    show();
    return folder;
}

namespace {

// "Messdaten (*.txt *.ti3)" becomes "Messdaten (*.qn2 *.mdl *.txt *.ti3)": what the suite
// measured and saved is offered wherever measurements are, under the filter the page
// opens with. A filter of every file is left as it is.
QStringList withOwnMeasurements(QStringList filters)
{
    for (QString &filter : filters) {
        // The last pair of parentheses counts, so a description may contain some of its own, as in
        // "Data (old) (*.txt)". An entry without such a pair stays unchanged.
        const int open = filter.lastIndexOf(QLatin1Char('('));
        const int close = filter.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        QStringList patterns = filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (patterns.isEmpty() || patterns.contains(QLatin1String("*.*")) || patterns.contains(QLatin1String("*")))
            continue;
        QStringList own;
        // Patterns already listed in either case are not added twice: "Data (*.txt *.QN2)" becomes
        // "Data (*.mdl *.txt *.QN2)".
        for (const QString kind : {QStringLiteral("*.qn2"), QStringLiteral("*.mdl")})
            if (!patterns.contains(kind, Qt::CaseInsensitive))
                own << kind;
        filter.replace(open + 1, close - open - 1, (own + patterns).join(QLatin1Char(' ')));
    }
    return filters;
}

} // namespace

// Offers the step's filters, or those remembered from earlier input pages when the step's texts
// contain no pattern. takesMeasurement adds the suite's own measurement files to them. Returns an
// empty string when the user cancels.
QString CQSWorkflowWindow::chooseInputFile(const QString &startFolder, const QString &proposedName,
                                           const QStringList &filters, const QString &asked, bool takesMeasurement)
{
    Q_UNUSED(proposedName)
    hide();
    QStringList offered = filters;
    if (offered.isEmpty())
        offered << QStringLiteral("all Files (*.*)");
    // One entry with "*." is enough for the whole list to count as filters.
    bool hasFilter = false;
    for (const QString &filter : qAsConst(offered))
        hasFilter = hasFilter || filter.contains(QLatin1String("*."));
    if (hasFilter) {
        // The list grows over the window's life, so a later page without patterns is offered what
        // all earlier input pages brought.
        fileFilters << offered;
    } else {
        offered = fileFilters;
        // Nothing remembered yet: every file is offered rather than none.
        if (offered.isEmpty())
            offered << QStringLiteral("all Files (*.*)");
    }
    // Done after the filters are remembered, so the added patterns do not spread to later pages
    // that take no measurement.
    if (takesMeasurement)
        offered = withOwnMeasurements(offered);
    const QString start = startFolder.isEmpty() ? model->dataCenter->dialogStartFolder() : startFolder;
    QString selected = offered.value(0);
    const QString file = QFileDialog::getOpenFileName(this, asked.isEmpty() ? tr("Open") : tr("%1: choose the file to open").arg(asked),
                                                      start, offered.join(QStringLiteral(";;")),
                                                      &selected, QFileDialog::DontUseNativeDialog);
    show();
    return file;
}

// Asks for the file to write, with the proposed name filled in below the start folder. Returns an
// empty string when the user cancels, which runFilePage treats as Back.
QString CQSWorkflowWindow::chooseOutputFile(const QString &startFolder, const QString &proposedName,
                                            const QStringList &filters, const QString &asked)
{
    hide();
    QStringList offered = filters;
    if (offered.isEmpty())
        offered << QStringLiteral("all Files (*.*)");
    else if (offered.first().contains(startFolder))
        offered.first() = QStringLiteral("all Files (*.*)");
    const QString start = startFolder.isEmpty() ? model->dataCenter->dialogStartFolder() : startFolder;
    // On the heap: the window may go while the dialog runs. The name comes back with
    // the chosen filter's extension ("ICC profiles (*.icc)"), as the step writes it,
    // and the dialog has asked before that file is replaced.
    QPointer<SaveFileDialog> dialog = new SaveFileDialog(
        this, asked.isEmpty() ? tr("Save") : tr("%1: choose where to save it").arg(asked), start, offered.join(QStringLiteral(";;")));
    dialog->setObjectName(QStringLiteral("outputFileDialog"));
    dialog->selectNameFilter(offered.value(0));
    // Named after the filter is chosen: choosing "*.*" would turn a.pdf into "a.*".
    dialog->selectFile(start + QLatin1Char('/') + proposedName);
    QString file;
    if (dialog->exec() == QDialog::Accepted && dialog)
        file = dialog->chosenFile();
    delete dialog;
    show();
    return file;
}

void CQSWorkflowWindow::setNextEnabled(bool enabled)
{
    ui->runPushButton->setEnabled(enabled);
}

// Also enables the button, so a setNextEnabled(false) meant for the same page has to come after
// this call.
void CQSWorkflowWindow::setLastPage(bool last)
{
    lastPage = last;
    ui->runPushButton->setText(last ? tr("Finish") : tr("Next  >"));
    ui->runPushButton->setEnabled(true);
}

void CQSWorkflowWindow::setWorkflowName(const QString &name)
{
    ui->fileNameLabel->setText(name);
}

void CQSWorkflowWindow::attachScene()
{
    ui->graphicsView->setScene(scene);
}

// fitToScreen runs last and also when no position was saved, so it has the final say over the
// restored geometry.
void CQSWorkflowWindow::restoreWindowGeometry()
{
    if (model->settingsAccess) {
        const QByteArray geometry =
            model->settingsAccess->settingValue(QStringLiteral("WorkflowWindowPosition")).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    fitToScreen(this);
}

void CQSWorkflowWindow::showMessage(const QString &message)
{
    ui->mainStatusbar->showMessage(message);
}

void CQSWorkflowWindow::actionPreferencesTriggered()
{
}

// Goes through close() so that closeEvent saves the position and tells the workflow.
void CQSWorkflowWindow::actionQuitTriggered()
{
    close();
}

// Turns a click on a choice into currentValue. It is connected to clicked, which setChecked does
// not emit, so changing the other buttons below does not call it again.
void CQSWorkflowWindow::clickedItem(bool checked)
{
    QObject *source = sender();
    if (qobject_cast<QRadioButton *>(source) || qobject_cast<QToolButton *>(source)) {
        auto *clicked = static_cast<QAbstractButton *>(source);
        const QList<QAbstractButton *> siblings = clicked->parentWidget()->findChildren<QAbstractButton *>();
        // The search covers the children of the group box, and the class comparison limits the
        // change to buttons of the clicked kind.
        for (QAbstractButton *button : siblings) {
            if (button != clicked && button->metaObject() == clicked->metaObject())
                button->setChecked(false);
        }
        // A second click on the chosen button would switch it off, as Qt's own exclusivity is not
        // in use; this keeps it chosen.
        clicked->setChecked(true);
        currentValue = clicked->objectName();
    } else if (qobject_cast<QCheckBox *>(source)) {
        const int bit = source->objectName().toInt();
        // The mask is changed one bit at a time: from "5", ticking box 1 gives "7", and unticking
        // box 0 then gives "6".
        int mask = currentValue.toInt();
        if (checked)
            mask |= 1 << bit;
        else
            mask &= ~(1 << bit);
        currentValue = QString::number(mask);
    }
}

void CQSWorkflowWindow::selectedItem(int index)
{
    currentValue = QString::number(index);
}

// Adapter for QLineEdit, whose signal carries the text. sender() still names the line edit in the
// overload called here, because the same signal is being delivered.
void CQSWorkflowWindow::editedItem(const QString &text)
{
    Q_UNUSED(text)
    editedItem();
}

// Reads the whole text again from the widget that sent the signal, since QPlainTextEdit's
// textChanged carries none.
void CQSWorkflowWindow::editedItem()
{
    if (auto *line = qobject_cast<QLineEdit *>(sender()))
        currentValue = line->text();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(sender()))
        currentValue = plain->toPlainText();
}

void CQSWorkflowWindow::closeEvent(QCloseEvent *event)
{
    // Saved before the signal below, while the window still has the geometry the user left it
    // with.
    if (model->settingsAccess)
        model->settingsAccess->setSettingValue(QStringLiteral("WorkflowWindowPosition"), saveGeometry());
    if (!closing) {
        // Set before the signal, so that a further close of this window set off by the workflow
        // does not emit it a second time.
        closing = true;
        emit CloseModuleWindow(false);
    }
    QMainWindow::closeEvent(event);
}
