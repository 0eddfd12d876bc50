/*
 * Declares a model whose editor hook is null until it is assigned.
 */
#pragma once

#include <QObject>

class QWidget;

class CModel : public QObject
{
    Q_OBJECT
public:
    int (*runEditor)(CModel *model, const QString &path, QWidget *parent) = nullptr;
};
