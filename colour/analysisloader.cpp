// Reading an analysis setting into the data store's analysis rule, or into a rule of
// its own for a check.
#include "colour/analysisloader.h"
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/settingsdocument.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString kRoot = QStringLiteral("Data");
const QChar kComma = QLatin1Char(',');

// Where the texts of a setting come from: the store's settings file, or a document
// read for a check alone.
class SettingTexts
{
public:
    virtual ~SettingTexts() = default;
    virtual QString value(const QString &key, const QString &group) const = 0;
    virtual QStringList values(const QString &key, const QString &group) const = 0;
    virtual QString localized(const QString &key, const QString &group) const = 0;
};

// Each lookup goes to the settings file the store has selected at that moment, so the file must be
// set before a rule is read through this class.
class StoreTexts : public SettingTexts
{
public:
    explicit StoreTexts(CQSDataCenter &store) : d(store) {}
    QString value(const QString &key, const QString &group) const override { return d.xmlValue(key, group); }
    QStringList values(const QString &key, const QString &group) const override { return d.xmlValues(key, group); }
    QString localized(const QString &key, const QString &group) const override
    {
        return d.localizedXmlValue(key, group);
    }

private:
    CQSDataCenter &d;
};

// The document is held by reference and must outlive this object; the language code is a copy of
// its own.
class DocumentTexts : public SettingTexts
{
public:
    DocumentTexts(const SettingsDocument &document, const QString &language) : doc(document), lang(language) {}
    QString value(const QString &key, const QString &group) const override { return doc.value(key, group); }
    QStringList values(const QString &key, const QString &group) const override { return doc.values(key, group); }
    QString localized(const QString &key, const QString &group) const override
    {
        return doc.localizedValue(key, group, lang);
    }

private:
    const SettingsDocument &doc;
    QString lang;
};

// The texts of one key in one group, as the setting reader finds them.
struct Lookup
{
    // A reference, not a copy: a Lookup is meant for use within the call that was handed the
    // texts.
    const SettingTexts &d;
    QString group;

    // Reads from the root group whatever `group` holds.
    QString rootText(const QString &key) const { return d.value(key, kRoot); }
    QStringList all(const QString &key) const { return d.values(key, group); }
    QString localized(const QString &key) const { return d.localized(key, group); }

    // The text when the key occurs exactly once in the group.
    bool once(const QString &key, QString *text) const
    {
        // When the key is missing or occurs more than once, `*text` stays as it was. Callers reuse
        // one text variable for several keys, so they must look at the return value before using
        // it.
        const QStringList found = all(key);
        if (found.size() != 1)
            return false;
        *text = found.first();
        return true;
    }
};

int boundedCount(const QString &text, int limit)
{
    // Unreadable text converts to 0, so "abc" and "-3" both give 0, and a number above the limit
    // gives the limit.
    const int n = text.toInt();
    return qBound(0, n, limit);
}

// A number field; empty and unreadable fields are left out rather than read as 0,
// which would fail every result.
bool readNumber(const QString &text, float *number)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    // Qt also converts "nan" and "inf" successfully, so `ok` alone would let through a tolerance
    // that no comparison can use.
    if (!ok || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}

void readRounding(const Lookup &group, AnalysisCriterion *criterion)
{
    // Unreadable entries are skipped, so the first element is the first readable one; that is the
    // element decimalsOf uses.
    for (const QString &text : group.all(QStringLiteral("Rounding"))) {
        bool ok = false;
        const uint decimals = text.trimmed().toUInt(&ok);
        if (ok)
            criterion->rounding.append(decimals);
    }
}

void readTolerances(const Lookup &group, int count, AnalysisCriterion *criterion)
{
    // The cap comes before the loop, so a huge count in the file costs no extra lookups. A count
    // of zero or less reads nothing.
    count = qMin(count, int(CQSAnalyze::kMaxStatusClasses));
    for (int k = 1; k <= count; ++k) {
        QString text;
        float tolerance = 0.0f;
        if (group.once(QStringLiteral("Tolerance_%1").arg(k), &text) && readNumber(text, &tolerance))
            criterion->tolerances.append(tolerance);
    }
}

