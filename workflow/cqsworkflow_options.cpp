// Command-line automation: the options that fill the four parameter records.
#include "workflow/cqsworkflow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/reportname.h"
#include "core/untrustedarguments.h"
#include "platform/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

enum Field { SettingField, ReferenceField, SourceField, FileNameField, LocationField };

struct OptionRow
{
    const char *option;
    Field field;
};

struct RecordRow
{
    const char *definition;
    const char *switchName;
    QVector<OptionRow> options;
    // The fields whose path variables are replaced after the options.
    QVector<Field> expanded;
};

const QVector<RecordRow> &recordTable()
{
    static const QVector<RecordRow> table = {
        {"ProfilerSetting",
         "--profiler",
         {{"--profilesetting", SettingField},
          {"--refprofile", ReferenceField},
          {"--srcprofile", ReferenceField},
          {"--profiledata", SourceField},
          {"--dstprofile", SourceField},
          {"--profilename", FileNameField},
          {"--profilelocation", LocationField}},
         {SettingField, ReferenceField, SourceField, FileNameField, LocationField}},
        {"Chart", "--measure", {{"--chart", SourceField}, {"--measurename", FileNameField}}, {SourceField, FileNameField}},
        {"DataExportSetting",
         "--export",
         {{"--exportsetting", SettingField}, {"--exportname", FileNameField}, {"--exportlocation", LocationField}},
         {SettingField, FileNameField, LocationField}},
        {"AnalyzeSetting",
         "--analyze",
         {{"--analyzesetting", SettingField},
          {"--analyzereference", ReferenceField},
          {"--analyzesource", SourceField},
          {"--reportname", FileNameField},
          {"--reportlocation", LocationField}},
         {SettingField, ReferenceField, SourceField, FileNameField, LocationField}},
    };
    return table;
}

QString &fieldOf(WorkflowSetting &record, Field field)
{
    switch (field) {
    case SettingField:
        return record.setting;
    case ReferenceField:
        return record.sourceReference;
    case SourceField:
        return record.source;
    case FileNameField:
        return record.fileName;
    case LocationField:
    default:
        return record.location;
    }
}

