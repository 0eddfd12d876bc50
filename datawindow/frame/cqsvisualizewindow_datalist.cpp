// The data list's own commands: its context menu, selecting an entry from outside,
// opening, copying, renaming and deleting measurement files, and opening folders.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include "widgets/elidedname.h"
#include "widgets/savefailedmessage.h"
#include "widgets/savefiledialog.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/qstables.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/windowprompts.h"
#include "platform/files/renamefile.h"
#include "platform/files/savefile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTreeView>

#include <cstdio>

using namespace windowprompts;

namespace {

constexpr int maxFileNameLength = 50;

} // namespace

void CQSVisualizeWindow::SetupDataListConnections()
{
    connect(ui->pushSearchFile, &QPushButton::clicked, this, &CQSVisualizeWindow::SearchFile);
    connect(ui->treeChartList, &QWidget::customContextMenuRequested, this,
            &CQSVisualizeWindow::chartListCustomContextMenu);
    if (dataListModel)
        connect(dataListModel, &QFileSystemModel::fileRenamed, this, &CQSVisualizeWindow::ChartListFileRenamed);
    connect(ui->actionFileOpen, &QAction::triggered, this, &CQSVisualizeWindow::actionFileOpenTriggered);
    connect(ui->actionFileSave, &QAction::triggered, this, &CQSVisualizeWindow::actionFileSaveTriggered);
    if (loadInsteadOfMeasureAction)
        connect(loadInsteadOfMeasureAction, &QAction::triggered, this, &CQSVisualizeWindow::actionLoadInsteadOfMeasure);
    if (openTempFolderAction)
        connect(openTempFolderAction, &QAction::triggered, this, &CQSVisualizeWindow::actionOpenTempFolder);
}

