/*
 * Reads a measurement file or an ICC profile for import and lets the person settle what the file
 * leaves open. The constructor does most of the work: it builds the widgets, calls readFile,
 * matches a measurement's patches with the open chart, and sets the proposed name, the message and
 * the Import button. The combo box slots then store condition, illuminant and observer in
 * calculationCondition and open the Import button once both boxes hold a choice. Import and Cancel
 * only end the dialog with 1 or 0; name, condition and matched rows are fetched through the
 * accessors.
 */
#include "datawindow/frame/cqsimportmeasurementdialog.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/foreignsuffix.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/importmatching.h"
#include "exchange/cgatscells.h"
#include "exchange/cgatsmeasurementcondition.h"
#include "platform/files/cgatstext.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <lcms2.h>

namespace {

// Each reason the file cannot be read stands on its own line of the (rich-text) message.
void addReason(QString &messages, const QString &reason)
{
    // An empty reason adds nothing, not even a line break, so a caller may pass one that was never
    // filled, as readCgatsFile does with conditionOpen.
    if (reason.isEmpty())
        return;
    if (!messages.isEmpty())
        messages += QStringLiteral("<br>");
    messages += reason;
}

// Index of the separator line in the illuminant/observer list.
constexpr int separatorEntry = 17;

} // namespace

