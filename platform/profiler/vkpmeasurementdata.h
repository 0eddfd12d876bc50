#ifndef VKPMEASUREMENTDATA_H
#define VKPMEASUREMENTDATA_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A table cell as a finite number: surrounding blanks and a leading "+" allowed, the
// rest must be the number. Called for every cell of large tables, so it allocates nothing.
bool vkpCellNumber(const std::string& text, double* value);

// One CGATS table read through Little CMS's IT8 parser: the raw fields and
// rows (kept for merging and saving) and the derived device values and
// colorimetry that the builders use.
class VkpMeasurementData
{
public:
    // 0 or a vkpError value.
    int read(const std::string& text);
    int readFile(const std::string& utf8Path);
    // Device values from this table, colorimetry from the other one (paired
    // by SAMPLE_ID when both have ids, else by row).
    int takeColorimetryFrom(const VkpMeasurementData& other);

    int patchCount() const { return static_cast<int>(rows.size()); }
    int channels() const { return static_cast<int>(deviceColumns.size()); }
    bool hasColorimetry() const { return !lab.empty(); }
    // ICC colour-space signature of the device values.
    uint32_t deviceSignature() const;

    // Fractions 0..1, channels() per patch.
    std::vector<double> device;
    // D50 absolute colorimetry, three per patch; XYZ with Y = 100 for a perfect white.
    std::vector<double> lab;
    std::vector<double> xyz;

    std::string deviceKind;  // "CMYK", "RGB", "CMY", "GRAY" or "nCLR"
    double deviceScale = 100.0;
    std::vector<int> deviceColumns;
    int idColumn = -1;
    int nameColumn = -1;

    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string sheetType;
    // The condition the values were measured under and their colorimetry computed for,
    // as the table's header states it (MEASUREMENT_CONDITION or MEASUREMENT_SOURCE;
    // ILLUMINANT and OBSERVER, or those of WEIGHTING_FUNCTION), texts as written. A CxF3
    // document's colour specification reaches the header as those keywords. Empty where
    // nothing is stated.
    struct StatedCondition
    {
        std::string condition, illuminant, observer;
    };
    StatedCondition stated;
    // Why the last read refused the data, where it can say more than its result (a
    // CxF3 object with an unusable value is named); empty otherwise.
    std::string error;

    int column(const std::string& name) const;
    // The spectral columns as (wavelength, column), shortest wavelength first.
    std::vector<std::pair<int, int>> spectralColumns() const;
    // Reflectance of row r at the spectral columns, 0..1 whether the file holds percent
    // or fractions; empty when a value is missing.
    std::vector<double> reflectance(int r, const std::vector<std::pair<int, int>>& columns, double scale) const;
    // 0.01 when the spectral columns hold percent, else 1.
    double spectralScale(const std::vector<std::pair<int, int>>& columns) const;
    std::string property(const std::string& name) const;
    // Rebuilds the derived arrays from fields and rows.
    int analyse();
    // vkpOk when the patches can describe a printer: every ink or channel runs over at
    // least half its range, there are more different device values than a fit has
    // inks, the colours spread over most patches, copies of one patch that disagree can
    // be told apart (see VkpCopies; the copies set aside count for nothing), the paper
    // is the lightest patch and each ink's solid is darker than the paper. Otherwise vkpErrorMeasurementSpan, and
    // why says what is missing.
    int checkSpan(std::string* why) const;
    // Every value of the columns a build reads (device values, L*a*b*, XYZ, spectra) a
    // number within its physical range; otherwise vkpErrorMeasurementValue, and error
    // names the patch and the field. Asked before a build, not of every file read: a
    // fluorescent ink measured beyond these ranges may still be merged and exported.
    int checkValues();
    // "patch <ID> (row <n>)", or "row <n>" for a table without IDs or names.
    std::string patchName(int row) const;

private:
    bool findDeviceColumns();
    void findColorimetry();
    int refuseValue(int row, int column, const std::string& why);
    // The colorimetric checks of checkSpan.
    int checkPress(std::string* why) const;
};

#endif
