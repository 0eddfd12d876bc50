#pragma once

#include <QObject>

class CModel;

// Spectra to colour values, ICC transforms, colour differences and statistics.
class CQSColorCalculator : public QObject
{
    Q_OBJECT
public:
    explicit CQSColorCalculator(CModel *model);
    CModel *model;
};