// filePath is the file that is read; sourcePath, where given, only supplies the name proposed for
// the import. A file that cannot be read ends the constructor early, with its reasons as the
// message and the combo boxes still disabled.
ImportMeasurementFileDialog::ImportMeasurementFileDialog(CModel *model, const QString &filePath, QWidget *parent,
                                                         const QString &sourcePath)
    : QDialog(parent), model(model), filePath(filePath)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Import File"));
    setMinimumSize(900, 220);
    setBaseSize(900, 250);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    const QPixmap icon((model ? model->resourcesPath : QString()) + QStringLiteral("/Analyze_Measurement.png"));
    const auto iconLabel = [this, &icon]() {
        auto *label = new QLabel(this);
        label->setFixedSize(35, 35);
        label->setScaledContents(true);
        label->setPixmap(icon);
        return label;
    };
    fileIconLabel = iconLabel();
    fileNameCaption = new QLabel(tr("File Name"), this);
    fileNameCaption->setMinimumWidth(100);
    fileNameEdit = new QLineEdit(QStringLiteral(" "), this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    messageLabel = new QLabel(QStringLiteral(" "), this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setTextFormat(Qt::RichText);
    messageLabel->setWordWrap(true);
    measurementIconLabel = iconLabel();
    measurementCaption = new QLabel(tr("Measurement"), this);
    // At least the width the layout gives the captions, wider where the font needs it.
    measurementCaption->setMinimumWidth(100);
    measurementCaption->setWordWrap(true);

    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    conditionComboBox = new QComboBox(this);
    conditionComboBox->setObjectName(QStringLiteral("conditionComboBox"));
    observerIlluminantComboBox = new QComboBox(this);
    observerIlluminantComboBox->setObjectName(QStringLiteral("observerIlluminantComboBox"));
    densityStatusComboBox = new QComboBox(this);
    densityModeComboBox = new QComboBox(this);
    if (dc) {
        // Entry 0 of conditionNames is not offered, so a combo box index is one less than the
        // place in conditionNames: index 1 shows conditionNames.at(2). calculationCondition[0]
        // holds the combo box index.
        for (int i = 1; i < dc->conditionNames.size(); ++i)
            conditionComboBox->addItem(dc->conditionNames.at(i), dc->conditionNames.at(i));
        for (const QString &entry : dc->observerIlluminantNames)
            observerIlluminantComboBox->addItem(entry, entry);
        for (const QString &entry : dc->densityStatusNames)
            densityStatusComboBox->addItem(entry, entry);
    }
    // The separator line stands for no illuminant, so it cannot be chosen.
    if (auto *items = qobject_cast<QStandardItemModel *>(observerIlluminantComboBox->model())) {
        if (QStandardItem *item = items->item(separatorEntry))
            item->setEnabled(false);
    }
    densityModeComboBox->addItem(tr("Absolute"), QStringLiteral("absolute"));
    densityModeComboBox->addItem(tr("Relative"), QStringLiteral("relative"));
    // An index of -1 stands for no choice yet, which is what the slots test for. The boxes are
    // enabled further down, where the person has something to choose.
    for (QComboBox *combo : {conditionComboBox, observerIlluminantComboBox, densityStatusComboBox, densityModeComboBox}) {
        combo->setCurrentIndex(-1);
        combo->setEnabled(false);
    }
    densityStatusComboBox->hide();
    densityModeComboBox->hide();

    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    displayContentButton = new QPushButton(tr("Display File Content (⌄⌄)"), this);
    displayContentButton->setObjectName(QStringLiteral("displayContentButton"));
    importButton = new QPushButton(tr("Import"), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setEnabled(false);
    contentView = new QTextEdit(this);
    contentView->setObjectName(QStringLiteral("contentView"));
    contentView->setReadOnly(true);
    contentView->setMinimumHeight(0);
    contentView->setMaximumHeight(400);
    contentView->hide();

    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(fileIconLabel);
    nameRow->addWidget(fileNameCaption);
    nameRow->addWidget(fileNameEdit);
    auto *messageRow = new QHBoxLayout;
    messageRow->addSpacing(135);
    messageRow->addWidget(messageLabel);
    auto *conditionRow = new QHBoxLayout;
    conditionRow->addWidget(measurementIconLabel);
    conditionRow->addSpacing(4);
    conditionRow->addWidget(measurementCaption);
    conditionRow->addWidget(conditionComboBox);
    conditionRow->addSpacing(4);
    conditionRow->addWidget(observerIlluminantComboBox);
    conditionRow->addSpacing(4);
    conditionRow->addWidget(densityStatusComboBox);
    conditionRow->addSpacing(4);
    conditionRow->addWidget(densityModeComboBox);
    // The buttons take the width of their texts (German and Japanese ones run longer),
    // not a share of the dialog's.
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : {cancelButton, displayContentButton, importButton})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Enter imports, wherever the focus stands; Cancel is only ever pressed itself.
    cancelButton->setAutoDefault(false);
    displayContentButton->setAutoDefault(false);
    importButton->setDefault(true);
    buttonRow->addWidget(cancelButton);
    buttonRow->addStretch();
    buttonRow->addWidget(displayContentButton);
    buttonRow->addWidget(importButton);
    layout->addLayout(nameRow);
    layout->addLayout(messageRow);
    layout->addLayout(conditionRow);
    layout->addLayout(buttonRow);
    layout->addWidget(contentView);

    // activated reports a person's choice only. Presetting a box with setCurrentIndex does not run
    // these slots, so code that does so must store the value in calculationCondition itself or
    // call the slot.
    connect(conditionComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ImportMeasurementFileDialog::measConditionComboBoxChanged);
    connect(observerIlluminantComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ImportMeasurementFileDialog::observerIlluminatComboBoxChanged);
    connect(densityStatusComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ImportMeasurementFileDialog::densityStatusComboBoxChanged);
    connect(densityModeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ImportMeasurementFileDialog::densityModeComboBoxChanged);
    connect(cancelButton, &QPushButton::clicked, this, &ImportMeasurementFileDialog::cancelButtonPressed);
    connect(displayContentButton, &QPushButton::clicked, this, &ImportMeasurementFileDialog::displayContentPressed);
    connect(importButton, &QPushButton::clicked, this, &ImportMeasurementFileDialog::importButtonPressed);

    const QString named = sourcePath.isEmpty() ? filePath : sourcePath;
    const QString baseName = named.mid(named.lastIndexOf(QLatin1Char('/')) + 1);
    // A profile is not matched patch by patch, so it can be imported as soon as its colour space
    // fits. It is a binary file, so there is no text to display.
    if (FileKinds::hasForeignSuffix(filePath, {QLatin1String(".icc")})) {
        displayContentButton->setEnabled(false);
        if (readFile() != 0) {
            fileNameEdit->setText(QStringLiteral(" - "));
            messageLabel->setText(readMessages);
            return;
        }
        fileNameEdit->setText(FileKinds::withoutSuffix(baseName) + QStringLiteral("_M1"));
        messageLabel->setText(QStringLiteral("<p>") + tr("File is ready to Import."));
        // A profile's values are imported as M1: the list says so (its entry 0 is M0).
        conditionComboBox->setEnabled(true);
        conditionComboBox->setCurrentIndex(1);
        // These are the values the slots would store for the entries preset here: 1 for the
        // condition, and 20 and 0 for entry 0 of the illuminant list.
        calculationCondition[0] = 1;
        observerIlluminantComboBox->setEnabled(true);
        observerIlluminantComboBox->setCurrentIndex(0);
        calculationCondition[1] = 20;
        calculationCondition[2] = 0;
        importButton->setEnabled(true);
        blocked = false;
        // Lets applyChosenCondition hand the values over even if the person leaves the presets as
        // they are.
        conditionChosen = true;
        return;
    }
    if (readFile() != 0) {
        fileNameEdit->setText(QStringLiteral(" - "));
        messageLabel->setText(readMessages);
        return;
    }
    // The name without the suffix the file came with, whichever CGATS suffix it was,
    // marked with the condition the file names. Nothing is added where the file names
    // none, nor where the name already ends with it (a measurement exported under its
    // own name and imported back keeps that name).
    QString stem = FileKinds::withoutSuffix(baseName);
    // A name that is nothing but a suffix is kept whole, so that the proposed name is not empty.
    if (stem.isEmpty())
        stem = baseName;
    // The mark is an underscore and the condition, so a size above 1 means there is a condition to
    // add. With M1 named by the file, the stem "chart" becomes "chart_M1", while "chart_M1" stays
    // as it is.
    const QString mark = conditionComboBox->currentIndex() >= 0 ? QLatin1Char('_') + conditionComboBox->currentText()
                                                                 : QString();
    fileNameEdit->setText(mark.size() > 1 && !stem.endsWith(mark) ? stem + mark : stem);
    // Needs the device values and the channel count that readCgatsFile has stored.
    matchedRows = matchPatches();
    // The chart's values stand in one flat list, so 400 values in 4 channels make 100 patches. The
    // test for more than 0 channels also guards the division.
    const int chartPatches = expectedChannels() > 0 && dc && !dc->deviceValues.isEmpty()
        ? dc->deviceValues.first().size() / expectedChannels()
        : 0;
    const ImportMatching::Verdict verdict =
        ImportMatching::judge(chartPatches, importedIds.size(), matchedRows.size());
    QString text = verdict.message;
    matchedOnly = verdict.matchedOnly;
    blocked = verdict.blocked;
    if (!blocked) {
        // readFile gave 0, so a message here tells of an open condition and not of a failure. Both
        // boxes are opened, a preset one too, and Import stays closed until a slot finds both
        // filled.
        if (!readMessages.isEmpty()) {
            text += QStringLiteral("<p> * ") + tr("Error: Unknown measure parameters.") + QStringLiteral("<p> * ")
                + tr("Please select the appropriate measure condition, illuminant and observer angle.");
            conditionComboBox->setEnabled(true);
            observerIlluminantComboBox->setEnabled(true);
            importButton->setEnabled(false);
            conditionChosen = true;
        } else {
            text += QStringLiteral("<p>") + tr("File is ready to Import.");
            importButton->setEnabled(true);
        }
    }
    messageLabel->setText(text);
}

// Takes the channel count of the first slot; 0 means there is no model, data centre or slot to
// take it from.
int ImportMeasurementFileDialog::expectedChannels() const
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    return dc && !dc->slotHeaders.isEmpty() ? dc->slotHeaders.first().deviceChannelCount : 0;
}

