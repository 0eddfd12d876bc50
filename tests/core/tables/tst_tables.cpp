/*
 * Pins down the numbers, keys and texts of the core lookup tables, and the word lists that
 * CQSDataCenter::buildVocabulary() fills. Where many inputs go through one check, a _data slot
 * lists the rows and the slot of the same name fetches one row per run, calls the lookup and
 * compares. The column tests hold three views of the data list against each other: the column
 * rows, the group rows and the named ListColumn constants. The vocabulary tests each build a store
 * of their own; only the translator of the language test is process-wide, and that test removes it
 * at its end.
 */
#include "core/cqsdatacenter.h"
#include "core/qstables.h"

#include <QCoreApplication>
#include <QHash>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

// QTest::addColumn and QFETCH carry values through QMetaType, so the enum must be declared to it
// before instrumentFamilies_data() uses it as a column type. The macro has to stand at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(InstrumentFamily)

namespace {

// Translates a handful of texts in memory, so a language switch needs no .qm file.
class FakeTranslator : public QTranslator
{
public:
    QHash<QString, QString> texts; // "context|source" -> translation

    // A QTranslator without a loaded file counts as empty, and installTranslator() returns false
    // for an empty translator. This override ties the answer to the hash instead, so texts must be
    // filled before the translator is installed.
    bool isEmpty() const override { return texts.isEmpty(); }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A pair that is not in the hash yields a null QString, which Qt takes as "no translation
        // here" and so falls back to the source text. Disambiguation and plural count are ignored;
        // context and source text must both match exactly.
        return texts.value(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
    }
};

QString delta(const char *rest)
{
    // The sign is built from its code point U+2206, the increment sign, not the Greek capital
    // letter U+0394 that looks the same. A comparison with the other character would fail although
    // both print alike.
    return QChar(0x2206) + QString::fromUtf8(rest);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test itself; it is called before its namesake, so the two names must stay in step
// or the test gets no rows.
class tst_Tables : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test and redirects the writable QStandardPaths locations to test
    // directories, so that code asking for them during the run does not get the user's real
    // folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Lookups that give a text: the first row wins where rows share a value, and a
    // value that no row has gives an empty text (model names: "no device").
    void textLookups_data();
    void textLookups();
    // Lookups by text or count that give a number.
    void numberLookups_data();
    void numberLookups();

    void colorSpaceChecks_data();
    void colorSpaceChecks();
    void deviceValueRanges();
    void measurementTables();
    void patchDataColumnTables();
    // The list's column blocks by name: each where the key table has it, none in
    // another's columns, the criteria's statuses never in the differences.
    void listColumnBlocks_data();
    void listColumnBlocks();
    void listColumnBlocksDoNotOverlap();
    // The device families by device type number.
    void deviceFamilies_data();
    void deviceFamilies();
    void instrumentFamilies_data();
    void instrumentFamilies();
    void measurementSuitsInstrument_data();
    void measurementSuitsInstrument();
    void patchGroups_data();
    void patchGroups();
    void inksAndInstruments();
    void lengthsAndPaper();

    void vocabularySizes();
    void vocabularyEntries();
    void vocabularyResetsSlotHeaders();
    void vocabularyFollowsLanguage();
};

void tst_Tables::textLookups_data()
{
    // The values streamed into each row must follow these columns in number, order and type. The
    // argument is kept as text even for lookups by number, so that one table can serve both kinds.
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");

    // Codes 14 and 16 each belong to two names. A lookup from code to name can return just one,
    // and these rows fix which: reordering the table would turn GRAY into 1Color without any other
    // sign.
    QTest::newRow("GRAY before 1Color") << "colorSpaceKey" << "14" << "GRAY";
    QTest::newRow("CMY before 3Color") << "colorSpaceKey" << "16" << "CMY";
    QTest::newRow("no colour space 1") << "colorSpaceKey" << "1" << "";
    QTest::newRow("condition M2") << "measurementConditionCode" << "2" << "M2";
    QTest::newRow("condition 20") << "measurementConditionCode" << "20" << "";
    QTest::newRow("condition -1") << "measurementConditionCode" << "-1" << "";
    QTest::newRow("illuminant UVCUT") << "illuminantKey" << "14" << "UVCUT";
    QTest::newRow("illuminant Auto") << "illuminantKey" << "20" << "Auto";
    QTest::newRow("illuminant 21") << "illuminantKey" << "21" << "";
    QTest::newRow("observer 10") << "observerKey" << "1" << "10";
    QTest::newRow("observer 2") << "observerKey" << "2" << "";
    QTest::newRow("notation 3") << "notationKey" << "3" << "";
    QTest::newRow("density DIN") << "densityStatusKey" << "4" << "DIN";
    QTest::newRow("density mode 2") << "densityModeKey" << "2" << "";
    // Three texts exist per device type: short name, long name and model name. The rows for 3 show
    // the difference: the long name is "QUORIN-6 (TZ-6)", the model name "TZ-6". Types 0 and 18
    // lie just outside the range 1 to 17 and give the empty text, or "no device" for the model
    // name.
    QTest::newRow("short name 6") << "deviceTypeName" << "6" << "TZ-2 BT2";
    QTest::newRow("short name 0") << "deviceTypeName" << "0" << "";
    QTest::newRow("display name 3") << "deviceTypeLongName" << "3" << "QUORIN-6 (TZ-6)";
    QTest::newRow("display name 9") << "deviceTypeLongName" << "9" << "i1Pro 2";
    QTest::newRow("display name 18") << "deviceTypeLongName" << "18" << "";
    // Types 4 and 5 share one model name, so it cannot be turned back into a type. The number
    // lookups below confirm this: deviceTypeOfName() gives -1 for "TZ-2 BT/TZ2".
    QTest::newRow("model name 4") << "deviceTypeModelName" << "4" << "TZ-2 BT/TZ2";
    QTest::newRow("model name 5") << "deviceTypeModelName" << "5" << "TZ-2 BT/TZ2";
    QTest::newRow("model name 3") << "deviceTypeModelName" << "3" << "TZ-6";
    QTest::newRow("model name 0") << "deviceTypeModelName" << "0" << "no device";
    QTest::newRow("model name 18") << "deviceTypeModelName" << "18" << "no device";
    QTest::newRow("help TZ6") << "helpAnchorFor" << "TZ6configuration"
                              << "/quorintools-manual-measure#quorin-6-network-configuration";
    QTest::newRow("help Mainwindow") << "helpAnchorFor" << "Mainwindow" << "";
    QTest::newRow("help lower case") << "helpAnchorFor" << "mainwindow" << "";
    QTest::newRow("help last entry") << "helpAnchorFor" << "Storagelocation" << "#systemtab";
}

void tst_Tables::textLookups()
{
    QFETCH(QString, lookup);
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    // For an argument that is no number, such as a help topic, toInt() gives 0. That does no harm,
    // because lookups by text capture the argument itself and never read n.
    const int n = argument.toInt();
    const QHash<QString, std::function<QString()>> lookups{
        {"colorSpaceKey", [n] { return colorSpaceKey(n); }},
        {"measurementConditionCode", [n] { return measurementConditionCode(n); }},
        {"illuminantKey", [n] { return illuminantKey(n); }},
        {"observerKey", [n] { return observerKey(n); }},
        {"notationKey", [n] { return notationKey(n); }},
        {"densityStatusKey", [n] { return densityStatusKey(n); }},
        {"densityModeKey", [n] { return densityModeKey(n); }},
        {"deviceTypeName", [n] { return deviceTypeName(n); }},
        {"deviceTypeLongName", [n] { return deviceTypeLongName(n); }},
        {"deviceTypeModelName", [n] { return deviceTypeModelName(n); }},
        {"helpAnchorFor", [argument] { return helpAnchorFor(argument); }},
    };
    // Must come before the call: value() on a missing key returns an empty std::function, and
    // calling that throws. A mistyped lookup name in a row therefore ends as a plain test failure
    // here.
    QVERIFY(lookups.contains(lookup));
    QCOMPARE(lookups.value(lookup)(), expected);
}

void tst_Tables::numberLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("expected");

