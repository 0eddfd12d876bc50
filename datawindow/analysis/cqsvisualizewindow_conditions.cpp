// The Analyze tab around a run: the evaluation conditions, custom settings, the
// reference choice (files, imports, references made from the measurement), the list's
// analysis columns, the drift view and the G7 verification started from the LIN tab.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/views/listcells.h"
#include "datawindow/views/sortproxymodel.h"

#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/outputfolder.h"
#include "core/patchattributes.h"
#include "core/qstables.h"
#include "core/settingtemplatevalues.h"
#include "core/windowdialogs.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "ui_visualizewindow.h"
#include "platform/files/renamefile.h"
#include "widgets/savefiledialog.h"
#include "widgets/smallwidgets.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QIntValidator>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolBar>

#include <cmath>
#include <cstdio>

namespace {

// The reference folders sit below both "System" and "Data" of the working folder, with the analyze
// setting folder's name appended. The leading and trailing slashes are part of the text because
// callers join it by plain concatenation.
const char kReferenceFolder[] = "/Templates/Analyze/ReferenceFile/";
// Both ways of making a reference from the measurement write to this one name in the temp path, so
// each deletes what lies there before it writes.
const char kTemporaryReference[] = "TemporaryRef.txt";

// The extensions are stored in lower case, so a caller has to lower the suffix before it asks for
// it; fillReferenceFileList and isReferenceFileName both do. The list is built on the first call
// and shared afterwards.
const QStringList &referenceExtensions()
{
    static const QStringList extensions{QStringLiteral("icm"), QStringLiteral("icc"), QStringLiteral("ref"),
                                        QStringLiteral("cie"), QStringLiteral("txt")};
    return extensions;
}

// One row of the reference type list. The text is what the user sees, the data is what the rest of
// the code matches against, and a row with enabled false can be shown but not picked by the user.
struct ReferenceTypeEntry
{
    const char *text;
    const char *data;
    bool enabled;
};

// QT_TRANSLATE_NOOP only marks the text, and the translation happens when SetupAnalyzeConditions
// passes it to tr(). The data words steer the code: "ReferenceCreation" is searched for as a
// prefix and the part after the single space is the creation mode, so "ReferenceCreation
// Measurement_ID" gives "Measurement_ID". Changing the space or the words breaks that split and
// the lookup of a rule's type.
constexpr ReferenceTypeEntry kReferenceTypes[] = {
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Reference File, Absolute White Point"), "ReferenceFile_AbsoluteWtPt", true},
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Reference File, Relative White Point"), "ReferenceFile_RelativeWtPt", true},
    {"          ----------          ", "seperator", false},
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Measurement Export Setting"), "Measurement_ExportSetting", false},
    {"          ----------          ", "seperator", false},
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Measurement, Single Patch, ID"), "ReferenceCreation Measurement_ID", true},
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Measurement, Single Patch, Sequence"),
     "ReferenceCreation Measurement_Sequence", true},
    {QT_TRANSLATE_NOOP("CQSVisualizeWindow", "Measurement, Single Patch, Filter"), "ReferenceCreation Measurement_Filter",
     true},
};

// The order matters, not only the names: the position in this list is stored as
// displayCondition[0], and applyDisplayCondition uses the same position to mark data column
// position + 1. M0 is 0 and belongs to column 1, M2 is 2 and belongs to column 3.
const char *const kMeasurementConditions[] = {"M0",  "M1", "M2", "C",  "D65", "ID50", "ID65", "F2",
                                              "F6",  "F7", "F8", "F9", "F10", "F11",  "F12"};
// These 16 names plus "User" make 17 entries per observer, and takeIlluminantEntry and the
// separator checks count on that number. Adding or removing a name shifts the separator away from
// index 17 and the second observer away from 18, so those constants have to change with it. "Auto"
// has to stay first.
const char *const kIlluminants[] = {"Auto", "A",  "C",  "D50", "D65", "ID50", "ID65", "F2",
                                    "F6",   "F7", "F8", "F9",  "F10", "F11",  "F12",  "UVCUT"};
const char *const kDensityStatuses[] = {"Status A", "Status E", "Status I", "Status T"};
const char kIlluminantSeparator[] = " - - - - - ";

// Enabling single rows needs the item based model that a QComboBox has by default. With another
// model, or a row that does not exist, the call does nothing.
void setItemEnabled(QComboBox *combo, int row, bool enabled)
{
    if (auto *m = qobject_cast<QStandardItemModel *>(combo->model())) {
        if (QStandardItem *item = m->item(row))
            item->setEnabled(enabled);
    }
}

// Fills one set of four condition lists; the Analyze tab and the export reference each have a set,
// and both get identical indexes. The lists are cleared first, so filling them again does not
// double the entries. The data, not the shown text, is what the settings and the handlers read.
void fillConditionLists(QComboBox *measurement, QComboBox *illuminant, QComboBox *status, QComboBox *mode)
{
    measurement->clear();
    for (const char *c : kMeasurementConditions)
        measurement->addItem(QLatin1String(c), QLatin1String(c));
    const QString user = CQSVisualizeWindow::tr("User");
    measurement->addItem(user, user);
    illuminant->clear();
    // The first pass puts 17 entries at 0 to 16. The second pass finds the list filled, adds the
    // disabled separator at 17 and then its own entries at 18 to 34. D50 therefore stands at 3 for
    // 2° and at 21 for 10°.
    for (const char *observer : {"/2°", "/10°"}) {
        if (illuminant->count() > 0) {
            illuminant->addItem(QLatin1String(kIlluminantSeparator), QLatin1String(kIlluminantSeparator));
            setItemEnabled(illuminant, illuminant->count() - 1, false);
        }
        for (const char *i : kIlluminants) {
            const QString text = QLatin1String(i) + QString::fromUtf8(observer);
            illuminant->addItem(text, text);
        }
        illuminant->addItem(user + QString::fromUtf8(observer), user + QString::fromUtf8(observer));
    }
    status->clear();
    for (const char *s : kDensityStatuses)
        status->addItem(QLatin1String(s), QLatin1String(s));
    mode->clear();
    // The data is lower case and stays the same in all languages, while the text is translated.
    // The position is what displayCondition[4] keeps: 0 for absolute, 1 for relative.
    mode->addItem(CQSVisualizeWindow::tr("Absolute"), QStringLiteral("absolute"));
    mode->addItem(CQSVisualizeWindow::tr("Relative"), QStringLiteral("relative"));
}

// Text before and after the last "/" of an illuminant entry's data ("D50/2°").
QString beforeLastSlash(const QString &text)
{
    // A text without a slash comes back whole here, while afterLastSlash returns an empty string
    // for it. "D50/2°" splits into "D50" and "2°"; an empty selection gives two empty strings.
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.left(slash);
}

QString afterLastSlash(const QString &text)
{
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : text.mid(slash + 1);
}

// An entry counts as custom when its data is exactly "Custom" or its shown text ends with that
// word in any case. Callers hand the result straight to setCurrentIndex, so the -1 for "none
// found" clears the selection.
int firstEntryEndingWithCustom(const QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString() == QLatin1String("Custom")
            || combo->itemText(i).endsWith(QLatin1String("Custom"), Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// The ISO form separates day and time by a "T"; two spaces take its place to make the list entry
// easier to read. The result is only for display, since entries are found by their path in the
// item data.
QString modificationText(const QString &path)
{
    return QFileInfo(path).lastModified().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1String("  "));
}

} // namespace

