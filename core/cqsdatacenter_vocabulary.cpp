#include "core/cqsdatacenter.h"

void CQSDataCenter::buildVocabulary()
{
    slotHeaders.clear();
    slotHeaders.resize(2);
}
