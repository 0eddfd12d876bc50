#pragma once

#include "core/progresstask.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

class QWidget;

// The progress display that the engine drives while a preview profile is built.
// It belongs to the window that opened it and may go away whenever events run (the
// user closes it); the engine holds it through a ProgressTask and stops then.
using AnalysisProgress = ProgressDisplay;

// The data window's side of an analysis, as the engine sees it. The engine lives
// in a library without widgets, so it reaches the window only through this.
class AnalysisWindowState
{
public:
    virtual ~AnalysisWindowState() = default;

    // Measurement condition, illuminant, observer, density status, density mode
    // and one further value currently chosen for display.
    virtual QVector<qint32> analysisDisplayCondition() const = 0;

    // The general tolerance scaling as a factor; every tolerance is multiplied by it.
    virtual float analysisToleranceScaling() const = 0;

    // A modal progress display over parent; null when the window offers none
    // (command-line runs, tests).
    virtual AnalysisProgress *openProgressWindow(QWidget *parent, const QString &title)
    {
        Q_UNUSED(parent)
        Q_UNUSED(title)
        return nullptr;
    }
};