// Gives 0 when the file can be used and 4 when not, with the reasons added to readMessages. A
// profile is checked for its colour space alone; any other file goes to readCgatsFile.
int ImportMeasurementFileDialog::readFile()
{
    if (!FileKinds::hasForeignSuffix(filePath, {QLatin1String(".icc")}))
        return readCgatsFile();
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        addReason(readMessages, tr("Failed to load data."));
        return 4;
    }
    const int n = expectedChannels();
    // The number profileColorSpace must give for the chart's channel count: 3 channels need 11, 4
    // need 13, and other counts are added to 13, so 6 channels need 19.
    const int expected = n == 3 ? 11 : n == 4 ? 13 : n + 13;
    if (CQSColorCalculator::profileColorSpace(filePath) != expected) {
        addReason(readMessages, tr("The imported file and the selected chart file do not belong to the same color space. "
                           "Please select an appropriate file."));
        return 4;
    }
    return 0;
}

// Goes from the file as a whole down to its single cells and stops at the first failure. The ids,
// values and channel count are stored only at the end, so a refused file leaves those members
// untouched, though the combo boxes may already have been preset.
int ImportMeasurementFileDialog::readCgatsFile()
{
    const QString failed = tr("Failed to load data.");
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        addReason(readMessages, failed);
        return 4;
    }
    CgatsText::Text cgats;
    // The handle is null both when the text could not be read and when it could not be parsed, so
    // one test covers the two.
    cmsHANDLE it8 = CgatsText::read(filePath, &cgats) ? CgatsText::load(cgats) : nullptr;
    if (!it8) {
        addReason(readMessages, failed);
        return 4;
    }
    // Freed on every path below.
    struct Holder
    {
        cmsHANDLE h;
        ~Holder() { cmsIT8Free(h); }
    } holder{it8};
    // A row short of a cell would be matched with the next row's values.
    if (!cgats.rowProblem.isNull()) {
        addReason(readMessages, failed);
        // The message label shows rich text, so the description is escaped lest a character such
        // as < be taken for markup.
        addReason(readMessages, CgatsCells::rowProblem(cgats.rowProblem).toHtmlEscaped());
        return 4;
    }

    char **names = nullptr;
    if (cmsIT8EnumProperties(it8, &names) == 0
        || !cmsIT8GetProperty(it8, "NUMBER_OF_FIELDS") || !cmsIT8GetProperty(it8, "NUMBER_OF_SETS")) {
        addReason(readMessages, failed);
        return 4;
    }

    const auto selectText = [](QComboBox *combo, const QString &text) {
        // An empty or unknown name gives -1, so the box shows no choice instead of an entry that
        // merely resembles the name.
        const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(index);
    };
    // What the header names presets the choices; whatever it leaves open the person
    // chooses before the file is imported (an illuminant left "Auto" would be refused
    // by every setting that names its own).
    const CgatsMeasurementCondition named = cgatsMeasurementCondition(filePath);
    selectText(conditionComboBox, named.condition);
    if (conditionComboBox->currentIndex() >= 0)
        calculationCondition[0] = conditionComboBox->currentIndex();
    selectText(observerIlluminantComboBox, named.illuminantEntry());
    // Presetting the box does not run its slot, so it is called here to turn the entry into the
    // illuminant and observer values.
    if (observerIlluminantComboBox->currentIndex() >= 0)
        observerIlluminatComboBoxChanged(observerIlluminantComboBox->currentIndex());
    // What the header leaves open is asked for once the file can be imported at all; a
    // file that cannot be is refused for its own reason alone.
    QString conditionOpen;
    // An open condition is reported alone; illuminant and observer are looked at only once the
    // condition is known, each with a reason of its own.
    if (conditionComboBox->currentIndex() < 0) {
        conditionOpen = tr("no measurement source found");
    } else if (observerIlluminantComboBox->currentIndex() < 0) {
        if (named.illuminant.isEmpty())
            addReason(conditionOpen, tr("no lluminant found"));
        if (named.observer.isEmpty())
            addReason(conditionOpen, tr("no observer found"));
    }

    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    // The upper limit is checked before the vectors are sized, as rows * channels is an int
    // product that a huge count in the header could overflow.
    if (rows <= 0 || cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS") > 1.0e7) {
        addReason(readMessages, failed);
        return 4;
    }
    int channels = 0;
    // Gives the first device column and, through the pointer, the number of channels. The cells
    // are read below from that column and the ones directly after it.
    const int first = CIODataFile::findDeviceColumns(it8, &channels);
    if (first < 0) {
        // Patches are matched with the chart's by their device values (a peer's CxF file
        // may hold colour values alone).
        addReason(readMessages, failed);
        addReason(readMessages, tr("The file holds no device values, so its patches cannot be matched with the chart's."));
        return 4;
    }
    // matchRows gets a single channel count for both lists of values, so the file's must equal the
    // chart's.
    if (channels != expectedChannels()) {
        addReason(readMessages, tr("The imported file and the selected chart file do not belong to the same color space. "
                           "Please select an appropriate file."));
        return 4;
    }
    const int idColumn = cmsIT8FindDataFormat(it8, "SAMPLE_ID");
    QVector<int> ids(rows);
    // The values lie row by row: with 4 channels, channel 1 of row 2 stands at 2 * 4 + 1 = 9.
    QVector<float> values(rows * channels);
    char **fieldNames = nullptr;
    const int fieldCount = cmsIT8EnumDataFormat(it8, &fieldNames);
    QStringList fields;
    // A field without a name still gets an entry, so that places in the list stay those of the
    // columns.
    for (int i = 0; fieldNames && i < fieldCount; ++i)
        fields << QString::fromUtf8(fieldNames[i] ? fieldNames[i] : "");
    // Device values are matched to the chart's: each must be a number as written.
    CgatsCells cells(it8, fields);
    for (int row = 0; row < rows; ++row) {
        // Without a SAMPLE_ID column the rows are numbered from 0.
        ids[row] = idColumn >= 0 ? int(cmsIT8GetDataRowColDbl(it8, row, idColumn)) : row;
        for (int c = 0; c < channels; ++c) {
            // One cell that is not a number refuses the whole file, since its patch could not be
            // matched by its device values.
            if (!cells.number(row, first + c, &values[row * channels + c])) {
                addReason(readMessages, failed);
                addReason(readMessages, cells.problem().toHtmlEscaped());
                return 4;
            }
        }
    }
    importedIds = ids;
    importedDeviceValues = values;
    channelCount = channels;
    // Added although the reading succeeded: after a return of 0 the constructor takes any message
    // as the sign that the condition must be asked for.
    addReason(readMessages, conditionOpen);
    return 0;
}

