// Saving a finished or imported measurement as a numbered package beside its chart.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "widgets/savefailedmessage.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/measurementrecord.h"
#include "core/outputfolder.h"
#include "datafile/ciodatafile.h"
#include "platform/files/renamefile.h"
#include "ui_visualizewindow.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTreeView>

#include <cstdio>

void CQSVisualizeWindow::reportMeasureProblem(const QString &title, const QString &text)
{
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.exec();
}

void CQSVisualizeWindow::saveFailed(const QString &target, const QString &why)
{
    if (model->commandLineMode)
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(tr("Failed to save the file.") + QLatin1Char(' ') + target + QStringLiteral(": ") + why));
    else if (!programEnding) // the window's last word then says where the measurement went
        showSaveFailedMessage();
}

int CQSVisualizeWindow::saveMeasurement()
{
    if (!model || !model->dataCenter)
        return -1;
    CQSDataCenter *dc = model->dataCenter;
    // Nothing is written while a load is putting new data in place.
    if (loadingMeasurement || dc->dataFilePath.isEmpty())
        return -1;
    const MeasurementRecord::Package package = MeasurementRecord(*dc).package(measureState, currentPath);
    if (package.numbersTaken) {
        reportMeasureProblem(tr("Error"),
                             tr("All numbers from 00001 to 99999 are taken for \"%1\". "
                                "Move older measurements away and save again.")
                                 .arg(package.base));
        keepWhatFailedToSave(package.base);
        return -1;
    }
    const QString &target = package.target;
    const QString &keepAside = package.keepAside;
    const QString &newName = package.name;
    // A name that leads to the chart being measured would put the measurement in the
    // chart's place.
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !FileKinds::isPackage(dc->dataFilePath)
        && targetInfo.canonicalFilePath() == QFileInfo(dc->dataFilePath).canonicalFilePath()) {
        saveFailed(target, tr("it is the chart being measured"));
        keepWhatFailedToSave(target);
        return -1;
    }
    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    // The rule an unattended run judged the target by before it measured: what it lets
    // pass is written, what it refuses is refused here for the same reason.
    if (const QString why = OutputFolder::fileProblem(target); !why.isEmpty()) {
        saveFailed(target, why);
        keepWhatFailedToSave(target);
        return -1;
    }

    const QString oldName = dc->measurement.name;
    const QString oldTime = dc->measurement.createTime;
    dc->measurement.name = newName;
    dc->measurement.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    if (files->saveMeasurementFile(target, true) != 0) {
        dc->measurement.name = oldName;
        dc->measurement.createTime = oldTime;
        // The system's word first; where it has none, what lies in the way.
        QString why = files->lastSaveError;
        if (targetInfo.isDir())
            why = tr("a folder of that name lies there");
        else if (why.isEmpty())
            why = tr("the folder %1 takes no file").arg(targetInfo.absolutePath());
        saveFailed(target, why);
        keepWhatFailedToSave(target);
        return -1;
    }

    if (!keepAside.isEmpty() && QFile::exists(keepAside)) {
        const QString aside = FileKinds::withSuffix(keepAside, QLatin1String(".qn1"));
        if (!RenameFile::withoutReplacing(keepAside, aside))
            reportMeasureProblem(tr("Error"), tr("Rename failed"));
    }

    dc->measurementFilePath = target;
    currentPath = target;
    tookSavedPackage(target);
    fillListHeaders();
    showInDataList(target);
    return 0;
}

void CQSVisualizeWindow::tookSavedPackage(const QString &path)
{
    readingsUnsaved = 0;
    // A run whose chart is whole is over: measuring over its package later is another
    // run, which never writes it unasked.
    runPackage = model->dataCenter->firstUnmeasuredPatch() >= 0 ? path : QString();
}

int CQSVisualizeWindow::readingsLost() const
{
    const CQSDataCenter *dc = model->dataCenter;
    const int measured = int(dc->measurement.measuredCount);
    const bool restOnDisk = !runPackage.isEmpty() && runPackage == currentPath && QFileInfo(runPackage).isFile();
    return restOnDisk ? qBound(0, readingsUnsaved, measured) : measured;
}

void CQSVisualizeWindow::keepWhatFailedToSave(const QString &target)
{
    CQSDataCenter *dc = model->dataCenter;
    // In the window a run whose save failed stays open for another Stop; only where
    // nobody will press it is something done here.
    const bool nobodySavesAgain = (model->commandLineMode && inWorkflow) || programEnding;
    if (!nobodySavesAgain || dc->measurement.measuredCount <= 0)
        return;
    const int lost = readingsLost();
    const QString folder = QFileInfo(dc->dataFilePath).absolutePath();
    const QString stem = MeasurementRecord::freeNumberedStem(folder, MeasurementRecord::packageBase(dc->dataFilePath));
    const QString other = stem.isEmpty() ? QString() : stem + QStringLiteral(".qn2");
    // The next free number is the target itself when the target was that number: the
    // same write would fail for the same reason.
    if (!other.isEmpty() && other != target && OutputFolder::fileProblem(other).isEmpty()) {
        CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
        const QString keptName = dc->measurement.name;
        const QString keptTime = dc->measurement.createTime;
        dc->measurement.name = QFileInfo(stem).fileName();
        dc->measurement.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        if (files->saveMeasurementFile(other, true) == 0) {
            reportMeasureProblem(tr("Information"), tr("The measurement was saved as %1 instead of %2.")
                                                        .arg(other, target));
            // Held as saved: a later end of the run (a signal) saves it no second time.
            dc->measurement.measurementFinished = true;
            dc->measurementFilePath = other;
            currentPath = other;
            tookSavedPackage(other);
            return;
        }
        dc->measurement.name = keptName;
        dc->measurement.createTime = keptTime;
        if (model->commandLineMode)
            saveFailed(other, files->lastSaveError.isEmpty()
                                  ? tr("the folder %1 takes no file").arg(QFileInfo(other).absolutePath())
                                  : files->lastSaveError);
    }
    reportMeasureProblem(tr("Error"), tr("The measurement is lost: %1 readings could not be saved.").arg(lost));
}

void CQSVisualizeWindow::showInDataList(const QString &path)
{
    if (!dataListModel || !ui || !ui->treeChartList || programEnding)
        return;
    const QModelIndex index = dataListModel->index(path);
    // Selecting the stored row must not open it again over the data just stored.
    if (index.isValid()) {
        const bool wasSelecting = selectingFile;
        selectingFile = true;
        ui->treeChartList->setCurrentIndex(index);
        selectingFile = wasSelecting;
    }
}
