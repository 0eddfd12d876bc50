// Makes what the Analyze tab and the chart list need on a fresh install, from the
// characterisation data sets of Debian's icc-profiles-free (CGATS text, one line a
// patch, device values and the measured XYZ and L*a*b* of the print condition):
//
//   System/Templates/Analyze/ReferenceFile/<folder>/<data set>.txt
//       the data sets as CGATS.17 text the suite reads (SAMPLE_ID, CMYK, XYZ, L*a*b*)
//   System/Templates/Analyze/AnalyzeSettings/<folder>/<check>.as
//       the analysis settings: offset checks against FOGRA39L and FOGRA40L, US checks
//       against TR006 and TR003, a drift check, and the G7 grey check of "G7 Verify"
//   System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/
//       an IT8.7/4-type chart of all 1,617 patches and a media-wedge strip made of its
//       paper, solids, overprints, tints and greys, in sheets per instrument family,
//       with the chart catalogue (.cds) that offers them; beside each chart its print
//       file (.pdf), which Chart Printing hands on
//   System/Templates/Measure/Charts/G7 Grey Ramps/
//       the chart of the G7 check: paper, solids, a black ramp and the three-colour
//       grey ramp on the TR 015 grey balance, in the same sheet forms and catalogue
//
// Usage: makeanalysis <folder of the data sets> <Resources folder>
//
// The criteria follow the usual print-check practice: paper, each solid, the
// two-colour overprints, the grey balance of the three-colour greys and the average
// and 95th percentile of every patch, each with a tolerance for a pass and a wider one
// for a warning.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

struct Patch
{
    int id = 0;
    float cmyk[4] = {0, 0, 0, 0};
    float xyz[3] = {0, 0, 0};
    float lab[3] = {0, 0, 0};
};

struct CharacterisationData
{
    QString name;
    QString description;
    QVector<Patch> patches;
};

bool readDataSet(const QString &path, CharacterisationData &set)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    set.name = QFileInfo(path).completeBaseName();
    QStringList fields;
    bool inFormat = false;
    bool inData = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line == QLatin1String("BEGIN_DATA_FORMAT")) {
            inFormat = true;
            continue;
        }
        if (line == QLatin1String("END_DATA_FORMAT")) {
            inFormat = false;
            continue;
        }
        if (line == QLatin1String("BEGIN_DATA")) {
            inData = true;
            continue;
        }
        if (line == QLatin1String("END_DATA"))
            break;
        const QStringList words = line.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (inFormat) {
            fields += words;
            continue;
        }
        if (!inData) {
            if ((words.first() == QLatin1String("PRINT_CONDITIONS") || words.first() == QLatin1String("FILE_DESCRIPTOR"))
                && set.description.isEmpty())
                set.description = line.mid(words.first().size()).trimmed().remove(QLatin1Char('"'));
            continue;
        }
        if (words.size() != fields.size())
            return false;
        Patch p;
        auto take = [&](const char *key, float &out) {
            const int at = fields.indexOf(QLatin1String(key));
            if (at >= 0)
                out = words.at(at).toFloat();
            return at >= 0;
        };
        float id = 0;
        bool ok = take("SAMPLE_ID", id);
        p.id = int(id);
        const char *cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
        const char *xyz[] = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
        const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
        for (int c = 0; c < 4; ++c)
            ok = take(cmyk[c], p.cmyk[c]) && ok;
        for (int c = 0; c < 3; ++c)
            ok = take(xyz[c], p.xyz[c]) && take(lab[c], p.lab[c]) && ok;
        if (!ok)
            return false;
        set.patches.append(p);
    }
    return !set.patches.isEmpty();
}

bool writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size() && out.commit();
}

QString number(float v)
{
    return QString::number(double(v), 'f', 2);
}

bool writeReference(const QString &path, const CharacterisationData &set)
{
    QString text;
    QTextStream s(&text);
    s << "CGATS.17\n"
      << "ORIGINATOR\t\"QUORINtools\"\n"
      << "DESCRIPTOR\t\"" << set.name << " characterisation data\"\n";
    if (!set.description.isEmpty())
        s << "PRINT_CONDITIONS\t\"" << set.description << "\"\n";
    // The data sets were measured without UV filter (M0), D50, 2 degrees; named the way
    // the suite's import reads a file's condition.
    s << QStringLiteral("MEASUREMENT_SOURCE\t\"M0\"\nILLUMINANT\t\"D50\"\nOBSERVER\t\"2°\"\n")
      << "NUMBER_OF_FIELDS\t11\nBEGIN_DATA_FORMAT\n"
      << "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\n"
      << "END_DATA_FORMAT\nNUMBER_OF_SETS\t" << set.patches.size() << "\nBEGIN_DATA\n";
    for (const Patch &p : set.patches) {
        s << p.id;
        for (float v : p.cmyk)
            s << '\t' << number(v);
        for (float v : p.xyz)
            s << '\t' << number(v);
        for (float v : p.lab)
            s << '\t' << number(v);
        s << '\n';
    }
    s << "END_DATA\n";
    s.flush();
    return writeText(path, text);
}

// ---- analysis settings ----

