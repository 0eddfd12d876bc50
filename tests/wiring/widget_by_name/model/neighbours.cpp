/*
 * Reads the spot check box by object name; a missing box means false.
 */
#include "core/cmodel.h"

#include <QCheckBox>

bool spotMode(QWidget *dataWindow)
{
    const auto *spot = dataWindow->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
    return spot && spot->isChecked();
}
