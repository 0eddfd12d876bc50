#pragma once

#include <string>

// The simulated camera: the bench writes an ENVI cube (header and data) of a printed
// chart, one area of rows x columns patches on paper, for the camera module to read.
namespace simbench {

struct EnviCubeSpec
{
    int lines = 48;
    int samples = 64;
    int bands = 224;
    double firstNm = 380.0;  // band centres spread evenly to lastNm
    double lastNm = 1000.0;
    int interleave = 1;      // 0 BSQ, 1 BIL, 2 BIP
    int dataType = 12;       // 12 uint16 (scaled), 4 float, 5 double
    bool bigEndian = false;
    double scale = 10000.0;  // "Scale factor" of integer data
    int chartRows = 4;
    int chartColumns = 6;
    int patchPixels = 8;
    int pitchPixels = 10;
    int originX = 2;
    int originY = 2;
};

// Writes <folder>/<base>.hdr and <folder>/<base>.dat; the patch at (row, column) of
// area 0 takes its reflectance (M0) from the bench's chart. False with a message when
// a file cannot be written.
bool writeEnviCube(const std::string &folder, const std::string &base, const EnviCubeSpec &spec, std::string *error);

// Centre pixel of a patch in such a cube.
void enviPatchCentre(const EnviCubeSpec &spec, int row, int column, int *x, int *y);

// The reflectance the cube holds at a wavelength for a patch (paper outside patches).
double enviReflectance(int row, int column, double nm);

} // namespace simbench
