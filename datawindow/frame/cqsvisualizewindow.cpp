#include "datawindow/frame/cqsvisualizewindow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"

#include <QAction>

CQSVisualizeWindow::CQSVisualizeWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), model(model)
{
    if (model && model->visualize)
        model->visualize->analysisState = this;
    // The data store takes its "auto" measurement parameters from what the window shows.
    if (model && model->dataCenter)
        model->dataCenter->displayConditionSource = displayCondition;
    enableUnencryptedFilesAction = new QAction(tr("Enable unencrypted files"), this);
    enableUnencryptedFilesAction->setObjectName(QStringLiteral("actionEnableUnencryptedFiles"));
    connect(enableUnencryptedFilesAction, &QAction::triggered, this,
            &CQSVisualizeWindow::actionEnableUnencryptedFiles);
}

void CQSVisualizeWindow::actionEnableUnencryptedFiles()
{
    CIODataFile::unencryptedFiles = !CIODataFile::unencryptedFiles;
    enableUnencryptedFilesAction->setText(CIODataFile::unencryptedFiles ? tr("Disable unencrypted files")
                                                                        : tr("Enable unencrypted files"));
}

CQSVisualizeWindow::~CQSVisualizeWindow()
{
    if (model && model->visualize && model->visualize->analysisState == this)
        model->visualize->analysisState = nullptr;
    if (model && model->dataCenter && model->dataCenter->displayConditionSource == displayCondition)
        model->dataCenter->displayConditionSource = nullptr;
}

void CQSVisualizeWindow::setToleranceScaling(const QString &percentText)
{
    bool ok = false;
    const int percent = percentText.trimmed().toInt(&ok);
    toleranceScalingFactor = ok ? float(percent) / 100.0f : 1.0f;
}

void CQSVisualizeWindow::setListedPatches(const QVector<qint32> &patches)
{
    m_listedPatches = patches;
    m_listFilled = true;
}

QVector<qint32> CQSVisualizeWindow::listedPatches() const
{
    if (m_listFilled)
        return m_listedPatches;
    QVector<qint32> all;
    const CQSDataCenter *d = model ? model->dataCenter : nullptr;
    const int count = d && !d->patchIds.isEmpty() ? d->patchIds.first().size() : 0;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all.append(i);
    return all;
}

QVector<qint32> CQSVisualizeWindow::analysisDisplayCondition() const
{
    return QVector<qint32>(std::begin(displayCondition), std::end(displayCondition));
}

float CQSVisualizeWindow::analysisToleranceScaling() const
{
    return toleranceScalingFactor;
}

QList<qint32> CQSVisualizeWindow::getPatchIndices(const QString &filterAttributes, const QString &patchListType,
                                                  const QString &filterGroup)
{
    QList<qint32> result;
    const CQSDataCenter *d = model ? model->dataCenter : nullptr;
    if (!d)
        return result;
    const QStringList parts = filterAttributes.split(QLatin1Char(','), Qt::SkipEmptyParts);

    if (patchListType == QLatin1String("Filter")) {
        const QVector<qint32> listed = listedPatches();
        if (!parts.isEmpty() && parts.first() == QLatin1String("ALL")) {
            for (qint32 i : listed)
                result.append(i);
            return result;
        }
        // "not(gamut)" names the gamut patches; as first part it inverts the selection.
        // Both readings ignore letter case, so that "NOT(GAMUT)" never selects the
        // very patches it excludes.
        const QLatin1String notGamut("not(gamut)");
        QStringList keys;
        for (const QString &part : parts)
            keys.append(part.compare(notGamut, Qt::CaseInsensitive) == 0 ? QStringLiteral("Gamut") : part);
        const bool invert = !parts.isEmpty() && parts.first().contains(notGamut, Qt::CaseInsensitive);
        const QVector<QString> attributes = d->patchAttributes.value(0);
        const QVector<QString> groups = d->patchGroups.value(0);
        const bool anyGroup = filterGroup == QLatin1String("ALL");
        QList<qint32> unselected;
        for (qint32 i : listed) {
            bool selected = false;
            const bool inGroup = anyGroup || groups.value(i).contains(filterGroup);
            if (inGroup && i >= 0 && i < attributes.size()) {
                for (const QString &key : keys) {
                    if (attributes.at(i).contains(key)) {
                        selected = true;
                        break;
                    }
                }
            }
            (selected ? result : unselected).append(i);
        }
        return invert ? unselected : result;
    }

    if (patchListType == QLatin1String("List_SAMPLE_ID")) {
        const QVector<qint32> ids = d->patchIds.value(0);
        for (const QString &part : parts) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (!ok)
                continue;
            const int index = ids.indexOf(id);
            if (index >= 0)
                result.append(index);
        }
    }
    return result;
}

AnalysisProgress *CQSVisualizeWindow::openProgressWindow(QWidget *parent, const QString &title)
{
    // The windows' shared progress display: it deletes itself when the user closes it,
    // which the engine's ProgressTask takes as an abort.
    if (!model || !model->openProgressDisplay)
        return nullptr;
    return model->openProgressDisplay(parent ? parent : this, title, QStringLiteral("calculatingSimulatorWindow"));
}
