#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Marks a criterion that does not cover a patch in the status rows, and a status
// class that an overall criterion does not count.
constexpr qint32 kStatusNotCovered = 99999;

// One criterion or one overall criterion of an analysis setting. The loader fills
// the descriptive fields from the setting file; the analysis run fills patchList,
// dataSlots, result, status and extremeIndex.
struct AnalysisCriterion
{
    QString name;
    QString inscription;
    QString comment;
    QString reference;
    QString type;
    QString filterGroup;
    QList<qint32> patchList;
    QString patchListType;
    QString filterAttributes;
    // Data slots compared: entry 0 the reference slot, entry 1 the measured slot.
    // ("slots" is a Qt keyword, hence the longer name.)
    QList<qint32> dataSlots;
    QString statusSystem;
    qint32 statusCount = 0;
    QString calculation;
    QList<float> tolerances;
    QList<quint32> rounding;
    float result = 0.0f;
    // 0 without tolerances, k within the k-th tolerance, n + 1 beyond all n,
    // -1 when the criterion could not be evaluated.
    qint32 status = 0;
    qint32 extremeIndex = 0;
};

// The classes of one criterion: every list has one entry per class, in class order.
struct StatusSystem
{
    QStringList name;
    QStringList comment;
    QStringList statusRgb;
    QStringList statusIcon;
    QStringList statusIconCriterionListView;
    QStringList statusIconMaxListView;
    QStringList statusIconAvgListView;
    QStringList statusIconStatusWindow;
    QVector<qint32> statusNumbers;
    // What the class counts for in an overall criterion; kStatusNotCovered keeps it out.
    QVector<qint32> statusValues;
};

// The loaded analysis setting. A default-constructed rule is the empty block that
// the data window assigns before it loads the next setting.
struct AnalysisRule
{
    QString name;
    QString referenceMode;
    QString referenceProfile;
    QString sourceMode;
    qint32 referenceCount = 0;
    QStringList referenceTypes;
    QStringList referenceFiles;
    QStringList referenceCreationHints;
    QStringList referenceStorageLocations;
    QString criteriaListFileName;
    QString criteriaListName;
    QString toleranceScaling;
    qint32 criteriaCount = 0;
    // The count the setting file names; above criteriaCount when the file lists more
    // criteria than are read.
    qint32 criteriaCountListed = 0;
    qint32 statusOverallCount = 0;
    QString legend;
    QStringList columnOrder;
    QStringList columnWidths;
    QStringList dataFormat;
    QStringList filtering;
    QStringList sorting;
    QVector<AnalysisCriterion> criteria;
    QVector<AnalysisCriterion> overallCriteria;
    QVector<StatusSystem> statusSystems;
    QVector<StatusSystem> overallStatusSystems;
    QString labelReport;
    QString fullReport;
    QString lab2DSettingName;
    QString linSettingName;
};

// The tolerance classes of one patch after an analysis run: one entry per criterion,
// in criterion order; kStatusNotCovered where the criterion does not judge the patch.
// An analysis outcome keeps one row per patch of slot 0, in patch order.
struct PatchStatusRow
{
    QVector<qint32> status;
};
