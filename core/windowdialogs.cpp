#include "core/windowdialogs.h"

#include "core/cmodel.h"

WindowDialogs *windowDialogs(const CModel *model)
{
    return model ? model->interfaces.windowDialogs : nullptr;
}