    // Counts 3, 4 and 15 give the count minus 2, so 15 channels are format 13. One channel stands
    // apart as format 14, and 16 or more channels, as in the rows for 16 and 20, fall back to
    // format 0.
    QTest::newRow("channels 3 is RGB") << "colorFormatOfChannelCount" << "3" << 1;
    QTest::newRow("channels 4 is CMYK") << "colorFormatOfChannelCount" << "4" << 2;
    QTest::newRow("channels 15") << "colorFormatOfChannelCount" << "15" << 13;
    QTest::newRow("channels 1") << "colorFormatOfChannelCount" << "1" << 14;
    QTest::newRow("channels 16") << "colorFormatOfChannelCount" << "16" << 0;
    QTest::newRow("channels 20") << "colorFormatOfChannelCount" << "20" << 0;
    // Code lookups compare case: "M1" is condition 1 but "m1" is not found. Not found is -1 here,
    // since 0 is a real condition, M0.
    QTest::newRow("code M1") << "measurementConditionOfCode" << "M1" << 1;
    QTest::newRow("code m1") << "measurementConditionOfCode" << "m1" << -1;
    QTest::newRow("illuminant UVCUT") << "illuminantOfKey" << "UVCUT" << 14;
    QTest::newRow("illuminant empty") << "illuminantOfKey" << "" << -1;
    QTest::newRow("observer 10") << "observerOfKey" << "10" << 1;
    QTest::newRow("notation XYZ") << "notationOfKey" << "XYZ" << 2;
    QTest::newRow("status I") << "densityStatusOfKey" << "I" << 3;
    QTest::newRow("mode Relative") << "densityModeOfKey" << "Relative" << 1;
    QTest::newRow("device TZ-2") << "deviceTypeOfName" << "TZ-2" << 4;
    QTest::newRow("device TZ-2 BT") << "deviceTypeOfName" << "TZ-2 BT" << 5;
    QTest::newRow("device unknown") << "deviceTypeOfName" << "TZ-2 BT/TZ2" << -1;
    // Unlike the lookups above, this one answers 0 for an empty or unknown name. A caller cannot
    // tell from the number 0 alone that the name was not found.
    QTest::newRow("result PatchDeviceValues") << "analyzeResultColumnOf" << "PatchDeviceValues" << 4;
    QTest::newRow("result empty") << "analyzeResultColumnOf" << "" << 0;
    QTest::newRow("result unknown") << "analyzeResultColumnOf" << "Criterion" << 0;
    // For save locations -1 is the id of a known entry, "Operating System", while 0 means that
    // nothing matched. A caller that takes negative numbers as "not found" would drop a valid
    // location. A text naming two locations still gives a single id, here 2.
    QTest::newRow("save Desktop") << "saveLocationIdOf" << "Desktop" << 2;
    QTest::newRow("save OS") << "saveLocationIdOf" << "Operating System" << -1;
    QTest::newRow("save last in table order") << "saveLocationIdOf" << "Desktop, Data Path" << 2;
    QTest::newRow("save case") << "saveLocationIdOf" << "desktop" << 0;
    QTest::newRow("save none") << "saveLocationIdOf" << "" << 0;
    // Multicolour keys name the channel count and the channel, and the different counts share the
    // same columns. PC3_1 and PC15_1 are both column 16, and channel 15 lands on 16 + 15 - 1 = 30.
    QTest::newRow("column PC3_1") << "patchDataColumnOfKey" << "PC3_1" << 16;
    QTest::newRow("column PC15_1") << "patchDataColumnOfKey" << "PC15_1" << 16;
    QTest::newRow("column PC15_15") << "patchDataColumnOfKey" << "PC15_15" << 30;
    QTest::newRow("column RGB_B") << "patchDataColumnOfKey" << "RGB_B" << 11;
    QTest::newRow("column CMYK_C") << "patchDataColumnOfKey" << "CMYK_C" << 12;
    // The spectrum runs in steps of 10 nm, one column each: 730 nm is (730 - 380) / 10 = 35
    // columns after 380 nm, and 47 + 35 = 82.
    QTest::newRow("column nm380") << "patchDataColumnOfKey" << "nm380" << 47;
    QTest::newRow("column nm730") << "patchDataColumnOfKey" << "nm730" << 82;
    QTest::newRow("column Cr01") << "patchDataColumnOfKey" << "Cr01" << 107;
    QTest::newRow("column Cr32") << "patchDataColumnOfKey" << "Cr32" << 138;
    QTest::newRow("column DeltaLCH_H") << "patchDataColumnOfKey" << "DeltaLCH_H" << 146;
    QTest::newRow("column DeltaChsim") << "patchDataColumnOfKey" << "DeltaChsim" << 162;
    // A group key is not a column key. Groups are found through patchDataColumnGroupRow() instead,
    // and this lookup has to answer -1 for them.
    QTest::newRow("column group key") << "patchDataColumnOfKey" << "Seperator3" << -1;
    // The ink name may stand anywhere in the text, and the order of the table decides between
    // several matches, not their order in the text: "Green Yellow" gives row 2, Yellow, although
    // Green is written first.
    QTest::newRow("ink Yellow before Green") << "inkColorRowOf" << "Green Yellow" << 2;
    QTest::newRow("ink lower case") << "inkColorRowOf" << "cyan" << -1;
    QTest::newRow("ink in text") << "inkColorRowOf" << "Light Cyan 50%" << 0;
    // These rows sit on the boundaries between inks. Patch 43 is still ink 3 of the four-ink chart
    // and 44 is past its end, while on the six-ink chart patch 44 belongs to ink 4. The patch
    // number alone therefore says nothing without the chart.
    QTest::newRow("lin4 43 Black") << "lin4cInkOfPatch" << "43" << 3;
    QTest::newRow("lin4 44 none") << "lin4cInkOfPatch" << "44" << -1;
    QTest::newRow("lin6 44 Orange") << "lin6cInkOfPatch" << "44" << 4;
    QTest::newRow("lin6 76 White") << "lin6cInkOfPatch" << "76" << 6;
    QTest::newRow("lin6 -1 none") << "lin6cInkOfPatch" << "-1" << -1;
    // With offset 2 for M0, checked in measurementTables(), the three conditions start 38 places
    // apart: 2, 40 and 78. Condition 3 has no raw spectrum block and gives -1, which must not be
    // used as an index.
    QTest::newRow("offset M1") << "rawSpectrumOffset" << "1" << 40;
    QTest::newRow("offset M2") << "rawSpectrumOffset" << "2" << 78;
    QTest::newRow("offset C") << "rawSpectrumOffset" << "3" << -1;
}

