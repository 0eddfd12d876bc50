#pragma once

#include <QMainWindow>

class CModel;

// The data window.
class CQSVisualizeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSVisualizeWindow(CModel *model, QWidget *parent = nullptr);

    CModel *model;
    // Measurement condition, illuminant, observer, density status, density mode and
    // one further value chosen for display.
    qint32 displayCondition[6] = {1, 2, 0, 6, 0, 0};
    // The general tolerance scaling of the Analyze tab as a factor.
    float toleranceScalingFactor = 0.0f;
};