// Meant to run once for a window: the lists could be filled again, but each further run would
// connect the slots another time and every user action would then be handled twice.
void CQSVisualizeWindow::SetupAnalyzeConditions()
{
    fillConditionLists(ui->measCondAnalyzeComboBox, ui->colorIlluAnalyzeComboBox, ui->densityStatusAnalyzeComboBox,
                       ui->densityModeComboBox);
    fillConditionLists(ui->measCondExportRefCreationCB, ui->colorIlluExportRefCreationCB,
                       ui->densityStatusExportRefCreationCB, ui->densityModeExportRefCreationCB);
    // Nothing is chosen until a setting or the user picks a condition. The handlers check for a
    // current index below 0 for this reason.
    for (QComboBox *combo : {ui->measCondAnalyzeComboBox, ui->colorIlluAnalyzeComboBox,
                             ui->densityStatusAnalyzeComboBox, ui->densityModeComboBox})
        combo->setCurrentIndex(-1);
    ui->referenceTypeComboBox->clear();
    for (const ReferenceTypeEntry &entry : kReferenceTypes) {
        // addItem appends, so count() - 1 is the row just added, and its enabled state can be set
        // at once.
        ui->referenceTypeComboBox->addItem(tr(entry.text), QLatin1String(entry.data));
        setItemEnabled(ui->referenceTypeComboBox, ui->referenceTypeComboBox->count() - 1, entry.enabled);
    }
    // The line edit is the validator's parent and deletes it. Only whole numbers from 0 to 9999
    // can be typed.
    ui->toleranceScalingLineEdit->setValidator(new QIntValidator(0, 9999, ui->toleranceScalingLineEdit));
    ui->referenceCreationLabel->hide();
    ui->referenceCreationLineEdit->hide();
    for (QWidget *w : {static_cast<QWidget *>(ui->measCondExportRefCreationCB), static_cast<QWidget *>(ui->colorIlluExportRefCreationCB),
                       static_cast<QWidget *>(ui->densityStatusExportRefCreationCB),
                       static_cast<QWidget *>(ui->densityModeExportRefCreationCB)})
        w->hide();

    // QComboBox::activated is sent only when the user picks an entry, not when code calls
    // setCurrentIndex. The handlers below rely on this: they move several lists themselves, and a
    // change signal would call them again from inside. Code that wants the effect of a choice has
    // to call the handler explicitly, as startG7Verification does with rulesComboActivated.
    auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(ui->measCondAnalyzeComboBox, activated, this, &CQSVisualizeWindow::measureCondAnalyzeComboBoxActivated);
    connect(ui->colorIlluAnalyzeComboBox, activated, this, &CQSVisualizeWindow::colorIlluAnalyzeComboBoxActivated);
    connect(ui->densityStatusAnalyzeComboBox, activated, this,
            &CQSVisualizeWindow::densityStatusAnalyzeComboBoxActivated);
    connect(ui->densityModeComboBox, activated, this, &CQSVisualizeWindow::densityModeAnalyzeComboBoxActivated);
    // textEdited, unlike textChanged, is not sent by setText. Filling in a tolerance or a creation
    // text from a setting therefore does not count as a user's edit and does not turn the setting
    // custom.
    connect(ui->toleranceScalingLineEdit, &QLineEdit::textEdited, this, &CQSVisualizeWindow::toleranceEditTriggered);
    connect(ui->addAnalyzeSettingPushButton, &QPushButton::clicked, this,
            &CQSVisualizeWindow::addAnalyzeSettingButtonPressed);
    connect(ui->removeAnalyzeSettingPushButton, &QPushButton::clicked, this,
            &CQSVisualizeWindow::removeAnalyzeSettingButtonPressed);
    connect(ui->referenceTypeComboBox, activated, this, &CQSVisualizeWindow::referenceTypeComboActivated);
    connect(ui->referenceNumberComboBox, activated, this, &CQSVisualizeWindow::referenceNumberComboActivated);
    connect(ui->addReferencePushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::addReferenceButtonPressed);
    connect(ui->removeReferencePushButton, &QPushButton::clicked, this,
            &CQSVisualizeWindow::removeReferenceButtonPressed);
    connect(ui->referenceCreationLineEdit, &QLineEdit::textEdited, this,
            &CQSVisualizeWindow::referenceCreationEditTriggered);
    for (QComboBox *combo : {ui->measCondExportRefCreationCB, ui->colorIlluExportRefCreationCB,
                             ui->densityStatusExportRefCreationCB, ui->densityModeExportRefCreationCB})
        connect(combo, activated, this, &CQSVisualizeWindow::exportReferenceConditionActivated);
    connect(ui->statusDotsCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::statusDotsCheckBoxSelected);
    connect(ui->driftViewCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::driftViewCheckBoxSelected);
    connect(ui->driftViewHorizontalSlider, &QSlider::valueChanged, this,
            &CQSVisualizeWindow::driftViewSliderValueChanged);
}

void CQSVisualizeWindow::arrowHideSubSettingClicked()
{
    subSettingsHidden = !subSettingsHidden;
    ui->analyzeSubSettingGroupBox->setVisible(!subSettingsHidden);
    ui->hideSubSettingLabel->setVisible(!subSettingsHidden);
    if (subSettingArrow)
        subSettingArrow->setPixmap(
            QPixmap(model->resourcesPath + (subSettingsHidden ? QStringLiteral("/Closed.png") : QStringLiteral("/Open.png"))));
}

// Returns an empty string when there is nothing to say. With 30 criteria listed and 20 evaluated,
// the text names 30 and 20; with equal numbers no note appears.
QString CQSVisualizeWindow::criteriaLimitNote() const
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    if (rule.criteriaCountListed <= rule.criteriaCount)
        return QString();
    return tr("The setting lists %1 criteria; only the first %2 are evaluated.")
        .arg(rule.criteriaCountListed)
        .arg(rule.criteriaCount);
}

// Tells the user which statuses the list cannot show. With 10 status columns and 12 criteria the
// text reads "first 10" and "11 to 12"; as long as the criteria fit into the columns the result is
// empty.
QString CQSVisualizeWindow::statusColumnsNote() const
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    const int columns = criterionStatusColumnCount();
    if (rule.criteriaCount <= columns)
        return QString();
    return tr("The list has status columns for the first %1 criteria; the status of criteria %2 to %3 is shown "
              "in the table only.")
        .arg(columns)
        .arg(columns + 1)
        .arg(rule.criteriaCount);
}

// ---- conditions and custom settings ----

void CQSVisualizeWindow::turnSettingCustom()
{
    const int custom = firstEntryEndingWithCustom(ui->rulesComboBox);
    ui->rulesComboBox->setCurrentIndex(custom);
    ui->addAnalyzeSettingPushButton->setEnabled(true);
    // The dock's list mirrors the one in the tab. Its signals are held back so that following the
    // tab is not taken for a choice made in the dock.
    const QSignalBlocker blocker(ui->dockStatusAnalyzeRulesComboBox);
    ui->dockStatusAnalyzeRulesComboBox->setCurrentIndex(
        ui->dockStatusAnalyzeRulesComboBox->findData(QStringLiteral("Custom")));
}

// The pattern of the condition handlers: turn the setting custom if a change counts as one, leave
// when nothing is selected, store the choice in its slot of displayCondition, then let
// applyDisplayCondition refresh what depends on it. The slots are 0 for the measurement condition,
// 1 for the illuminant, 2 for the observer, 3 for the density status and 4 for the density mode.
void CQSVisualizeWindow::measureCondAnalyzeComboBoxActivated(int index)
{
    if (customOnChange)
        turnSettingCustom();
    if (ui->measCondAnalyzeComboBox->currentIndex() < 0)
        return;
    displayCondition[0] = index;
    applyDisplayCondition();
}

void CQSVisualizeWindow::colorIlluAnalyzeComboBoxActivated(int index)
{
    // The check comes before turnSettingCustom, so landing on the separator neither changes the
    // setting nor the condition. The list goes back to the entry that takeIlluminantEntry
    // remembered last.
    if (index == 17) {
        // The separator between the two observers is no choice.
        ui->colorIlluAnalyzeComboBox->setCurrentIndex(lastColorIlluIndex);
        return;
    }
    if (customOnChange)
        turnSettingCustom();
    if (ui->colorIlluAnalyzeComboBox->currentIndex() < 0)
        return;
    takeIlluminantEntry(index);
    applyDisplayCondition();
}

void CQSVisualizeWindow::takeIlluminantEntry(int index)
{
    // Entries 0-16 are the 2° observer, 18-34 the 10° one; the first of each is Auto.
    if (index > 16) {
        // The stored number is the same for both observers, and Auto is kept apart as 20. For 10°,
        // index 18 gives 20, 19 (A) gives 0 and 21 (D50) gives 2.
        displayCondition[1] = index == 18 ? 20 : index - 19;
        displayCondition[2] = 1;
    } else {
        // For 2°, index 0 gives 20, 1 (A) gives 0 and 3 (D50) gives 2, the same 2 as for D50 under
        // 10°. Only displayCondition[2] tells the observers apart.
        displayCondition[1] = index == 0 ? 20 : index - 1;
        displayCondition[2] = 0;
    }
    lastColorIlluIndex = index;
}

void CQSVisualizeWindow::densityStatusAnalyzeComboBoxActivated(int)
{
    if (customOnChange)
        turnSettingCustom();
    if (ui->densityStatusAnalyzeComboBox->currentIndex() < 0)
        return;
    // The density status is stored as the data centre's number for the name, not as the position
    // in the list, because applyDisplayCondition passes it on to calculateDisplayValues as the
    // kind of value to compute.
    displayCondition[3] = model->dataCenter->parameterIndex(QStringLiteral("DensityStatus"),
                                                            ui->densityStatusAnalyzeComboBox->currentData().toString());
    applyDisplayCondition();
}

void CQSVisualizeWindow::densityModeAnalyzeComboBoxActivated(int)
{
    if (customOnChange)
        turnSettingCustom();
    if (ui->densityModeComboBox->currentIndex() < 0)
        return;
    displayCondition[4] = ui->densityModeComboBox->currentIndex();
    applyDisplayCondition();
}

