/*
 * Fills CQSDataCenter's text lists in one pass. Stateless helpers produce the longer lists, then
 * buildVocabulary empties the members and puts the fresh texts in. Keys stay the same in every
 * language, while texts passed through Vocabulary::tr are looked up at the moment of the call, so
 * a language switch needs another call once the new translator is installed. An entry added in the
 * middle of a list moves the later ones, and separator entries count as positions too.
 */
#include "core/cqsdatacenter.h"

#include <QCoreApplication>

// The lists are read by position all over the suite, so every list is emptied and
// refilled in full: a rebuild after a language switch keeps the sizes and leaves no
// text of the earlier language behind. The translated entries use the context
// "Vocabulary".

namespace {

// The translation context of the vocabulary lists.
class Vocabulary
{
    // Supplies a static tr() without a QObject, which the free functions here need. The name given
    // to the macro is the lookup context and has to match the first argument of the
    // QT_TRANSLATE_NOOP marks below.
    Q_DECLARE_TR_FUNCTIONS(Vocabulary)
};

// "prefix" + n for n in first..last in steps, n written with at least `width` digits.
QStringList numbered(const char *prefix, int first, int last, int step = 1, int width = 0)
{
    QStringList list;
    // The step has to be positive, because the loop ends only when n passes last. Last itself is
    // included only when the steps land on it: 380 to 730 by 10 gives 36 texts. A first above last
    // gives an empty list.
    for (int n = first; n <= last; n += step)
        list << QString::fromUtf8(prefix) + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return list;
}

// Makes 17 entries by adding the observer text to each name, so "D50" and "/2°" give "D50/2°".
// Both calls in buildVocabulary get the same order, so a place within one block means the same
// name in the other.
QStringList observerBlock(const QString &observer)
{
    QStringList list;
    static const char *const names[] = {"Auto", "A", "C", "D50", "D65", "ID50", "ID65", "F2", "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12", "UVCUT"};
    for (const char *name : names)
        list << QString::fromUtf8(name) + observer;
    list << Vocabulary::tr("User") + observer;
    return list;
}

// Joins the column texts in table order, 163 in all, numbered from 0. Inserting or dropping one
// shifts the columns after it, and the column numbers in the comments below with them.
QStringList columnHeaderTexts()
{
    QStringList list;
    list << QStringLiteral("Patch") << QStringLiteral("Sequence") << QStringLiteral("Page") << QStringLiteral("Area")
         << QStringLiteral("Row") << QStringLiteral("Column") << QStringLiteral("ID") << QStringLiteral("Name")
         << QStringLiteral("Comment");
    list << QStringLiteral("RGB_R") << QStringLiteral("RGB_G") << QStringLiteral("RGB_B");
    list << QStringLiteral("CMYK_C") << QStringLiteral("CMYK_M") << QStringLiteral("CMYK_Y") << QStringLiteral("CMYK_K");
    // Columns 16 to 30, after 9 general, 3 RGB and 4 CMYK columns. Without a width the numbers are
    // not padded: PCx_1 to PCx_15.
    list << numbered("PCx_", 1, 15);
    list << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
    list << QStringLiteral("LCH_L") << QStringLiteral("LCH_C") << QStringLiteral("LCH_H");
    list << QStringLiteral("XYZ_X") << QStringLiteral("XYZ_Y") << QStringLiteral("XYZ_Z");
    list << QStringLiteral("Yxy_Y") << QStringLiteral("Yxy_x") << QStringLiteral("Yxy_y");
    list << QStringLiteral("C [D]") << QStringLiteral("M [D]") << QStringLiteral("Y [D]") << QStringLiteral("K [D]");
    // Columns 47 to 82, one for each step of 10: nm_500 is column 47 + (500 - 380) / 10 = 59.
    list << numbered("nm_", 380, 730, 10);
    list << QStringLiteral("Attributes");
    list << QStringLiteral("RGBsim_R") << QStringLiteral("RGBsim_G") << QStringLiteral("RGBsim_B");
    list << QStringLiteral("CMYKsim_C") << QStringLiteral("CMYKsim_M") << QStringLiteral("CMYKsim_Y")
         << QStringLiteral("CMYKsim_K");
    list << QStringLiteral("LABsim_L") << QStringLiteral("LABsim_A") << QStringLiteral("LABsim_B");
    list << QStringLiteral("LChsim_L") << QStringLiteral("LChsim_C") << QStringLiteral("LChsim_h");
    list << QStringLiteral("Patch Ref");
    list << QStringLiteral("LABref_L") << QStringLiteral("LABref_A") << QStringLiteral("LABref_B");
    list << QStringLiteral("C [Dref]") << QStringLiteral("M [Dref]") << QStringLiteral("Y [Dref]")
         << QStringLiteral("K [Dref]");
    list << QStringLiteral("StatusMax") << QStringLiteral("StatusAvg");
    // Width 2 pads with a zero, so the texts run from #01 to #32 and fill columns 107 to 138.
    list << numbered("#", 1, 32, 1, 2);
    // Header texts repeat ("∆L*" at 141 and 144): readers find columns by number.
    list << QStringLiteral("∆E₀₀") << QStringLiteral("∆E*ab");
    list << QStringLiteral("∆L*") << QStringLiteral("∆a*") << QStringLiteral("∆b*");
    list << QStringLiteral("∆L*") << QStringLiteral("∆C*") << QStringLiteral("|∆H*|");
    list << QStringLiteral("∆Ch");
    list << QStringLiteral("|w∆L*|") << QStringLiteral("|w∆Ch|");
    list << QStringLiteral("∆ C [D]") << QStringLiteral("∆ M [D]") << QStringLiteral("∆ Y [D]")
         << QStringLiteral("∆ K [D]");
    // The sim texts from here on lie 15 columns after their plain counterparts: ∆E₀₀ is 139 and
    // ∆E₀₀sim 154, ∆Ch is 147 and ∆Chsim 162. The w∆ and density differences have no sim column.
    list << QStringLiteral("∆E₀₀sim") << QStringLiteral("∆E*absim");
    list << QStringLiteral("∆L*sim") << QStringLiteral("∆a*sim") << QStringLiteral("∆b*sim");
    list << QStringLiteral("∆L*sim") << QStringLiteral("∆C*sim") << QStringLiteral("|∆H*|sim");
    list << QStringLiteral("∆Chsim");
    return list;
}

// Lists 44 menu groups. Positions here are not column numbers: "Spectral Data" is entry 16,
// although nm_380 is column 47, and the separators at 6, 18, 22, 29 and 38 are counted.
// QT_TRANSLATE_NOOP only marks a text for the translation tools, so the list is the same in every
// language.
QStringList columnGroupTexts()
{
    // "Seperator" (sic) is what the column menu turns into a separator line. The texts
    // are keys; the column menu shows them translated.
    return {
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Patch")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Sequence")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Page")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Area")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Row")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Column")),
        QStringLiteral("Seperator"),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Patch ID")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Color Names")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Patch Comment")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Device Values")),
        QStringLiteral("L*a*b*"),
        QStringLiteral("L*C*h"),
        QStringLiteral("XYZ"),
        QStringLiteral("Yxy"),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Density")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Spectral Data")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Attributes")),
        QStringLiteral("Seperator"),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Sim.: Device Values")),
        QStringLiteral("Sim.: L*a*b*"),
        QStringLiteral("Sim.: L*C*h"),
        QStringLiteral("Seperator"),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Patch Ref")),
        QStringLiteral("L*a*b* ref"),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Density ref")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Status Max.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Status Avg.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Vocabulary", "Status #...")),
        QStringLiteral("Seperator"),
        QStringLiteral("∆E₀₀"),
        QStringLiteral("∆E*ab"),
        QStringLiteral("∆L* ∆a* ∆b*"),
        QStringLiteral("∆L* ∆C* |∆H*|"),
        QStringLiteral("|∆H*|"),
        QStringLiteral("∆Ch"),
        QStringLiteral("|w∆L*| |w∆Ch|"),
        QStringLiteral("∆Density"),
        QStringLiteral("Seperator"),
        QStringLiteral("Sim.: ∆E₀₀"),
        QStringLiteral("Sim.: ∆E*ab"),
        QStringLiteral("Sim.: ∆L* ∆a* ∆b*"),
        QStringLiteral("Sim.: ∆L* ∆C* |∆H*|"),
        QStringLiteral("Sim.: ∆Ch"),
    };
}

} // namespace

