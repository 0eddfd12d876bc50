#pragma once
// What the Analyze-tab and report tests share: a temporary working folder with the
// "Press" setting and reference folders, the six-patch CMYK measurement they analyse,
// and the catcher that closes the run's message boxes.
#include "support/analyzeroad.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "datawindow/chartview/cqschartview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

namespace analysisfixture {

// Paper, the three solids and two tints; the last patch was not measured.
const float kDevice[6][4] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {50, 0, 0, 0}, {0, 50, 0, 0}};
const float kLab[6][3] = {{95, 0, -2}, {56, -37, -50}, {51, 74, -3}, {87, -6, 93}, {71, -20, -30}, {-1, -1, -1}};

// The working folder, below `root` of the temporary folder when one is given.
struct WorkingFolder
{
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    QString working, shippedSettings, shippedReferences, userSettings, userReferences;

    explicit WorkingFolder(const QString &root = QString())
    {
        working = root.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + root;
        QDir().mkpath(working);
        model.dataCenter->userDataFolder = working;
        model.dataCenter->workingFolder = working;
        (void)model.dataCenter->buildVocabulary(); // always 0
        // The Analyze tab is the Analyze tool's: its windows open as the tool opens them.
        model.settingsAccess->setStartInAnalyzeMode(true);
        const QString analyze = QStringLiteral("/Templates/Analyze/");
        shippedSettings = working + QStringLiteral("/System") + analyze + QStringLiteral("AnalyzeSettings/Press");
        shippedReferences = working + QStringLiteral("/System") + analyze + QStringLiteral("ReferenceFile/Press");
        userSettings = working + QStringLiteral("/Data") + analyze + QStringLiteral("AnalyzeSettings/Press");
        userReferences = working + QStringLiteral("/Data") + analyze + QStringLiteral("ReferenceFile/Press");
        QDir().mkpath(shippedSettings);
        QDir().mkpath(shippedReferences);
    }

    // The six patches measured straight into the data store, without a chart file:
    // device values in slot 0, L*a*b* in slot 1, one attribute text per patch.
    void storeMeasurement(const QStringList &attributes) const
    {
        CQSDataCenter &d = *model.dataCenter;
        d.clearMeasurementData();
        d.ensureSlot(1);
        d.slotHeaders[0].deviceChannelCount = 4;
        d.slotHeaders[1].deviceChannelCount = 4;
        d.patchAttributes.resize(2);
        d.patchGroups.resize(2);
        for (int i = 0; i < 6; ++i) {
            d.patchIds[0].append(i + 1);
            d.patchIds[1].append(i + 1);
            for (float v : kDevice[i])
                d.deviceValues[0].append(v);
            for (float v : kLab[i])
                d.lab[1].append(v);
            d.patchAttributes[0].append(attributes.value(i));
            d.patchGroups[0].append(QStringLiteral("CMYK"));
        }
        d.referenceSlots = {{QStringLiteral("chart"), 0}, {QStringLiteral("measure"), 1}};
        model.chartView->measurementFlag = true;
    }
};

// Writes the analysis setting `source` to `target` with `elements` placed before its
// tolerance scaling; false when either file fails.
inline bool writeSettingWith(const QString &source, const QString &target, const QByteArray &elements)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray content = in.readAll();
    const QByteArray tolerance = "<ToleranceScaling_General>";
    if (!content.contains(tolerance))
        return false;
    content.replace(tolerance, elements + tolerance);
    QFile::remove(target);
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
}

using analyzeroad::BoxCatcher;

} // namespace analysisfixture