// Shows a setting's conditions in the lists and takes them over into displayCondition, then
// refreshes the measurement once for all of them. It sets the lists by code, so the user handlers
// do not run and the setting is not turned custom.
void CQSVisualizeWindow::selectSettingConditions(const SettingConditions &conditions)
{
    // The condition names are matched as the settings write them; a condition the
    // setting does not name leaves the list as the user had it (an empty name would be
    // found in every entry and pick the first).
    QComboBox *measurement = ui->measCondAnalyzeComboBox;
    const int m = conditions.measurementCondition.isEmpty() ? -1 : measurement->findData(conditions.measurementCondition);
    if (m >= 0) {
        measurement->setCurrentIndex(m);
        displayCondition[0] = m;
    }

    QComboBox *illuminants = ui->colorIlluAnalyzeComboBox;
    // The search is for a part of the text and stops at the first hit, so the order of the entries
    // decides. "D50/2°" is also contained in "ID50/2°", but D50 stands at 3 and ID50 at 5, so D50
    // is found. Moving the ID entries in front would pick the wrong illuminant.
    const QString wanted = conditions.illuminant + QLatin1Char('/') + conditions.observer;
    int i = -1;
    for (int k = 0; k < illuminants->count() && i < 0 && !conditions.illuminant.isEmpty(); ++k) {
        if (illuminants->itemData(k).toString().contains(wanted))
            i = k;
    }
    if (i == 17) {
        illuminants->setCurrentIndex(lastColorIlluIndex);
    } else if (i >= 0) {
        illuminants->setCurrentIndex(i);
        // The other colour list follows only if it has an entry at this index; the check keeps a
        // shorter list from losing its selection.
        if (ui->comboBoxColor->count() > i)
            ui->comboBoxColor->setCurrentIndex(i);
        takeIlluminantEntry(i);
    }

    QComboBox *statuses = ui->densityStatusAnalyzeComboBox;
    // A status the setting does not name stays as the list shows it, even where opening
    // a measurement put the default status into the condition.
    if (statuses->currentIndex() >= 0)
        displayCondition[3] = model->dataCenter->parameterIndex(QStringLiteral("DensityStatus"),
                                                                statuses->currentData().toString());
    if (!conditions.densityStatus.isEmpty()) {
        for (int k = 0; k < statuses->count(); ++k) {
            const QString data = statuses->itemData(k).toString();
            if (data.contains(conditions.densityStatus)) {
                statuses->setCurrentIndex(k);
                // Overwrites the number taken from the list above, now that the setting names a
                // status of its own. If no entry matches, the status that the list shows remains
                // in force.
                displayCondition[3] = model->dataCenter->parameterIndex(QStringLiteral("DensityStatus"), data);
                break;
            }
        }
    }

    // Settings write the mode in either case ("Relative", "relative").
    QComboBox *modes = ui->densityModeComboBox;
    if (modes->currentIndex() >= 0)
        displayCondition[4] = modes->currentIndex();
    for (int k = 0; k < modes->count() && !conditions.densityMode.isEmpty(); ++k) {
        // "Relative" in a setting matches the data "relative" at index 1, so displayCondition[4]
        // becomes 1. Without a match the mode shown by the list stays.
        if (modes->itemData(k).toString().contains(conditions.densityMode, Qt::CaseInsensitive)) {
            modes->setCurrentIndex(k);
            displayCondition[4] = k;
            break;
        }
    }

    // The run that follows the setting is started by the caller, once.
    const bool automatic = ui->autoCalculateCheckBox->isChecked();
    ui->autoCalculateCheckBox->setChecked(false);
    applyDisplayCondition();
    ui->autoCalculateCheckBox->setChecked(automatic);
}

// Spreads the five values of displayCondition to the chart view, the patch window, the data
// columns, the list and the header of slot 1. The callers have to store the new condition before
// they call it. With automatic calculation on, it ends by running the analysis again through
// referenceFileComboActivated.
void CQSVisualizeWindow::applyDisplayCondition()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *cv = model->chartView;
    // Everything of the measurement that depends on the condition goes stale with it:
    // colours, densities, the patch window's columns and the list's analysis columns.
    if (cv) {
        cv->updatePaperWhite();
        cv->calculateDisplayValues(ColorDataXYZ);
        cv->updateMeasuredColors();
    }
    drawPatchImage(currentPatch);
    // The first call above computes the XYZ values; this one computes the densities of the chosen
    // status.
    if (cv)
        cv->calculateDisplayValues(displayCondition[3]);

    const int condition = ui->measCondAnalyzeComboBox->currentIndex();
    const int names = dc->conditionNames.size();
    // The marks first: a shown data column takes the displayed condition from the
    // marked one, and an old mark would put the previous condition back.
    if (QTreeWidgetItem *top = ui->treeWidgetData->topLevelItem(0)) {
        const QSignalBlocker quiet(ui->treeWidgetData);
        // Column 0 belongs to no condition, so condition 2 is marked in column 3. With no
        // selection condition is -1, no column in this range matches and all marks are cleared.
        // The signal blocker keeps the check changes from being handled as clicks in the tree.
        for (int k = 1; k <= names - 1 && k < ui->treeWidgetData->columnCount(); ++k)
            top->setCheckState(k, k == condition + 1 ? Qt::Checked : Qt::Unchecked);
    }
    // Action k stands for condition k, without the offset of the tree columns. Exactly the action
    // of the chosen condition ends up checked. The blocker covers only setChecked, and the
    // connection function is then called openly for each action, so the columns are updated in a
    // known order.
    for (int k = 0; k <= names - 2 && k < 16; ++k) {
        if (!dataHeaderActions[k])
            continue;
        {
            const QSignalBlocker quiet(dataHeaderActions[k]);
            dataHeaderActions[k]->setChecked(k == condition);
        }
        SetDataHeaderActionConnection(k);
    }
    // Refills the list's column groups from 11 on that are shown now, since their values were
    // computed for the previous condition. Hidden groups are left alone.
    for (int group = 11; group < dc->dataColumnGroups.size() && group < 44; ++group) {
        if (listHeaderActions[group] && listHeaderActions[group]->isChecked())
            SetHeaderConnections(group, true);
    }
    // Slot 1 holds the measured values, and its header has to name the condition they were
    // computed for. The size check covers a state in which no such slot exists yet.
    if (dc->slotHeaders.size() > 1) {
        SlotHeader &header = dc->slotHeaders[1];
        header.measurementCondition = displayCondition[0];
        header.illuminant = displayCondition[1];
        header.observer = displayCondition[2];
        header.densityStatus = displayCondition[3];
    }
    updateDensityLabels();
    // Activating the current reference again is what starts a new run with the changed condition.
    if (ui->autoCalculateCheckBox->isChecked())
        referenceFileComboActivated(ui->referenceFileComboBox->currentIndex());
}

// Switching automatic calculation off keeps a half typed number from starting a run; the Calculate
// button is enabled instead. The typed text is read from the field when the setting is collected.
void CQSVisualizeWindow::toleranceEditTriggered(const QString &)
{
    if (customOnChange)
        turnSettingCustom();
    // A new scaling takes effect with the next Calculate.
    ui->autoCalculateCheckBox->setChecked(false);
    ui->calculateAnalyzePushButton->setEnabled(true);
}

// Builds the two value lists that the setting editor writes into a custom file. Both are rebuilt
// from the widgets and the applied rule on each call, and the positions are fixed: 1 measurement
// condition, 2 illuminant, 3 observer, 4 density status, 5 density mode, 6 tolerance scaling.
// Position 0 is left empty here.
void CQSVisualizeWindow::collectCustomSettingValues()
{
    customSettingValues.clear();
    for (int i = 0; i < 7; ++i)
        customSettingValues.append(QString());
    customReferenceValues.clear();
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    const QString type = ui->referenceTypeComboBox->currentData().toString();
    const bool creation = type.contains(QLatin1String("ReferenceCreation"));
    for (int i = 0; i < rule.referenceCount; ++i) {
        QStringList values;
        for (int k = 0; k < 4; ++k)
            values.append(QString());
        // For a reference made from the measurement the prefix is cut off, so "ReferenceCreation
        // Measurement_ID" is stored as "Measurement_ID", and the field's text goes to position 3.
        // For a file reference the type comes from the rule and position 3 is the word "nil".
        // value(i) gives an empty string where the rule's lists are shorter than referenceCount.
        values[0] = creation ? QString(type).remove(QStringLiteral("ReferenceCreation ")) : rule.referenceTypes.value(i);
        values[1] = rule.referenceStorageLocations.value(i);
        values[2] = rule.referenceFiles.value(i);
        values[3] = creation ? ui->referenceCreationLineEdit->text() : QStringLiteral("nil");
        customReferenceValues.append(values);
    }
    const QString illuminant = ui->colorIlluAnalyzeComboBox->currentData().toString();
    customSettingValues[1] = ui->measCondAnalyzeComboBox->currentData().toString();
    customSettingValues[2] = beforeLastSlash(illuminant);
    customSettingValues[3] = afterLastSlash(illuminant);
    customSettingValues[4] = ui->densityStatusAnalyzeComboBox->currentData().toString();
    customSettingValues[5] = ui->densityModeComboBox->currentData().toString();
    customSettingValues[6] = ui->toleranceScalingLineEdit->text();
}

// The five values keep the order measurement condition, illuminant, observer, density status,
// density mode, and both the permanent and the temporary export setting are written from this
// list. The illuminant entry is split at its slash into two of them.
void CQSVisualizeWindow::collectExportReferenceConditions()
{
    const QString illuminant = ui->colorIlluExportRefCreationCB->currentData().toString();
    exportReferenceConditions = QStringList{ui->measCondExportRefCreationCB->currentData().toString(),
                                 beforeLastSlash(illuminant), afterLastSlash(illuminant),
                                 ui->densityStatusExportRefCreationCB->currentData().toString(),
                                 ui->densityModeExportRefCreationCB->currentData().toString()};
}