bool CQSVisualizeWindow::insideMeasureFolder(const QString &path) const
{
    // The entry's own name is kept as it is (a link is judged where it lies, not where
    // it points); its folder is resolved, so "..", links and doubled slashes cannot lead
    // out of the measurement tree.
    const QString root = QFileInfo(measureDataFolder()).canonicalFilePath();
    const QFileInfo entry(path);
    const QString name = entry.fileName();
    if (root.isEmpty() || path.isEmpty() || name.isEmpty() || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    const QString folder = QFileInfo(entry.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && (folder == root || folder.startsWith(root + QLatin1Char('/')));
}

QString CQSVisualizeWindow::dataListCurrentPath() const
{
    if (!dataListModel || !ui->treeChartList->currentIndex().isValid()
        || ui->treeChartList->model() != dataListModel)
        return QString();
    return dataListModel->filePath(ui->treeChartList->currentIndex());
}

void CQSVisualizeWindow::SelectDataListItem(QString path)
{
    // A chart folder ("X.q4chart") is the entry for the files inside it, as a chart file
    // of that suffix is; a folder further up whose name holds the text is not.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    const QLatin1String chartFolder(".q4chart");
    if (FileKinds::hasSuffix(path, chartFolder) || FileKinds::hasSuffix(folder, chartFolder))
        path = folder;
    if (!dataListModel || ui->treeChartList->model() != dataListModel)
        return;
    const QModelIndex index = dataListModel->index(path);
    if (!index.isValid())
        return;
    ui->treeChartList->setCurrentIndex(index);
    ui->treeChartList->setFocus(Qt::OtherFocusReason);
}

void CQSVisualizeWindow::SearchFile()
{
    ui->lineSearchEdit->clear();
}

void CQSVisualizeWindow::ChartListFileRenamed(const QString &path, const QString &oldName, const QString &newName)
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    // Only the shown measurement takes the new name; renaming another file of the list
    // must not rename the data on screen.
    const QString oldPath = QDir(path).filePath(oldName);
    if (QFileInfo(oldPath).absoluteFilePath() != QFileInfo(dc->measurementFilePath).absoluteFilePath())
        return;
    dc->measurement.name = withoutLastSuffix(newName);
    dc->measurementFilePath = QDir(path).filePath(newName);
    if (QFileInfo(currentPath).absoluteFilePath() == QFileInfo(oldPath).absoluteFilePath())
        currentPath = dc->measurementFilePath;
}

void CQSVisualizeWindow::fillDataListMenu(QMenu &menu, QObject *from)
{
    const int selected = ui->treeChartList->selectionModel() ? ui->treeChartList->selectionModel()->selectedRows().size() : 0;
    if (QAction *help = menu.addAction(tr("Help")); model) {
        connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
        if (from && selected < 2)
            model->contextWidget = from;
    }
    const auto add = [this, &menu](const QString &text, void (CQSVisualizeWindow::*slot)()) {
        QAction *action = menu.addAction(text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("Open Folder"), &CQSVisualizeWindow::actionOpenFolderTriggered);
    if (selected >= 2) {
        add(tr("Delete"), &CQSVisualizeWindow::actionDeleteMultipleFilesTriggered);
        add(tr("Average and Export as CGATS"), &CQSVisualizeWindow::actionMultipleFileExportTriggered);
        add(tr("Average and Export as Reference File"), &CQSVisualizeWindow::actionMultipleFileReferenceExportTriggered);
        return;
    }
    const QString path = dataListCurrentPath();
    const bool measured = model && model->chartViewState && model->chartViewState->hasMeasurement();
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        // A folder can still be removed, but only through its own question.
        if (!path.isEmpty() && insideMeasureFolder(path))
            add(tr("Delete"), &CQSVisualizeWindow::actionChartDeleteTriggered);
        return;
    }
    if (!measured)
        return;
    add(tr("Rename"), &CQSVisualizeWindow::actionChartEditTriggered);
    add(tr("Delete"), &CQSVisualizeWindow::actionChartDeleteTriggered);
    if (model->dataCenter && model->dataCenter->firstUnmeasuredPatch() < 0) {
        add(tr("Export CGATS"), &CQSVisualizeWindow::actionFileExportTriggered);
        add(tr("Export CxF"), &CQSVisualizeWindow::actionFileExportCxfTriggered);
        add(tr("Export ASE"), &CQSVisualizeWindow::actionFileExportAseTriggered);
        add(tr("Export CSV"), &CQSVisualizeWindow::actionFileExportCSVTriggered);
        QAction *reference = add(tr("Export as Reference File"), &CQSVisualizeWindow::actionReferenceFileExportTriggered);
        if (analyzeMode && ui->referenceFileComboBox
            && ui->referenceFileComboBox->currentData(Qt::UserRole).toString().contains(QLatin1String("ReferenceCreation")))
            menu.removeAction(reference);
    }
}

void CQSVisualizeWindow::chartListCustomContextMenu(const QPoint &point)
{
    if (!ui->treeChartList->indexAt(point).isValid())
        return;
    QMenu menu;
    menu.setObjectName(QStringLiteral("dataListMenu"));
    fillDataListMenu(menu, sender());
    menu.exec(QCursor::pos());
}

void CQSVisualizeWindow::actionFileOpenTriggered()
{
    const QString start = model && model->dataCenter ? model->dataCenter->dialogStartFolder() : QDir::homePath();
    const QString file = askFile(nullptr, false, tr("Open"), start, tr("Measurement (*.qn2)"));
    if (file.isEmpty())
        return;
    currentPath = file;
    OpenSelectedChart();
}

void CQSVisualizeWindow::actionLoadInsteadOfMeasure()
{
    const QString start = model && model->dataCenter ? model->dataCenter->userDataFolder : QDir::homePath();
    const QString file = askFile(nullptr, false, tr("Open"), start, tr("Measurement (*.mdl *.qn2)"));
    // A cancelled dialog keeps what is open.
    if (file.isEmpty())
        return;
    currentPath = file;
    OpenSelectedChart();
}

void CQSVisualizeWindow::actionOpenTempFolder()
{
    if (model && model->dataCenter)
        openWithDesktop(model->dataCenter->tempPath() + QLatin1Char('/'));
}

void CQSVisualizeWindow::actionOpenFolderTriggered()
{
    if (!model || !model->dataCenter)
        return;
    const QString file = model->dataCenter->dataFilePath;
    openWithDesktop(file.isEmpty() ? measureDataFolder() : QFileInfo(file).absolutePath());
}

bool CQSVisualizeWindow::copyFileReplacing(const QString &source, const QString &target)
{
    // Written beside the target and put in its place only when complete: a failed copy
    // leaves an existing file as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return SaveFile::commit(out);
}

void CQSVisualizeWindow::actionFileSaveTriggered()
{
    if (!model || !model->dataCenter)
        return;
    // A package is copied as it lies. Any other measurement (.q4meas, .mdl) is written
    // as a new package to the chosen file only: the opened file holds another format and
    // is never written here, and nothing at all is written before the dialog is answered.
    const bool package = FileKinds::isPackage(currentPath);
    if (!package && !(model->chartView && model->chartView->hasMeasurement()))
        return;
    const QString name = package ? lastComponent(currentPath)
                                 : FileNames::withExtension(lastComponent(currentPath), QStringLiteral(".qn2"));
    // The copy is a package whatever name was typed: never a file of another format.
    // The dialog completes the name with ".qn2" and asks before that file is replaced.
    const QString chosen =
        askFile(this, true, tr("Save"), exportStartFolder() + QLatin1Char('/') + name, tr("Measurement (*.qn2)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo target(chosen);
    if (target.absoluteFilePath() == QFileInfo(currentPath).absoluteFilePath())
        return; // the file itself: nothing to copy
    if (target.isDir() || target.isSymLink()) {
        showMessage(model, this, QMessageBox::Warning, tr("Save copy to"), tr("Failed to save the file."));
        return;
    }
    CQSDataCenter *dc = model->dataCenter;
    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    const bool written = package ? copyFileReplacing(currentPath, chosen) : files->saveMeasurementFile(chosen, true) == 0;
    if (!written) {
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Failed to save the file.") + QLatin1Char(' ') + chosen));
        else
            showSaveFailedMessage();
        return;
    }
    showCommandStatus(tr("File copied Successfully"));
}

void CQSVisualizeWindow::actionChartDeleteTriggered()
{
    const QString path = dataListCurrentPath();
    if (path.isEmpty())
        return;
    if (!insideMeasureFolder(path)) {
        showMessage(model, this, QMessageBox::Warning, tr("Warning"),
                    tr("Only entries of the measurement list can be deleted."));
        return;
    }
    const QFileInfo info(path);
    const bool folder = info.isDir() && !info.isSymLink();
    if (!SaveFileDialog::askDelete(this, tr("Warning"), {path}, model->commandLineMode))
        return;
    const bool removed = folder ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed)
        showMessage(model, this, QMessageBox::Warning, tr("Warning"), tr("Could not delete \"%1\".").arg(info.fileName()));
}

void CQSVisualizeWindow::actionDeleteMultipleFilesTriggered()
{
    if (!checkSelectedMeasurementFiles())
        return;
    QStringList paths;
    if (ui->treeChartList->selectionModel() && ui->treeChartList->selectionModel()->selectedRows().size() > 1)
        paths = selectedDataListFiles();
    // One row alone collects no file: there is nothing to ask about.
    if (!SaveFileDialog::askDelete(this, tr("Warning"), paths, model->commandLineMode))
        return;
    // Only measurement files of the list: the selection check has refused folders.
    QStringList failed;
    for (const QString &path : paths) {
        if (!insideMeasureFolder(path) || QFileInfo(path).isDir() || !QFile::remove(path))
            failed.append(QFileInfo(path).fileName());
    }
    if (!failed.isEmpty())
        showMessage(model, this, QMessageBox::Warning, tr("Warning"),
                    tr("Could not delete:\n%1").arg(failed.join(QLatin1Char('\n'))));
}

QString CQSVisualizeWindow::checkNewFileName(const QString &answer) const
{
    if (answer.trimmed().isEmpty())
        return QLatin1String("");  // nothing to do and nothing to say
    if (answer.size() > maxFileNameLength)
        return tr("The file name is too long. It should be 50 characters or less.");
    if (!isBareName(answer) || answer.trimmed() != answer || answer.startsWith(QLatin1Char('.')))
        return tr("The file name must be a plain name without \"/\", \"\\\" or a leading dot.");
    return QString();
}

void CQSVisualizeWindow::actionChartEditTriggered()
{
    if (!model || !model->dataCenter)
        return;
    const QString oldName = lastComponent(currentPath);
    const QString extension =
        oldName.endsWith(QLatin1String(".qn2")) ? QStringLiteral(".qn2") : QStringLiteral(".mdl");
    const QString proposal = withoutMeasurementSuffix(oldName);
    bool ok = false;
    const QString answer = askName(this, tr("Rename"), proposal, &ok);
    const QString refusal = checkNewFileName(answer);
    if (!ok || !refusal.isNull()) {
        if (ok && !refusal.isEmpty())
            showMessage(model, this, QMessageBox::Warning, tr("Warning"), refusal);
        return;
    }
    const QFileInfo info(currentPath);
    if (!info.isFile())
        return;
    // Renamed where it lies: a new name never moves the file to another folder.
    const QString target = info.absolutePath() + QLatin1Char('/') + answer + extension;
    if (QFileInfo(target).absoluteFilePath() == info.absoluteFilePath())
        return;
    // A link lying under the new name counts as taken, dangling or not: it is never
    // written through.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        showMessage(model, this, QMessageBox::Warning, tr("Error"),
                    tr("\"%1\" already exists.").arg(answer + extension));
        return;
    }
    if (!RenameFile::withoutReplacing(currentPath, target)) {
        showMessage(model, this, QMessageBox::Warning, tr("Error"), tr("Rename failed"));
        return;
    }
    CQSDataCenter *dc = model->dataCenter;
    dc->measurement.name = answer;
    if (QFileInfo(dc->measurementFilePath).absoluteFilePath() == info.absoluteFilePath())
        dc->measurementFilePath = target;
    currentPath = target;
}

