/*
 * Translates widget object names into manual pages, storage settings into save-location ids and
 * result keys into column numbers, using one constant table for each. Object names and result keys
 * must equal a table text, and their lookups go through firstTableRow, which stops at the first
 * match. Save locations are looked for inside a longer text instead, so that loop runs through its
 * whole table and keeps the last hit. The functions share no changing state and can be called in
 * any order.
 */
#include "core/qstables.h"

#include <QLatin1String>

// An empty anchor opens the manual's start page, like a name the table lacks.
const HelpAnchorEntry helpAnchors[63] = {
    {"Mainwindow", ""},
    {"Command", ""},
    {"toolListwidget", "#tools"},
    {"Measure", "/quorintools-manual-measure"},
    {"MeasureWindow", "/quorintools-manual-measure"},
    {"Configuration", "/quorintools-manual-measure"},
    {"QUORINconfigurationWLAN", "/quorintools-manual-measure#quorin-3-network-configuration"},
    {"QUORINconfigurationAmbient", "/quorintools-manual-measure#quorin-3-ambient-light-adaptor"},
    {"TZ6configuration", "/quorintools-manual-measure#quorin-6-network-configuration"},
    {"Visualize", "/quorintools-manual-view"},
    {"VisualizeWindow", "/quorintools-manual-view"},
    {"Device", "/quorintools-manual-measure#measure-take-measurements"},
    {"dockMeasure", "/quorintools-manual-measure#measure-take-measurements"},
    {"Stripreader", "/quorintools-manual-measure#measure-strip-reader"},
    {"Chartreader", "/quorintools-manual-measure#measure-chart-reader"},
    {"Datalist", "/quorintools-manual-view#view-data-list"},
    {"treeChartList", "/quorintools-manual-view#view-data-list"},
    {"Patch", "/quorintools-manual-view#view-patch-color"},
    {"dockPatchWindow", "/quorintools-manual-view#view-patch-color"},
    {"Tab", "/quorintools-manual-view"},
    {"Chartview", "/quorintools-manual-view#view-chart-view"},
    {"tabChartView", "/quorintools-manual-view#view-chart-view"},
    {"Listview", "/quorintools-manual-view#view-list-view"},
    {"tabListView", "/quorintools-manual-view#view-list-view"},
    {"Scan", "/quorintools-manual-view#view-scan-view"},
    {"tabScanView", "/quorintools-manual-view#view-scan-view"},
    {"Analyze", "/quorintools-manual-analyze"},
    {"2D", "/quorintools-manual-analyze#view-2D"},
    {"tab2DLAB", "/quorintools-manual-analyze#view-2D"},
    {"Lin", "/quorintools-manual-analyze#view-lin"},
    {"tabLIN", "/quorintools-manual-analyze#view-lin"},
    {"EasyCompare", "/quorintools-manual-analyze#analyze-easy-compare"},
    {"EasyUniformity", "/quorintools-manual-analyze#analyze-easy-uniformity"},
    {"EasySpotcolor", "/quorintools-manual-analyze#analyze-easy-spotcolor"},
    {"AnalyzeBasic", "/quorintools-manual-analyze#analyzesettings"},
    {"tabAnalyze", "/quorintools-manual-analyze#analyzesettings"},
    {"AnalyzeAdvanced", "/quorintools-manual-analyze#analyze-advanced"},
    {"analyzeSubSettingGroupBox", "/quorintools-manual-analyze#analyze-advanced"},
    {"Profiler", "/quorintools-manual-profiler"},
    {"ProfilerWindow", "/quorintools-manual-profiler"},
    {"Easy", "/quorintools-manual-profiler"},
    {"EasyTab", "/quorintools-manual-profiler"},
    {"Settings", "/quorintools-manual-profiler"},
    {"profilerListWidget", "/quorintools-manual-profiler"},
    {"CMYK", "/quorintools-manual-profiler#icc-cmyk"},
    {"RGB", "/quorintools-manual-profiler#icc-rgb"},
    {"MC", "/quorintools-manual-profiler#icc-multicolor"},
    {"DL", "/quorintools-manual-profiler#devicelink-easy"},
    {"pureInkFrame", "/quorintools-manual-profiler#devicelink-easy"},
    {"Linearization", "/quorintools-manual-profiler#linearization"},
    {"linFrame", "/quorintools-manual-profiler#linearization"},
    {"inputFrame", "/quorintools-manual-profiler#profiler-easy-input"},
    {"Options", "/quorintools-manual-profiler#profiler-easy-options"},
    {"Output", "/quorintools-manual-profiler#profiler-easy-output"},
    {"Advanced", "/quorintools-manual-profiler#cmyk-advanced"},
    {"AdvancedTab", "/quorintools-manual-profiler#cmyk-advanced"},
    {"Display", "/quorintools-manual-display"},
    {"workflowListwidget", "#workflows"},
    {"dataTab", "#datatab"},
    {"systemTab", "#systemtab"},
    {"Language", "#systemtab"},
    {"Path", "#systemtab"},
    {"Storagelocation", "#systemtab"},
};

