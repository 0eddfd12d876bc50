#pragma once

#include <QStringList>
#include <QVector>

// What a window hands to the settings-file name editor for the new template: the
// values of its kind only.
struct SettingTemplateValues
{
    // "Filter": the custom filter selection (patch-group keys).
    QStringList filterPatchNames;
    // The name and comment the editor proposes for the copy, where the window knows
    // better ones than the template's own (a choice of other contents than the
    // template copied); empty for the template's.
    QString proposedName;
    QString proposedComment;
    // "Analyze": Criteria, MeasurementCondition, ObserverIlluminant, Observer,
    // DensityStatus, DensityMode, ToleranceScaling_General; one list per reference
    // (type, storage location, file, creation hint or "nil") and how many to write.
    QStringList analyzeSettingValues;
    QVector<QStringList> referenceSettings;
    int referenceCount = 0;
    // "DataExport": MeasurementCondition, ObserverIlluminant, Observer, DensityStatus,
    // DensityMode.
    QStringList exportSettingValues;
    // "Profiler": ProfileType, DefaultProfileFileName, Printer_ColorModels,
    // Printer_FileTypes; the editor sets entry 1 to the new name followed by ".icc".
    QStringList profilerSettingValues;
};
