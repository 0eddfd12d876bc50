#pragma once

#include <QObject>

// Module object of the statistics tool.
class CQSStatistics : public QObject
{
    Q_OBJECT
public:
    explicit CQSStatistics(QObject *parent) : QObject(parent), model(parent) {}
    QObject *model;
};