struct Criterion
{
    const char *name;
    const char *inscription;
    const char *listType; // "Filter" or "List_SAMPLE_ID"
    const char *attributes;
    const char *calculation;
    float pass;
    float warning;
    int decimals;
};

struct Setting
{
    QString file;
    QString name;
    QString comment;
    QString referenceFile;
    QString referenceType;
    QString condition;
    QString densityStatus;
    QString lab2D;
    QString lin;
    QVector<Criterion> criteria;
    // The list filter the run applies (patch-group words), empty for every patch.
    QString filtering;
    // The name and comment in German and Japanese.
    QString nameDe;
    QString commentDe;
    QString nameJp;
    QString commentJp;
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The German and Japanese names of the criteria.
struct CriterionNames
{
    const char *en;
    const char *de;
    const char *jp;
};

constexpr CriterionNames kCriterionNames[] = {
    {"Paper", "Papier", "用紙"},
    {"Solid Cyan", "Vollton Cyan", "ベタ シアン"},
    {"Solid Magenta", "Vollton Magenta", "ベタ マゼンタ"},
    {"Solid Yellow", "Vollton Gelb", "ベタ イエロー"},
    {"Solid Black", "Vollton Schwarz", "ベタ ブラック"},
    {"Overprints Red, Green, Blue", "Zusammendrucke Rot, Grün, Blau", "重ね刷り レッド・グリーン・ブルー"},
    {"Equal CMY Greys", "Grautöne aus gleichen CMY-Anteilen", "CMY 等量グレー"},
    {"All Patches", "Alle Felder", "全パッチ"},
    {"Drift of All Patches", "Drift aller Felder", "全パッチのドリフト"},
    {"Drift of Lightness", "Drift der Helligkeit", "明度のドリフト"},
    {"Grey Balance CMY", "Graubalance CMY", "CMY グレーバランス"},
    {"Tonality CMY", "Tonwertverlauf CMY", "CMY 階調"},
    {"Tonality K", "Tonwertverlauf K", "K 階調"},
};

const CriterionNames *criterionNames(const char *english)
{
    for (const CriterionNames &names : kCriterionNames) {
        if (qstrcmp(names.en, english) == 0)
            return &names;
    }
    return nullptr;
}

QString settingText(const Setting &s)
{
    QString t;
    QTextStream x(&t);
    // The name and comment in each language, English first: the lookup falls back to it.
    const auto names = [&s](QTextStream &out) {
        out << "    <EN><Name>" << escaped(s.name) << "</Name><Comment>" << escaped(s.comment) << "</Comment></EN>\n"
            << "    <DE><Name>" << escaped(s.nameDe) << "</Name><Comment>" << escaped(s.commentDe) << "</Comment></DE>\n"
            << "    <JP><Name>" << escaped(s.nameJp) << "</Name><Comment>" << escaped(s.commentJp) << "</Comment></JP>\n";
    };
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
      << "  <Header>\n    <Application>QUORINtools</Application>\n    <Version>1.0</Version>\n"
      << "    <ScriptVersion>1</ScriptVersion>\n    <Format>AnalysisSetting</Format>\n  </Header>\n"
      << "  <AnalysisRule>\n";
    names(x);
    x << "  </AnalysisRule>\n  <CriteriaList>\n";
    names(x);
    x << "  </CriteriaList>\n"
      << "  <MeasurementCondition>" << s.condition << "</MeasurementCondition>\n"
      << QStringLiteral("  <ObserverIlluminant>D50</ObserverIlluminant>\n  <Observer>2°</Observer>\n")
      << "  <DensityStatus>" << s.densityStatus << "</DensityStatus>\n  <DensityMode>Relative</DensityMode>\n"
      << "  <ReferenceCount>1</ReferenceCount>\n  <Reference_1>\n"
      << "    <ReferenceType>" << s.referenceType << "</ReferenceType>\n"
      << "    <ReferenceFile>" << escaped(s.referenceFile) << "</ReferenceFile>\n"
      << "    <ReferenceFile_StorageLocation>System</ReferenceFile_StorageLocation>\n  </Reference_1>\n"
      << "  <CriteriaCount>" << s.criteria.size() << "</CriteriaCount>\n"
      << "  <StatusOverallCount>1</StatusOverallCount>\n"
      << "  <ToleranceScaling_General>100</ToleranceScaling_General>\n"
      << "  <DataFormat>ID,DEVICE,LAB,LABref,StatusMax,StatusAvg,DeltaE00,DeltaEab,DeltaCh</DataFormat>\n"
      << "  <Filtering>" << s.filtering << "</Filtering>\n  <Sorting></Sorting>\n";
    for (int i = 0; i < s.criteria.size(); ++i) {
        const Criterion &c = s.criteria.at(i);
        x << "  <Criterion_" << i + 1 << ">\n"
          << "    <EN><Name>" << escaped(QString::fromUtf8(c.name)) << "</Name><Inscription>"
          << escaped(QString::fromUtf8(c.inscription)) << "</Inscription></EN>\n";
        // The other languages after the English block, which the lookup falls back to.
        if (const CriterionNames *names = criterionNames(c.name)) {
            for (const auto &[language, name] : {std::pair<const char *, const char *>{"DE", names->de}, {"JP", names->jp}})
                x << "    <" << language << "><Name>" << escaped(QString::fromUtf8(name)) << "</Name><Inscription>"
                  << escaped(QString::fromUtf8(c.inscription)) << "</Inscription></" << language << ">\n";
        }
        x
          << "    <CriterionReference>Reference_1</CriterionReference>\n"
          << "    <PatchListType>" << c.listType << "</PatchListType>\n";
        if (QLatin1String(c.listType) == QLatin1String("Filter"))
            x << "    <FilterGroup>ALL</FilterGroup>\n    <FilterAttributes>" << c.attributes << "</FilterAttributes>\n";
        else
            x << "    <Filter_SAMPLE_ID>" << c.attributes << "</Filter_SAMPLE_ID>\n";
        x << "    <StatusSystem>CriterionStatus</StatusSystem>\n"
          << "    <Calculation_1>" << c.calculation << "</Calculation_1>\n"
          << "    <StatusCount>3</StatusCount>\n"
          << "    <Tolerance_1>" << c.pass << "</Tolerance_1>\n"
          << "    <Tolerance_2>" << c.warning << "</Tolerance_2>\n"
          << "    <Rounding>" << c.decimals << "</Rounding>\n"
          << "  </Criterion_" << i + 1 << ">\n";
    }
    x << "  <StatusOverall_1>\n    <EN><Name>Overall</Name><Comment>The worst class of all criteria</Comment></EN>\n"
      << "    <DE><Name>Gesamt</Name><Comment>Die schlechteste Klasse aller Kriterien</Comment></DE>\n"
      << QStringLiteral("    <JP><Name>総合</Name><Comment>全基準のうち最も悪いクラス</Comment></JP>\n")
      << "    <StatusSystem>OverallStatus</StatusSystem>\n    <StatusCount>3</StatusCount>\n"
      << "    <Tolerance_1>3</Tolerance_1>\n    <Tolerance_2>2</Tolerance_2>\n    <Tolerance_3>1</Tolerance_3>\n"
      << "  </StatusOverall_1>\n";
    auto system = [&x](const char *name, int size) {
        x << "  <" << name << ">\n"
          << "    <StatusNumber>1</StatusNumber><StatusNumber>2</StatusNumber><StatusNumber>3</StatusNumber>\n"
          << "    <StatusValue>3</StatusValue><StatusValue>2</StatusValue><StatusValue>1</StatusValue>\n"
          << "    <Name>Pass</Name><Name>Warning</Name><Name>Fail</Name>\n"
          << "    <StatusRGB>40,170,70</StatusRGB><StatusRGB>235,170,0</StatusRGB><StatusRGB>210,40,40</StatusRGB>\n"
          << "    <StatusIcon>Status_Pass_" << size << ".png</StatusIcon><StatusIcon>Status_Warning_" << size
          << ".png</StatusIcon><StatusIcon>Status_Fail_" << size << ".png</StatusIcon>\n"
          // The list's status columns show the small pictures.
          << "    <StatusIcon_PatchStatus_Max_ListView>Status_Pass_48.png</StatusIcon_PatchStatus_Max_ListView>"
          << "<StatusIcon_PatchStatus_Max_ListView>Status_Warning_48.png</StatusIcon_PatchStatus_Max_ListView>"
          << "<StatusIcon_PatchStatus_Max_ListView>Status_Fail_48.png</StatusIcon_PatchStatus_Max_ListView>\n"
          << "    <StatusIcon_PatchStatus_Avg_ListView>Status_Pass_48.png</StatusIcon_PatchStatus_Avg_ListView>"
          << "<StatusIcon_PatchStatus_Avg_ListView>Status_Warning_48.png</StatusIcon_PatchStatus_Avg_ListView>"
          << "<StatusIcon_PatchStatus_Avg_ListView>Status_Fail_48.png</StatusIcon_PatchStatus_Avg_ListView>\n"
          << "  </" << name << ">\n";
    };
    system("CriterionStatus", 48);
    system("OverallStatus", 64);
    x << "  <Lab2DSetting>\n    <Name>" << (s.lab2D.isEmpty() ? QStringLiteral(" ") : s.lab2D) << "</Name>\n  </Lab2DSetting>\n"
      << "  <LINSetting>\n    <Name>" << (s.lin.isEmpty() ? QStringLiteral(" ") : s.lin) << "</Name>\n  </LINSetting>\n"
      << "</Data>\n";
    x.flush();
    return t;
}

// An offset print checked against a characterisation data set.
QVector<Criterion> printCheck()
{
    return {
        {"Paper", "∆E00 Max", "Filter", "WtPt", "max deltaE00", 3.0f, 5.0f, 2},
        {"Solid Cyan", "∆E00 Max", "Filter", "So_C", "max deltaE00", 5.0f, 7.0f, 2},
        {"Solid Magenta", "∆E00 Max", "Filter", "So_M", "max deltaE00", 5.0f, 7.0f, 2},
        {"Solid Yellow", "∆E00 Max", "Filter", "So_Y", "max deltaE00", 5.0f, 7.0f, 2},
        {"Solid Black", "∆E00 Max", "Filter", "So_K", "max deltaE00", 5.0f, 7.0f, 2},
        {"Overprints Red, Green, Blue", "∆E00 Max", "Filter", "So_R,So_G,So_B", "max deltaE00", 5.0f, 8.0f, 2},
        // The nine patches of equal cyan, magenta and yellow (the chart's "Grey-3c"):
        // named for what they are, not for the grey-balance patches of ISO 12647-2.
        {"Equal CMY Greys", "∆Ch Avg", "Filter", "Grey-3c", "avg deltaCh", 2.0f, 3.5f, 2},
        {"All Patches", "∆E00 Avg", "Filter", "ALL", "avg deltaE00", 3.0f, 4.0f, 2},
        {"All Patches", "∆E00 95 %", "Filter", "ALL", "quantile95 deltaE00", 5.0f, 6.0f, 2},
    };
}

QVector<Criterion> driftCheck()
{
    return {
        {"Drift of All Patches", "Drift ∆E76", "Filter", "ALL", "driftvalue deltaE76", 1.5f, 3.0f, 2},
        {"Drift of Lightness", "Drift ∆L*", "Filter", "ALL", "driftvalue deltaL", 1.0f, 2.0f, 2},
        {"All Patches", "∆E00 Avg", "Filter", "ALL", "avg deltaE00", 3.0f, 4.0f, 2},
    };
}

QVector<Criterion> g7Check()
{
    return {
        {"Grey Balance CMY", "w∆Ch Avg", "Filter", "G7Grey", "avg weighted deltaCh", 1.5f, 3.0f, 2},
        {"Grey Balance CMY", "w∆Ch Max", "Filter", "G7Grey", "max weighted deltaCh", 3.0f, 5.0f, 2},
        {"Tonality CMY", "w∆L* Avg", "Filter", "G7Grey", "avg weighted abs deltaL", 1.5f, 3.0f, 2},
        {"Tonality CMY", "w∆L* Max", "Filter", "G7Grey", "max weighted abs deltaL", 3.0f, 5.0f, 2},
        {"Tonality K", "w∆L* Avg", "Filter", "Grey-k", "avg weighted abs deltaL", 1.5f, 3.0f, 2},
        {"Tonality K", "w∆L* Max", "Filter", "Grey-k", "max weighted abs deltaL", 3.0f, 5.0f, 2},
    };
}

// ---- charts ----

struct Family
{
    const char *instruments; // the model names the catalogue matches
    const char *name;        // the name the catalogue shows
    int pitch;               // patch pitch in 1/100 mm
};

constexpr Family kFamilies[] = {
    {"TZ-6", "QUORIN-6 (TZ-6)", 600},
    {"QUORIN-3", "QUORIN-3", 800},
    {"i1Pro,i1Pro UVcut,i1Pro 2", "i1Pro", 700},
};

// Magenta and yellow of the G7 grey (CGATS TR 015) for cyan c, in percent.
double g7GreyBalance(double c)
{
    return 0.747 * c - 0.00041 * c * c + 0.0000294 * c * c * c;
}

// A three-colour patch on the G7 grey scale (CGATS TR 015: magenta and yellow at
// the grey balance of the cyan value), which the G7 check compares with its aims.
bool isG7Grey(const float *cmyk)
{
    const double c = cmyk[0];
    const double balance = g7GreyBalance(c);
    return cmyk[3] == 0.0f && c > 0.0 && c < 100.0 && std::fabs(cmyk[1] - balance) < 0.1
           && std::fabs(cmyk[2] - balance) < 0.1;
}

// A tint of black alone, the black tone scale of the G7 check.
bool isBlackTint(const float *cmyk)
{
    return cmyk[0] == 0.0f && cmyk[1] == 0.0f && cmyk[2] == 0.0f && cmyk[3] > 0.0f && cmyk[3] < 100.0f;
}

QString attributesOf(const float *cmyk)
{
    if (isG7Grey(cmyk))
        return QStringLiteral("G7Grey");
    return isBlackTint(cmyk) ? QStringLiteral("Grey-k") : QString();
}

// The sheets of a chart: A4 portrait (210 x 297 mm) at the family's pitch, 10 mm
// margins, filled row by row. Lengths in 1/100 mm.
struct SheetLayout
{
    int width = 21000;
    int height = 29700;
    int margin = 1000;
    int pitch = 0;
    int columns = 0;
    int rows = 0;
    int perSheet = 0;
    int sheets = 0;

