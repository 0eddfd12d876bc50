#pragma once

#include <QDialog>

class CModel;

namespace Ui {
class VersionDialog;
}

// The about box: the splash picture with the version and legal lines; a click or the
// space key closes it.
class CQSVersion : public QDialog
{
    Q_OBJECT
public:
    explicit CQSVersion(CModel *model);
    ~CQSVersion() override;

    Ui::VersionDialog *ui;
    CModel *model;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
