#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

class ProgressDisplay;

// Everything an analysis run takes besides the data store it judges (its slots, its
// registered references and its analysis rule): whoever starts the run says it here,
// so the engine asks no window and a run without one (command line, tests) judges as
// one with a window showing the same choices.
//
// Guarantees:
// - the defaults are a run as written: measured data in slot 1, every chart patch
//   paired, tolerances unscaled, the calculator's default condition, no progress shown;
// - the engine reads the inputs only while the call runs and keeps none of them.
struct AnalysisInputs
{
    // The data slot of the measurement judged. Computation mode judges its simulated
    // print in slot 4 whatever this says.
    qint32 measurementSlot = 1;
    // The chart patches paired with the reference, in chart order: the criteria select
    // their patches among them. Unset: every patch of the chart.
    std::optional<QVector<qint32>> pairedPatches;
    // The general tolerance scaling as a factor; every tolerance is multiplied by it.
    float toleranceScaling = 1.0f;
    // The condition the data is shown in; Computation mode simulates the print in it.
    qint32 measurementCondition = 1;
    qint32 illuminant = 2;
    qint32 observer = 0;
    qint32 densityKind = 6;
    // Opens the progress display of a preview profile build; unset or returning null
    // where nobody watches (command-line runs, tests). The display may go away
    // whenever events run; the engine holds it through a ProgressTask.
    std::function<ProgressDisplay *(const QString &title)> openProgress;
};
