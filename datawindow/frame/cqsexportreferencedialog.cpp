/*
 * Asks for a name, a reference folder and an export setting, and exports the measurement, or the
 * average of the selected files, to that place. The constructor fills the boxes, and each later
 * choice by the user goes through updateSaveLocation, which shows the resulting path and decides
 * whether Ok is enabled. okButtonPressed reads the path back from that label, settles name
 * clashes, runs the export and leaves the outcome in the window's exportedReference fields.
 * Cancelling, failing or stopping early clears that outcome through clearResults instead. In
 * command line mode errors go to stderr and no box is opened.
 */
#include "datawindow/frame/cqsexportreferencedialog.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/outputfolder.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/windowprompts.h"
#include "widgets/elidedname.h"
#include "widgets/savefiledialog.h"
#include "ui_visualizewindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTextBoundaryFinder>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// The label gets a fixed width: the widest piece between two line break opportunities plus 4
// pixels, and at least 100. "Save location:" is measured as "Save" and "location:", so it may wrap
// at the space but has room for either word.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Wrapped between words, never inside one ("Speicherort:" in German).
    int widest = 100;
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    // toNextBoundary returns -1 once the text is used up, which ends the loop; an empty text keeps
    // the minimum width.
    for (int from = 0, to = words.toNextBoundary(); to > 0; from = to, to = words.toNextBoundary())
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(text.mid(from, to - from).trimmed()) + 4);
    label->setFixedWidth(widest);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Both model and window may be null; the parts that depend on them are then left empty.