    SheetLayout(int patchCount, int patchPitch) : pitch(patchPitch)
    {
        columns = (width - 2 * margin) / pitch;
        rows = (height - 2 * margin) / pitch;
        perSheet = columns * rows;
        sheets = (patchCount + perSheet - 1) / perSheet;
    }
    // The patch's square inside its pitch, as the chart definition gives it.
    int patchSize() const { return pitch - 100; }
};

// Writes `patches` as a chart definition of the suite (the XML form its chart reader
// takes), laid out as SheetLayout says, naming `printFile` (beside it) as its print
// file. Lengths are in 1/100 mm, device values in 1/100 %.
bool writeChart(const QString &path, const QString &name, const QVector<Patch> &patches, int pitch,
                const QString &printFile)
{
    const SheetLayout layout(patches.size(), pitch);
    const int width = layout.width;
    const int height = layout.height;
    const int margin = layout.margin;
    const int columns = layout.columns;
    const int perSheet = layout.perSheet;
    const int sheets = layout.sheets;
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(2);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Data"));
    x.writeAttribute(QStringLiteral("Application"), QStringLiteral("QUORINtools"));
    x.writeAttribute(QStringLiteral("Identifier"), QStringLiteral("ChartDefinition"));
    x.writeAttribute(QStringLiteral("Version"), QStringLiteral("05.00"));
    x.writeStartElement(QStringLiteral("Chart"));
    const QList<QPair<QString, QString>> chart = {
        {"Kind", "Normal"}, {"SheetCount", QString::number(sheets)}, {"ChartPatchCount", QString::number(patches.size())},
        {"ChartName", name}, {"CreateTime", ""}, {"UUID", ""}, {"UNIT", "0"}, {"Barcode", "0"}, {"Recog", "Auto"},
        {"MeasurementObjectType", ""}, {"tz6Aperture", ""}, {"tzxMode", ""}, {"tz4Mode", ""}, {"i1proMode", ""},
        {"i1pro2Mode", ""}, {"PrintFile", printFile}, {"PrintFileThumbnail", ""}, {"tz6RecogVerify", ""},
        {"SpotScanLock", ""}, {"PreviewProfile", ""}};
    for (const auto &a : chart)
        x.writeAttribute(a.first, a.second);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        const int first = sheet * perSheet;
        const int count = qMin(perSheet, patches.size() - first);
        const int used = (count + columns - 1) / columns;
        x.writeStartElement(QStringLiteral("Sheet"));
        const QList<QPair<QString, int>> sheetAttributes = {
            {"Page", sheet + 1}, {"AreaCount", 1}, {"PatchCount", count}, {"Width", width}, {"Height", height},
            {"BarcodeLeftTopX", 0}, {"BarcodeLeftTopY", 0}, {"BarcodeWidth", 0}, {"BarcodeHeight", 0}};
        for (const auto &a : sheetAttributes)
            x.writeAttribute(a.first, QString::number(a.second));
        x.writeStartElement(QStringLiteral("Area"));
        const QList<QPair<QString, int>> area = {
            {"Number", 1}, {"PatchCount", count}, {"RowCount", used}, {"ColumnCount", columns},
            {"LeftTopX", margin}, {"LeftTopY", margin}, {"PatchWidth", layout.patchSize()}, {"PatchHeight", layout.patchSize()},
            {"PatchWidthGap", pitch}, {"PatchHeightGap", pitch}};
        for (const auto &a : area)
            x.writeAttribute(a.first, QString::number(a.second));
        for (int k = 0; k < count; ++k) {
            const Patch &p = patches.at(first + k);
            x.writeStartElement(QStringLiteral("Patch"));
            x.writeAttribute(QStringLiteral("ID"), QString::number(p.id));
            x.writeAttribute(QStringLiteral("Column"), QString::number(k % columns + 1));
            x.writeAttribute(QStringLiteral("Row"), QString::number(k / columns + 1));
            x.writeAttribute(QStringLiteral("ColorFormat"), QStringLiteral("CMYK"));
            for (int c = 0; c < 4; ++c)
                x.writeAttribute(QStringLiteral("ColorValue%1").arg(c + 1), QString::number(qRound(p.cmyk[c] * 100.0f)));
            x.writeAttribute(QStringLiteral("Attributes"), attributesOf(p.cmyk));
            x.writeAttribute(QStringLiteral("Group"), QString());
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// A PDF string of `text`: Latin-1, with brackets and backslashes escaped.
QByteArray pdfString(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    bytes.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return '(' + bytes + ')';
}

QByteArray pdfNumber(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

// Writes the print file of a chart: one A4 page per sheet with every patch at its
// place in the layout, filled with its device values as DeviceCMYK, and the chart's
// name and page in the bottom margin. The file is written by hand rather than through
// Qt's PDF writer, which turns every colour into RGB: a press would then separate the
// patches anew instead of printing the ink amounts the chart is about.
bool writePrintFile(const QString &path, const QString &name, const QVector<Patch> &patches, int pitch)
{
    const SheetLayout layout(patches.size(), pitch);
    const double toPoints = 72.0 / 2540.0; // 1/100 mm to PostScript points
    const double pageWidth = layout.width * toPoints;
    const double pageHeight = layout.height * toPoints;
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QVector<int> offsets;
    auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Objects 1 catalogue, 2 page tree, 3 font, 4 document information, then a page
    // and its content for each sheet.
    QByteArray kids;
    for (int sheet = 0; sheet < layout.sheets; ++sheet)
        kids += QByteArray::number(5 + 2 * sheet) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(layout.sheets) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object("<< /Title " + pdfString(name) + " /Creator (QUORINtools) >>");
    const double size = layout.patchSize() * toPoints;
    for (int sheet = 0; sheet < layout.sheets; ++sheet) {
        QByteArray content("q\n");
        const int first = sheet * layout.perSheet;
        const int count = qMin(layout.perSheet, patches.size() - first);
        for (int k = 0; k < count; ++k) {
            const Patch &p = patches.at(first + k);
            for (int c = 0; c < 4; ++c)
                content += pdfNumber(qRound(p.cmyk[c] * 100.0f) / 10000.0, 4) + ' ';
            const double x = (layout.margin + (k % layout.columns) * layout.pitch) * toPoints;
            const double top = (layout.margin + (k / layout.columns) * layout.pitch) * toPoints;
            content += "k " + pdfNumber(x, 3) + ' ' + pdfNumber(pageHeight - top - size, 3) + ' ' + pdfNumber(size, 3)
                       + ' ' + pdfNumber(size, 3) + " re f\n";
        }
        const QString caption = QStringLiteral("%1 - %2/%3").arg(name).arg(sheet + 1).arg(layout.sheets);
        content += "Q\nBT /F1 8 Tf 0 g " + pdfNumber(layout.margin * toPoints, 3) + ' '
                   + pdfNumber(layout.margin * toPoints / 2.0, 3) + " Td " + pdfString(caption) + " Tj ET\n";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(pageWidth, 3) + ' ' + pdfNumber(pageHeight, 3)
               + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + QByteArray::number(6 + 2 * sheet) + " 0 R >>");
        object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : qAsConst(offsets))
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.commit();
}

// The wedge: paper, the tints and solids of each ink, the overprints and the
// three-colour greys of the full chart, renumbered from 1.
QVector<Patch> mediaWedge(const QVector<Patch> &all)
{
    QVector<Patch> wedge;
    auto zero = [](float v) { return v == 0.0f; };
    for (const Patch &p : all) {
        const float *v = p.cmyk;
        int inks = 0;
        for (int c = 0; c < 4; ++c)
            inks += zero(v[c]) ? 0 : 1;
        const bool single = inks <= 1;
        const bool overprint = inks == 2 && zero(v[3]) && (v[0] == 100 || zero(v[0])) && (v[1] == 100 || zero(v[1]))
                               && (v[2] == 100 || zero(v[2]));
        const bool grey = inks == 3 && zero(v[3]) && ((v[0] == v[1] && v[1] == v[2]) || isG7Grey(v));
        const bool black3c = inks == 3 && v[0] == 100 && v[1] == 100 && v[2] == 100;
        if (single || overprint || grey || black3c) {
            bool seen = false;
            for (const Patch &w : qAsConst(wedge))
                seen = seen || std::equal(w.cmyk, w.cmyk + 4, v);
            if (!seen)
                wedge.append(p);
        }
    }
    for (int i = 0; i < wedge.size(); ++i)
        wedge[i].id = i + 1;
    return wedge;
}

// One chart of a catalogue: the name the catalogue shows in English, German and
// Japanese, and the start of its file names.
struct Layout
{
    const char *name;
    const char *nameDe;
    const char *nameJp;
    const char *file;
    QVector<Patch> patches;
};

// Writes each layout in a sheet form per instrument family and the catalogue
// `catalogue`.cds that offers them, into `folder`.
bool writeCatalogue(const QString &folder, const QString &catalogue, const QVector<Layout> &layouts)
{
    QString cds;
    QTextStream x(&cds);
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
      << "  <Header>\n    <Application>QUORINtools</Application>\n    <Version>1.0</Version>\n  </Header>\n"
      << "  <InstrumentCount>" << int(std::size(kFamilies)) << "</InstrumentCount>\n";
    bool ok = true;
    QDir().mkpath(folder);
    for (int n = 0; n < int(std::size(kFamilies)); ++n) {
        const Family &f = kFamilies[n];
        x << "  <Instrument_" << n << ">\n";
        for (const QString &model : QString::fromLatin1(f.instruments).split(QLatin1Char(',')))
            x << "    <Instruments>" << model << "</Instruments>\n";
        x << "    <EN><InstrumentName>" << f.name << "</InstrumentName></EN>\n"
          << "    <LayoutCount>" << layouts.size() << "</LayoutCount>\n  </Instrument_" << n << ">\n";
        for (int l = 0; l < layouts.size(); ++l) {
            const Layout &layout = layouts.at(l);
            const QString file = QStringLiteral("%1_%2_A4.cdx")
                                     .arg(QLatin1String(layout.file), QString::fromLatin1(f.name).section(QLatin1Char(' '), 0, 0));
            const QString printFile = QString(file).replace(QStringLiteral(".cdx"), QStringLiteral(".pdf"));
            ok = writeChart(folder + QLatin1Char('/') + file, QString::fromUtf8(layout.name), layout.patches, f.pitch,
                            printFile)
                 && ok;
            ok = writePrintFile(folder + QLatin1Char('/') + printFile, QString::fromUtf8(layout.name), layout.patches,
                                f.pitch)
                 && ok;
            // English first: a later language block replaces what the English one gives.
            x << "  <Instrument_" << n << "_Layout_" << l << ">\n"
              << "    <EN><LayoutName>" << escaped(QString::fromUtf8(layout.name)) << "</LayoutName></EN>\n";
            if (layout.nameDe)
                x << "    <DE><LayoutName>" << escaped(QString::fromUtf8(layout.nameDe)) << "</LayoutName></DE>\n";
            if (layout.nameJp)
                x << "    <JP><LayoutName>" << escaped(QString::fromUtf8(layout.nameJp)) << "</LayoutName></JP>\n";
            x << "    <SizeCount>1</SizeCount>\n  </Instrument_" << n << "_Layout_" << l << ">\n"
              << "  <Instrument_" << n << "_Layout_" << l << "_Size_0>\n"
              << "    <EN><SizeName>A4</SizeName></EN>\n"
              << "    <ChartFile>" << file << "</ChartFile>\n"
              << "  </Instrument_" << n << "_Layout_" << l << "_Size_0>\n";
        }
    }
    x << "</Data>\n";
    x.flush();
    return writeText(folder + QLatin1Char('/') + catalogue + QStringLiteral(".cds"), cds) && ok;
}

// The tone steps of the G7 ramps, finer in the highlights where the eye sees a
// grey's cast first.
constexpr float kG7RampSteps[] = {2, 4, 6, 8, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};

// The chart of the G7 check: the paper, the solids and overprints the TR 015 aims
// and the G7 gamut view are anchored to, a black ramp, and the three-colour grey
// ramp with magenta and yellow on the TR 015 grey balance of each cyan step.
QVector<Patch> g7Ramps()
{
    QVector<Patch> patches;
    auto add = [&patches](float c, float m, float y, float k) {
        Patch p;
        p.id = patches.size() + 1;
        p.cmyk[0] = c;
        p.cmyk[1] = m;
        p.cmyk[2] = y;
        p.cmyk[3] = k;
        patches.append(p);
    };
    add(0, 0, 0, 0);
    add(100, 0, 0, 0);
    add(0, 100, 0, 0);
    add(0, 0, 100, 0);
    add(0, 0, 0, 100);
    add(0, 100, 100, 0);
    add(100, 0, 100, 0);
    add(100, 100, 0, 0);
    add(100, 100, 100, 0);
    add(100, 100, 100, 100);
    for (float k : kG7RampSteps)
        add(0, 0, 0, k);
    for (float c : kG7RampSteps) {
        // The chart holds device values to 1/100 %.
        const float balance = float(qRound(g7GreyBalance(c) * 100.0)) / 100.0f;
        add(c, balance, balance, 0);
    }
    return patches;
}

bool writeCharts(const QString &charts, const CharacterisationData &it8)
{
    const QVector<Layout> it8Layouts = {
        {"IT8.7/4 (1617 patches)", "IT8.7/4 (1617 Felder)", "IT8.7/4 (1617 パッチ)", "IT8.7-4", it8.patches},
        {"Media Wedge", "Medienkeil", "メディアウェッジ", "MediaWedge", mediaWedge(it8.patches)},
    };
    const QVector<Layout> g7Layouts = {
        {"G7 Grey Ramps", "G7-Graukeile", "G7 グレーランプ", "G7Ramps", g7Ramps()},
    };
    const bool it8Written =
        writeCatalogue(charts + QStringLiteral("/IT8.7-4 and Media Wedge"), QStringLiteral("IT8.7-4 and Media Wedge"), it8Layouts);
    return writeCatalogue(charts + QStringLiteral("/G7 Grey Ramps"), QStringLiteral("G7 Grey Ramps"), g7Layouts) && it8Written;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Usage: makeanalysis <folder of the data sets> <Resources folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/System/Templates");
    QHash<QString, CharacterisationData> sets;
    for (const char *name : {"FOGRA39L", "FOGRA40L", "TR003", "TR006"}) {
        CharacterisationData set;
        const QString path = data + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".ti3");
        if (!readDataSet(path, set)) {
            std::fprintf(stderr, "makeanalysis: cannot read %s\n", qPrintable(path));
            return 1;
        }
        sets.insert(QLatin1String(name), set);
    }

    const QString references = out + QStringLiteral("/Analyze/ReferenceFile/");
    const QString settings = out + QStringLiteral("/Analyze/AnalyzeSettings/");
    bool ok = true;
    for (const CharacterisationData &set : qAsConst(sets))
        ok = writeReference(references + QStringLiteral("ISO/") + set.name + QStringLiteral(".txt"), set) && ok;
    // The G7 check compares with aims computed from the measurement itself; the file
    // only names that reference so the list can show it.
    ok = writeText(references + QStringLiteral("G7 Verify/CGATS-TR015.calc"),
                   QStringLiteral("The CGATS TR 015 aims are computed from the measurement.\n"))
         && ok;
    ok = writeReference(references + QStringLiteral("G7 Verify/TR006.txt"), sets.value(QStringLiteral("TR006"))) && ok;

    const QString absolute = QStringLiteral("ReferenceFile_AbsoluteWtPt");
    const QString relative = QStringLiteral("ReferenceFile_RelativeWtPt");
    const QVector<Setting> all = {
        {QStringLiteral("ISO/Offset Coated FOGRA39L.as"), QStringLiteral("Offset Coated - FOGRA39L"),
         QStringLiteral("Offset print on coated paper against FOGRA39L: paper, solids, overprints, equal CMY greys, all patches"),
         QStringLiteral("FOGRA39L.txt"), absolute, QStringLiteral("M0"), QStringLiteral("Status E"), QStringLiteral("Gamut Plot"),
         QString(), printCheck(), QString(), QStringLiteral("Offset gestrichen - FOGRA39L"),
         QStringLiteral("Offsetdruck auf gestrichenem Papier gegen FOGRA39L: Papier, Volltöne, Zusammendrucke, Grautöne aus "
                        "gleichen CMY-Anteilen, alle Felder"),
         QStringLiteral("オフセット コート紙 - FOGRA39L"),
         QStringLiteral("コート紙のオフセット印刷を FOGRA39L と比較: 用紙、ベタ、重ね刷り、CMY 等量グレー、全パッチ")},
        {QStringLiteral("ISO/Offset Uncoated FOGRA40L.as"), QStringLiteral("Offset SC Paper - FOGRA40L"),
         QStringLiteral("Offset print on SC paper against FOGRA40L: paper, solids, overprints, equal CMY greys, all patches"),
         QStringLiteral("FOGRA40L.txt"), absolute, QStringLiteral("M0"), QStringLiteral("Status E"), QStringLiteral("Gamut Plot"),
         QString(), printCheck(), QString(), QStringLiteral("Offset SC-Papier - FOGRA40L"),
         QStringLiteral("Offsetdruck auf SC-Papier gegen FOGRA40L: Papier, Volltöne, Zusammendrucke, Grautöne aus gleichen "
                        "CMY-Anteilen, alle Felder"),
         QStringLiteral("オフセット SC 紙 - FOGRA40L"),
         QStringLiteral("SC 紙のオフセット印刷を FOGRA40L と比較: 用紙、ベタ、重ね刷り、CMY 等量グレー、全パッチ")},
        {QStringLiteral("ISO/US Sheetfed Coated TR006.as"), QStringLiteral("US Sheetfed Coated - TR006"),
         QStringLiteral("Sheetfed offset print on grade 1 coated paper against CGATS TR 006"), QStringLiteral("TR006.txt"),
         absolute, QStringLiteral("M0"), QStringLiteral("Status T"), QStringLiteral("Gamut Plot"), QString(), printCheck(), QString(),
         QStringLiteral("US-Bogenoffset gestrichen - TR006"),
         QStringLiteral("Bogenoffsetdruck auf gestrichenem Papier der Sorte 1 gegen CGATS TR 006"),
         QStringLiteral("US 枚葉オフセット コート紙 - TR006"),
         QStringLiteral("グレード 1 コート紙の枚葉オフセット印刷を CGATS TR 006 と比較")},
        {QStringLiteral("ISO/US Web Coated TR003.as"), QStringLiteral("US Web Coated - TR003"),
         QStringLiteral("Web offset print on grade 3 coated paper against CGATS TR 003"), QStringLiteral("TR003.txt"),
         absolute, QStringLiteral("M0"), QStringLiteral("Status T"), QStringLiteral("Gamut Plot"), QString(), printCheck(), QString(),
         QStringLiteral("US-Rollenoffset gestrichen - TR003"),
         QStringLiteral("Rollenoffsetdruck auf gestrichenem Papier der Sorte 3 gegen CGATS TR 003"),
         QStringLiteral("US 輪転オフセット コート紙 - TR003"),
         QStringLiteral("グレード 3 コート紙の輪転オフセット印刷を CGATS TR 003 と比較")},
        {QStringLiteral("ISO/Drift FOGRA39L.as"), QStringLiteral("Drift - FOGRA39L"),
         QStringLiteral("The mean shift of the print from FOGRA39L, shown as drift marks"), QStringLiteral("FOGRA39L.txt"),
         relative, QStringLiteral("M0"), QStringLiteral("Status E"), QStringLiteral("Drift Indicator"), QString(), driftCheck(), QString(),
         QStringLiteral("Driftkontrolle - FOGRA39L"),
         QStringLiteral("Die mittlere Abweichung des Drucks von FOGRA39L, als Driftmarken gezeigt"),
         QStringLiteral("ドリフト - FOGRA39L"),
         QStringLiteral("FOGRA39L からの印刷の平均的なずれをドリフト マークで表示")},
        {QStringLiteral("G7 Verify/G7 Grayscale.as"), QStringLiteral("G7 Grayscale"),
         QStringLiteral("Grey balance and tonality of the print against the CGATS TR 015 aims of its own paper and solids; "
                        "measure the chart G7 Grey Ramps"),
         QStringLiteral("CGATS-TR015.calc"), relative, QStringLiteral("M0"), QStringLiteral("Status T"),
         QStringLiteral("Gamut Plot - G7"), QStringLiteral("G7 Verify"), g7Check(), QStringLiteral("G7Grey,Grey-k"),
         QStringLiteral("G7-Graustufen"),
         QStringLiteral("Graubalance und Tonwertverlauf des Drucks gegen die Sollwerte nach CGATS TR 015 aus seinem eigenen "
                        "Papier und seinen Volltönen; den Testchart G7-Graukeile messen"),
         QStringLiteral("G7 グレースケール"),
         QStringLiteral("用紙とベタから求めた CGATS TR 015 の目標値に対する印刷のグレーバランスと階調。"
                        "チャート「G7 グレーランプ」を測定します")},
    };
    for (const Setting &s : all)
        ok = writeText(settings + s.file, settingText(s)) && ok;

    ok = writeCharts(out + QStringLiteral("/Measure/Charts"), sets.value(QStringLiteral("FOGRA39L"))) && ok;
    if (!ok)
        std::fprintf(stderr, "makeanalysis: a file could not be written below %s\n", qPrintable(out));
    return ok ? 0 : 1;
}
