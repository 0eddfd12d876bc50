#pragma once

#include <QObject>
#include <QString>

class CModel;
class QGroupBox;

// Makes an existing checkable group box collapse to its minimum height.
class CGroupBoxCustom : public QObject
{
    Q_OBJECT
public:
    CGroupBoxCustom(CModel *model, QGroupBox *groupBox, bool checked, bool fixMinimumHeight);
    ~CGroupBoxCustom() override;

    CModel *model;
    QGroupBox *groupBox;
    QString styleSheet;
    int collapsedHeight;
    int expandedHeight;
    bool fixMinimumHeight;

public slots:
    void GroupBoxClicked(bool checked);
    void setTitle(const QString &title);
};