int CQSDataCenter::buildVocabulary()
{
    // Slot headers of a loaded data set may carry texts of the old language; only
    // slots 0 and 1 keep a header, and it is empty until the data is loaded again.
    slotHeaders.clear();

    // Most lists are filled with <<, which appends. One left out here would keep its old texts in
    // front on a second call: conditionNames would grow from 17 to 34 entries and still answer
    // with the earlier language.
    rootFolders.clear();
    baseFolders.clear();
    moduleFolders.clear();
    toolNames.clear();
    dataColumnKeys.clear();
    dataColumnGroups.clear();
    conditionNames.clear();
    dataKindNames.clear();
    notationNames.clear();
    densityStatusNames.clear();
    spectralColumnKeys.clear();
    observerIlluminantNames.clear();
    profilerOptionGroups.clear();
    profileSaveLocations.clear();
    resultTableHeaders.clear();

    // The list was cleared above, so this appends exactly two default headers.
    while (slotHeaders.size() < 2)
        slotHeaders.append(SlotHeader());

    // Both folders are read here, so they must be set before this call.
    rootFolders << workingFolder << userDataFolder;

    baseFolders << QString() << QStringLiteral("/Data") << QStringLiteral("/External")
                << QStringLiteral("/System/Templates") << QStringLiteral("/Command/Tool")
                << QStringLiteral("/Command/Workflow");

    moduleFolders << QString() << QStringLiteral("/Analyze") << QStringLiteral("/CalLin")
                  << QStringLiteral("/PatchSmith") << QStringLiteral("/Communication") << QStringLiteral("/Display")
                  << QStringLiteral("/Measure") << QStringLiteral("/Profiler") << QStringLiteral("/Report")
                  << QStringLiteral("/Statistics") << QStringLiteral("/Visualize");

    // The order differs from moduleFolders, so an index into one list does not fit the other:
    // "Profiler" is 5 here and 7 there.
    toolNames << QStringLiteral("QUORIN-3_CT") << QStringLiteral("PatchSmith") << QStringLiteral("Measure")
              << QStringLiteral("Visualize") << QStringLiteral("Analyze") << QStringLiteral("Profiler")
              << QStringLiteral("Statistics") << QStringLiteral("Display");

    dataColumnKeys = columnHeaderTexts();
    dataColumnGroups = columnGroupTexts();

    // Entry 0 is empty so that entry n + 1 names condition code n.
    conditionNames << QString() << QStringLiteral("M0") << QStringLiteral("M1") << QStringLiteral("M2")
                   << QStringLiteral("C") << QStringLiteral("D65") << QStringLiteral("ID50") << QStringLiteral("ID65")
                   << QStringLiteral("F2") << QStringLiteral("F6") << QStringLiteral("F7") << QStringLiteral("F8")
                   << QStringLiteral("F9") << QStringLiteral("F10") << QStringLiteral("F11") << QStringLiteral("F12")
                   << Vocabulary::tr("User");

    // These texts change with the language, so decisions have to rest on the position, not on the
    // text.
    dataKindNames << Vocabulary::tr("Color") << Vocabulary::tr("Density") << Vocabulary::tr("Spectral Data");

    notationNames << QStringLiteral("L*a*b*") << QStringLiteral("L*a*b* ref") << QStringLiteral("∆ ...")
                  << QStringLiteral("L*C*h") << QStringLiteral("XYZ") << QStringLiteral("Yxy");

    // Alphabetical, not in the order of the density-status codes.
    densityStatusNames << QStringLiteral("Status A") << QStringLiteral("Status E") << QStringLiteral("Status I")
                       << QStringLiteral("Status T");

    // The same range as the nm_ columns of dataColumnKeys, so entry i here is column 47 + i there.
    // Change both calls together.
    spectralColumnKeys = numbered("nm_", 380, 730, 10);

    // Gives 17 + 1 + 17 = 35 entries. The dashes are entry 17, so the second block starts at 18:
    // D50 is entry 3 for /2° and entry 21 for /10°.
    observerIlluminantNames << observerBlock(QStringLiteral("/2°")) << QStringLiteral(" - - - - - ")
                            << observerBlock(QStringLiteral("/10°"));

    profilerOptionGroups << QStringLiteral("Mapping") << QStringLiteral("ColorGeneration")
                         << QStringLiteral("ProfileContent") << QStringLiteral("FileStorage");

    profileSaveLocations << QStringLiteral("Data/Tool/Profiler") << Vocabulary::tr("Next to Measurement File")
                         << Vocabulary::tr("Desktop") << QStringLiteral(" - - - ") << Vocabulary::tr("Select...");

    resultTableHeaders << Vocabulary::tr("No.") << Vocabulary::tr("Criteria") << Vocabulary::tr("Notation")
                       << Vocabulary::tr("Result") << Vocabulary::tr("Patch") << Vocabulary::tr("Status");
    // No step above reports a failure, so the result is 0 on every call.
    return 0;
}
