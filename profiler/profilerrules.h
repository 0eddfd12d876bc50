#pragma once

#include "core/copynotes.h"
#include "platform/profiler/vkprofiler.h"

#include <QString>
#include <QStringList>

// The profiler window's rules that need no widget: what a run sends to the
// profile-building library and how names and answers are checked. Kept apart from
// the window so the tests and the benchmarks reach them directly.

// The value texts of the advanced tab, exactly as they are sent to the library.
struct AdvancedValues
{
    QString inkMax = QStringLiteral("100 100 100 100 AutoCMY");
    QString inkTotal = QStringLiteral("Auto");
    QString blackStart = QStringLiteral("0");
    QString blackWidth = QStringLiteral("100");
    QString blackGeneration = QStringLiteral("-1.5");
    QString measurementCorrection = QStringLiteral("0");
    QString profileSize = QStringLiteral("2");
    QString profileFormat = QStringLiteral("2");
    QString perceptualCompression = QStringLiteral("14");
    QString perceptualCompression2 = QStringLiteral("14");
    QString perceptualMergeFactor = QStringLiteral("0");
    QString perceptualObaStrength;
    QString perceptualGrayCorrection;
    QString perceptualChromaCompression = QStringLiteral("0");
    QString perceptualLightnessCorrection = QStringLiteral("0");
    QString perceptualPureBlack = QStringLiteral("0");
    QString perceptualPureGray = QStringLiteral("0");
    QString saturationCompression = QStringLiteral("14");
    QString saturationCompression2 = QStringLiteral("14");
    QString saturationMergeFactor = QStringLiteral("0");
    QString saturationObaStrength;
    QString saturationGrayCorrection;
    QString saturationChromaCompression = QStringLiteral("0");
    QString saturationLightnessCorrection = QStringLiteral("0");
    QString saturationPureBlack = QStringLiteral("0");
    QString saturationPureGray = QStringLiteral("0");
    QString whiteXyzCorrection;
    QString measurementScaling;
};

namespace ProfilerRules {

// The check states of the fourteen pure-ink boxes of a device link.
struct PureInks
{
    bool kChannel = false, cChannel = false, mChannel = false, yChannel = false;
    bool rChannel = false, gChannel = false, bChannel = false;
    bool kSolids = false, cSolids = false, mSolids = false, ySolids = false;
    bool rSolids = false, gSolids = false, bSolids = false;
};
// The "DLOptimizeExceptions" mask: 524288 with nothing checked.
quint32 dlOptimizeExceptions(const PureInks &inks);

// InkMax of a multicolour printer with inkCount inks: " 0" per ink above four,
// appended to a text of four words and inserted before the last word of five.
QString multicolorInkMax(const QString &inkMax, int inkCount);
// "0 1 2 ... n-1".
QString inkSplitChannels(int inkCount);

enum NameProblem { NameOk, NameMultibyte, NameSpecialCharacter, NameEmpty, NameTooLong };
// The first reason the name may not be used in storagePath; NameOk otherwise.
NameProblem profileNameProblem(const QString &name, const QString &storagePath);
// The warning text (untranslated) of a problem.
const char *profileNameMessage(NameProblem problem);

// The output path of a run: nothing added in command-line mode, else the name as
// given with ".icc" added, or in place of an extension the suite knows (a dot inside
// the name, "g7.run.2", stays part of it).
QString outputProfilePath(const QString &storagePath, const QString &name, bool commandLine);
// The correction curves' file beside the profile `name`: "g7.run.2" and "g7.run.2.icc"
// give "g7.run.2" + extension.
QString curveFileName(const QString &name, const QString &extension);

// L*, a*, b* from the library's "GetDataWhitePoint" answer; false when the answer has
// fewer than four blank-separated parts or a number does not read.
bool parsePaperWhite(const QString &answer, float lab[3]);

// The location index of a storage sub-setting text: the last matching row of
// "Operating System" (-1), "Data Path" (0), "Next to Measurement" (1), "Desktop" (2),
// "Custom Path" (3) wins; 0 when none matches.
int storageLocationIndex(const QString &text);

// The merge factor for "Neutralize OBA" from the paper white's b*.
float defaultMergeFactor(float paperWhiteB);
// The step of the GCR picture for a strength (0, 5, ... 95, 100).
int gcrPictureStep(int strength);

// `path` with a final ".txt" replaced by ".pso".
QString encipheredTwinPath(const QString &path);
// "PerceptualExceptions" / "SaturationExceptions" from the pure black and gray texts.
QString exceptionsText(const QString &pureBlack, const QString &pureGray);

// The advanced values into the parameter object: 0, or the first refused key's
// status (every write is checked, not only the last). When tempFile is not empty the
// object is saved there too, and a failed save is the result.
[[nodiscard]] int writeAdvancedParameters(vkpParameters parameters, const AdvancedValues &values, const QString &tempFile,
                            QString *failedKey = nullptr);

// A parameter read into the library's answer buffer; empty when unset.
QString parameter(vkpParameters parameters, const char *key);

// The first number of the loaded parameters that the builder cannot take (a word, an
// infinity, "nan", a number outside its key's range, a grid beyond what a build can
// afford), as "key=value (why)"; empty when all are usable.
QString numberProblem(vkpParameters parameters);

// Why the library refused the last measurement data or build of these parameters, in
// its own words (naming the patch and field, or the folder or file); empty when it
// has nothing to add to its code.
QString parametersMessage(vkpParameters parameters);

// Merges the files through the measurement-file tool: 0, or the first refused
// command's status. notes, when given, receives the copies the merge set aside or kept
// although they move their patch (empty when it names none).
[[nodiscard]] int mergeMeasurementFiles(const QStringList &files, const QString &output, CopyNotes *notes = nullptr);

// The copies of repeated patches the last successful build of these parameters set
// aside or kept although they move their patch, as values to word in the language shown
// (copyNotesText).
CopyNotes copyNotes(vkpParameters parameters);

// The four-character colour-space signature of a profile's data space (connection
// false) or connection space; empty when it cannot be opened.
QString profileSpaceSignature(const QString &path, bool connection);

} // namespace ProfilerRules
