/*
 * Shows the list view's filter templates in a combo box beside check boxes for patch groups, and
 * keeps the two in step. Choosing an entry ticks the boxes its file names; ticking a box by hand
 * moves the combo box to Custom. The loaded flag keeps these apart: it is false while code sets
 * the boxes, so those changes do not count as a person's. Template files are read through the data
 * centre's one current XML file, which is set anew before each read. Saving a choice rebuilds the
 * list, deleting takes one entry out, and the destructor hands the final selection to the window.
 */
#include "datawindow/frame/cqsfilterdialog.h"

#include "core/cmodel.h"
#include "widgets/elidedname.h"
#include "widgets/savefiledialog.h"
#include "core/cqsdatacenter.h"
#include "core/settingtemplatevalues.h"
#include "core/windowdialogs.h"
#include "ui_filterdialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>

namespace {
// These two stand where the other entries hold a file path, so code that opens an entry's path
// must rule them out first.
const QString customData = QStringLiteral("Custom");
const QString separatorData = QStringLiteral("seperator");
const char *const filteringFolder = "/Templates/Visualize/ListView/ListViewSubSettings/Filtering";

// Works through the standard item model a QComboBox has by default; with another model, or an
// index without an item, nothing happens. A disabled entry cannot be picked by hand, yet
// setCurrentIndex can still select it, which is how Custom becomes current.
void setEntryEnabled(QComboBox *combo, int index, bool enabled)
{
    auto *items = qobject_cast<QStandardItemModel *>(combo->model());
    if (items && items->item(index))
        items->item(index)->setEnabled(enabled);
}

// The form's rows of group boxes, each under its label, in the order the form shows them.
struct GroupRow
{
    const char *label;
    const char *checkBoxes[8]; // up to the first null
};
// Used for naming a choice; the order of the saved keys comes from groupKeys, which differs. The
// widgets are found by these names, so they must equal the form's object names. The places an
// initialiser leaves over are null, which ends the row.
const GroupRow groupRows[] = {
    {"paperLabel", {"paperWhitecheckBox"}},
    {"solidsLabel",
     {"solidCcheckBox", "solidMcheckBox", "solidYcheckBox", "solidKcheckBox", "solidRcheckBox", "solidGcheckBox",
      "solidBcheckBox"}},
    {"whiteSolidLabel",
     {"whiteSolidCcheckBox", "whiteSolidMcheckBox", "whiteSolidYcheckBox", "whiteSolidRcheckBox",
      "whiteSolidGcheckBox", "whiteSolidBcheckBox"}},
    {"blackLabel", {"blackRGBcheckBox", "blackK100checkBox", "blackCMY300checkBox", "blackCMYK400checkBox"}},
    {"greyLabel", {"greyRGBcheckBox", "greyKcheckBox", "greyCMYcheckBox", "greyGreyBalancecheckBox"}},
    {"gamutLabel", {"gamutCheckBox"}},
};

// True when path names a file that lies inside folder (after resolving links and "..").
bool fileInside(const QString &path, const QString &folder)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing file or folder gives
    // false. The comparison is with the file's own directory: a file in a subfolder fails, and so
    // does a link whose target lies elsewhere.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && QFileInfo(file).isFile()
        && QFileInfo(file).absolutePath() == root;
}
} // namespace

// Ties each check box, by its object name in the form, to the key used in filter files and in the
// window's custom selection. A box without a row here would never be collected, nor ticked from a
// file.
const CQSFilterDialog::GroupKey CQSFilterDialog::groupKeys[23] = {
    {"paperWhitecheckBox", "WtPt"},       {"solidCcheckBox", "So_C"},          {"solidMcheckBox", "So_M"},
    {"solidYcheckBox", "So_Y"},           {"solidKcheckBox", "So_K"},          {"solidRcheckBox", "So_R"},
    {"solidGcheckBox", "So_G"},           {"solidBcheckBox", "So_B"},          {"blackRGBcheckBox", "Bk-rgb"},
    {"blackK100checkBox", "Bk-k100"},     {"whiteSolidCcheckBox", "Wt_C"},     {"whiteSolidMcheckBox", "Wt_M"},
    {"whiteSolidYcheckBox", "Wt_Y"},      {"whiteSolidRcheckBox", "Wt_R"},     {"whiteSolidGcheckBox", "Wt_G"},
    {"whiteSolidBcheckBox", "Wt_B"},      {"greyKcheckBox", "Grey-k"},         {"greyRGBcheckBox", "Grey-rgb"},
    {"gamutCheckBox", "Gamut"},           {"blackCMY300checkBox", "Bk-3c"},    {"blackCMYK400checkBox", "Bk-4c"},
    {"greyCMYcheckBox", "Grey-3c"},       {"greyGreyBalancecheckBox", "GreyBal"},
};

