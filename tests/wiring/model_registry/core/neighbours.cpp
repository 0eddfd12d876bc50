/*
 * Hands out one shared registry, built on the first call.
 */
#include "core/modelregistry.h"

class Neighbours;

ModelRegistry<Neighbours> &registry()
{
    static ModelRegistry<Neighbours> entries;
    return entries;
}
