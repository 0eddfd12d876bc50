#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

class QWidget;

// A progress display that the engine drives while a preview profile is built.
// It belongs to the window that opened it; the engine never deletes it.
class AnalysisProgress
{
public:
    virtual ~AnalysisProgress() = default;
    virtual void setProgress(int percent) = 0;
    // Shows the text in place of the progress bar and leaves the display open for
    // the user to close.
    virtual void showFailure(const QString &text) = 0;
    virtual void finish() = 0;
};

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

    // The patches a criterion covers, as indices into the per-slot arrays.
    virtual QList<qint32> getPatchIndices(const QString &filterAttributes,
                                          const QString &patchListType,
                                          const QString &filterGroup) = 0;

    // A modal progress display over parent; null when the window offers none
    // (command-line runs, tests).
    virtual AnalysisProgress *openProgressWindow(QWidget *parent, const QString &title)
    {
        Q_UNUSED(parent)
        Q_UNUSED(title)
        return nullptr;
    }
};
