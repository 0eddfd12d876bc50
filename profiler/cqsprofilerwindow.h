#pragma once

#include <QMainWindow>
#include <QStringList>

class CModel;

// The profiler window, as far as the settings-file name editor reads it.
class CQSProfilerWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSProfilerWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSProfilerWindow() override;

    CModel *model;
    // ProfileType, DefaultProfileFileName, Printer_ColorModels, Printer_FileTypes of the
    // current choices; filled before the name editor opens (it replaces entry 1 by the
    // new name followed by ".icc").
    QStringList profilerSettingValues;
};