QString CQSFilterDialog::systemFilterFolder(const CModel *model)
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    return dc ? dc->workingFolder + QStringLiteral("/System") + QLatin1String(filteringFolder) : QString();
}

QString CQSFilterDialog::userFilterFolder(const CModel *model)
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    return dc ? dc->workingFolder + QStringLiteral("/Data") + QLatin1String(filteringFolder) : QString();
}

CQSFilterDialog::CQSFilterDialog(CModel *model, QWidget *parent) : CQSFilterDialog(model, parent, WindowLink()) {}

CQSFilterDialog::CQSFilterDialog(CModel *model, QWidget *parent, const WindowLink &link)
    : QDialog(parent), ui(new Ui::FilterDialog), model(model), link(link)
{
    ui->setupUi(this);
    ui->dialogGroupBox->setStyleSheet(QStringLiteral("QGroupBox {border: none;}"));
    setFixedSize(410, 492);
    ui->groupNameLabel->setText(QStringLiteral("-"));
    ui->groupCheckBox->hide();
    const QString disabledStyle = QStringLiteral("QPushButton:disabled {background-color: #FAFAFA;color: rgb(180,180,180)}");
    ui->addFilterpushButton->setStyleSheet(disabledStyle);
    ui->removeFilterpushButton->setStyleSheet(disabledStyle);

    // Must come before the start index is checked against the count; it also sets customIndex,
    // which dialogFilterComboBoxActivated needs.
    fillTemplateList();
    // A person's own filters are named with the time they were saved: in the dialog's
    // fixed width the words that tell them apart stay.
    keepWholeNameInTip(ui->filterSettingDialogComboBox);

    connect(ui->filterSettingDialogComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSFilterDialog::dialogFilterComboBoxActivated);
    const QList<QCheckBox *> boxes = ui->dialogGroupBox->findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::stateChanged, this, &CQSFilterDialog::checkBoxActivated);

    // The window's index is taken as it is, since both lists have the same order. One out of
    // range, such as -1 for no selection, falls back to the first entry.
    int start = link.currentFilterIndex ? link.currentFilterIndex() : 0;
    if (start < 0 || start >= ui->filterSettingDialogComboBox->count())
        start = 0;
    // setCurrentIndex does not emit activated, so the entry has to be loaded by the explicit call
    // that follows.
    ui->filterSettingDialogComboBox->setCurrentIndex(start);
    dialogFilterComboBoxActivated(start);

    if (model && model->languageCode().contains(QLatin1String("it")))
        setWindowTitle(QStringLiteral("Impostazioni del filtraggio"));

    connect(ui->addFilterpushButton, &QPushButton::clicked, this, &CQSFilterDialog::addFilterButtonPressed);
    connect(ui->removeFilterpushButton, &QPushButton::clicked, this, &CQSFilterDialog::removeFilterButtonPressed);
}

// The custom keys go over before the index is applied, so that applyFilterIndex already finds the
// new selection when it gets the Custom index. Whatever the link refers to must outlive the
// dialog. The check boxes can still be read here, as Qt deletes child widgets only after this body
// has run.
CQSFilterDialog::~CQSFilterDialog()
{
    const int index = ui->filterSettingDialogComboBox->currentIndex();
    if (index == customIndex && link.customPatchNames)
        *link.customPatchNames = checkedGroups();
    if (link.applyFilterIndex)
        link.applyFilterIndex(index);
    delete ui;
}

