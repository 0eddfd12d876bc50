#pragma once

#include <QObject>

// Printer and network communication module.
class CQSCommunication : public QObject
{
    Q_OBJECT
public:
    explicit CQSCommunication(QObject *parent) : QObject(parent), model(parent) {}
    QObject *model;
};