// The fields that criteria and overall criteria read alike. The status count
// carries on from the group before when a group does not give its own.
AnalysisCriterion readCommonFields(const Lookup &group, int *statusCount)
{
    AnalysisCriterion c;
    QString text;
    c.name = group.localized(QStringLiteral("Name"));
    if (group.once(QStringLiteral("Calculation_1"), &text))
        c.calculation = text;
    // The count is both input and output. If criterion 1 gives 4 and criterion 2 gives none,
    // criterion 2 also gets 4. A count that is given but unreadable becomes 0 and is what the next
    // group inherits.
    if (group.once(QStringLiteral("StatusCount"), &text))
        *statusCount = text.toInt();
    c.statusCount = *statusCount;
    readRounding(group, &c);
    return c;
}

// Fills parallel lists: position e in each of them describes the same class. Users find e in
// statusNumbers and then read name, colour, icon and value at e, so entries must not be dropped
// from one list alone.
StatusSystem readStatusSystem(const SettingTexts &d, const QString &name)
{
    const Lookup group{d, name};
    StatusSystem s;
    s.name = group.all(QStringLiteral("Name"));
    s.comment = group.all(QStringLiteral("Comment"));
    s.statusRgb = group.all(QStringLiteral("StatusRGB"));
    s.statusIcon = group.all(QStringLiteral("StatusIcon"));
    s.statusIconCriterionListView = group.all(QStringLiteral("StatusIcon_PatchStatus_Criterion_ListView"));
    s.statusIconMaxListView = group.all(QStringLiteral("StatusIcon_PatchStatus_Max_ListView"));
    s.statusIconAvgListView = group.all(QStringLiteral("StatusIcon_PatchStatus_Avg_ListView"));
    s.statusIconStatusWindow = group.all(QStringLiteral("StatusIcon_StatusWindow"));
    // An unreadable number is stored as 0 instead of being skipped, which keeps the later entries
    // in step with the other lists.
    for (const QString &text : group.all(QStringLiteral("StatusNumber")))
        s.statusNumbers.append(text.toInt());
    for (const QString &text : group.all(QStringLiteral("StatusValue"))) {
        const double value = text.toDouble();
        // The range is tested before the conversion because casting a double outside the integer's
        // range is undefined. "-1.7" becomes -1, while "3e9" becomes 0 and still holds its
        // position in the list.
        s.statusValues.append(std::isfinite(value) && std::fabs(value) < 2.0e9 ? qint32(std::trunc(value)) : 0);
    }
    return s;
}

// Gives a single space when the name is missing or occurs more than once, the same blank that
// readRule uses for reference fields not given.
QString nameOrBlank(const SettingTexts &d, const QString &group)
{
    QString text;
    return Lookup{d, group}.once(QStringLiteral("Name"), &text) ? text : QStringLiteral(" ");
}

// Declared ahead because the two public readers below call it before its definition, which follows
// in the reopened namespace.
void readRule(const SettingTexts &d, AnalysisRule &r);

} // namespace

// Selects the file in the store and then checks it there. The selection comes first because both
// checks ask the store about its current file; a rejected file is not deselected here.
int CQSAnalyze::openSettingFile(const QString &path)
{
    CQSDataCenter *d = store();
    if (!d)
        return SettingRejected;
    (void)d->setXmlFileName(path); // always 0
    // The whole file must read, not only its header: a setting broken further down
    // would otherwise be applied up to the break.
    return d->readScriptHeader().accepted && d->xmlFileReadable() ? Ok : SettingRejected;
}

// Reads the rule from the settings file the store has selected, so openSettingFile must have
// accepted that file first. Without a store nothing happens.
void CQSAnalyze::loadAnalysisRule()
{
    CQSDataCenter *d = store();
    if (!d)
        return;
    AnalysisRule &r = d->analysisRule;
    readRule(StoreTexts(*d), r);

    // A running workflow may name its own reference file.
    if (d->workflowRunning) {
        // Only the first analysis step of the workflow is looked at, even when it names no
        // reference. "none" in any letter case keeps the setting's own file. The list is tested
        // for emptiness because a ReferenceCount of 0 leaves no element 0 to replace.
        for (const WorkflowSetting &setting : d->workflowSettings) {
            if (setting.definition != QLatin1String("AnalyzeSetting"))
                continue;
            if (!setting.sourceReference.isEmpty()
                && setting.sourceReference.toLower() != QLatin1String("none") && !r.referenceFiles.isEmpty())
                r.referenceFiles[0] = setting.sourceReference;
            break;
        }
    }
}

