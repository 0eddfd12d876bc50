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
        std::fprintf(stderr, "%s\n", qPrintable(text));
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
    else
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
        return -1;
    }
    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    // An unattended run has nobody to save again once the cause is gone: what the run
    // measured is kept under the chart's next free number, as after a pulled cable, and
    // the run still ends as a failed save.
    const auto keepElsewhere = [&] {
        if (!model->commandLineMode || !inWorkflow)
            return;
        const QString stem = MeasurementRecord::freeNumberedStem(QFileInfo(dc->dataFilePath).absolutePath(),
                                                                 MeasurementRecord::packageBase(dc->dataFilePath));
        const QString other = stem.isEmpty() ? QString() : stem + QStringLiteral(".qn2");
        if (other.isEmpty() || other == target || !OutputFolder::fileProblem(other).isEmpty())
            return;
        const QString keptName = dc->measurement.name;
        const QString keptTime = dc->measurement.createTime;
        dc->measurement.name = QFileInfo(stem).fileName();
        dc->measurement.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        if (files->saveMeasurementFile(other, true) != 0) {
            dc->measurement.name = keptName;
            dc->measurement.createTime = keptTime;
            saveFailed(other, files->lastSaveError.isEmpty() ? tr("the folder %1 takes no file").arg(QFileInfo(other).absolutePath())
                                                             : files->lastSaveError);
            return;
        }
        std::fprintf(stderr, "%s\n", qUtf8Printable(tr("The measurement was saved as %1 instead of %2.").arg(other, target)));
        // Held as saved: a later end of the run (a signal) saves it no second time.
        dc->measurement.measurementFinished = true;
        dc->measurementFilePath = other;
        currentPath = other;
    };
    // The rule an unattended run judged the target by before it measured: what it lets
    // pass is written, what it refuses is refused here for the same reason.
    if (const QString why = OutputFolder::fileProblem(target); !why.isEmpty()) {
        saveFailed(target, why);
        keepElsewhere();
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
        keepElsewhere();
        return -1;
    }

    if (!keepAside.isEmpty() && QFile::exists(keepAside)) {
        const QString aside = FileKinds::withSuffix(keepAside, QLatin1String(".qn1"));
        if (!RenameFile::withoutReplacing(keepAside, aside))
            reportMeasureProblem(tr("Error"), tr("Rename failed"));
    }

    dc->measurementFilePath = target;
    currentPath = target;
    fillListHeaders();
    showInDataList(target);
    return 0;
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