void tst_Tables::numberLookups()
{
    QFETCH(QString, lookup);
    QFETCH(QString, argument);
    QFETCH(int, expected);

    const int n = argument.toInt();
    const QHash<QString, std::function<int()>> lookups{
        {"colorFormatOfChannelCount", [n] { return colorFormatOfChannelCount(n); }},
        {"measurementConditionOfCode", [argument] { return measurementConditionOfCode(argument); }},
        {"illuminantOfKey", [argument] { return illuminantOfKey(argument); }},
        {"observerOfKey", [argument] { return observerOfKey(argument); }},
        {"notationOfKey", [argument] { return notationOfKey(argument); }},
        {"densityStatusOfKey", [argument] { return densityStatusOfKey(argument); }},
        {"densityModeOfKey", [argument] { return densityModeOfKey(argument); }},
        {"deviceTypeOfName", [argument] { return deviceTypeOfName(argument); }},
        {"analyzeResultColumnOf", [argument] { return analyzeResultColumnOf(argument); }},
        {"saveLocationIdOf", [argument] { return saveLocationIdOf(argument); }},
        {"patchDataColumnOfKey", [argument] { return patchDataColumnOfKey(argument); }},
        {"inkColorRowOf", [argument] { return inkColorRowOf(argument); }},
        {"lin4cInkOfPatch", [n] { return lin4cInkOfPatch(n); }},
        {"lin6cInkOfPatch", [n] { return lin6cInkOfPatch(n); }},
        {"rawSpectrumOffset", [n] { return rawSpectrumOffset(n); }},
    };
    QVERIFY(lookups.contains(lookup));
    QCOMPARE(lookups.value(lookup)(), expected);
}

void tst_Tables::colorSpaceChecks_data()
{
    // The column "classified" is the code that the signature itself maps to, and "expected" is the
    // code a caller asks for. They are kept apart so that a row can ask for a space that the
    // signature does not have.
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<int>("classified");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("fits");

    QTest::newRow("GRAY") << QByteArray("GRAY") << 14 << 14 << true;
    // For the nCLR signatures the code is 13 plus the colour count, whose digit is hexadecimal:
    // 8CLR is 21, 9CLR is 22 and FCLR, with 15 colours, is 28.
    QTest::newRow("9CLR") << QByteArray("9CLR") << 22 << 22 << true;
    QTest::newRow("8CLR") << QByteArray("8CLR") << 21 << 21 << true;
    QTest::newRow("CMY as 3 colours") << QByteArray("CMY ") << 16 << 16 << true;
    QTest::newRow("3CLR") << QByteArray("3CLR") << 16 << 16 << true;
    QTest::newRow("CMY is no RGB") << QByteArray("CMY ") << 16 << 11 << false;
    // The same number of channels is not enough for a fit. 4CLR is classified as 17 and so does
    // not pass for CMYK, code 13, although both have four channels.
    QTest::newRow("4CLR is no CMYK") << QByteArray("4CLR") << 17 << 13 << false;
    QTest::newRow("FCLR") << QByteArray("FCLR") << 28 << 28 << true;
    QTest::newRow("Lab") << QByteArray("Lab ") << 3 << 3 << true;
    QTest::newRow("LCH") << QByteArray("LCH ") << 5 << 5 << true;
    // An unknown signature is classified as 0. It is refused when a definite space such as 14 is
    // asked for, and accepted when the caller asks for 0.
    QTest::newRow("HSV unknown") << QByteArray("HSV ") << 0 << 14 << false;
    QTest::newRow("anything fits 0") << QByteArray("HSV ") << 0 << 0 << true;
}

void tst_Tables::colorSpaceChecks()
{
    QFETCH(QByteArray, signature);
    QFETCH(int, classified);
    QFETCH(int, expected);
    QFETCH(bool, fits);

    // Packs four characters with the first in the highest byte: "GRAY" becomes 0x47524159. The
    // step through quint8 stops a char above 127 from being sign-extended over the other bytes.
    // All four positions are read, which is why shorter names are padded with a space, as in "CMY
    // ".
    const quint32 sig = quint32(quint8(signature[0])) << 24 | quint32(quint8(signature[1])) << 16
        | quint32(quint8(signature[2])) << 8 | quint32(quint8(signature[3]));
    QCOMPARE(colorSpaceOfSignature(sig), classified);
    QCOMPARE(colorSpaceFitsSignature(expected, sig), fits);
}

void tst_Tables::deviceValueRanges()
{
    // Guards the byte order with a literal number. In the other byte order the same text would
    // give 0x59415247 and no signature would match.
    QCOMPARE(iccSignature("GRAY"), 0x47524159u);
    // The format doubles as the lookup key: format 17 has code 17, and 18, one past the last,
    // gives a null pointer. Format 0 has 16 channels, in line with colorFormatOfChannelCount(16)
    // giving 0.
    QCOMPARE(deviceColorSpaceOf(0)->channels, 16);
    QCOMPARE(deviceColorSpaceOf(2)->firstColumn, 12);
    QCOMPARE(deviceColorSpaceOf(17)->code, 17);
    QVERIFY(!deviceColorSpaceOf(18));

    // Both ends of a range belong to it, so 255 and 100 pass while 255.5 and 100.5 do not. The row
    // comes back by value, so a format without a row, such as 18, still has a range to test
    // against; there is no null to check.
    auto within = [](int format, float v) {
        const DeviceValueRangeRow r = deviceValueRangeOf(format);
        return v >= r.minimum && v <= r.maximum;
    };
    QVERIFY(within(1, 255.0f));
    QVERIFY(!within(1, 255.5f));
    QVERIFY(within(2, 100.0f));
    QVERIFY(!within(2, -0.1f));
    QVERIFY(within(7, 100.0f)); // nine colours: percent like every format but RGB
    QVERIFY(!within(7, 100.5f));
    // Format 0 lets 0 through but not 1, so a caller that forgets to set a format has its non-zero
    // device values refused instead of checked against a percent range.
    QVERIFY(within(0, 0.0f));
    QVERIFY(!within(0, 1.0f));
    QVERIFY(!within(18, 1.0f));
}