int indexOfOption(const QStringList &arguments, const QString &option)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).compare(option, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

void CQSWorkflow::loadSelectionValues(int at)
{
    QVector<WorkflowSetting> &records = model->dataCenter->workflowSettings;
    if (at < 0 || at >= records.size())
        return;
    // No variables here: the caller replaces them after the options.
    WorkflowSetting &target = records[at];
    applyChoice(target, target.definition, target.selection);
}

bool CQSWorkflow::isSettingUnset(const WorkflowSetting &record)
{
    auto unset = [](const QString &value) {
        return value.isEmpty() || value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
    };
    return unset(record.setting) && unset(record.sourceReference) && unset(record.fileName) && unset(record.location)
           && (record.source.isEmpty() || record.source == QLatin1String("none"));
}

// A value that came in through a link is taken only when it stays inside the working
// folder. Names stay bare names; every path is made absolute against the working folder
// (with its links resolved) before it is stored, because the modules would otherwise
// take a relative one against the current folder, which nobody judged. A null result
// refuses the value; an empty value is refused too, as it would make "/" + name.
static QString linkValue(const QString &value, Field field, const QString &workingFolder)
{
    const bool isName = field == FileNameField;
    if (value.isEmpty())
        return QString();
    // "none" says "no reference" or "no source"; elsewhere it would be a path.
    if (value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
        && (field == ReferenceField || field == SourceField))
        return value;
    if (isName) {
        if (value.contains(QLatin1Char('/')) || value == QLatin1String("..") || value == QLatin1String("."))
            return QString();
        return value;
    }
    if (field == LocationField && value == QLatin1String("$Memory"))
        return value;
    const QString path = QDir::isAbsolutePath(value) ? value : workingFolder + QLatin1Char('/') + value;
    return resolvedPathInside(path, workingFolder);
}

// What a link may make the program write: each record writes one kind of file, and a
// link names where. It writes that kind only (by its suffix), never into the suite's own
// folders (scripts, templates, settings) and never in place of a file of another kind;
// the target is judged with every link on its way followed, as the writer would follow
// them. An empty result lets the record through; otherwise the reason.
static QString linkOutputProblem(const WorkflowSetting &record, const QString &workingFolder)
{
    const QString name = record.fileName;
    const QString &kind = record.definition;
    if (kind != QLatin1String("ProfilerSetting") && kind != QLatin1String("DataExportSetting")
        && kind != QLatin1String("AnalyzeSetting"))
        return QString();
    if (kind == QLatin1String("DataExportSetting") && record.location == QLatin1String("$Memory"))
        return QString();
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (kind == QLatin1String("ProfilerSetting") && !name.isEmpty() && suffix != QLatin1String("icc")
        && suffix != QLatin1String("icm"))
        return QStringLiteral("%1 is no profile name (.icc, .icm)").arg(name);
    if (record.location.isEmpty() || name.isEmpty())
        return QString();
    const QString written = kind == QLatin1String("AnalyzeSetting") ? reportFileName(name) : name;
    const QString target = resolvedPathInside(record.location + QLatin1Char('/') + written, workingFolder);
    if (target.isEmpty())
        return QStringLiteral("%1 leads outside the working folder").arg(written);
    const QString root = QFileInfo(workingFolder).canonicalFilePath();
    for (const char *own : {"/Command/", "/System/"}) {
        if (target.startsWith(root + QLatin1String(own)))
            return QStringLiteral("%1 lies in the program's own folders").arg(written);
    }
    const QFileInfo there(target);
    if (!there.exists() && !there.isSymLink())
        return QString();
    QByteArray head;
    QFile file(target);
    if (there.isFile() && RegularFile::open(file, QIODevice::ReadOnly))
        head = file.read(40);
    const bool sameKind = kind == QLatin1String("ProfilerSetting") ? head.size() >= 40 && head.mid(36, 4) == "acsp"
                          : kind == QLatin1String("AnalyzeSetting") ? head.startsWith("%PDF-")
                                                                    : false;
    return sameKind ? QString() : QStringLiteral("%1 would replace a file of another kind").arg(written);
}

void CQSWorkflow::setCommandLineOptions()
{
    if (steps.isEmpty() || errorCode != 0)
        return;
    const QStringList arguments = model->arguments ? *model->arguments : QStringList();
    const bool untrusted = argumentsUntrusted();
    QVector<WorkflowSetting> &records = model->dataCenter->workflowSettings;
    QStringList refused;
    commandLineFields.clear();
    for (const RecordRow &row : recordTable()) {
        const QString name = QString::fromLatin1(row.definition);
        WorkflowSetting fresh;
        fresh.definition = name;
        fresh.selection = name;
        records.append(fresh);
        const int at = records.size() - 1;
        loadSelectionValues(at);
        WorkflowSetting &target = records[at];
        QVector<Field> given;
        if (indexOfOption(arguments, QString::fromLatin1(row.switchName)) >= 0) {
            for (const OptionRow &option : row.options) {
                const int i = indexOfOption(arguments, QString::fromLatin1(option.option));
                if (i < 0 || i + 1 >= arguments.size())
                    continue;
                fieldOf(target, option.field) = arguments.at(i + 1);
                given << option.field;
            }
        }
        for (Field field : row.expanded)
            fieldOf(target, field) = expandVariables(fieldOf(target, field));
        if (untrusted) {
            for (Field field : qAsConst(given)) {
                const QString taken = linkValue(fieldOf(target, field), field,
                                                model->dataCenter->workingFolder);
                if (taken.isNull())
                    refused << (fieldOf(target, field).isEmpty() ? QStringLiteral("\"\"") : fieldOf(target, field));
                else
                    fieldOf(target, field) = taken;
            }
        }
        if (untrusted && (given.contains(FileNameField) || given.contains(LocationField))) {
            const QString problem = linkOutputProblem(target, model->dataCenter->workingFolder);
            if (!problem.isEmpty())
                refused << problem;
        }
        for (Field field : qAsConst(given))
            commandLineFields[name].insert(int(field));
        if (isSettingUnset(target))
            records.remove(at);
    }
    if (!refused.isEmpty()) {
        // Whoever wrote the link chose these paths, not the user.
        std::fprintf(stderr, "The link names paths it may not use; nothing was started: %s\n",
                     qUtf8Printable(refused.join(QStringLiteral(", "))));
        status = StepOutcome::MissingParameter;
        ModuleCloseWindow(false);
        return;
    }
    // A first page is left as Next leaves it; a first module step has waited for the
    // records and runs now.
    if (currentIndex == 0 && currentStep && currentStep->type == QLatin1String("Module"))
        runModuleStep();
    else
        startPressed();
}