// multipleFiles is used as a flag, the number in the proposed name comes from the window's
// selection.
ExportReferenceDialog::ExportReferenceDialog(CModel *model, CQSVisualizeWindow *window, const QString &analysisFolderName,
                                             const QString &conditionText, int multipleFiles, QWidget *parent)
    : QDialog(parent), model(model), window(window), conditionText(conditionText), multipleFiles(multipleFiles)
{
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Export as Reference File"));
    setFixedSize(600, 250);

    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    fileNameLabel = caption(tr("File name:"), this);
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    folderLabel = caption(tr("Select folder:"), this);
    folderComboBox = new QComboBox(this);
    folderComboBox->setObjectName(QStringLiteral("folderComboBox"));
    saveLocationCaption = caption(tr("Save location:"), this);
    saveLocationLabel = new QLabel(this);
    saveLocationLabel->setObjectName(QStringLiteral("saveLocationLabel"));
    saveLocationLabel->setWordWrap(true);
    exportSettingLabel = caption(tr("Export Settings:"), this);
    exportSettingComboBox = new QComboBox(this);
    exportSettingComboBox->setObjectName(QStringLiteral("exportSettingComboBox"));
    // Export setting names are data and may outrun the dialog's width.
    keepWholeNameInTip(exportSettingComboBox);
    okButton = new QPushButton(tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    if (dc) {
        // Without a slash lastIndexOf gives -1, and mid(0) keeps the whole string.
        const QString measurement = dc->measurementFilePath.mid(dc->measurementFilePath.lastIndexOf(QLatin1Char('/')) + 1);
        fileNameEdit->setText(FileNames::withoutKnownExtension(measurement) + QStringLiteral(".txt"));
    }
    // An averaged export replaces the name proposed above: three selected files with a current
    // name reduced to "chart" give "chart_AVG-3.txt".
    if (multipleFiles && window && window->dataListModel) {
        const QString current = QFileInfo(window->dataListModel->filePath(window->ui->treeChartList->currentIndex())).fileName();
        const int selected = window->selectedDataListFiles().size();
        fileNameEdit->setText(windowprompts::withoutMeasurementSuffix(current)
                              + QStringLiteral("_AVG-") + QString::number(selected) + QStringLiteral(".txt"));
    }
    if (dc) {
        // The shipped folder supplies only the names of the reference folders; the files
        // themselves go to the folder of the same name under Data.
        const QString shipped = dc->workingFolder + QStringLiteral("/System/Templates/Analyze/ReferenceFile");
        const QString own = dc->workingFolder + QStringLiteral("/Data/Templates/Analyze/ReferenceFile");
        const QStringList folders = dc->entryList(shipped, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, {},
                                                  QDir::Name | QDir::IgnoreCase);
        int current = 0;
        for (const QString &name : folders) {
            const QString target = own + QLatin1Char('/') + name;
            // A fresh install has none of the user's reference folders yet. A folder
            // that cannot be made is offered anyway; writing there then fails with the
            // error box.
            (void)OutputFolder::make(target, dc->workingFolder);
            // The item shows the bare name and carries the full path as its data, which
            // writtenFile and updateSaveLocation read.
            folderComboBox->addItem(name, target);
            if (name == analysisFolderName)
                current = folderComboBox->count() - 1;
        }
        // The analysis folder is preselected when it is listed, otherwise the first one; -1 stands
        // for an empty list.
        folderComboBox->setCurrentIndex(folderComboBox->count() ? current : -1);
    }
    if (window) {
        // The entries are kept as a member because chosenSetting returns pointers into this list.
        exportSettings = window->exportSettingChoices();
        for (const ExportSettingEntry &entry : qAsConst(exportSettings)) {
            exportSettingFiles.append(entry.fileName);
            exportSettingComboBox->addItem(CQSVisualizeWindow::exportFilterText(entry));
        }
    }
    // Adding items to an empty combo box selects the first one, so the selection is reset here.
    // Without a match for the condition text the user must choose, and if several entries contain
    // it the first wins.
    exportSettingComboBox->setCurrentIndex(-1);
    for (int i = 0; i < exportSettingComboBox->count(); ++i) {
        if (exportSettingComboBox->itemText(i).contains(conditionText)) {
            exportSettingComboBox->setCurrentIndex(i);
            break;
        }
    }
    // Sets the path and the state of Ok for the initial values, since filling the boxes in code
    // has no slot connected yet.
    updateSaveLocation();

    auto *layout = new QVBoxLayout(this);
    const auto row = [layout](QWidget *left, QWidget *right) {
        auto *line = new QHBoxLayout;
        line->addWidget(left);
        line->addWidget(right);
        layout->addLayout(line);
    };
    row(fileNameLabel, fileNameEdit);
    row(folderLabel, folderComboBox);
    row(exportSettingLabel, exportSettingComboBox);
    row(saveLocationCaption, saveLocationLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);

    // textEdited and activated fire for user input only. Code that calls setText or
    // setCurrentIndex must refresh the location itself.
    connect(fileNameEdit, &QLineEdit::textEdited, this, &ExportReferenceDialog::nameEditTriggered);
    connect(folderComboBox, QOverload<int>::of(&QComboBox::activated), this, &ExportReferenceDialog::folderComboBoxChanged);
    // The file's extension is the setting's: the place shown follows the choice.
    connect(exportSettingComboBox, QOverload<int>::of(&QComboBox::activated), this, [this] { updateSaveLocation(); });
    connect(okButton, &QPushButton::clicked, this, &ExportReferenceDialog::okButtonPressed);
    connect(cancelButton, &QPushButton::clicked, this, &ExportReferenceDialog::cancelButtonPressed);
}

// Empty when there is no reference folder. A path here does not mean that a setting is chosen.
QString ExportReferenceDialog::saveLocation() const
{
    return saveLocationLabel->text();
}

// Checks the folder first, then the setting, and enables Ok only when both are there. The path is
// shown even without a setting, then built with an empty extension.
void ExportReferenceDialog::updateSaveLocation()
{
    // Without a reference folder there is no place to offer: a path made of the empty
    // folder path and the name would lie in the root folder.
    if (folderComboBox->currentIndex() < 0 || folderComboBox->currentData().toString().isEmpty()) {
        saveLocationLabel->clear();
        folderComboBox->setPlaceholderText(tr("No reference folder"));
        okButton->setEnabled(false);
        okButton->setToolTip(tr("There is no reference folder to export to."));
        return;
    }
    saveLocationLabel->setText(writtenFile(fileNameEdit->text()));
    // Nothing is written without a setting: Ok waits for one as it waits for a folder.
    if (!chosenSetting()) {
        exportSettingComboBox->setPlaceholderText(tr("Choose an export setting"));
        okButton->setEnabled(false);
        okButton->setToolTip(tr("Choose an export setting to export with."));
        return;
    }
    okButton->setEnabled(true);
    okButton->setToolTip(QString());
}

// Finds the entry by its displayed text, not by index, so of two entries with the same text the
// first is returned. Null means nothing is chosen; the pointer is valid as long as exportSettings
// is unchanged.
const ExportSettingEntry *ExportReferenceDialog::chosenSetting() const
{
    const QString text = exportSettingComboBox->currentText();
    for (const ExportSettingEntry &entry : exportSettings) {
        if (CQSVisualizeWindow::exportFilterText(entry) == text)
            return &entry;
    }
    return nullptr;
}

// Takes the name as a parameter so that okButtonPressed can work out the path for a new name
// before the box shows it.
QString ExportReferenceDialog::writtenFile(const QString &name) const
{
    const ExportSettingEntry *setting = chosenSetting();
    return CIODataFile::exportFileName(folderComboBox->currentData().toString() + QLatin1Char('/') + name,
                                       setting ? setting->fileExtension : QString());
}

void ExportReferenceDialog::folderComboBoxChanged(int)
{
    updateSaveLocation();
}

// The name is not checked while typing; okButtonPressed refuses one that is not a bare name.
void ExportReferenceDialog::nameEditTriggered(const QString &)
{
    updateSaveLocation();
}

// Keeps the result of an earlier export from being taken for the result of this one.
void ExportReferenceDialog::clearResults()
{
    if (window)
        window->clearExportedReference();
}

void ExportReferenceDialog::cancelButtonPressed()
{
    clearResults();
    close();
}

// The checks run in order: folder, setting, name, then existing files. Nothing is exported until
// all have passed.
void ExportReferenceDialog::okButtonPressed()
{
    const bool cli = model && model->commandLineMode;
    // Asked about, and written: the file the export makes of the name, with the
    // setting's extension (a bare "ref1" becomes "ref1.txt").
    updateSaveLocation();
    QString target = saveLocationLabel->text();
    // Stays empty unless the user agrees to replace an existing file.
    QString replaced;
    if (target.isEmpty()) {
        clearResults();
        close();
        return;
    }
    if (!chosenSetting()) {
        // Only an unattended run gets here: the window keeps Ok off until a setting is chosen.
        clearResults();
        if (cli) {
            std::fprintf(stderr, "%s\n", qPrintable(tr("Choose an export setting to export with.")));
            close();
        }
        return;
    }
    // A name typed into the box must stay a name in the chosen folder: the person
    // is told and can correct it.
    if (!CQSVisualizeWindow::isBareName(fileNameEdit->text())) {
        clearResults();
        if (cli) {
            std::fprintf(stderr, "%s\n", qPrintable(tr("Invalid file name.")));
            close();
        } else {
            QMessageBox::warning(this, tr("Error"), tr("Invalid file name."));
        }
        return;
    }
    // Each round ends in consent to replace, a new name or giving up, and a new name is tested
    // again. If "ref.txt" is taken, the proposal is the stem plus " copy.txt"; if that is taken
    // too, the next proposal builds on the name just entered.
    while (QFileInfo::exists(target)) {
        if (!cli && SaveFileDialog::askReplace(this, tr("Warning"), {target})) {
            // The time must be read before the export, which overwrites the file and its
            // modification time.
            replaced = QFileInfo(target).lastModified().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
                           .replace(QLatin1Char('T'), QLatin1String("  "));
            break;
        }
        const QString name = fileNameEdit->text();
        bool ok = false;
        const QString answer =
            cli ? QString()
                : windowprompts::askName(this, tr("Rename"),
                                         FileNames::stem(name, QStringLiteral(".txt")) + QStringLiteral(" copy.txt"), &ok);
        // The dialog stays open with the old name in the box, so the user can try again.
        if (!answer.isEmpty() && !cli && !CQSVisualizeWindow::isBareName(answer)) {
            clearResults();
            QMessageBox::warning(this, tr("Error"), tr("Invalid file name."));
            return;
        }
        // An empty answer gives up the export. A command line run always ends here when the target
        // exists, so it never replaces a file.
        if (answer.isEmpty() || !CQSVisualizeWindow::isBareName(answer)) {
            clearResults();
            close();
            return;
        }
        target = writtenFile(answer);
        // The dialog shows the place the file now goes to.
        fileNameEdit->setText(answer);
        // Set by hand, because setText on the name box does not emit textEdited.
        saveLocationLabel->setText(target);
    }
    const ExportSettingEntry *chosen = chosenSetting();
    const QString setting = chosen ? chosen->fileName : exportSettingComboBox->currentText();
    // Starts as a failure, so that having nothing to export from is reported as one; 0 means
    // success.
    int result = 1;
    if (multipleFiles && window)
        result = window->averageSelectedFiles(setting, target, true);
    else if (model && model->dataCenter)
        result = CQSVisualizeWindow::exportThroughTemplate(model, target, setting);
    if (result == 0 && window) {
        window->exportedReferenceFile = target;
        window->exportedReferenceFolder = folderComboBox->currentText();
        // Empty for a new file, otherwise the modification time of the file that was replaced.
        window->replacedReferenceTime = replaced;
        if (cli)
            std::fprintf(stderr, "%s\n", qPrintable(tr("File exported successfully.")));
        else
            QMessageBox::information(this, tr("Information"), tr("File exported successfully."));
    } else {
        clearResults();
        if (cli)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Failed to save the file.")));
        else
            QMessageBox::warning(this, tr("Error"), tr("Failed to save the file."));
    }
    close();
}