void tst_Tables::measurementTables()
{
    // In these five tables a row's index has to equal its position. A row added in the middle, or
    // two rows swapped, fails here before it can shift the meaning of stored numbers.
    for (int i = 0; i < int(std::size(measurementConditions)); ++i)
        QCOMPARE(measurementConditions[i].index, i);
    for (int i = 0; i < int(std::size(illuminants)); ++i)
        QCOMPARE(illuminants[i].index, i);
    for (int i = 0; i < int(std::size(observers)); ++i)
        QCOMPARE(observers[i].index, i);
    for (int i = 0; i < int(std::size(notations)); ++i)
        QCOMPARE(notations[i].index, i);
    for (int i = 0; i < int(std::size(densityStatuses)); ++i)
        QCOMPARE(densityStatuses[i].index, i);

    // The light source of a condition is linked to the illuminant table by its key text, not by
    // the SDK number. The two numberings differ: UVCUT is illuminant 14 but SDK light source 15,
    // and Auto is illuminant 20 but SDK code 16. Mixing them would pick another lamp without an
    // error.
    const MeasurementConditionRow *m2 = measurementConditionRow(int(MeasurementCondition::M2));
    QCOMPARE(m2->lightSource, "UVCUT");
    QCOMPARE(m2->sdkLightSource, 15);
    QCOMPARE(illuminantOfKey(QString::fromUtf8(m2->lightSource)), int(Illuminant::UVCUT));
    QCOMPARE(illuminantRow(int(Illuminant::Auto))->sdkCode, 16);
    QCOMPARE(measurementConditionRow(0)->displayName, "M0_Incandescent");

    // The user illuminants share one SDK light source, 14, and differ by their slot, which is the
    // condition minus 15; condition 17, for example, uses slot 2. They have no colour of their
    // own, which shows as an invalid QColor, the same answer that the unknown condition 20 gets.
    for (int c = int(MeasurementCondition::UserIlluminant); c <= int(MeasurementCondition::UserIlluminant5); ++c) {
        const MeasurementConditionRow *row = measurementConditionRow(c);
        QCOMPARE(row->userSlot, c - 15);
        QCOMPARE(row->sdkLightSource, 14);
        QVERIFY(!measurementConditionColour(c).isValid());
    }
    QCOMPARE(measurementConditionColour(int(MeasurementCondition::ID65)), QColor(120, 0, 240));
    QCOMPARE(measurementConditionColour(int(MeasurementCondition::M2)), QColor(225, 135, 45));
    QVERIFY(!measurementConditionColour(20).isValid());
    QCOMPARE(rawSpectrumOffset(0), 2);
}

void tst_Tables::patchDataColumnTables()
{
    // Column rows refer to their group by number, and that number is used as an index below. It is
    // right only while each group stands at its own position, so this is checked first.
    for (int g = 0; g < int(std::size(patchDataColumnGroups)); ++g)
        QCOMPARE(patchDataColumnGroups[g].group, g);

    // Every column row lies in its group's span, except those of the groups that the
    // list view sizes from the loaded data.
    for (const PatchDataColumnRow &row : patchDataColumns) {
        QVERIFY(row.column >= 0 && row.column < patchDataColumnCount);
        const PatchDataColumnGroupRow &g = patchDataColumnGroups[row.group];
        // Separators are groups with zero columns. A column row that named one would belong to a
        // group that can never show it.
        QVERIFY2(g.columnCount > 0, row.key);
        if (row.group != 10 && row.group != 19)
            QVERIFY2(row.column >= g.firstColumn && row.column < g.firstColumn + g.columnCount, row.key);
    }
    // The H difference has a group of its own, 34, and yet the span of the DeltaLCH group also
    // reaches its column, 146. Spans of groups can therefore overlap, and the group of a column
    // has to be read from its row, not worked out from the spans.
    QCOMPARE(patchDataColumnRow(QStringLiteral("DeltaLCH_H"))->group, 34);
    QCOMPARE(patchDataColumnRow(QStringLiteral("DeltaLCHsim_H"))->group, 42);
    const PatchDataColumnGroupRow *deltaLch = patchDataColumnGroupRow(QStringLiteral("DeltaLCH"));
    QCOMPARE(deltaLch->firstColumn + deltaLch->columnCount - 1, 146);

    // A separator's first column is the column count itself, one past the last valid index. It
    // matches no real column, but it must not be used to index the columns either.
    const PatchDataColumnGroupRow *separator = patchDataColumnGroupRow(QStringLiteral("Seperator3"));
    QCOMPARE(int(separator->columnCount), 0);
    QCOMPARE(separator->firstColumn, patchDataColumnCount);

    // The list view looks group keys up from row 1, so "Patch" stays a column key.
    QVERIFY(patchDataColumnGroupRow(QStringLiteral("Patch")));
    // The second argument is the row at which the search starts. "Patch" is group row 0, so it is
    // found by a search from the top and missed by one from row 1, while later groups such as
    // StatusCriteria are found either way.
    QVERIFY(!patchDataColumnGroupRow(QStringLiteral("Patch"), 1));
    QCOMPARE(patchDataColumnGroupRow(QStringLiteral("StatusCriteria"), 1)->firstColumn, 107);
}

namespace {
// A block of the list's columns: its first column by name, the key the column table
// gives that column and the block's width.
struct ListBlock
{
    const char *key;
    qint32 first;
    qint32 width;
};

// One table feeds both block tests, so a block that is missing here is checked by neither. The
// differences of L, C and H take two entries, of widths 2 and 1, because H has its own group; the
// simulated ones take a single entry of width 3, since their H shares the group of L.
const ListBlock kListBlocks[] = {
    {"Patch", ListColumn::Patch, 1},
    {"Sequence", ListColumn::Sequence, 1},
    {"Page", ListColumn::Page, 1},
    {"Area", ListColumn::Area, 1},
    {"Row", ListColumn::Row, 1},
    {"Column", ListColumn::Column, 1},
    {"ID", ListColumn::Id, 1},
    {"ColorNames", ListColumn::ColorName, 1},
    {"PatchComment", ListColumn::Comment, 1},
    {"RGB_R", ListColumn::DeviceRgb, 3},
    {"CMYK_C", ListColumn::DeviceCmyk, 4},
    {"PC1_1", ListColumn::DeviceMulti, ListColumn::DeviceMultiCount},
    {"LAB_L", ListColumn::Lab, 3},
    {"LCH_L", ListColumn::Lch, 3},
    {"XYZ_X", ListColumn::Xyz, 3},
    {"Yxy_Y", ListColumn::Yxy, 3},
    {"DENS_C", ListColumn::Density, 4},
    {"nm380", ListColumn::Spectrum, ListColumn::SpectrumCount},
    {"Attributes", ListColumn::Attributes, 1},
    {"RGBsim_R", ListColumn::SimulatedRgb, 3},
    {"CMYKsim_C", ListColumn::SimulatedCmyk, 4},
    {"LABsim_L", ListColumn::SimulatedLab, 3},
    {"LCHsim_L", ListColumn::SimulatedLch, 3},
    {"PatchRef", ListColumn::ReferencePatch, 1},
    {"LABref_L", ListColumn::ReferenceLab, 3},
    {"DENSref_C", ListColumn::ReferenceDensity, 4},
    {"StatusMax", ListColumn::StatusMax, 1},
    {"StatusAvg", ListColumn::StatusAvg, 1},
    {"Cr01", ListColumn::CriterionStatus, ListColumn::CriterionStatusCount},
    {"DeltaE00", ListColumn::DeltaE00, 1},
    {"DeltaEab", ListColumn::DeltaEab, 1},
    {"DeltaLAB_L", ListColumn::DeltaLab, 3},
    {"DeltaLCH_L", ListColumn::DeltaLch, 2},
    {"DeltaLCH_H", ListColumn::DeltaH, 1},
    {"DeltaCh", ListColumn::DeltaCh, 1},
    {"WeightedDeltaL", ListColumn::WeightedDeltaL, 1},
    {"WeightedDeltaCh", ListColumn::WeightedDeltaCh, 1},
    {"DeltaDENS_C", ListColumn::DeltaDensity, 4},
    {"DeltaE00sim", ListColumn::SimulatedDeltaE00, 1},
    {"DeltaEabsim", ListColumn::SimulatedDeltaEab, 1},
    {"DeltaLABsim_L", ListColumn::SimulatedDeltaLab, 3},
    {"DeltaLCHsim_L", ListColumn::SimulatedDeltaLch, 3},
    {"DeltaChsim", ListColumn::SimulatedDeltaCh, 1},
};
} // namespace