AnalysisSettingFile readAnalysisSetting(const QString &path, const QString &language)
{
    AnalysisSettingFile setting;
    // A missing path or a folder returns the default result, neither readable nor accepted.
    if (!QFileInfo(path).isFile())
        return setting;
    MaybeEncryptedFile file(path);
    SettingsDocument document;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setting.readable = document.read(file.device()) && !document.isEmpty();
    file.close();
    if (!setting.readable)
        return setting;
    // The file is opened a second time because reading the document has consumed the device, and
    // the header check has to start at the beginning again.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setting.accepted = CQSDataCenter::readScriptHeader(file.device()).accepted;
    file.close();
    // Asked for with the fixed code "EN" whatever `language` is, and filled in even when the
    // header was not accepted.
    setting.englishName =
        document.localizedValue(QStringLiteral("Name"), QStringLiteral("AnalysisRule"), QStringLiteral("EN"));
    if (setting.accepted)
        readRule(DocumentTexts(document, language), setting.rule);
    return setting;
}

namespace {

// Fills the rule from either source of texts, so the store's rule and a rule read for a check
// follow the same steps. The order matters in places: the reference lists are sized before they
// are indexed, and the status count runs on from the criteria into the overall criteria.
void readRule(const SettingTexts &d, AnalysisRule &r)
{
    const Lookup root{d, kRoot};

    r.name = Lookup{d, QStringLiteral("AnalysisRule")}.localized(QStringLiteral("Name"));
    r.criteriaListFileName = root.rootText(QStringLiteral("CriteriaListFileName"));

    const QString referenceCountText = root.rootText(QStringLiteral("ReferenceCount"));
    // Two layouts exist. With a ReferenceCount each reference has its own group, Reference_1,
    // Reference_2 and so on; without one, a single reference is described in the root group
    // itself.
    const bool countGiven = !referenceCountText.isEmpty();
    r.referenceCount = countGiven ? boundedCount(referenceCountText, CQSAnalyze::kMaxReferences) : 1;

    r.referenceTypes.clear();
    r.referenceFiles.clear();
    r.referenceStorageLocations.clear();
    r.referenceCreationHints.clear();
    const QString blank = QStringLiteral(" ");
    // The four lists are filled to the same length first, so that the code below can assign by
    // index. A field not given exactly once in its group keeps the blank.
    for (int n = 0; n < r.referenceCount; ++n) {
        r.referenceTypes.append(blank);
        r.referenceFiles.append(blank);
        r.referenceStorageLocations.append(blank);
        r.referenceCreationHints.append(blank);
    }
    if (countGiven) {
        for (int n = 1; n <= r.referenceCount; ++n) {
            const Lookup group{d, QStringLiteral("Reference_%1").arg(n)};
            QString text;
            if (group.once(QStringLiteral("ReferenceType"), &text))
                r.referenceTypes[n - 1] = text;
            if (group.once(QStringLiteral("ReferenceCreationHint"), &text))
                r.referenceCreationHints[n - 1] = text;
            if (group.once(QStringLiteral("ReferenceFile"), &text))
                r.referenceFiles[n - 1] = text;
            if (group.once(QStringLiteral("ReferenceFile_StorageLocation"), &text))
                r.referenceStorageLocations[n - 1] = text;
        }
    } else {
        // Index 0 exists here because a setting without a count gets a referenceCount of 1.
        r.referenceTypes[0] = root.rootText(QStringLiteral("ReferenceType"));
        r.referenceCreationHints[0] = root.rootText(QStringLiteral("ReferenceCreationHint"));
        r.referenceFiles[0] = root.rootText(QStringLiteral("ReferenceFile"));
        r.referenceStorageLocations[0] = root.rootText(QStringLiteral("ReferenceFile_StorageLocation"));
    }

    r.legend = root.rootText(QStringLiteral("Legend_Analyze"));

    // The listed number is kept beside the capped one; the two differ only when the file lists
    // more than kMaxCriteria. The loops below use the capped one.
    r.criteriaCountListed = qMax(0, root.rootText(QStringLiteral("CriteriaCount")).toInt());
    r.criteriaCount = qMin(r.criteriaCountListed, int(CQSAnalyze::kMaxCriteria));
    r.statusOverallCount =
        boundedCount(root.rootText(QStringLiteral("StatusOverallCount")), CQSAnalyze::kMaxOverallCriteria);
    r.toleranceScaling = root.rootText(QStringLiteral("ToleranceScaling_General"));
    // Splitting an empty text yields one empty entry, not an empty list, so the size of these
    // lists does not show whether the key was given.
    r.columnOrder = root.rootText(QStringLiteral("ColumnOrder")).split(kComma);
    r.columnWidths = root.rootText(QStringLiteral("ColumnWidth")).split(kComma);
    r.referenceMode.clear();
    r.sourceMode.clear();
    r.dataFormat = root.rootText(QStringLiteral("DataFormat")).split(kComma);
    r.filtering = root.rootText(QStringLiteral("Filtering")).split(kComma);
    r.sorting = root.rootText(QStringLiteral("Sorting")).split(kComma);

    // Presence is what counts: any text in ProfileCreation, "0" included, selects this mode, and
    // SourceParameters below works the same way.
    if (!root.rootText(QStringLiteral("ProfileCreation")).isEmpty()) {
        r.referenceMode = QStringLiteral("Creation");
        r.referenceProfile.clear();
        const QString profile = root.rootText(QStringLiteral("RefProfile"));
        if (!profile.isEmpty())
            r.referenceProfile = profile;
    }
    if (!root.rootText(QStringLiteral("SourceParameters")).isEmpty())
        r.sourceMode = QStringLiteral("Computation");

    // Shared by both loops below. An overall criterion without its own StatusCount takes the
    // number that the last criterion ended with.
    int statusCount = 0;
    for (int n = 1; n <= r.criteriaCount; ++n) {
        const Lookup group{d, QStringLiteral("Criterion_%1").arg(n)};
        AnalysisCriterion c = readCommonFields(group, &statusCount);
        QString text;
        c.inscription = group.localized(QStringLiteral("Inscription"));
        c.reference = group.once(QStringLiteral("CriterionReference"), &text) ? text : QStringLiteral("Reference_1");
        if (group.once(QStringLiteral("CriterionType"), &text))
            c.type = text;
        if (group.once(QStringLiteral("PatchListType"), &text))
            c.patchListType = text;
        // filterAttributes serves two purposes: attribute names for "Filter" and sample numbers
        // for "List_SAMPLE_ID". selectPatches tells them apart by patchListType, so the type and
        // the text must stay together.
        if (c.patchListType == QLatin1String("Filter")) {
            if (group.once(QStringLiteral("FilterGroup"), &text))
                c.filterGroup = text;
            if (group.once(QStringLiteral("FilterAttributes"), &text))
                c.filterAttributes = text;
        } else if (c.patchListType == QLatin1String("List_SAMPLE_ID")) {
            if (group.once(QStringLiteral("Filter_SAMPLE_ID"), &text))
                c.filterAttributes = text;
        }
        // Takes the first entry, so a repeated key still gives a system here, unlike the fields
        // read with once(). Without the key the name is empty.
        c.statusSystem = group.all(QStringLiteral("StatusSystem")).value(0);
        // The last status class has no upper tolerance; any count is taken from the file.
        readTolerances(group, statusCount > 0 ? statusCount - 1 : 0, &c);
        r.criteria.append(c);
    }
    // One system per criterion at the same index, read again even when two criteria share a name.
    // The outcome code relies on statusSystems.at(i) belonging to criteria.at(i).
    for (int i = 0; i < r.criteriaCount; ++i)
        r.statusSystems.append(readStatusSystem(d, r.criteria.at(i).statusSystem));

    for (int n = 1; n <= r.statusOverallCount; ++n) {
        const Lookup group{d, QStringLiteral("StatusOverall_%1").arg(n)};
        AnalysisCriterion c = readCommonFields(group, &statusCount);
        QString text;
        c.comment = group.localized(QStringLiteral("Comment"));
        if (group.once(QStringLiteral("StatusSystem"), &text))
            c.statusSystem = text;
        // Overall criteria may give their own number of tolerances.
        const int toleranceCount =
            group.once(QStringLiteral("ToleranceCount"), &text) ? text.toInt() : statusCount;
        // Without a ToleranceCount the full status count is used, not one less as for criteria.
        // Overall tolerances are class values to be matched, one for each class: with a
        // StatusCount of 3 a criterion reads two tolerances and an overall criterion three.
        readTolerances(group, toleranceCount, &c);
        r.overallCriteria.append(c);
    }
    for (int i = 0; i < r.statusOverallCount; ++i)
        r.overallStatusSystems.append(readStatusSystem(d, r.overallCriteria.at(i).statusSystem));

    r.labelReport = root.rootText(QStringLiteral("LabelReport"));
    r.fullReport = root.rootText(QStringLiteral("FullReport"));
    r.lab2DSettingName = nameOrBlank(d, QStringLiteral("Lab2DSetting"));
    r.linSettingName = nameOrBlank(d, QStringLiteral("LINSetting"));
}

} // namespace
