/*
 * Fills a dialog without frame or margins with the version labels and the scaled splash picture,
 * and closes it from its mouse and key handlers.
 */
#include "app/cqsversion.h"

#include "widgets/versionlabels.h"
#include "core/cmodel.h"
#include "ui_versiondialog.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>

CQSVersion::CQSVersion(CModel *model) : QDialog(nullptr), ui(new Ui::VersionDialog), model(model)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(model->resourcesPath + QStringLiteral("/QUORINtools.ico")));
    const QPixmap picture(model->resourcesPath + QStringLiteral("/splash.png"));
    addVersionLabels(ui->label);
    // KeepAspectRatio fits the picture inside 748 x 458 without distorting it: one of 1496 x 458
    // becomes 748 x 229.
    if (!picture.isNull())
        ui->label->setPixmap(picture.scaled(748, 458, Qt::KeepAspectRatio, Qt::FastTransformation));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
}

CQSVersion::~CQSVersion()
{
    delete ui;
}

void CQSVersion::mousePressEvent(QMouseEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        close();
}

void CQSVersion::keyPressEvent(QKeyEvent *event)
{
    if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_Space)
        close();
}