void tst_Tables::listColumnBlocks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("width");
    // The key also serves as the row name, so a failure names the block at once. The conversion to
    // int matches the declared column type, which QFETCH reads back by exactly that type.
    for (const ListBlock &b : kListBlocks)
        QTest::newRow(b.key) << QString::fromLatin1(b.key) << int(b.first) << int(b.width);
}

void tst_Tables::listColumnBlocks()
{
    QFETCH(QString, key);
    QFETCH(int, first);
    QFETCH(int, width);
    QCOMPARE(patchDataColumnOfKey(key), first);
    // The block's last column still belongs to the same group of the column table.
    const PatchDataColumnRow *row = patchDataColumnRow(key);
    // Has to hold before row->group is read below; on failure QVERIFY leaves the function, so the
    // null pointer is never followed.
    QVERIFY(row);
    bool lastInGroup = false;
    // Looks at every row instead of stopping at the first with that column, because several keys
    // can share one column. CMYK starts at 12 with width 4, so some row of its group must have
    // column 12 + 4 - 1 = 15; a width of 5 would point at 16, where the multicolour keys begin.
    for (const PatchDataColumnRow &r : patchDataColumns)
        lastInGroup = lastInGroup || (r.column == first + width - 1 && r.group == row->group);
    QVERIFY2(lastInGroup, qPrintable(key));
}

void tst_Tables::listColumnBlocksDoNotOverlap()
{
    QVector<ListBlock> blocks(std::begin(kListBlocks), std::end(kListBlocks));
    // After sorting by first column, comparing each block with the one before it is enough to find
    // an overlap between any two. The table above may therefore keep its own order.
    std::sort(blocks.begin(), blocks.end(), [](const ListBlock &a, const ListBlock &b) { return a.first < b.first; });
    for (int i = 0; i < blocks.size(); ++i) {
        // Ends are exclusive here, so blocks may touch: CMYK ends at 12 + 4 = 16, and that is
        // where the multicolour block starts.
        QVERIFY2(blocks[i].first >= 0 && blocks[i].first + blocks[i].width <= ListColumn::Count, blocks[i].key);
        if (i > 0)
            QVERIFY2(blocks[i - 1].first + blocks[i - 1].width <= blocks[i].first, blocks[i].key);
    }
    // However many criteria an analysis has (up to 256), the status columns stay in their
    // block: a criterion past the block has none.
    QCOMPARE(criterionStatusColumnCount(), ListColumn::CriterionStatusCount);
    // Criteria count from 0 while their keys count from 1: criterion 0 is Cr01 in column 107.
    // Without the -1 past the block, the next criterion would land on the columns that follow and
    // write a status over a difference.
    for (int c = 0; c < 256; ++c) {
        const qint32 column = criterionStatusColumn(c);
        if (c < ListColumn::CriterionStatusCount)
            QCOMPARE(column, ListColumn::CriterionStatus + c);
        else
            QCOMPARE(column, -1);
    }
    QVERIFY(ListColumn::CriterionStatus + ListColumn::CriterionStatusCount <= ListColumn::DeltaE00);
    // The groups the list header names by number.
    QCOMPARE(int(std::size(patchDataColumnGroups)), int(ListColumnGroup::Count));
    // The constants are used directly as row numbers of the group table. Inserting a group without
    // renumbering them would leave the header pointing at a neighbouring group, and the comparison
    // by key brings that to light.
    const std::pair<qint32, const char *> groups[] = {
        {ListColumnGroup::Patch, "Patch"}, {ListColumnGroup::ColorName, "ColorNames"},
        {ListColumnGroup::Device, "DEVICE"}, {ListColumnGroup::Lab, "LAB"}, {ListColumnGroup::Lch, "LCH"},
        {ListColumnGroup::Xyz, "XYZ"}, {ListColumnGroup::Yxy, "Yxy"}, {ListColumnGroup::Density, "DENS"},
        {ListColumnGroup::Spectrum, "NM"}, {ListColumnGroup::Attributes, "Attributes"},
        {ListColumnGroup::SimulatedDevice, "DEVICEsim"}, {ListColumnGroup::SimulatedLab, "LABsim"},
        {ListColumnGroup::ReferenceSeparator, "Seperator3"}, {ListColumnGroup::ReferenceLab, "LABref"},
        {ListColumnGroup::ReferenceDensity, "DENSref"}, {ListColumnGroup::StatusCriteria, "StatusCriteria"},
        {ListColumnGroup::DeltaLch, "DeltaLCH"}, {ListColumnGroup::DeltaH, "DeltaLCH_H"}};
    for (const auto &[group, key] : groups)
        QCOMPARE(patchDataColumnGroups[group].key, key);
}

void tst_Tables::deviceFamilies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("families"); // q: QUORIN/TZ, 4: TZ-4 family, c: chart reader,
                                           // i: i1Pro family, m: imported, p: import or preview
    QTest::newRow("no device") << noDeviceType << "";
    // The letters add up: TZ-6 is both a QUORIN/TZ device and a chart reader, and the imports are
    // both imported and "import or preview". A letter left out is a claim too, because the test
    // then expects that check to be false.
    QTest::newRow("QUORIN-3") << int(DeviceType::Quorin3) << "q";
    QTest::newRow("TZ-4") << int(DeviceType::Tz4) << "q4";
    QTest::newRow("TZ-6") << int(DeviceType::Tz6) << "qc";
    QTest::newRow("TZ-2") << int(DeviceType::Tz2) << "q4";
    QTest::newRow("TZ-2 BT") << int(DeviceType::Tz2Bt) << "q4";
    QTest::newRow("TZ-2 BT 2") << int(DeviceType::Tz2Bt2) << "q4";
    QTest::newRow("i1Pro") << int(DeviceType::I1Pro) << "i";
    QTest::newRow("i1Pro UV cut") << int(DeviceType::I1ProUvCut) << "i";
    QTest::newRow("i1Pro 2") << int(DeviceType::I1Pro2) << "i";
    QTest::newRow("NV307") << int(DeviceType::Nv307) << "";
    QTest::newRow("import M0") << int(DeviceType::ImportM0) << "mp";
    QTest::newRow("import M1") << int(DeviceType::ImportM1) << "mp";
    QTest::newRow("import M2") << int(DeviceType::ImportM2) << "mp";
    QTest::newRow("preview") << int(DeviceType::Preview) << "p";
    QTest::newRow("camera") << int(DeviceType::SpecimFx10) << "c";
    QTest::newRow("undefined") << int(DeviceType::Undefined) << "";
    QTest::newRow("virtual") << int(DeviceType::Virtual) << "";
}