// Lists the shipped templates by name, then Custom and the separator, then the user's own with the
// newest first. With five readable shipped files, Custom gets index 5, the separator 6 and the
// first user template 7. Without a data centre the list is empty and lacks even Custom. Every file
// looked at becomes the data centre's current XML file, so a caller that was reading another must
// set it again.
QList<QPair<QString, QString>> CQSFilterDialog::templateEntries(CModel *model)
{
    QList<QPair<QString, QString>> entries;
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return entries;
    // A template that does not read whole (broken or badly enciphered) is left out, so
    // that every entry offered can be loaded.
    const auto nameOf = [dc](const QString &path, QString &name) {
        (void)dc->setXmlFileName(path); // always 0
        if (!dc->xmlFileReadable())
            return false;
        name = dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("FilteringSetting"));
        return true;
    };
    const QDir system(systemFilterFolder(model));
    const QStringList shipped =
        system.entryList({QStringLiteral("*.lvs")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : shipped) {
        const QString path = system.filePath(file);
        QString name;
        if (nameOf(path, name))
            entries.append({name, path});
    }
    entries.append({customData, customData});
    entries.append({QStringLiteral("    - - - - -    ") + tr("Custom Settings") + QStringLiteral("    - - - - -    "),
                    separatorData});
    const QDir user(userFilterFolder(model));
    const QFileInfoList own =
        user.entryInfoList({QStringLiteral("*.lvs")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &info : own) {
        QString name;
        if (!nameOf(info.absoluteFilePath(), name))
            continue;
        const QString time = info.lastModified().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
                                 .replace(QLatin1Char('T'), QLatin1String("  "));
        entries.append({name + QStringLiteral("  (") + time + QLatin1Char(')'), info.absoluteFilePath()});
    }
    return entries;
}

// Rebuilds the combo box from the files on disk and notes where Custom now stands, as that place
// moves with the number of readable shipped templates. An index taken before this call may mean
// another entry after it.
void CQSFilterDialog::fillTemplateList()
{
    QComboBox *combo = ui->filterSettingDialogComboBox;
    combo->clear();
    const auto entries = templateEntries(model);
    for (const auto &entry : entries) {
        combo->addItem(entry.first, entry.second);
        if (entry.second == customData || entry.second == separatorData)
            setEntryEnabled(combo, combo->count() - 1, false);
        if (entry.second == customData)
            customIndex = combo->count() - 1;
    }
}

// The key must match exactly, including case and any spaces around it. An unknown key gives null,
// by which the callers skip words the form has no box for.
QCheckBox *CQSFilterDialog::boxForKey(const QString &key) const
{
    for (const GroupKey &row : groupKeys) {
        if (key == QLatin1String(row.key))
            return findChild<QCheckBox *>(QLatin1String(row.checkBox));
    }
    return nullptr;
}

// Walks the table, so the same ticks give the same list whatever order they were made in.
QStringList CQSFilterDialog::checkedGroups() const
{
    QStringList keys;
    for (const GroupKey &row : groupKeys) {
        const QCheckBox *box = findChild<QCheckBox *>(QLatin1String(row.checkBox));
        if (box && box->isChecked())
            keys.append(QLatin1String(row.key));
    }
    return keys;
}

// Gives a set, so that addFilterButtonPressed can compare a file's groups with the ticks
// regardless of order and repeats. Words without a box are dropped, since no choice of ticks could
// equal a set that held them.
QSet<QString> CQSFilterDialog::templateKeys(const QString &path) const
{
    QSet<QString> keys;
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return keys;
    (void)dc->setXmlFileName(path); // always 0
    const QStringList words = dc->xmlValue(QStringLiteral("FilterAttributes"), QStringLiteral("Data")).split(QLatin1Char(','));
    for (const QString &word : words)
        if (boxForKey(word))
            keys.insert(word);
    return keys;
}

QString CQSFilterDialog::chosenGroupsName() const
{
    // Takes out the ampersands that mark shortcut keys in the form's texts and tidies the spaces.
    const auto shown = [](QString text) { return text.remove(QLatin1Char('&')).simplified(); };
    QStringList parts;
    for (const GroupRow &row : groupRows) {
        QStringList ticked;
        int boxes = 0;
        for (const char *name : row.checkBoxes) {
            if (!name)
                break;
            // Counts every name of the row, ticked or not, for the comparison below: with six of
            // the seven solids ticked the label is followed by six box texts, with all seven it
            // stands alone.
            ++boxes;
            const QCheckBox *box = findChild<QCheckBox *>(QLatin1String(name));
            if (box && box->isChecked())
                ticked << shown(box->text());
        }
        const QLabel *label = findChild<QLabel *>(QLatin1String(row.label));
        if (ticked.isEmpty() || !label)
            continue;
        // A row ticked whole is named by its label alone ("Solids", "Gamut").
        parts << (ticked.size() == boxes ? shown(label->text())
                                         : shown(label->text()) + QLatin1Char(' ') + ticked.join(QStringLiteral(", ")));
    }
    return parts.isEmpty() ? tr("No patch group") : parts.join(QStringLiteral(" + "));
}

// Loads an entry into the boxes, both on a person's choice and when called directly after code has
// changed the entry. Every way out must set loaded again, or later ticks by hand would be ignored.
void CQSFilterDialog::dialogFilterComboBoxActivated(int index)
{
    loaded = false;
    // Remembers the entry the boxes were filled from. checkBoxActivated moves the combo box to
    // Custom but leaves this alone, so the template a choice started from can still be copied when
    // it is saved.
    selectedIndex = index;
    QComboBox *combo = ui->filterSettingDialogComboBox;
    ui->addFilterpushButton->setEnabled(index == customIndex);
    ui->removeFilterpushButton->setEnabled(index > customIndex);

    const QString data = combo->itemData(index).toString();
    QStringList keys;
    if (data == customData) {
        // With no stored custom selection the boxes keep the ticks they have.
        if (!link.customPatchNames || link.customPatchNames->isEmpty()) {
            loaded = true;
            return;
        }
        keys = *link.customPatchNames;
    } else {
        CQSDataCenter *dc = model ? model->dataCenter : nullptr;
        QString group;
        QString attributes;
        if (dc && !data.isEmpty() && data != separatorData) {
            (void)dc->setXmlFileName(data); // always 0
            group = dc->xmlValue(QStringLiteral("FilterGroup"), QStringLiteral("Data"));
            attributes = dc->xmlValue(QStringLiteral("FilterAttributes"), QStringLiteral("Data"));
        }
        const bool all = group == QLatin1String("ALL");
        ui->groupNameLabel->setText(all ? QStringLiteral("-") : group);
        ui->groupCheckBox->setEnabled(!all);
        keys = attributes.split(QLatin1Char(','));
    }
    // The keys name only the boxes to tick, so the ticks of the entry shown before are cleared
    // first.
    const QList<QCheckBox *> boxes = ui->dialogGroupBox->findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes)
        box->setChecked(false);
    for (const QString &key : qAsConst(keys)) {
        if (QCheckBox *box = boxForKey(key))
            box->setChecked(true);
    }
    loaded = true;
}