// Saves the current choice as a new setting file and then applies that file. It works only while
// the rule list stands on "Custom", and uses the setting at analyzeSettingPath as the template.
void CQSVisualizeWindow::addAnalyzeSettingButtonPressed()
{
    if (ui->rulesComboBox->currentData().toString() != QLatin1String("Custom"))
        return;
    CQSDataCenter *dc = model->dataCenter;
    QStringList locations;
    // The template has to name exactly one storage location for its first reference, and it has to
    // be "Data" or "System". If the file cannot be set, the list stays empty and ends in the same
    // message.
    if (dc->setXmlFileName(analyzeSettingPath) == 0)
        locations = dc->xmlValues(QStringLiteral("ReferenceFile_StorageLocation"), QStringLiteral("Reference_1"));
    if (locations.size() != 1
        || (locations.first() != QLatin1String("Data") && locations.first() != QLatin1String("System"))) {
        showAnalyzeMessage(tr("Please use the latest analyze setting file to create a custom file."));
        return;
    }
    if (ui->referenceFileComboBox->currentData().toString() == QLatin1String("Custom")) {
        showAnalyzeMessage(tr("Please save the reference export setting file first and then create a custom analyze "
                              "setting file."));
        addReferenceButtonPressed();
    }
    collectCustomSettingValues();
    WindowDialogs *dialogs = windowDialogs(model);
    if (!dialogs)
        return;
    SettingTemplateValues values;
    values.analyzeSettingValues = customSettingValues;
    values.referenceSettings = customReferenceValues;
    values.referenceCount = customReferenceValues.size();
    // Cleared so that a path found here afterwards can only come from the editor that runs next.
    // The same step stands before the editor call in addReferenceButtonPressed.
    dc->lastSettingFile.clear();
    if (dialogs->runSettingFileNameEditor(model, analyzeSettingPath, QStringLiteral("Analyze"), values, nullptr) != 1)
        return;
    // The list is read again and the saved setting applied; when it is not listed
    // the applied rule stays as the custom one.
    fillAnalyzeSettings();
    const int added = dc->lastSettingFile.isEmpty()
                          ? -1
                          : ui->rulesComboBox->findData(dc->lastSettingFile, Qt::UserRole, Qt::MatchExactly);
    if (added >= 0) {
        // Selecting the entry by code does not send activated, so the rule is applied by the
        // explicit call that follows.
        ui->rulesComboBox->setCurrentIndex(added);
        rulesComboActivated(added);
    } else {
        turnSettingCustom();
    }
}

// Decides whether a file may be deleted from here: only files that really lie below the Data
// folder qualify, not the ones delivered under System. canonicalFilePath resolves links and "..",
// so a link inside Data that points elsewhere gives false. It is empty for a path that does not
// exist, which gives false as well.
bool CQSVisualizeWindow::isUserFile(const QString &path) const
{
    if (path.isEmpty() || !model->dataCenter)
        return false;
    const QString dataRoot = QFileInfo(model->dataCenter->workingFolder + QStringLiteral("/Data")).canonicalFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // The slash after the root is needed: without it "/work/DataOld/a.txt" would pass as lying in
    // "/work/Data".
    return !dataRoot.isEmpty() && !resolved.isEmpty() && resolved.startsWith(dataRoot + QLatin1Char('/'));
}

// Deletes in the order check, question, file, list entry, and only then follows the lists to what
// is selected next. An early return leaves both the file and its entry in place.
void CQSVisualizeWindow::removeAnalyzeSettingButtonPressed()
{
    const QString path = ui->rulesComboBox->currentData().toString();
    if (!isUserFile(path))
        return;
    if (!SaveFileDialog::askDelete(this, tr("Warning"), {path}, model->commandLineMode))
        return;
    if (!QFile::remove(path)) {
        // The file stays, so its entry stays: the list shows what is on disk.
        showAnalyzeMessage(tr("%1 cannot be deleted.").arg(QFileInfo(path).fileName()));
        return;
    }
    // Removing the current entry makes Qt select another one without sending activated. The dock's
    // list is therefore brought in line first and the newly selected rule applied by hand.
    ui->rulesComboBox->removeItem(ui->rulesComboBox->currentIndex());
    mirrorSettingLists();
    rulesComboActivated(ui->rulesComboBox->currentIndex());
}

// ---- reference choice ----

void CQSVisualizeWindow::fillReferenceFileList(int folderIndex)
{
    QComboBox *refs = ui->referenceFileComboBox;
    refs->clear();
    const QString folder = ui->analyzeSettingFolderComboBox->itemText(folderIndex);
    const QString working = model->dataCenter->workingFolder;
    QStringList filters;
    for (const QString &extension : referenceExtensions())
        filters << QStringLiteral("*.") + extension;
    // Returns the files of one location, without links and with the suffix compared in lower case,
    // so "A.ICC" is listed too. A folder that does not exist gives an empty list.
    auto files = [&](const char *location, QDir::SortFlags sort) {
        QDir dir(working + QLatin1Char('/') + QLatin1String(location) + QLatin1String(kReferenceFolder) + folder);
        QFileInfoList list;
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, sort)) {
            // The extension decides whatever its case.
            if (referenceExtensions().contains(info.suffix().toLower()))
                list.append(info);
        }
        return list;
    };
    for (const QFileInfo &info : files("System", QDir::Name | QDir::IgnoreCase))
        refs->addItem(info.fileName(), info.absoluteFilePath());
    // The data "ReferenceCreation" makes this row a placeholder: createSinglePatchReference looks
    // it up, selects it and replaces its dashes with the measurement's file name. The row is
    // disabled, so the user cannot choose it.
    refs->addItem(QStringLiteral(" - - - "), QStringLiteral("ReferenceCreation"));
    setItemEnabled(refs, refs->count() - 1, false);
    refs->addItem(QStringLiteral("    - - - - -    ") + tr("Custom Settings") + QStringLiteral("    - - - - -    "),
                  QStringLiteral("seperator"));
    setItemEnabled(refs, refs->count() - 1, false);
    // Sorted by time, newest first. The shown text carries the modification time, but the data is
    // the plain path, and that is what removal and replacement search for.
    for (const QFileInfo &info : files("Data", QDir::Time))
        refs->addItem(info.fileName() + QStringLiteral("  (") + modificationText(info.absoluteFilePath())
                          + QLatin1Char(')'),
                      info.absoluteFilePath());
}

// Shows the type and file that the rule holds for the chosen reference number. It only moves the
// lists and starts no run. A type or file that is not listed leaves the list where it was; files
// are compared with the shown text, so an entry with a time behind its name does not match the
// bare name.
void CQSVisualizeWindow::referenceNumberComboActivated(int)
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    const int n = ui->referenceNumberComboBox->currentIndex();
    const int type = ui->referenceTypeComboBox->findData(rule.referenceTypes.value(n), Qt::UserRole, Qt::MatchExactly);
    if (type >= 0)
        ui->referenceTypeComboBox->setCurrentIndex(type);
    const int file = ui->referenceFileComboBox->findText(rule.referenceFiles.value(n), Qt::MatchExactly);
    if (file >= 0)
        ui->referenceFileComboBox->setCurrentIndex(file);
}

