#pragma once

#include <QObject>

// Module object of the external display tool.
class CQSDisplay : public QObject
{
    Q_OBJECT
public:
    explicit CQSDisplay(QObject *parent) : QObject(parent), model(parent) {}
    QObject *model;
};