// Turns a tick made by hand into a custom choice. The combo box is moved without loading the
// entry: loading Custom here would put the stored custom selection over the tick just made.
void CQSFilterDialog::checkBoxActivated(int state)
{
    Q_UNUSED(state)
    if (!loaded)
        return;
    ui->filterSettingDialogComboBox->setCurrentIndex(customIndex);
    ui->addFilterpushButton->setEnabled(true);
    ui->removeFilterpushButton->setEnabled(false);
}

void CQSFilterDialog::addFilterButtonPressed()
{
    QComboBox *combo = ui->filterSettingDialogComboBox;
    if (combo->currentIndex() != customIndex)
        return;
    const QStringList keys = checkedGroups();
    // The window gets the keys even when the saving below is given up.
    if (link.customPatchNames)
        *link.customPatchNames = keys;
    WindowDialogs *dialogs = windowDialogs(model);
    if (!dialogs)
        return;
    SettingTemplateValues values;
    values.filterPatchNames = keys;
    // The new file is a copy of a template with the choice shown written in: the filter
    // the choice started from, or, where it started at Custom (a choice the list
    // brought, as G7 Verify does), the first filter offered, Custom being no file.
    QString source = combo->itemData(selectedIndex).toString();
    // The file test also catches a template deleted since the list was filled; the first entry
    // that is still a file then takes its place.
    if (source == customData || source == separatorData || !QFileInfo(source).isFile()) {
        source.clear();
        for (int i = 0; i < combo->count() && source.isEmpty(); ++i) {
            const QString entry = combo->itemData(i).toString();
            if (entry != customData && entry != separatorData && QFileInfo(entry).isFile())
                source = entry;
        }
    }
    if (source.isEmpty()) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("No filter file is there to copy the choice into; it was not saved."));
        return;
    }
    // The copy holds the groups chosen: the template's name and comment told of its own.
    if (templateKeys(source) != QSet<QString>(keys.cbegin(), keys.cend())) {
        values.proposedName = chosenGroupsName();
        values.proposedComment = tr("Shows the patches of these groups: %1").arg(values.proposedName);
    }
    if (dialogs->runSettingFileNameEditor(model, source, QStringLiteral("Filter"), values, nullptr) != 1)
        return;
    fillTemplateList();
    // The rebuilt list may have shifted, so the new entry is found by its path and not by a
    // remembered index.
    const QString saved = model->dataCenter ? model->dataCenter->lastSettingFile : QString();
    const int index = combo->findData(saved, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    combo->setCurrentIndex(index);
    dialogFilterComboBoxActivated(index);
}

// Keeps a fixed order: check the entry, ask, delete the file, and only then take the entry out and
// load the one the combo box moved to. customIndex stays right, as only entries behind Custom are
// taken out.
void CQSFilterDialog::removeFilterButtonPressed()
{
    QComboBox *combo = ui->filterSettingDialogComboBox;
    const int index = combo->currentIndex();
    const QString path = combo->itemData(index).toString();
    // Only a user template may go, and only a file that really lies in the user filter
    // folder: an entry's path is never trusted to stay there by its text alone.
    if (index <= customIndex || !fileInside(path, userFilterFolder(model)))
        return;
    if (!SaveFileDialog::askDelete(this, tr("Warning"), {path}, model && model->commandLineMode))
        return;
    if (!QFile::remove(path)) {
        // The entry stays, so that the list keeps showing what is on disk.
        QMessageBox::warning(this, tr("Warning"), tr("The filter file could not be deleted."));
        return;
    }
    combo->removeItem(index);
    dialogFilterComboBoxActivated(combo->currentIndex());
}