void tst_Tables::deviceFamilies()
{
    QFETCH(int, type);
    QFETCH(QString, families);
    // Each check is compared with the presence of its letter, in both directions. A type with no
    // letters, such as NV307, must therefore be refused by all six.
    QCOMPARE(isQuorinOrTzDevice(type), families.contains(QLatin1Char('q')));
    QCOMPARE(isTz4FamilyDevice(type), families.contains(QLatin1Char('4')));
    QCOMPARE(isChartReaderDevice(type), families.contains(QLatin1Char('c')));
    QCOMPARE(isI1ProFamilyDevice(type), families.contains(QLatin1Char('i')));
    QCOMPARE(isImportedDevice(type), families.contains(QLatin1Char('m')));
    QCOMPARE(isImportedOrPreviewDevice(type), families.contains(QLatin1Char('p')));
}

// The one family rule that the dispatcher, the polling thread and both windows follow:
// the family of each device type, whether a module serves it, and how it reads a chart.
void tst_Tables::instrumentFamilies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<InstrumentFamily>("family");
    QTest::addColumn<bool>("module");
    QTest::addColumn<QString>("reads"); // "chart" whole sheets, "hand" patches or strips, "" neither

    const InstrumentFamily none = InstrumentFamily::None;
    QTest::newRow("no device") << noDeviceType << none << false << "";
    QTest::newRow("QUORIN-3") << 1 << InstrumentFamily::Quorin3 << true << "hand";
    QTest::newRow("TZ-4") << 2 << InstrumentFamily::Tz4 << true << "hand";
    QTest::newRow("TZ-6") << 3 << InstrumentFamily::Tz6 << true << "chart";
    QTest::newRow("TZ-2") << 4 << InstrumentFamily::Tz4 << true << "hand";
    QTest::newRow("TZ-2 BT") << 5 << InstrumentFamily::Tz4 << true << "hand";
    QTest::newRow("TZ-2 BT2") << 6 << InstrumentFamily::Tz4 << true << "hand";
    // A family does not imply a module: the i1Pro types share a family but no module serves them.
    // The virtual device is the opposite case, with a module but neither way of reading a chart.
    QTest::newRow("i1Pro") << 7 << InstrumentFamily::I1Pro << false << "";
    QTest::newRow("i1Pro UV cut") << 8 << InstrumentFamily::I1Pro << false << "";
    QTest::newRow("i1Pro 2") << 9 << InstrumentFamily::I1Pro << false << "";
    QTest::newRow("NV307") << 10 << none << false << "";
    QTest::newRow("import M0") << 11 << none << false << "";
    QTest::newRow("import M1") << 12 << none << false << "";
    QTest::newRow("import M2") << 13 << none << false << "";
    QTest::newRow("preview") << 14 << none << false << "";
    QTest::newRow("SPECIM FX10") << 15 << InstrumentFamily::SpecimFx10 << true << "chart";
    QTest::newRow("undefined") << 16 << none << false << "";
    QTest::newRow("virtual") << 17 << InstrumentFamily::Virtual << true << "";
    // Numbers outside the table must give None, not a neighbouring family. They are tested on both
    // sides, as 18 and -1.
    QTest::newRow("past the last") << 18 << none << false << "";
    QTest::newRow("negative") << -1 << none << false << "";
}

void tst_Tables::instrumentFamilies()
{
    QFETCH(int, type);
    QFETCH(InstrumentFamily, family);
    QFETCH(bool, module);
    QFETCH(QString, reads);
    // Compared as numbers, so that a failure prints both values, which a plain scoped enum does
    // not offer by itself.
    QCOMPARE(qint32(instrumentFamilyOf(type)), qint32(family));
    QCOMPARE(hasInstrumentModule(instrumentFamilyOf(type)), module);
    QCOMPARE(isHandheldFamily(instrumentFamilyOf(type)), reads == QLatin1String("hand"));
    QCOMPARE(isChartReaderFamily(instrumentFamilyOf(type)), reads == QLatin1String("chart"));
    // The same question can be asked by device type or by family. Both answers are held against
    // the same column, so the two rules cannot drift apart.
    QCOMPARE(isChartReaderDevice(type), reads == QLatin1String("chart"));
    // A family is numbered after the device type that names it.
    if (family != InstrumentFamily::None)
        QCOMPARE(qint32(instrumentFamilyOf(qint32(family))), qint32(family));
    // An imported measurement names its condition; nothing else does.
    const bool imported = type >= 11 && type <= 13;
    // Types 11, 12 and 13 give conditions 0, 1 and 2, that is M0, M1 and M2. For other types the
    // answer is -1, since 0 would wrongly claim M0.
    QCOMPARE(importedMeasurementCondition(type), imported ? type - 11 : -1);
}

void tst_Tables::measurementSuitsInstrument_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("connected");
    QTest::addColumn<bool>("suits");
    // Being a chart reader is not enough to match: a camera file does not suit a TZ-6, though both
    // read whole sheets. Handheld types may replace each other, as TZ-4 and QUORIN-3 do, and
    // imported files or files of no device suit the readers listed here.
    QTest::newRow("TZ-6 file, QUORIN-3") << 3 << 1 << false;
    QTest::newRow("QUORIN-3 file, TZ-6") << 1 << 3 << false;
    QTest::newRow("TZ-4 file, camera") << 2 << 15 << false;
    QTest::newRow("camera file, TZ-6") << 15 << 3 << false;
    QTest::newRow("TZ-6 file, TZ-6") << 3 << 3 << true;
    QTest::newRow("TZ-4 file, QUORIN-3") << 2 << 1 << true;
    QTest::newRow("imported file, TZ-6") << 12 << 3 << true;
    QTest::newRow("imported file, TZ-4") << 12 << 2 << true;
    QTest::newRow("file of no device, camera") << 0 << 15 << true;
    QTest::newRow("TZ-6 file, i1Pro") << 3 << 7 << false;
    QTest::newRow("i1Pro file, TZ-6") << 7 << 3 << false;
    QTest::newRow("i1Pro file, i1Pro") << 7 << 7 << true;
    // Refused although the i1Pro 2 also measures condition 0, the only one in an i1Pro file.
    // inksAndInstruments() gives the sets: type 7 has {0}, type 8 has {2} and type 9 has {0, 1,
    // 2}.
    QTest::newRow("i1Pro file, i1Pro 2") << 7 << 9 << false;
    QTest::newRow("i1Pro UV cut file, i1Pro") << 8 << 7 << false;
    QTest::newRow("i1Pro 2 file, i1Pro 2") << 9 << 9 << true;
}

// The data list hides, and the measure panel does not go on with, a measurement that
// holds other conditions than the connected instrument measures, or lies on another
// kind of reader's layout.
void tst_Tables::measurementSuitsInstrument()
{
    QFETCH(int, stored);
    QFETCH(int, connected);
    QFETCH(bool, suits);
    // The leading colons are needed: inside the class the plain name finds this test slot, which
    // takes no arguments, and hides the free function under test.
    QCOMPARE(::measurementSuitsInstrument(stored, connected), suits);
}