// Must run after readCgatsFile, whose values it hands to matchRows together with the first set of
// the chart's device values. Without a chart or channels the result is empty, which the verdict
// then counts as no match.
QVector<int> ImportMeasurementFileDialog::matchPatches()
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || dc->deviceValues.isEmpty() || channelCount <= 0)
        return {};
    return ImportMatching::matchRows(dc->deviceValues.first(), importedDeviceValues, channelCount);
}

// Copies condition, illuminant and observer, in this order, into the caller's array, which needs
// room for three values. While conditionChosen is false nothing is written and the caller's own
// values stay.
bool ImportMeasurementFileDialog::applyChosenCondition(qint32 *displayCondition) const
{
    if (conditionChosen && displayCondition) {
        for (int i = 0; i < 3; ++i)
            displayCondition[i] = calculationCondition[i];
    }
    return conditionChosen;
}

// A blocked file gives an empty list even if some of its rows matched. A profile has no rows
// either, as the constructor returns before matching.
QVector<int> ImportMeasurementFileDialog::matchedPatches() const
{
    // The rows go over whenever the file can be imported, also with equal counts: the
    // file's order need not be the chart's.
    return blocked ? QVector<int>() : matchedRows;
}

QString ImportMeasurementFileDialog::importName() const
{
    return fileNameEdit->text();
}

