// Saving a finished or imported measurement as a numbered package beside its chart.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "widgets/savefailedmessage.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "platform/files/renamefile.h"
#include "ui_visualizewindow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSet>
#include <QTreeView>

#include <cstdio>

QString CQSVisualizeWindow::freeNumberedStem(const QString &folder, const QString &base, int *number)
{
    // One listing instead of two existence checks per candidate: a chart folder can
    // hold thousands of numbered measurements.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QSet<QString> taken(names.cbegin(), names.cend());
    for (int n = 1; n <= 99999; ++n) {
        const QString name = base + QLatin1Char('_') + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        if (taken.contains(name + QLatin1String(".mdl")) || taken.contains(name + QLatin1String(".qn2")))
            continue;
        if (number)
            *number = n;
        return folder + QLatin1Char('/') + name;
    }
    return QString();
}

void CQSVisualizeWindow::reportMeasureProblem(const QString &title, const QString &text)
{
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.exec();
}

int CQSVisualizeWindow::saveMeasurement()
{
    if (!model || !model->dataCenter)
        return -1;
    CQSDataCenter *dc = model->dataCenter;
    // Nothing is written while a load is putting new data in place.
    if (loadingMeasurement || dc->dataFilePath.isEmpty())
        return -1;
    const QString folder = QFileInfo(dc->dataFilePath).absolutePath();
    QString base = QFileInfo(folder).fileName();
    // In a folder of several charts the folder's name would not tell their
    // measurements apart: they are named after their chart file.
    const QStringList charts = QDir(folder).entryList(
        {QStringLiteral("*.cdx"), QStringLiteral("*.xml"), QStringLiteral("*.q4chart")}, QDir::Files);
    if (charts.size() > 1 && charts.contains(QFileInfo(dc->dataFilePath).fileName()))
        base = QFileInfo(dc->dataFilePath).completeBaseName();
    // A sheet name read from a file only names the package when it is a plain file name.
    if (dc->slotHeaders.size() > 1 && !dc->slotHeaders[1].sheetBarcodes.isEmpty()) {
        const QString sheet = dc->slotHeaders[1].sheetBarcodes.first();
        if (!sheet.isEmpty() && isBareName(sheet))
            base = sheet;
    }

    QString target;
    QString keepAside;  // an overwritten .mdl, renamed to .qn1 once the new package exists
    QString newName = dc->measurement.name;
    if (measureState == 2 && !currentPath.isEmpty()) {
        if (currentPath.contains(QLatin1String(".mdl"))) {
            keepAside = currentPath;
            target = QString(currentPath).replace(QLatin1String(".mdl"), QLatin1String(".qn2"));
        } else {
            target = currentPath;
        }
    } else if (!dc->measurement.measurementFinished || dc->measurement.name.isEmpty()
               || !isBareName(dc->measurement.name)) {
        int number = 0;
        const QString stem = freeNumberedStem(folder, base, &number);
        if (stem.isEmpty()) {
            // Never overwrite an older measurement when the numbers run out.
            reportMeasureProblem(tr("Error"),
                                 tr("All numbers from 00001 to 99999 are taken for \"%1\". "
                                    "Move older measurements away and save again.")
                                     .arg(base));
            return -1;
        }
        target = stem + QLatin1String(".qn2");
        newName = QFileInfo(stem).fileName();
    } else {
        target = folder + QLatin1Char('/') + dc->measurement.name + QLatin1String(".qn2");
    }

    if (dc->workflowRunning) {
        for (const WorkflowSetting &s : dc->workflowSettings) {
            if (s.definition != QLatin1String("Chart"))
                continue;
            // Only a bare name is taken; anything else keeps the numbered name.
            if (!s.fileName.isEmpty() && s.fileName.toLower() != QLatin1String("none") && isBareName(s.fileName))
                target = folder + QLatin1Char('/') + s.fileName;
            break;
        }
    }

    const QString oldName = dc->measurement.name;
    const QString oldTime = dc->measurement.createTime;
    dc->measurement.name = newName;
    dc->measurement.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    if (files->saveMeasurementFile(target, true) != 0) {
        dc->measurement.name = oldName;
        dc->measurement.createTime = oldTime;
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Failed to save the file.") + QLatin1Char(' ') + target));
        else
            showSaveFailedMessage();
        return -1;
    }

    if (!keepAside.isEmpty() && QFile::exists(keepAside)) {
        const QString aside = QString(keepAside).replace(QLatin1String(".mdl"), QLatin1String(".qn1"));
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
    if (!dataListModel || !ui || !ui->treeChartList)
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