void tst_Tables::patchGroups_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QStringList>("groups");

    // One list entry whose text contains a comma, not two groups. Splitting it would change the
    // expected list from one name to two.
    QTest::newRow("K solid") << QVector<float>{0, 0, 0, 100} << QStringList{"So_K, Bk-k100"};
    QTest::newRow("grey") << QVector<float>{0, 0, 0, 50} << QStringList{"Grey-k"};
    // The number of values decides how they are read. Four zeros are bare paper, while three zeros
    // further down are RGB black; two values fit neither reading and give an empty list.
    QTest::newRow("paper") << QVector<float>{0, 0, 0, 0} << QStringList{"WtPt"};
    QTest::newRow("4c black") << QVector<float>{100, 100, 100, 100} << QStringList{"Bk-4c"};
    QTest::newRow("3c black") << QVector<float>{100, 100, 100, 0} << QStringList{"Bk-3c"};
    QTest::newRow("KC") << QVector<float>{100, 0, 0, 100} << QStringList{"Bk-2c_KC"};
    QTest::newRow("no group") << QVector<float>{100, 50, 0, 0} << QStringList{};
    QTest::newRow("cyan tint") << QVector<float>{30, 0, 0, 0} << QStringList{"Wt_C"};
    // Solid means exactly 100. A value of 100.5 is not clipped to a solid but counted with the
    // tints, so it is grey just like 50.
    QTest::newRow("above 100 is a tint") << QVector<float>{0, 0, 0, 100.5f} << QStringList{"Grey-k"};
    QTest::newRow("rgb black") << QVector<float>{0, 0, 0} << QStringList{"Bk-rgb"};
    QTest::newRow("rgb cyan tint") << QVector<float>{128, 255, 255} << QStringList{"Wt_C"};
    QTest::newRow("rgb red") << QVector<float>{255, 0, 0} << QStringList{"So_R"};
    QTest::newRow("two channels") << QVector<float>{0, 0} << QStringList{};
}

void tst_Tables::patchGroups()
{
    QFETCH(QVector<float>, values);
    QFETCH(QStringList, groups);
    QCOMPARE(patchGroupNamesOf(values.constData(), values.size()), groups);
}

void tst_Tables::inksAndInstruments()
{
    // The two forms of Yellow differ on purpose; both are kept.
    QCOMPARE(inkColors[2].green, 220.0f);
    QCOMPARE(QColor(QString::fromUtf8(inkColors[2].hexColour)), QColor(240, 240, 0));
    // The two charts begin with different inks, so index 0 means Yellow in one and Cyan in the
    // other. A result of lin4cInkOfPatch() may only index lin4cInks, and one of lin6cInkOfPatch()
    // only lin6cInks.
    QCOMPARE(lin4cInks[0].ink, "Yellow");
    QCOMPARE(lin6cInks[0].ink, "Cyan");

    // The parentheses around the QVector are required: the preprocessor does not treat braces as
    // grouping, and the commas in the list would otherwise split it into extra macro arguments.
    QCOMPARE(i1ProConditionsOf(int(deviceType::I1Pro2)), (QVector<qint32>{0, 1, 2}));
    QCOMPARE(i1ProConditionsOf(int(deviceType::I1ProUvCut)), (QVector<qint32>{2}));
    QCOMPARE(i1ProConditionsOf(int(deviceType::I1Pro)), (QVector<qint32>{0}));
    QVERIFY(i1ProConditionsOf(int(deviceType::Quorin3)).isEmpty());

    for (int t = 1; t <= 17; ++t) {
        // Device types start at 1 but rows at 0, so type t stands in row t - 1. Lookups by type
        // depend on there being no gap from 1 to 17.
        QCOMPARE(deviceTypeNames[t - 1].deviceType, t);
        // TZ-6 is the one type whose long name differs from its short name, so it is left out of
        // this comparison; its long name is checked in textLookups().
        if (t != int(deviceType::Tz6))
            QCOMPARE(deviceTypeLongName(t), deviceTypeName(t));
    }
}

void tst_Tables::lengthsAndPaper()
{
    auto stored = [](double mm, const LengthUnitRow &unit) {
        // A length is stored as a whole number of the unit's last decimal place. 12.7 mm is kept
        // as 1270 hundredths of a millimetre, and the same length as 0.5 inch is kept as 500
        // thousandths. Rounding absorbs the floating-point error of the division, which plain
        // truncation could turn into 499.
        return qRound(mm / unit.mmPerUnit * std::pow(10.0, unit.decimals));
    };
    QCOMPARE(stored(12.7, lengthUnits[int(LengthUnit::Millimetre)]), 1270);
    QCOMPARE(stored(12.7, lengthUnits[int(LengthUnit::Inch)]), 500);
    QCOMPARE(paperSizes[1].width, paperSizes[0].height);
    QCOMPARE(paperSizes[5].height, paperSizes[4].width);
    QCOMPARE(paperSizes[customPaperSize].altWidth, 32900);
    QCOMPARE(paperSizes[customPaperSize].altHeight, 150000);
}

void tst_Tables::vocabularySizes()
{
    CQSDataCenter store(nullptr);
    (void)store.buildVocabulary(); // always 0
    // Holds pointers, not copies, so the same entries show the lists again after the second
    // rebuild. The lists belong to the store and must not outlive it.
    const QList<const QStringList *> lists{
        &store.rootFolders,          &store.baseFolders,          &store.moduleFolders,     &store.toolNames,
        &store.dataColumnKeys,       &store.dataColumnGroups,     &store.conditionNames,    &store.dataKindNames,
        &store.notationNames,        &store.densityStatusNames,   &store.spectralColumnKeys, &store.profilerOptionGroups,
        &store.profileSaveLocations, &store.observerIlluminantNames, &store.resultTableHeaders,
    };
    QVector<int> first;
    for (const QStringList *list : lists) {
        QVERIFY(!list->isEmpty());
        first.append(list->size());
    }
    (void)store.buildVocabulary(); // always 0; a second rebuild must not double the lists
    for (int i = 0; i < lists.size(); ++i)
        QVERIFY2(lists[i]->size() == first[i], qPrintable(QString::number(i)));

    // The lists that mirror a table have its length.
    QCOMPARE(store.dataColumnKeys.size(), patchDataColumnCount);
    // From 380 to 730 nm in steps of 10 there are 35 steps and so 36 keys; both ends count.
    QCOMPARE(store.spectralColumnKeys.size(), 36);
    // Two observer blocks of every condition name, a separator between them.
    QCOMPARE(store.observerIlluminantNames.size(), 2 * store.conditionNames.size() + 1);
    QCOMPARE(store.dataColumnGroups.size(), int(std::size(patchDataColumnGroups)));
}

