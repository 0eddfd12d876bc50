#include "widgets/cgroupboxcustom.h"

#include "core/cmodel.h"

#include <QGroupBox>

CGroupBoxCustom::CGroupBoxCustom(CModel *model, QGroupBox *groupBox, bool checked, bool fixMinimumHeight)
    : QObject(model), model(model), groupBox(groupBox), fixMinimumHeight(fixMinimumHeight)
{
    groupBox->setCheckable(true);
    styleSheet = QStringLiteral("QGroupBox::indicator {width: 9px;height: 9px;}QGroupBox::indicator:checked {image: "
                                "url(%1);}QGroupBox::indicator:unchecked {image: url(%2);}")
                     .arg(model->resourcesPath + QStringLiteral("/Open.png"),
                          model->resourcesPath + QStringLiteral("/Closed.png"));
    groupBox->setStyleSheet(styleSheet);
    collapsedHeight = groupBox->minimumHeight();
    expandedHeight = groupBox->maximumHeight();
    // A box set up again (the tool list after a working-folder change) keeps the heights
    // of its first set-up: read now, a collapsed box would give its collapsed height for
    // both, and it would stay collapsed when opened.
    for (CGroupBoxCustom *earlier : model->findChildren<CGroupBoxCustom *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (earlier != this && earlier->groupBox == groupBox) {
            collapsedHeight = earlier->collapsedHeight;
            expandedHeight = earlier->expandedHeight;
            delete earlier;
        }
    }
    connect(groupBox, &QGroupBox::clicked, this, &CGroupBoxCustom::GroupBoxClicked);
    groupBox->setChecked(checked);
    GroupBoxClicked(checked);
}

CGroupBoxCustom::~CGroupBoxCustom() = default;

void CGroupBoxCustom::GroupBoxClicked(bool checked)
{
    const int height = checked ? expandedHeight : collapsedHeight;
    if (fixMinimumHeight)
        groupBox->setMinimumHeight(height);
    groupBox->setMaximumHeight(height);
    groupBox->resize(groupBox->width(), height);
}

void CGroupBoxCustom::setTitle(const QString &title)
{
    groupBox->setTitle(title);
    groupBox->update();
}
