#pragma once

#include <QObject>

struct ModelInterfaces;

class CModel : public QObject
{
    Q_OBJECT
public:
    // Interfaces, not function pointers; member-function pointers join the modules.
    ModelInterfaces *interfaces = nullptr;
    void (CModel::*onClose)() = nullptr;
};
