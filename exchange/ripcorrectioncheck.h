#pragma once

#include <QString>

struct ViewArrays;

// Why sampled correction curves (a G7 correction) must not reach a RIP: they
// fold back, put ink on the paper or move a tone too far. Empty when usable.
QString implausibleRipCorrection(const ViewArrays &curves);
