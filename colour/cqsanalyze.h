#pragma once

#include <QObject>

class CModel;

// The analysis engine: criterion values, statistics, tolerance status and preview profiles.
class CQSAnalyze : public QObject
{
    Q_OBJECT
public:
    explicit CQSAnalyze(CModel *model);
    CModel *model;
};