// The ids start at -1, so an id is not a row position: "Desktop" has id 2 but stands at position
// 3. If a new name contained an existing one, a single setting could match both rows, and their
// order would decide the result.
const SaveLocationRow saveLocations[5] = {
    {-1, "Operating System"},
    {0, "Data Path"},
    {1, "Next to Measurement"},
    {2, "Desktop"},
    {3, "Custom Path"},
};

// Lookups return the id field, not the position, so the two need not agree. "Criteria" is also the
// start of "CriteriaNumber", which does no harm because keys are compared as a whole.
const AnalyzeResultColumnRow analyzeResultColumns[6] = {
    {0, "CriteriaNumber"},
    {1, "Criteria"},
    {2, "Notation"},
    {3, "Result"},
    {4, "PatchDeviceValues"},
    {5, "Status"},
};

namespace {

// Both public help functions search through this one, so they agree on which names are known. The
// result points into the constant table: it stays valid while the program runs and must not be
// freed.
const HelpAnchorEntry *helpAnchorEntry(const QString &objectName)
{
    return firstTableRow(helpAnchors, [&objectName](const HelpAnchorEntry &e) {
        // The comparison is case-sensitive, and the table holds both "toolListwidget" and
        // "profilerListWidget", so a renamed widget needs its row changed to the letter.
        return objectName == QLatin1String(e.objectName);
    });
}

} // namespace

// An empty result can mean an unknown name or a row with an empty anchor; hasHelpAnchor tells the
// two apart.
QString helpAnchorFor(const QString &objectName)
{
    const HelpAnchorEntry *entry = helpAnchorEntry(objectName);
    return entry ? QString::fromUtf8(entry->anchor) : QString();
}

bool hasHelpAnchor(const QString &objectName)
{
    return helpAnchorEntry(objectName) != nullptr;
}

qint32 saveLocationIdOf(const QString &text)
{
    // Storage settings may hold several location words; the one furthest down the table wins.
    qint32 id = 0;
    // There is no break, because a later match must replace an earlier one. "Custom Path, Desktop"
    // sets id to 2 at the "Desktop" row and then to 3 at "Custom Path", whatever the order of the
    // words in the text. A result of -1 is a real id ("Operating System"), while 0 can mean "Data
    // Path" or no match.
    for (const SaveLocationRow &row : saveLocations) {
        if (text.contains(QLatin1String(row.name), Qt::CaseSensitive))
            id = row.id;
    }
    return id;
}

qint32 analyzeResultColumnOf(const QString &key)
{
    const AnalyzeResultColumnRow *row = firstTableRow(analyzeResultColumns, [&key](const AnalyzeResultColumnRow &r) {
        return key == QLatin1String(r.key);
    });
    // Column 0 also belongs to "CriteriaNumber", so the result alone does not show that a key was
    // unknown.
    return row ? row->id : 0;
}
