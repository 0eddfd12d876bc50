#pragma once

#include <QObject>

class CModel;

#include <QString>

// Writes PDF reports and labels from the HTML templates.
class CQSReport : public QObject
{
    Q_OBJECT
public:
    explicit CQSReport(CModel *model);
    CModel *model;
    QString text;
};