void tst_Tables::vocabularyEntries()
{
    CQSDataCenter store(nullptr);
    // Both folders must be set before the rebuild, because buildVocabulary() takes them over as
    // the two root folders at that moment.
    store.workingFolder = QStringLiteral("/w");
    store.userDataFolder = QStringLiteral("/u");
    (void)store.buildVocabulary(); // always 0

    QCOMPARE(store.rootFolders, (QStringList{"/w", "/u"}));
    // A path is made by joining one entry of each list with nothing in between, so the fragments
    // have to carry their own slashes. The positions 0, 5 and 7 are part of what is tested: a
    // reordered list would give another folder.
    QCOMPARE(store.rootFolders[0] + store.baseFolders[5] + store.moduleFolders[7],
             QStringLiteral("/w/Command/Workflow/Profiler"));

    // The spectral keys are the run of nm columns of the column keys, 380 to 730 nm.
    const int nm = store.dataColumnKeys.indexOf(QStringLiteral("nm_380"));
    // indexOf() gives -1 when the key is missing, and 0 would put the spectrum in the patch
    // column. The keys in this list have an underscore, "nm_380", where the column table has
    // "nm380", so one cannot be looked up in the other.
    QVERIFY(nm > 0);
    QCOMPARE(store.spectralColumnKeys, store.dataColumnKeys.mid(nm, 36));
    QCOMPARE(store.spectralColumnKeys.last(), QStringLiteral("nm_730"));

    // Separators stand exactly at the separator groups of the column table.
    for (int g = 0; g < store.dataColumnGroups.size(); ++g) {
        // Every separator has the same text in this list, while the table tells them apart by
        // number, as in "Seperator3". The spelling is part of the stored text and has to match.
        // The comparison works both ways: no separator without zero columns, and no empty group
        // without a separator.
        const bool separator = store.dataColumnGroups[g] == QLatin1String("Seperator");
        QCOMPARE(separator, patchDataColumnGroups[g].columnCount == 0);
    }
    QCOMPARE(store.dataColumnGroups[33], delta("L* ") + delta("C* |") + delta("H*|"));

    // Row 0 of the conditions is "none"; the user illuminant closes the list.
    QCOMPARE(store.conditionNames.first(), QString());
    QCOMPARE(store.conditionNames.last(), QStringLiteral("User"));

    // The observer blocks: the same illuminants for 2 and 10 degrees, a separator between.
    const QString deg = QString(QChar(0x00B0));
    // The block length is also the position of the separator, since the first block fills 0 to
    // block - 1. With 17 names the separator is at 17 and the second block begins at 18, hence
    // block + 1 + i.
    const int block = store.conditionNames.size();
    QCOMPARE(store.observerIlluminantNames[block], QStringLiteral(" - - - - - "));
    for (int i = 0; i < block; ++i) {
        QString name = store.observerIlluminantNames[i];
        QVERIFY2(name.endsWith("/2" + deg), qPrintable(name));
        // Cuts off the digit and the degree sign but keeps the slash, so that "User/2°" becomes
        // "User/" and then "User/10°". The name is a copy, so the store's own list is left as it
        // was.
        name.chop(2);
        QCOMPARE(store.observerIlluminantNames[block + 1 + i], name + "10" + deg);
    }
}

void tst_Tables::vocabularyResetsSlotHeaders()
{
    CQSDataCenter store(nullptr);
    store.ensureSlot(4);
    // Gives every header values other than the defaults, so that the checks after the rebuild
    // prove a reset and do not just find fields that were never filled.
    for (SlotHeader &h : store.slotHeaders) {
        h.fileName = QStringLiteral("m.q4meas");
        h.deviceChannelCount = 4;
        h.paperDensities[3] = 0.1f;
    }
    // Measured data, as a contrast to the headers: a rebuild clears the headers but must leave the
    // slot's values alone, or a language change would cost the user the loaded measurement.
    store.xyz[4] = QVector<float>{1, 2, 3};

    (void)store.buildVocabulary(); // always 0

    // Two headers remain although slot 4 was asked for and the value lists keep their five
    // entries. Headers and value lists thus differ in length, and a slot number that is valid for
    // xyz need not be valid for slotHeaders.
    QCOMPARE(store.slotHeaders.size(), 2);
    for (const SlotHeader &h : store.slotHeaders) {
        QVERIFY(h.fileName.isEmpty());
        QVERIFY(h.sheetBarcodes.isEmpty());
        QCOMPARE(h.deviceChannelCount, 0);
        QCOMPARE(h.paperDensities[3], 0.0f);
    }
    QCOMPARE(store.xyz.size(), 5);
    QCOMPARE(store.xyz[4], (QVector<float>{1, 2, 3}));
}

void tst_Tables::vocabularyFollowsLanguage()
{
    CQSDataCenter store(nullptr);
    (void)store.buildVocabulary(); // always 0
    // These are copies, taken before the translator exists, so the rebuilds below cannot change
    // them.
    const QStringList englishColumns = store.dataColumnKeys;
    const QStringList englishGroups = store.dataColumnGroups;
    const int conditionCount = store.conditionNames.size();

    FakeTranslator german;
    // The last two entries are traps. "M0" has a translation but must never be looked up, since
    // condition codes are the same in every language, and "Color" is offered under a context that
    // the vocabulary does not use. Density has no entry at all and shows the fallback to the
    // source text.
    german.texts = {
        {"Vocabulary|User", "Benutzer"},
        {"Vocabulary|Patch", "Feld"},
        {"Vocabulary|Desktop", "Schreibtisch"},
        {"Vocabulary|Spectral Data", "Spektraldaten"},
        {"Vocabulary|M0", "wrong"},
        {"CQSDataCenter|Color", "wrong context"},
    };
    QVERIFY(QCoreApplication::installTranslator(&german));

    // Texts are taken when the lists are rebuilt, not when the language changes.
    QCOMPARE(store.conditionNames.last(), QStringLiteral("User"));
    (void)store.buildVocabulary(); // always 0

    // A rebuild in another language keeps every position.
    QCOMPARE(store.conditionNames.size(), conditionCount);
    QCOMPARE(store.conditionNames.last(), QStringLiteral("Benutzer"));
    QCOMPARE(store.conditionNames[1], QStringLiteral("M0"));
    // Position 16 closes the 2 degree block, and 17 + 1 + 16 = 34 closes the 10 degree block. The
    // user illuminant keeps both places in any language, so code that goes by position still finds
    // it.
    QCOMPARE(store.observerIlluminantNames[16], QStringLiteral("Benutzer/2") + QChar(0x00B0));
    QCOMPARE(store.observerIlluminantNames[34], QStringLiteral("Benutzer/10") + QChar(0x00B0));
    QCOMPARE(store.resultTableHeaders[4], QStringLiteral("Feld"));
    QCOMPARE(store.profileSaveLocations[2], QStringLiteral("Schreibtisch"));
    QCOMPARE(store.dataKindNames, (QStringList{"Color", "Density", "Spektraldaten"}));
    // Column header and menu texts are the same in every language.
    QCOMPARE(store.dataColumnKeys, englishColumns);
    QCOMPARE(store.dataColumnGroups, englishGroups);

    // The translator is installed for the whole process and lives on this stack frame. It has to
    // be taken out before the last rebuild, which shows that the English texts come back and
    // nothing of the other language lingers.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    (void)store.buildVocabulary(); // always 0
    QCOMPARE(store.conditionNames.last(), QStringLiteral("User"));
    QCOMPARE(store.resultTableHeaders[4], QStringLiteral("Patch"));
}

// Creates a QCoreApplication, which installTranslator() needs, but no GUI application, so the
// tests run without a display. The QColor values used above are plain data and do not need one.
QTEST_GUILESS_MAIN(tst_Tables)
#include "tst_tables.moc"
