#pragma once

class CModel;

namespace PatchValues {

// One patch's values from its raw spectral record in data slot 1, under the chart
// view's calculation condition, as many values as channelCountOf(type): ColorDataXYZ
// X, Y, Z; ColorDataSpectrum the 36 values 380-730 nm; ColorDataStatusT to
// ColorDataStatusI the four densities (relative to the paper white when the display
// density mode is relative). Writes -1 into every output on failure and returns false;
// with no measurement loaded it writes nothing.
bool calculatePatchValue(CModel *model, int type, int patch, float *values);

// One patch's L*a*b* (ColorDataLab) or L*C*h (ColorDataLCh) as the list and every export compute
// them: from the patch's record when it holds data, otherwise from its X, Y, Z. A
// detour through rounded-off XYZ would differ from them in the second decimal.
bool calculatePatchColour(CModel *model, int type, int patch, const float xyz[3], float out[3]);

} // namespace PatchValues