QString ImportMeasurementFileDialog::message() const
{
    return messageLabel->text();
}

bool ImportMeasurementFileDialog::importEnabled() const
{
    return importButton->isEnabled();
}

// Either of the two slots may complete the pair, so each looks whether the other box already holds
// a choice before it opens Import. A blocked file stays closed whatever is chosen, but the index
// is stored all the same.
void ImportMeasurementFileDialog::measConditionComboBoxChanged(int index)
{
    if (index < 0)
        return;
    if (observerIlluminantComboBox->currentIndex() >= 0 && !blocked) {
        messageLabel->setText(tr("File is ready to Import."));
        importButton->setEnabled(true);
    }
    calculationCondition[0] = index;
}

void ImportMeasurementFileDialog::observerIlluminatComboBoxChanged(int index)
{
    // The separator names no illuminant, so the values stored before it was reached stay.
    if (index < 0 || index == separatorEntry)
        return;
    if (conditionComboBox->currentIndex() >= 0 && !blocked) {
        messageLabel->setText(tr("File is ready to Import."));
        importButton->setEnabled(true);
    }
    // The separator at 17 splits the list into two halves, told apart by the third value: 0 before
    // it, 1 after it. Entries 1 to 16 store 0 to 15, and entries from 19 on count from 0 again, so
    // entries 5 and 23 both store 4. The first entry of each half, 0 and 18, stores 20. A change
    // to the list's order or length must be carried into separatorEntry and these offsets.
    if (index == 0) {
        calculationCondition[1] = 20;
        calculationCondition[2] = 0;
    } else if (index < separatorEntry) {
        calculationCondition[1] = index - 1;
        calculationCondition[2] = 0;
    } else if (index == separatorEntry + 1) {
        calculationCondition[1] = 20;
        calculationCondition[2] = 1;
    } else {
        calculationCondition[1] = index - 19;
        calculationCondition[2] = 1;
    }
}

void ImportMeasurementFileDialog::densityStatusComboBoxChanged(int) {}

void ImportMeasurementFileDialog::densityModeComboBoxChanged(int) {}

void ImportMeasurementFileDialog::cancelButtonPressed()
{
    done(0);
}

void ImportMeasurementFileDialog::importButtonPressed()
{
    // Nothing is imported here; the result 1 is how the caller tells this from Cancel's 0.
    done(1);
}

// Switches between showing and hiding. The text is dropped when hidden and read from disk again
// the next time, so a file changed in between is shown as it then is.
void ImportMeasurementFileDialog::displayContentPressed()
{
    if (contentShown) {
        resize(600, 150);
        contentView->clear();
        contentView->hide();
        displayContentButton->setText(tr("Display File Content (⌄⌄)"));
        contentShown = false;
        return;
    }
    resize(600, 600);
    contentView->show();
    displayContentButton->setText(tr("Hide File Content (⌃⌃)"));
    // Set before the file is opened, so the next press hides the view again even when the file
    // could not be opened and the view stayed empty.
    contentShown = true;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QString text;
    while (!in.atEnd())
        text += in.readLine() + QLatin1Char('\n');
    // Set as plain text, so that markup in the file is shown as written and not interpreted.
    contentView->setPlainText(text);
}
