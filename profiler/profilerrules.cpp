/*
 * Turns the profiler window's choices into the texts, masks and paths the profile library takes,
 * and the library's answers back into Qt values. The name, path and number rules depend on their
 * arguments alone. The others work on library handles: writeAdvancedParameters changes the
 * caller's parameter object, the readers query it, and mergeMeasurementFiles and
 * profileSpaceSignature create and free handles of their own. The functions share no changing
 * state, so the order is the caller's: write the values before a build, read its copy notes
 * afterwards.
 */
#include "profiler/profilerrules.h"

#include "core/filenames.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace ProfilerRules {

// Each channel box adds its own bit, but colour solids count only as complete groups: C and M
// solids without Y add nothing. K channel and K solids alone give 0x80000 + 0x8 + 0x1 = 0x80009.
quint32 dlOptimizeExceptions(const PureInks &i)
{
    quint32 mask = 0x80000;
    if (i.kChannel)
        mask += 0x8;
    if (i.cChannel)
        mask += 0x100000;
    if (i.mChannel)
        mask += 0x200000;
    if (i.yChannel)
        mask += 0x400000;
    if (i.rChannel)
        mask += 0x800000;
    if (i.gChannel)
        mask += 0x1000000;
    if (i.bChannel)
        mask += 0x2000000;
    if (i.kSolids)
        mask += 0x1;
    if (i.cSolids && i.mSolids && i.ySolids)
        mask += 0x10;
    if (i.rSolids && i.gSolids && i.bSolids)
        mask += 0x40;
    return mask;
}

QString multicolorInkMax(const QString &inkMax, int inkCount)
{
    QString zeros;
    for (int n = 4; n < inkCount; ++n)
        zeros += QStringLiteral(" 0");
    QString result = inkMax;
    if (result.count(QLatin1Char(' ')) == 3) {
        result += zeros;
    } else {
        // For six inks, "100 100 100 100 AutoCMY" becomes "100 100 100 100 0 0 AutoCMY". A text
        // without a blank gets the zeros at its end.
        const int last = result.lastIndexOf(QLatin1Char(' '));
        result.insert(last < 0 ? result.size() : last, zeros);
    }
    return result;
}

QString inkSplitChannels(int inkCount)
{
    QStringList numbers;
    for (int n = 0; n < inkCount; ++n)
        numbers << QString::number(n);
    return numbers.join(QLatin1Char(' '));
}

NameProblem profileNameProblem(const QString &name, const QString &storagePath)
{
    // Only printable ASCII passes, so a control character such as a tab is reported as multibyte
    // too. An empty name falls through both loops to its own test.
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return NameMultibyte;
    }
    static const QString special = QStringLiteral("/:*?<>|\"\\");
    for (const QChar c : name) {
        if (special.contains(c))
            return NameSpecialCharacter;
    }
    if (name.isEmpty())
        return NameEmpty;
    // The joined path may have at most 255 characters, slash included: a folder of 200 leaves 54
    // for the name.
    if ((storagePath + QLatin1Char('/') + name).size() >= 256)
        return NameTooLong;
    return NameOk;
}

const char *profileNameMessage(NameProblem problem)
{
    switch (problem) {
    case NameMultibyte:
        return "Multibyte characters are not allowed.";
    case NameSpecialCharacter:
        return "\\ / : * ?  < > |\n These special characters are not allowed.";
    case NameEmpty:
        return "Profile Name is not entered.";
    case NameTooLong:
        return "The file name is too long to save the file. Please change the file name.";
    case NameOk:
        break;
    }
    return "";
}

QString outputProfilePath(const QString &storagePath, const QString &name, bool commandLine)
{
    if (commandLine)
        return storagePath + QLatin1Char('/') + name;
    return storagePath + QLatin1Char('/') + FileNames::withExtension(name, QStringLiteral(".icc"));
}

QString curveFileName(const QString &name, const QString &extension)
{
    return FileNames::stem(name, QStringLiteral(".icc")) + extension;
}

