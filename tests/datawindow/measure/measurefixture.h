#pragma once
// A temporary data tree with a chart folder "Proof" below Data/Tool/Measure: a 2 x 3
// CMYK chart and one measurement of it, opened in a data window.
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "../support/proofchart.h"

#include <QDir>
#include <QTemporaryDir>

// The "Proof" chart: 2 x 3 CMYK patches whose cyan tells the patch number.
inline ChartDefinition proofChart() { return ProofChart::chart(); }

// A chart folder "Proof" holding a 2 x 3 CMYK chart and one measurement of it.
struct MeasureFixture
{
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    CQSVisualizeWindow *window = nullptr;
    QString measureRoot;
    QString folder;
    QString measurement;

    MeasureFixture()
    {
        CQSDataCenter *dc = model.dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        (void)dc->buildVocabulary(); // always 0
        model.commandLineMode = true; // no modal boxes in the tests
        measureRoot = dir.path() + QStringLiteral("/Data/Tool/Measure");
        folder = measureRoot + QStringLiteral("/Proof");
        QDir().mkpath(folder);
        const QString chartFile = folder + QStringLiteral("/Proof.cdx");
        if (dc->writeChartDefinition(chartFile, proofChart()) != 0)
            return;
        MeasurementDefinition m;
        m.deviceType = 1;
        m.sheetCount = 1;
        MeasurementSheet ms;
        for (int i = 0; i < 6; ++i) {
            MeasuredPatch mp;
            mp.index = i;
            mp.row = i / 3;
            mp.column = i % 3;
            mp.raw.fill(0.2f + 0.1f * i);
            ms.patches.append(mp);
        }
        ms.patchCount = 6;
        ms.measuredCount = 6;
        m.measuredCount = 6;
        m.sheets.append(ms);
        dc->measurement = m;
        measurement = folder + QStringLiteral("/Proof_00001.mdl");
        if (dc->saveMeasurementFile(measurement, false) != 0)
            return;
        dc->measurement = MeasurementDefinition();
        window = new CQSVisualizeWindow(&model);
        window->currentPath = measurement;
        if (!window->OpenFile(measurement, 0)) {
            delete window;
            window = nullptr;
        }
    }
    ~MeasureFixture() { delete window; }
};