// Splits into three ways of getting a reference: made from one patch, exported from the
// measurement through a setting, or read from a file. Each sets up the widgets it needs, and the
// first two return early. It is also run while a setting is applied; customOnChange is false then,
// and the choice does not count as the user's.
void CQSVisualizeWindow::referenceTypeComboActivated(int index)
{
    const QString data = ui->referenceTypeComboBox->itemData(index).toString();
    if (customOnChange) {
        ui->rulesComboBox->setCurrentIndex(firstEntryEndingWithCustom(ui->rulesComboBox));
        const QSignalBlocker blocker(ui->dockStatusAnalyzeRulesComboBox);
        ui->dockStatusAnalyzeRulesComboBox->setCurrentIndex(
            ui->dockStatusAnalyzeRulesComboBox->findData(QStringLiteral("Custom")));
    }
    const QList<QWidget *> whitePoint{ui->whiteLabel, ui->lLabel, ui->lLineEdit, ui->aLabel,
                                      ui->aLineEdit,  ui->bLabel, ui->bLineEdit};
    const QList<QWidget *> exportConditions{ui->measCondExportRefCreationCB, ui->colorIlluExportRefCreationCB,
                                            ui->densityStatusExportRefCreationCB,
                                            ui->densityModeExportRefCreationCB};
    if (data.contains(QLatin1String("ReferenceCreation"))) {
        if (customOnChange)
            ui->addAnalyzeSettingPushButton->setEnabled(true);
        ui->referenceCreationLabel->show();
        ui->referenceCreationLineEdit->show();
        for (QWidget *w : whitePoint)
            w->hide();
        // The reference now comes from the measurement, so choosing, adding or removing a file has
        // no meaning. The file branch at the end enables these widgets again.
        ui->referenceFileComboBox->setEnabled(false);
        ui->addReferencePushButton->setEnabled(false);
        ui->removeReferencePushButton->setEnabled(false);
        createSinglePatchReference(index);
        return;
    }
    if (data.contains(QLatin1String("Measurement_ExportSetting"))) {
        if (customOnChange)
            ui->addAnalyzeSettingPushButton->setEnabled(true);
        ui->referenceCreationLabel->show();
        for (QWidget *w : exportConditions)
            w->show();
        for (QWidget *w : whitePoint)
            w->hide();
        ui->addReferencePushButton->setEnabled(false);
        ui->removeReferencePushButton->setEnabled(false);
        ui->referenceCreationLabel->setText(tr("Color Data Parameter"));
        // The entry of the file list is used as the export setting here. createTemporaryReference
        // reads it from referenceFilePath, so it has to be stored before the call.
        referenceFilePath = ui->referenceFileComboBox->currentData().toString();
        createTemporaryReference();
        return;
    }
    ui->referenceCreationLabel->hide();
    ui->referenceCreationLineEdit->hide();
    for (QWidget *w : exportConditions)
        w->hide();
    for (QWidget *w : whitePoint)
        w->show();
    ui->referenceFileComboBox->setEnabled(true);
    ui->addReferencePushButton->setEnabled(true);
    // Removal is offered only for a file below Data, by the same test that
    // removeReferenceButtonPressed repeats before it deletes.
    ui->removeReferencePushButton->setEnabled(isUserFile(ui->referenceFileComboBox->currentData().toString()));
    // Also taken when the run waits for Calculate. While a setting is being applied
    // the list only shows the setting's type.
    takeReferenceType(customOnChange);
    if (ui->autoCalculateCheckBox->isChecked())
        referenceFileComboActivated(ui->referenceFileComboBox->currentIndex());
}

// Proposes a free-looking name in front of the extension: "chart.txt" becomes "chart copy.txt" and
// "a.b.txt" becomes "a.b copy.txt". A name without a dot, or with its only dot at the start, gets
// the word at its end. Whether the proposal is taken is checked by the caller's loop.
QString CQSVisualizeWindow::referenceCopyName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QStringLiteral(" copy");
    return name.left(dot) + QStringLiteral(" copy") + name.mid(dot);
}