// lab is filled while the parts are read, so a false result can leave it partly overwritten. Two
// blanks in a row make an empty part, which counts towards the four but does not read as a number.
bool parsePaperWhite(const QString &answer, float lab[3])
{
    const QStringList parts = answer.split(QLatin1Char(' '));
    if (parts.size() < 4)
        return false;
    for (int n = 0; n < 3; ++n) {
        bool ok = false;
        lab[n] = parts.at(n).toFloat(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int storageLocationIndex(const QString &text)
{
    static const struct
    {
        const char *word;
        int index;
    } rows[] = {{"Operating System", -1}, {"Data Path", 0}, {"Next to Measurement", 1}, {"Desktop", 2},
                {"Custom Path", 3}};
    int index = 0;
    for (const auto &row : rows) {
        if (text.contains(QLatin1String(row.word)))
            index = row.index;
    }
    return index;
}

// Below -2 the factor climbs from 0 towards 100, halving the remaining distance with every 4 units
// of b*: -6 gives 50, -10 gives 75. It starts at 0, so there is no jump at the limit.
float defaultMergeFactor(float paperWhiteB)
{
    if (paperWhiteB < -2.0f)
        return float(100.0 - 100.0 * std::pow(2.0, (double(paperWhiteB) + 2.0) * 0.25));
    return 0.0f;
}

int gcrPictureStep(int strength)
{
    if (strength >= 100)
        return 100;
    if (strength <= 0)
        return 0;
    // Subtracting 1 puts a multiple of 5 into the step below it: 1 to 5 give 0, 6 to 10 give 5, 96
    // to 99 give 95.
    return ((strength - 1) / 5) * 5;
}

QString encipheredTwinPath(const QString &path)
{
    QString twin = path;
    if (twin.endsWith(QLatin1String(".txt")))
        twin.chop(4);
    return twin + QStringLiteral(".pso");
}

QString exceptionsText(const QString &pureBlack, const QString &pureGray)
{
    // The texts act as flags 1 and 4 and the result is their sum. A text that is neither its flag
    // nor "0" voids the pair: black "1" with gray "2" gives "0".
    const bool black = pureBlack == QLatin1String("1");
    const bool gray = pureGray == QLatin1String("4");
    if (black && gray)
        return QStringLiteral("5");
    if (black && pureGray == QLatin1String("0"))
        return QStringLiteral("1");
    if (gray && pureBlack == QLatin1String("0"))
        return QStringLiteral("4");
    return QStringLiteral("0");
}

// Collects the keys first, then sends them in order up to the first refusal. Keys sent before it
// stay set, so after a failure the caller's object holds a mixture of old and new values.
int writeAdvancedParameters(vkpParameters parameters, const AdvancedValues &v, const QString &tempFile,
                            QString *failedKey)
{
    using Key = QPair<const char *, QString>;
    QVector<Key> keys;
    keys << Key("InkMax", v.inkMax) << Key("InkTotal", v.inkTotal)
         << Key("BlackStart", v.blackStart) << Key("BlackWidth", v.blackWidth)
         << Key("BlackGeneration", v.blackGeneration);
    // "0" is not sent, so whatever the object already holds for this key stays in force.
    if (v.measurementCorrection != QLatin1String("0"))
        keys << Key("MeasurementCorrection", v.measurementCorrection);
    // With "2" neither the size nor the grids are sent and the object keeps its own; another size
    // also sets all six grids to "0".
    if (v.profileSize != QLatin1String("2")) {
        keys << Key("ProfileSize", v.profileSize);
        for (const char *grid : {"GridA2B0", "GridA2B1", "GridA2B2", "GridB2A0", "GridB2A1", "GridB2A2"})
            keys << Key(grid, QStringLiteral("0"));
    }
    keys << Key("ProfileFormat", v.profileFormat)
         << Key("PerceptualCompression", v.perceptualCompression)
         << Key("PerceptualCompression2", v.perceptualCompression2)
         << Key("PerceptualCompressionMergeFactor", v.perceptualMergeFactor)
         << Key("PerceptualGrayCorrection", v.perceptualGrayCorrection)
         << Key("PerceptualChromaCompression", v.perceptualChromaCompression)
         << Key("PerceptualLightnessCorrection", v.perceptualLightnessCorrection)
         << Key("PerceptualExceptions", exceptionsText(v.perceptualPureBlack, v.perceptualPureGray))
         << Key("SaturationCompression", v.saturationCompression)
         << Key("SaturationCompression2", v.saturationCompression2)
         << Key("SaturationCompressionMergeFactor", v.saturationMergeFactor)
         << Key("SaturationGrayCorrection", v.saturationGrayCorrection)
         << Key("SaturationChromaCompression", v.saturationChromaCompression)
         << Key("SaturationLightnessCorrection", v.saturationLightnessCorrection)
         << Key("SaturationExceptions", exceptionsText(v.saturationPureBlack, v.saturationPureGray));
    const QString zero = QStringLiteral("0");
    // One pure black or gray text other than "0" is enough to send this key.
    if (v.perceptualPureBlack != zero || v.perceptualPureGray != zero || v.saturationPureBlack != zero
        || v.saturationPureGray != zero)
        keys << Key("ColorimetricExceptions", zero);
    if (!v.whiteXyzCorrection.isEmpty())
        keys << Key("WhiteXYZCorrection", v.whiteXyzCorrection);
    if (!v.measurementScaling.isEmpty())
        keys << Key("MeasurementScaling", v.measurementScaling);

    for (const auto &key : qAsConst(keys)) {
        const int status = vkpSetParameter(parameters, key.first, key.second.toUtf8().constData());
        if (status != 0) {
            if (failedKey)
                *failedKey = QString::fromLatin1(key.first);
            return status;
        }
    }
    if (!tempFile.isEmpty()) {
        // A stale file of an earlier save must never become a custom setting.
        QFile::remove(tempFile);
        vkpText path = vkpCreateText();
        vkpSetText(path, tempFile.toUtf8().constData());
        const int status = vkpSaveParameters(parameters, path);
        vkpFreeText(path);
        // A failed save may leave part of a file behind, which must not be taken for a saved
        // setting. failedKey then names the file instead of a key.
        if (status != 0) {
            QFile::remove(tempFile);
            if (failedKey)
                *failedKey = QStringLiteral("tempProfiler.txt");
            return status;
        }
    }
    return 0;
}

QString parameter(vkpParameters parameters, const char *key)
{
    char answer[vkpAnswerSize];
    // Emptied first so that a call that writes nothing reads as an empty text; the last byte is
    // closed afterwards for an answer that fills the buffer.
    answer[0] = '\0';
    vkpGetParameter(parameters, key, answer);
    answer[vkpAnswerSize - 1] = '\0';
    return QString::fromLocal8Bit(answer);
}

QString numberProblem(vkpParameters parameters)
{
    // The library holds the one table of numeric keys and their ranges.
    char answer[vkpAnswerSize];
    if (vkpCheckParameters(parameters, answer) != vkpErrorParameterValue)
        return QString();
    answer[vkpAnswerSize - 1] = '\0';
    return QString::fromUtf8(answer);
}

QString parametersMessage(vkpParameters parameters)
{
    char answer[vkpAnswerSize];
    vkpParametersMessage(parameters, answer);
    answer[vkpAnswerSize - 1] = '\0';
    return QString::fromUtf8(answer);
}

namespace {

CopyNote copyNoteOf(const vkpCopyNote &n)
{
    CopyNote note;
    note.kind = n.kind == vkpCopySetAside ? CopyNote::SetAside
        : n.kind == vkpCopyKeptWithinSpread ? CopyNote::KeptWithinSpread
                                            : CopyNote::KeptUndecided;
    note.row = n.row;
    // The length is bounded by the array's size, so a text that fills its array without a closing
    // zero is not read past the end.
    note.id = QString::fromUtf8(n.id, static_cast<int>(qstrnlen(n.id, sizeof n.id)));
    note.device = QString::fromUtf8(n.device, static_cast<int>(qstrnlen(n.device, sizeof n.device)));
    note.otherRow = n.otherRow;
    note.otherId = QString::fromUtf8(n.otherId, static_cast<int>(qstrnlen(n.otherId, sizeof n.otherId)));
    note.others = n.others;
    for (int o = 0; o < 3; ++o) {
        note.lab[o] = n.lab[o];
        note.otherLab[o] = n.otherLab[o];
    }
    note.byNeighbours = n.byNeighbours != 0;
    note.copies = n.copies;
    note.deltaE00 = n.deltaE00;
    return note;
}

} // namespace

// Sends the tool one script: an AddFile per input in list order, then the merge, the redundancy
// pass and the save. The first non-zero status ends it, so a refused input means nothing is merged
// or saved.
int mergeMeasurementFiles(const QStringList &files, const QString &output, CopyNotes *notes)
{
    if (notes)
        notes->clear();
    vkpFileTool tool = vkpCreateFileTool();
    if (!tool)
        return vkpErrorInvalidHandle;
    QVector<QPair<QByteArray, QByteArray>> commands;
    commands << qMakePair(QByteArray("Creator"), QByteArray("QUORINtools"));
    for (const QString &file : files)
        commands << qMakePair(QByteArray("AddFile"), file.toUtf8());
    commands << qMakePair(QByteArray("Merge"), QByteArray()) << qMakePair(QByteArray("RedundancyMode"), QByteArray("Auto"))
             << qMakePair(QByteArray("RedundancyRemove"), QByteArray("0"))
             << qMakePair(QByteArray("Redundancy"), QByteArray())
             << qMakePair(QByteArray("SaveFile"), output.toUtf8());
    int status = 0;
    for (const auto &command : qAsConst(commands)) {
        status = vkpFileToolCommand(tool, command.first.constData(), command.second.constData(), 0, 0);
        if (status != 0)
            break;
        // The notes are read right after the merge, before the redundancy commands run; one the
        // library cannot deliver is skipped.
        if (command.first == "Merge" && notes) {
            const int count = vkpFileToolCopyNoteCount(tool);
            for (int i = 0; i < count; ++i) {
                vkpCopyNote n;
                if (vkpFileToolGetCopyNote(tool, i, &n) == 0)
                    *notes << copyNoteOf(n);
            }
        }
    }
    // A later command, such as the save, can fail after the notes were read; they would then
    // describe a result the caller does not have.
    if (status != 0 && notes)
        notes->clear();
    vkpFreeFileTool(tool);
    return status;
}

CopyNotes copyNotes(vkpParameters parameters)
{
    CopyNotes notes;
    const int count = vkpCopyNoteCount(parameters);
    for (int i = 0; i < count; ++i) {
        vkpCopyNote n;
        if (vkpGetCopyNote(parameters, i, &n) == 0)
            notes << copyNoteOf(n);
    }
    return notes;
}

QString profileSpaceSignature(const QString &path, bool connection)
{
    vkpText text = vkpCreateText();
    vkpSetText(text, path.toUtf8().constData());
    vkpProfile profile = vkpCreateProfile();
    QString signature;
    if (vkpOpenProfile(profile, text) == 0) {
        vkpLink info = nullptr;
        if (vkpCreateProfileInfo(&info, profile, 1, 3) == 0 && info) {
            const quint32 s = connection ? vkpConnectionSpace(info) : vkpDataColorSpace(info);
            // The highest byte comes first: 0x434D594B reads "CMYK". All four characters are kept,
            // so "RGB " ends in a blank that comparisons must include.
            const char chars[4] = {char(s >> 24), char(s >> 16), char(s >> 8), char(s)};
            signature = QString::fromLatin1(chars, 4);
            vkpFreeLink(info);
        }
    }
    // Reached whether or not the profile opened, so both handles are freed on every path; the link
    // was already freed above, before its profile.
    vkpFreeProfile(profile);
    vkpFreeText(text);
    return signature;
}

} // namespace ProfilerRules