// ---------------------------------------------------------------------------------
// Measurements of other instruments while measuring

void CQSVisualizeWindow::dataListDirectoryLoaded(const QString &path)
{
    loadedDirectories.append(path);
}

void CQSVisualizeWindow::dataListExpanded(const QModelIndex &parentIndex)
{
    if (!measureMode || !dataListModel || !parentIndex.isValid())
        return;
    const QPersistentModelIndex folder(parentIndex);
    const QString path = dataListModel->filePath(parentIndex);
    // A folder opened for the first time is read in the background: its rows are only
    // there once the model says so. A wait already running is not nested in another.
    if (!loadedDirectories.contains(path) && !directoryWaitLoop.isRunning()) {
        // A hidden tree does not ask for the rows itself.
        if (dataListModel->canFetchMore(parentIndex))
            dataListModel->fetchMore(parentIndex);
        directoryWaitTimer.setSingleShot(true);
        directoryWaitTimer.start(5000);
        // Another folder finishing first does not end the wait for this one.
        while (!loadedDirectories.contains(path) && directoryWaitTimer.isActive())
            directoryWaitLoop.exec();
        directoryWaitTimer.stop();
    }
    if (folder.isValid()) {
        hideForeignMeasurementFiles(folder);
        return;
    }
    // A folder changed since the list first saw it has its row replaced while it is read,
    // and the tree drops the expansion with the old row: it is opened again, which
    // comes back here with the rows read and filters them.
    const QModelIndex again = dataListModel->index(path);
    if (again.isValid() && !ui->treeChartList->isExpanded(again))
        ui->treeChartList->expand(again);
}