// Accepts a bare file name with one of the known extensions. Both kinds of slash are refused on
// every platform, because the name is appended to a folder path and must not lead out of it.
// importReferenceFile uses it for the source's name and for what the user types.
bool CQSVisualizeWindow::isReferenceFileName(const QString &name)
{
    if (name.trimmed().isEmpty() || name != QFileInfo(name).fileName() || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return referenceExtensions().contains(QFileInfo(name).suffix().toLower());
}

// Copies a file into the user's reference folder and adds it to the list. A name conflict is
// settled first, then the copy is made under a temporary name and renamed at the end. On any
// failure it returns false with the list unchanged; on success the new entry is the last one, and
// the caller selects it.
bool CQSVisualizeWindow::importReferenceFile(const QString &source)
{
    CQSDataCenter *dc = model->dataCenter;
    QString name = QFileInfo(source).fileName();
    if (!isReferenceFileName(name)) {
        showAnalyzeMessage(tr("%1 is no reference file (.txt, .cie, .ref, .icc, .icm).").arg(name));
        return false;
    }
    const QString folder = dc->workingFolder + QStringLiteral("/Data") + QLatin1String(kReferenceFolder)
                           + ui->analyzeSettingFolderComboBox->currentText();
    const QString problem = OutputFolder::make(folder, dc->workingFolder);
    if (!problem.isEmpty()) {
        showAnalyzeMessage(problem);
        return false;
    }
    QString target = folder + QLatin1Char('/') + name;
    bool replace = false;
    // A link lying at the name, dangling or not, takes the name as a file does: writing
    // "to the name" would write wherever the link points.
    while (RenameFile::isTaken(target)) {
        if (SaveFileDialog::askReplace(this, tr("Warning"), {name})) {
            replace = true;
            break;
        }
        bool ok = false;
        const QString answer = QInputDialog::getText(this, tr("Rename"), tr("Enter new file name"), QLineEdit::Normal,
                                                     referenceCopyName(name), &ok,
                                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        if (!ok || answer.isEmpty())
            return false;
        if (!isReferenceFileName(answer)) {
            showAnalyzeMessage(tr("Please enter a file name without folder ending in .txt, .cie, .ref, .icc or .icm."));
            continue;
        }
        name = answer;
        target = folder + QLatin1Char('/') + name;
    }
    // The copy lands beside the target first; the old file (and its entry) go only
    // once the new one is complete.
    const QString partial = target + QStringLiteral(".part");
    // A rest of an earlier attempt has to go, since the copy that follows refuses to write over an
    // existing file.
    QFile::remove(partial);
    if (!CopyFile::withoutReplacing(source, partial)) {
        showAnalyzeMessage(tr("%1 cannot be copied to %2.").arg(QFileInfo(source).fileName(), folder));
        return false;
    }
    if (replace) {
        // The old file is moved aside instead of deleted, so it can be brought back. For "a.txt"
        // the steps are a.txt to a.txt.old, a.txt.part to a.txt, then a.txt.old is removed.
        const QString previous = target + QStringLiteral(".old");
        QFile::remove(previous);
        if (!RenameFile::withoutReplacing(target, previous) || !RenameFile::withoutReplacing(partial, target)) {
            // If the first rename failed, the target is still there and nothing needs restoring.
            // If the second one failed, the name is free and the old file goes back to it.
            if (!RenameFile::isTaken(target))
                RenameFile::withoutReplacing(previous, target);
            QFile::remove(partial);
            showAnalyzeMessage(tr("%1 cannot be replaced.").arg(name));
            return false;
        }
        QFile::remove(previous);
        // The replaced file's entry shows the old time and would otherwise stand beside the new
        // one with the same path.
        const int old = ui->referenceFileComboBox->findData(target);
        if (old >= 0)
            ui->referenceFileComboBox->removeItem(old);
    } else if (!RenameFile::withoutReplacing(partial, target)) {
        QFile::remove(partial);
        showAnalyzeMessage(tr("%1 cannot be copied to %2.").arg(QFileInfo(source).fileName(), folder));
        return false;
    }
    // From here on a change counts as the user's own. The button handler reads this flag next and
    // turns the setting custom.
    customOnChange = true;
    ui->referenceFileComboBox->addItem(name + QStringLiteral("  (") + modificationText(target) + QLatin1Char(')'),
                                       target);
    ui->referenceFileComboBox->setEnabled(true);
    return true;
}

// Adds either an export setting or a reference file, depending on the reference type. Both ways
// append one entry to the file list, so the common end can select the last entry and activate it.
void CQSVisualizeWindow::addReferenceButtonPressed()
{
    if (ui->referenceTypeComboBox->currentData().toString().contains(QLatin1String("Measurement_ExportSetting"))) {
        collectExportReferenceConditions();
        WindowDialogs *dialogs = windowDialogs(model);
        if (!dialogs)
            return;
        SettingTemplateValues values;
        values.exportSettingValues = exportReferenceConditions;
        model->dataCenter->lastSettingFile.clear();
        // Two conditions have to hold: the editor was confirmed, and it left the path of a saved
        // file. Otherwise the list and the flags stay untouched.
        if (dialogs->runSettingFileNameEditor(model, referenceFilePath, QStringLiteral("DataExport"), values, this) != 1
            || model->dataCenter->lastSettingFile.isEmpty())
            return;
        customOnChange = true;
        CQSDataCenter *dc = model->dataCenter;
        (void)dc->setXmlFileName(dc->lastSettingFile); // always 0
        // The entry shows the name written inside the setting, in the user's language, and keeps
        // the path as data. The file has to be set as the current XML file before the name can be
        // read.
        ui->referenceFileComboBox->addItem(dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("DataExportSetting")),
                                           dc->lastSettingFile);
    } else {
        QFileDialog dialog(this, tr("Open"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                           QStringLiteral("*.txt;;*.cie;;*.ref;;*.icc;;*.icm"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.selectNameFilter(QStringLiteral("*.txt"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        if (!importReferenceFile(dialog.selectedFiles().first()))
            return;
    }
    // addItem puts the new entry at the end, whichever branch added it. Selecting it sends no
    // signal, hence the explicit activation below.
    const int last = ui->referenceFileComboBox->count() - 1;
    ui->referenceFileComboBox->setCurrentIndex(last);
    if (customOnChange)
        turnSettingCustom();
    referenceFileComboActivated(last);
}

// Follows the same order as removing a setting: test, question, file, entry. The entry that Qt
// selects after the removal is then activated, so the analysis does not go on with the deleted
// reference.
void CQSVisualizeWindow::removeReferenceButtonPressed()
{
    const QString path = ui->referenceFileComboBox->currentData().toString();
    if (!isUserFile(path))
        return;
    if (!SaveFileDialog::askDelete(this, tr("Warning"), {path}, model->commandLineMode))
        return;
    if (!QFile::remove(path)) {
        showAnalyzeMessage(tr("%1 cannot be deleted.").arg(QFileInfo(path).fileName()));
        return;
    }
    ui->referenceFileComboBox->removeItem(ui->referenceFileComboBox->currentIndex());
    referenceFileComboActivated(ui->referenceFileComboBox->currentIndex());
}

// ---- references made from the measurement ----

bool CQSVisualizeWindow::findCreationPatch(int typeIndex, int &patch) const
{
    const CQSDataCenter *dc = model->dataCenter;
    const QString type = ui->referenceTypeComboBox->itemData(typeIndex).toString();
    const QString text = ui->referenceCreationLineEdit->text().trimmed();
    const QVector<qint32> ids = dc->patchIds.value(0);
    bool isNumber = false;
    if (type.contains(QLatin1String("Measurement_ID"))) {
        // A text that is no number names no patch, not the patch with ID 0.
        const int id = text.toInt(&isNumber);
        // When an ID occurs more than once, indexOf returns the first patch that has it.
        const int i = isNumber ? ids.indexOf(id) : -1;
        if (i < 0)
            return false;
        patch = i;
        return true;
    }
    if (type.contains(QLatin1String("Measurement_Sequence"))) {
        const int n = text.toInt(&isNumber);
        // The sequence counts from 1, the index from 0: with 100 patches "1" gives 0, "100" gives
        // 99, and "0" or "101" is refused.
        if (!isNumber || n < 1 || n > ids.size())
            return false;
        patch = n - 1;
        return true;
    }
    if (type.contains(QLatin1String("Measurement_Filter"))) {
        const int i = firstPatchWithAttribute(dc->patchAttributes.value(0), text);
        if (i < 0)
            return false;
        patch = i;
        return true;
    }
    return false;
}

// Prepares the creation field for the mode and, if automatic calculation is on, writes the chosen
// patch's reference to a temporary file and starts the analysis with it. False means that no
// reference was made, either because the run waits for Calculate or because of an error already
// shown.
bool CQSVisualizeWindow::createSinglePatchReference(int typeIndex)
{
    CQSDataCenter *dc = model->dataCenter;
    const QString type = ui->referenceTypeComboBox->itemData(typeIndex).toString();
    const QString mode = type.section(QLatin1Char(' '), 1);
    ui->referenceCreationLineEdit->setEnabled(true);
    // A default replaces only text the user did not type. "Center" is the filter's word and would
    // name no patch by ID or sequence, so it is replaced too. creationTextUnedited is cleared by
    // typing and set again after a successful creation.
    const bool putDefault = customOnChange
                            && (ui->referenceCreationLineEdit->text() == QLatin1String("Center") || creationTextUnedited);
    if (mode == QLatin1String("Measurement_ID")) {
        ui->referenceCreationLabel->setText(tr("ID"));
        // The ID of the first patch. Without any patches value() yields 0, and findCreationPatch
        // then finds no patch for it.
        if (putDefault)
            ui->referenceCreationLineEdit->setText(QString::number(dc->patchIds.value(0).value(0)));
    } else if (mode == QLatin1String("Measurement_Sequence")) {
        ui->referenceCreationLabel->setText(tr("Sequence"));
        if (putDefault)
            ui->referenceCreationLineEdit->setText(QStringLiteral("1"));
    } else {
        ui->referenceCreationLabel->setText(tr("Filter"));
        // The filter's text is fixed, so the field is locked for it; the line near the top of the
        // method unlocks it again for the other modes.
        ui->referenceCreationLineEdit->setEnabled(false);
        if (customOnChange)
            ui->referenceCreationLineEdit->setText(QStringLiteral("Center"));
    }
    // While a setting is being applied the field shows the text stored in the rule, whatever the
    // mode put there before.
    if (!customOnChange)
        ui->referenceCreationLineEdit->setText(dc->analysisRule.referenceCreationHints.value(0));
    const int placeholder = ui->referenceFileComboBox->findData(QStringLiteral("ReferenceCreation"));
    if (placeholder >= 0) {
        // The file list cannot show a file of its own for such a reference, so the disabled
        // placeholder row is selected and given the measurement's file name.
        ui->referenceFileComboBox->setCurrentIndex(placeholder);
        ui->referenceFileComboBox->setItemText(placeholder, QFileInfo(currentPath).fileName());
    }
    if (!ui->autoCalculateCheckBox->isChecked())
        return false;
    int patch = -1;
    if (!findCreationPatch(typeIndex, patch)) {
        const QString label = ui->referenceCreationLabel->text();
        showAnalyzeMessage(tr("Warning!\nYou have entered an invalid patch ") + QLatin1Char(' ') + label
                           + QStringLiteral(". ") + tr("Please check List View or Patch Window to enter a valid ")
                           + QLatin1Char(' ') + label + QLatin1Char('.'));
        return false;
    }
    const QString file = dc->tempPath() + QLatin1Char('/') + QLatin1String(kTemporaryReference);
    // A reference left by an earlier creation must not stand in for a failed one.
    QFile::remove(file);
    // Without a data file the code is -1 and takes the same way as a failed export. The mode goes
    // along as text, for example "Measurement_ID", together with the trimmed entry.
    const int code = dc->dataFile ? dc->dataFile->exportReferenceData(file, currentPage, mode,
                                                                     ui->referenceCreationLineEdit->text().trimmed())
                                  : -1;
    if (code != 0) {
        showAnalyzeMessage(tr("The reference cannot be made from the measurement (code %1).").arg(code));
        return false;
    }
    AnalysisRule &rule = dc->analysisRule;
    // The first reference now comes from the temporary file, so the rule must not go on naming the
    // file it had. createTemporaryReference clears the name for the same reason.
    if (!rule.referenceFiles.isEmpty())
        rule.referenceFiles[0].clear();
    startAnalysis(file);
    currentPatch = patch;
    creationTextUnedited = true;
    return true;
}

// Exports the measurement with an export setting and uses the result as reference. The conditions
// chosen in the four lists are first written to a temporary setting. If that does not work, the
// setting at referenceFilePath is used as it is.
bool CQSVisualizeWindow::createTemporaryReference()
{
    CQSDataCenter *dc = model->dataCenter;
    collectExportReferenceConditions();
    QString setting = referenceFilePath;
    WindowDialogs *dialogs = windowDialogs(model);
    if (dialogs
        && dialogs->saveTemporaryExportSetting(model, referenceFilePath, QStringLiteral("DataExport"),
                                               exportReferenceConditions))
        setting = dc->lastSettingFile;
    // Stored back, so that saving the setting from the Add button starts from the one just used.
    referenceFilePath = setting;
    const QString file = dc->tempPath() + QLatin1Char('/') + QLatin1String(kTemporaryReference);
    QFile::remove(file);
    // Straight to the data-file engine below this module.
    const int code = dc->dataFile ? dc->dataFile->exportData(file, setting, 0, 0) : -1;
    // The return code alone is not enough: the file was deleted before the export, so its presence
    // shows that this export wrote it.
    if (code != 0 || !QFileInfo(file).isFile()) {
        showAnalyzeMessage(tr("The measurement cannot be exported as reference (code %1):\n%2")
                               .arg(code)
                               .arg(QFileInfo(setting).fileName()));
        return false;
    }
    AnalysisRule &rule = dc->analysisRule;
    if (!rule.referenceFiles.isEmpty())
        rule.referenceFiles[0].clear();
    return startAnalysis(file);
}

// Typing does not start a run, because an incomplete ID could already name a different patch: "12"
// on the way to "123". The run waits for Calculate, and the cleared flag keeps a later change of
// type from overwriting the text.
void CQSVisualizeWindow::referenceCreationEditTriggered(const QString &)
{
    if (customOnChange)
        turnSettingCustom();
    ui->autoCalculateCheckBox->setChecked(false);
    ui->calculateAnalyzePushButton->setEnabled(true);
    creationTextUnedited = false;
}

// Changing an export condition leaves both the analyze setting and the export setting without a
// saved file that matches, so both lists go to custom and the Add button is enabled for saving.
// While a setting is applied nothing happens.
void CQSVisualizeWindow::exportReferenceConditionActivated(int)
{
    if (!customOnChange)
        return;
    ui->rulesComboBox->setCurrentIndex(firstEntryEndingWithCustom(ui->rulesComboBox));
    ui->referenceFileComboBox->setCurrentIndex(firstEntryEndingWithCustom(ui->referenceFileComboBox));
    turnSettingCustom();
    ui->addReferencePushButton->setEnabled(true);
    if (ui->autoCalculateCheckBox->isChecked())
        createTemporaryReference();
}

// ---- list columns, dots and drift ----

QVector<int> CQSVisualizeWindow::matchingPatchCounts() const
{
    const int patches = model->dataCenter->patchIds.value(0).size();
    QVector<int> counts(patches, 0);
    for (qint32 m : matchingPatches) {
        if (m >= 0 && m < patches)
            ++counts[m];
    }
    return counts;
}

namespace {

// Writes the value as text with two decimals, so 1.236 is shown as 1.24. The caller hands the item
// on to the list model.
QStandardItem *numberItem(float value, bool centred = false)
{
    auto *item = new QStandardItem(QString::number(double(value), 'f', 2));
    item->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

// "No value" is -1 in every component (or any NaN): a patch whose a* is -1.00 has a
// value and gets its differences.
bool hasValue(const float *v, int n)
{
    // The marker is compared exactly, which works because -1 has an exact float form. (-1, -1, -1)
    // has no value, (50, -1, 3) has one, and a single NaN is enough for none.
    bool allMarked = true;
    for (int i = 0; i < n; ++i) {
        if (std::isnan(v[i]))
            return false;
        if (v[i] != -1.0f)
            allMarked = false;
    }
    return !allMarked;
}

} // namespace

// Fills the list's difference columns between the measured values in slot 1 and the reference
// chosen above the list. Densities and L*a*b* are handled apart, since either may be missing. It
// stops at the shorter of patches and model rows.
void CQSVisualizeWindow::appendDifferenceColumns()
{
    CQSDataCenter *dc = model->dataCenter;
    if (!listModel || dc->patchIds.isEmpty())
        return;
    // The slot is found by a name such as "Reference_1". Slot 0 holds the chart's own values, so
    // only a result above 0 is taken as a reference.
    const int r = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
    const int patches = qMin(dc->patchIds.first().size(), listModel->rowCount());
    CQSColorCalculator *calc = model->colorCalculator;
    const QVector<float> measuredDensity = dc->density.value(1);
    const QVector<float> referenceDensity = r > 0 ? dc->density.value(r) : QVector<float>();
    if (!referenceDensity.isEmpty()) {
        for (int i = 0; i < patches; ++i) {
            for (int k = 0; k < 4; ++k) {
                // Four densities per patch stand one after the other: patch 2, component 1 is at
                // 9. Reading past the end yields the marker -1, so a short array gives empty
                // cells. Unlike L*a*b*, each density is judged on its own.
                const int j = i * 4 + k;
                const float m = measuredDensity.value(j, -1.0f);
                const float ref = referenceDensity.value(j, -1.0f);
                if (m == -1.0f || ref == -1.0f || std::isnan(m) || std::isnan(ref))
                    setListItem(listModel, i, ListColumn::DeltaDensity + k, new QStandardItem);
                else
                    setListItem(listModel, i, ListColumn::DeltaDensity + k, numberItem(m - ref));
            }
        }
    }
    const QVector<float> measured = dc->lab.value(1);
    const QVector<float> reference = r > 0 ? dc->lab.value(r) : QVector<float>();
    if (!measured.isEmpty() && !reference.isEmpty()) {
        const QVector<int> counts = matchingPatchCounts();
        const int n = dc->slotHeaders.value(0).deviceChannelCount;
        const QVector<float> device = dc->deviceValues.value(0);
        const QVector<float> display = dc->displayRgb.value(0);
        for (int i = 0; i < patches; ++i) {
            // Skips patches outside the analysis and those whose three values are not completely
            // inside both arrays: patch 9 needs at least 30 values.
            if (counts.value(i) == 0 || (i + 1) * 3 > measured.size() || (i + 1) * 3 > reference.size())
                continue;
            // Model rows stand in chart order; the view's rows follow its sorting.
            const int row = i;
            const float *m = measured.constData() + i * 3;
            const float *ref = reference.constData() + i * 3;
            auto *swatch = new QStandardItem;
            swatch->setSelectable(false);
            swatch->setEditable(false);
            if ((i + 1) * 3 <= display.size())
                swatch->setBackground(QColor(int(display[i * 3]), int(display[i * 3 + 1]), int(display[i * 3 + 2])));
            setListItem(listModel, row, ListColumn::ReferencePatch, swatch);
            // A patch without values on either side shows empty cells rather than
            // differences of "no value" markers.
            if (!hasValue(m, 3) || !hasValue(ref, 3)) {
                for (int c = ListColumn::DeltaE00; c <= ListColumn::WeightedDeltaCh; ++c)
                    setListItem(listModel, row, c, new QStandardItem);
                continue;
            }
            float weights[4] = {0, 0, 0, 0};
            // At most four device channels go into the weights. Fewer channels leave the rest at
            // 0, and channels from the fifth on are not considered.
            for (int k = 0; k < qMin(n, 4); ++k)
                weights[k] = device.value(i * n + k, 0.0f);
            setListItem(listModel, row, ListColumn::DeltaLab, numberItem(calc->deltaL(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaLab + 1, numberItem(calc->deltaA(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaLab + 2, numberItem(calc->deltaB(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaE00, numberItem(calc->deltaE00(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaEab, numberItem(calc->deltaE76(m, ref)));
            // Lightness is the same in L*a*b* and LCh, so the same difference appears in both
            // column groups.
            setListItem(listModel, row, ListColumn::DeltaLch, numberItem(calc->deltaL(m, ref)));
            setListItem(listModel, row, ListColumn::WeightedDeltaL, numberItem(model->analyze->weightedValue(calc->deltaL(m, ref), weights, 4)));
            setListItem(listModel, row, ListColumn::DeltaLch + 1, numberItem(calc->deltaC(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaH, numberItem(calc->deltaH(m, ref)));
            setListItem(listModel, row, ListColumn::DeltaCh, numberItem(calc->deltaAb(m, ref)));
            setListItem(listModel, row, ListColumn::WeightedDeltaCh, numberItem(model->analyze->weightedValue(calc->deltaAb(m, ref), weights, 4)));
        }
    }
}

// Takes the results of a run out of the list again and hides their columns. The model stays, and
// the measured columns before SimulatedRgb are not touched.
void CQSVisualizeWindow::UnloadAnalysisColumns()
{
    CQSDataCenter *dc = model->dataCenter;
    if (!listModel || dc->patchIds.isEmpty())
        return;
    // Every value an analysis wrote: simulated device values and colours, the reference
    // swatch and values, statuses and differences.
    const int patches = qMin(dc->patchIds.first().size(), listModel->rowCount());
    const int last = qMin(ListColumn::Count - 1, listModel->columnCount() - 1);
    for (int i = 0; i < patches; ++i) {
        // takeItem hands the item over to the caller, so it has to be deleted here. A cell without
        // an item gives null, which delete accepts.
        for (int column = ListColumn::SimulatedRgb; column <= last; ++column)
            delete listModel->takeItem(i, column);
    }
    for (int group = ListColumnGroup::SimulatedDevice; group < ListColumnGroup::Count; ++group) {
        if (group == ListColumnGroup::ReferenceSeparator || !listHeaderActions[group])
            continue;
        listHeaderActions[group]->setChecked(false);
        // Hidden directly: showing the group again would refill its reference columns
        // from the slots of the previous run.
        int first = 0;
        int count = 0;
        listGroupColumns(group, first, count);
        for (int column = first; listTable && column < first + count; ++column)
            listTable->setColumnHidden(column, true);
    }
}

// Shows the column groups of a simulation and fills them by comparing slot 4, the simulated
// values, with slot 3, the input. If any of the arrays is empty, the groups are shown but nothing
// is written.
void CQSVisualizeWindow::fillSimulationColumns()
{
    for (int group : {19, 39, 40, 41, 42, 43}) {
        if (listHeaderActions[group])
            listHeaderActions[group]->setChecked(true);
        SetHeaderConnections(group, true);
    }
    CQSDataCenter *dc = model->dataCenter;
    const QVector<float> input = dc->lab.value(3);
    const QVector<float> simulated = dc->lab.value(4);
    const QVector<float> device = dc->deviceValues.value(4);
    if (!listModel || input.isEmpty() || simulated.isEmpty() || device.isEmpty() || matchingPatches.isEmpty())
        return;
    // Simulated device values: RGB in 84-86, CMYK in 87-90; other channel counts
    // have no columns (87 + n would run into the simulated L*a*b*).
    const int first = simulatedDeviceColumn();
    const int n = deviceChannelCount;
    const QVector<int> counts = matchingPatchCounts();
    CQSColorCalculator *calc = model->colorCalculator;
    const int patches = qMin(counts.size(), listModel->rowCount());
    {
        // The proxy is separated from the model while the many cells are written, and gets it back
        // when this block ends. The braces are therefore part of the logic: hiding rows inside
        // them would be undone.
        ProxyDetach detach(listProxy, listModel);
        for (int i = 0; i < patches; ++i) {
            const int row = i;
            if (counts[i] == 0)
                continue;
            // The device values need both a place in the list and complete data. The differences
            // below are written even if this part is left out.
            if (first >= 0 && (i + 1) * n <= device.size()) {
                for (int k = 0; k < n; ++k) {
                    auto *item = new QStandardItem;
                    item->setData(double(device[i * n + k]), Qt::DisplayRole);
                    // The first channel's item carries the channel count and the others 1, so four
                    // channels get 4, 1, 1, 1.
                    item->setData(k == 0 ? n : 1, Qt::UserRole);
                    item->setTextAlignment(Qt::AlignCenter);
                    setListItem(listModel, row, first + k, item);
                }
            }
            if ((i + 1) * 3 > input.size() || (i + 1) * 3 > simulated.size())
                continue;
            const float *s = simulated.constData() + i * 3;
            const float *in = input.constData() + i * 3;
            if (!hasValue(s, 3) || !hasValue(in, 3))
                continue;
            setListItem(listModel, row, ListColumn::SimulatedDeltaLab, numberItem(calc->deltaL(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaLab + 1, numberItem(calc->deltaA(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaLab + 2, numberItem(calc->deltaB(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaE00, numberItem(calc->deltaE00(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaEab, numberItem(calc->deltaE76(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaLch, numberItem(calc->deltaL(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaLch + 1, numberItem(calc->deltaC(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaLch + 2, numberItem(calc->deltaH(s, in)));
            setListItem(listModel, row, ListColumn::SimulatedDeltaCh, numberItem(calc->deltaAb(s, in)));
            float lch[3];
            (void)calc->labToLch(s, lch); // cannot fail
            for (int k = 0; k < 3; ++k)
                setListItem(listModel, row, ListColumn::SimulatedLch + k, numberItem(lch[k]));
        }
    }
    // Rows are hidden once the proxy has the model back (taking it back shows every row).
    for (int i = 0; i < patches; ++i)
        listTable->setRowHidden(listRowOfPatch(i), counts[i] == 0);
}

void CQSVisualizeWindow::statusDotsCheckBoxSelected()
{
    if (!analyzeMode || !model->chartView)
        return;
    // With a single sheet there is no overview page: the current page takes the dots.
    const bool overview = overviewButton && overviewButton->isChecked()
                          && model->chartView->pages.size() > pageCount;
    const int page = overview ? pageCount : currentPage;
    if (page >= 0 && page < model->chartView->pages.size())
        ShowStatusDots(page);
}

// The factor is stored first, because the redraw called at the end reads it. The check box handler
// serves as redraw here; it does not change the box.
void CQSVisualizeWindow::driftViewSliderValueChanged(int value)
{
    driftFactor = value;
    ui->driftFactorLabel->setText(QStringLiteral("x") + QString::number(value));
    driftViewCheckBoxSelected();
}

// Recolours the chart's patches for the drift view or, with the box off, back to the usual
// colours. Drift is drawn as an exaggerated difference around a neutral grey, so a patch without
// deviation looks like its grey frame. Both ways skip patches outside the analysis.
void CQSVisualizeWindow::driftViewCheckBoxSelected()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSColorCalculator *calc = model->colorCalculator;
    CQSChartView *cv = model->chartView;
    const int r = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
    auto displayOf = [calc](const float lab[3], float rgb[3]) {
        float xyz[3];
        // Set before the conversion, so a colour that cannot be computed leaves here as the marker
        // -1 and not as random memory.
        rgb[0] = rgb[1] = rgb[2] = -1.0f;
        if (calc->labToXyz(lab, xyz) == 0)
            (void)calc->xyzToDisplayRgb(xyz, rgb); // without a display transform the colour stays unset (-1)
    };
    auto legend = [this](const QColor &frame, const QColor &fill) {
        QPixmap pixmap(100, 26);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The pen is centred on the rectangle's edge, which is also the edge of the pixmap. About
        // half of its 12 pixels are visible as a frame.
        painter.setPen(QPen(frame, 12));
        painter.setBrush(fill);
        painter.drawRect(0, 0, 100, 26);
        painter.end();
        ui->driftFactorImageLabel->setPixmap(pixmap);
    };
    // The conversion can give values outside the range QColor accepts, so they are limited to 0 to
    // 255. The marker -1 becomes 0.
    auto colour = [](const float rgb[3]) { return QColor(int(qBound(0.0f, rgb[0], 255.0f)), int(qBound(0.0f, rgb[1], 255.0f)), int(qBound(0.0f, rgb[2], 255.0f))); };
    if (ui->driftViewCheckBox->isChecked()) {
        ui->driftViewHorizontalSlider->setEnabled(true);
        if (r <= 0 || r >= dc->lab.size() || dc->lab[r].isEmpty() || !cv)
            return;
        const float grey[3] = {70.0f, 0.0f, 0.0f};
        float greyRgb[3];
        displayOf(grey, greyRgb);
        const QVector<float> &measured = dc->lab.value(1);
        const QVector<float> &reference = dc->lab[r];
        const float f = float(driftFactor);
        const QVector<int> counts = matchingPatchCounts();
        for (int i = 0; i < counts.size(); ++i) {
            if (counts[i] == 0 || (i + 1) * 3 > measured.size() || (i + 1) * 3 > reference.size())
                continue;
            const float *m = measured.constData() + i * 3;
            const float *ref = reference.constData() + i * 3;
            if (!hasValue(m, 3) || !hasValue(ref, 3))
                continue;
            // The differences are multiplied by the slider's factor and added to L* 70, a* 0, b*
            // 0. With factor 5, a lightness difference of 2 and an a* difference of -1, the patch
            // is drawn with L* 80 and a* -5.
            const float drift[3] = {70.0f + f * calc->deltaL(m, ref), f * calc->deltaA(m, ref), f * calc->deltaB(m, ref)};
            float rgb[3];
            displayOf(drift, rgb);
            cv->setPatchDrift(i, greyRgb);
            cv->setPatchColor(i, rgb);
        }
        const ViewArrays &v = dc->viewArrays;
        auto mean = [](const QVector<float> &values) {
            double sum = 0;
            int n = 0;
            for (float x : values) {
                if (!std::isnan(x)) {
                    sum += x;
                    ++n;
                }
            }
            // NaN entries do not count towards the mean. Without a usable value the mean is 0, and
            // the legend then shows the plain grey.
            return n ? float(sum / n) : 0.0f;
        };
        const float average[3] = {70.0f + f * mean(v.deltaL), f * mean(v.deltaA), f * mean(v.deltaB)};
        float averageRgb[3];
        displayOf(average, averageRgb);
        legend(colour(greyRgb), colour(averageRgb));
        return;
    }
    // Drift view off: the legend gets two fixed greys, and the patches get the reference as frame
    // and the measurement as fill.
    legend(QColor(171, 171, 171), QColor(230, 230, 230));
    ui->driftViewHorizontalSlider->setEnabled(false);
    if (!cv || r <= 0 || r >= dc->displayRgb.size())
        return;
    const QVector<float> reference = dc->displayRgb[r];
    const QVector<float> chart = dc->displayRgb.value(0);
    const QVector<float> measured = dc->displayRgb.value(1);
    const QVector<int> counts = matchingPatchCounts();
    for (int i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        float frame[3], fill[3];
        for (int k = 0; k < 3; ++k) {
            const float value = reference.value(i * 3 + k, -1.0f);
            // Where the reference has no value for a component, the chart's own display colour
            // takes its place. value() also gives -1 past the end of a short array.
            frame[k] = value == -1.0f ? chart.value(i * 3 + k, -1.0f) : value;
            fill[k] = measured.value(i * 3 + k, -1.0f);
        }
        cv->setPatchDrift(i, frame);
        cv->setPatchColor(i, fill);
    }
}

// ---- G7 verification ----

void CQSVisualizeWindow::startG7Verification()
{
    const int analyzeTab = 2;
    // A disabled Analyze tab means that the mode is off, so the toolbar's action is triggered as a
    // click would do. The rule list is set to its first entry beforehand.
    if (!ui->mainTabwidget->isTabEnabled(analyzeTab)) {
        ui->rulesComboBox->setCurrentIndex(0);
        for (QAction *action : ui->toolBar->actions()) {
            // The tool's name, not its shown title, which is translated.
            if (action->objectName() == QLatin1String("Analyze")) {
                action->trigger();
                break;
            }
        }
    }
    // Index 0 is the fallback if no folder has this name in its data; the same holds for the rule
    // below.
    int folder = 0;
    for (int i = 0; i < ui->analyzeSettingFolderComboBox->count(); ++i) {
        if (ui->analyzeSettingFolderComboBox->itemData(i).toString().contains(QLatin1String("G7 Verify"))) {
            folder = i;
            break;
        }
    }
    // The list is filled and searched only when the folder changes. If the G7 folder is already
    // shown, the rule selected there is kept and applied again.
    if (folder != ui->analyzeSettingFolderComboBox->currentIndex()) {
        ui->analyzeSettingFolderComboBox->setCurrentIndex(folder);
        // Listed only: the grey-balance setting below is the one applied.
        fillAnalyzeSettings();
        int rule = 0;
        for (int i = 0; i < ui->rulesComboBox->count(); ++i) {
            const QString data = ui->rulesComboBox->itemData(i).toString();
            // Both spellings of the word occur in the check, so a setting is found by either one.
            // The first match wins.
            if (data.contains(QLatin1String("G7 Grayscale")) || data.contains(QLatin1String("G7 Greyscale"))) {
                rule = i;
                break;
            }
        }
        ui->rulesComboBox->setCurrentIndex(rule);
    }
    rulesComboActivated(ui->rulesComboBox->currentIndex());
    ui->mainTabwidget->setTabEnabled(4, true);
    ui->mainTabwidget->setCurrentIndex(4);
}