bool CQSVisualizeWindow::hideForeignMeasurementFiles(const QModelIndex &folder)
{
    if (!dataListModel || !model || !model->dataCenter)
        return true;
    const int connected = model->dataCenter->device.deviceType;
    const int rows = dataListModel->rowCount(folder);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = dataListModel->index(row, 0, folder);
        // A folder named like a measurement ("runs.qn2") is a folder and stays shown.
        const QString path = dataListModel->filePath(index);
        if (dataListModel->isDir(index) || !FileKinds::isMeasurement(path))
            continue;
        const int stored = GetMeasurementDeviceType(path);
        if (!measurementSuitsInstrument(stored, connected))
            ui->treeChartList->setRowHidden(row, folder, true);
    }
    return true;
}

QStringList CQSVisualizeWindow::dataListNamesBeside(const QString &path) const
{
    const QFileInfo file(path);
    if (path.isEmpty() || file.fileName().isEmpty())
        return {};
    // The list shows the measurements of a folder and the folders in it.
    const QStringList filters = dataListModel ? dataListModel->nameFilters()
                                              : QStringList{QStringLiteral("*.q4meas"), QStringLiteral("*.mdl"),
                                                            QStringLiteral("*.qn2")};
    QStringList names = file.dir().entryList(filters, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot);
    names.removeAll(file.fileName());
    return names;
}

void CQSVisualizeWindow::showDataName(const QString &path, bool onLabPage)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList others = name.isEmpty() ? QStringList() : dataListNamesBeside(path);
    showElidedName(ui->measureFileNameLabel, name, others);
    showElidedName(ui->dockMeasureFileLabel, name, others);
    if (onLabPage)
        showElidedName(ui->dataMeasureFileLABLabel, name, others);
}
