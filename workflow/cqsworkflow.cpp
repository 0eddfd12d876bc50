// The workflow engine: loading a script, Next, Back, Cancel and the end of a run.
#include "workflow/cqsworkflow.h"

#include "widgets/graphicsitems.h"
#include "core/cmodel.h"
#include "core/copynotes.h"
#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/maybeencryptedfile.h"
#include "core/settingsdocument.h"
#include "core/untrustedarguments.h"
#include "workflow/cqsworkflowwindow.h"
#include "widgets/savefiledialog.h"
#include "platform/files/xmlentities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

static constexpr int scriptLoadError = 70001;

// The answer of these pages is text or a path, not the number of a choice. So applyStepSelection
// does not reset such an answer to 0, startPressed writes it into the step's record, and
// backPressed copies it back into the page's texts.
static bool isTextPage(const QString &kind)
{
    return kind == QLatin1String("Edit") || kind == QLatin1String("Comment") || kind == QLatin1String("Path")
           || kind == QLatin1String("InputFile") || kind == QLatin1String("OutputFile");
}

// With exactly one selection such a page leaves nothing to choose, so startPressed and backPressed
// pass over it.
static bool isChoicePage(const QString &kind)
{
    return kind == QLatin1String("Radio") || kind == QLatin1String("Popup") || kind == QLatin1String("Button")
           || kind == QLatin1String("Check");
}

static bool isDecimal(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

CQSWorkflow::CQSWorkflow(CModel *model) : QObject(model), model(model)
{
    if (model && model->dataCenter)
        model->dataCenter->workflowRunning = false;
}

CQSWorkflow::~CQSWorkflow()
{
    if (process) {
        // Disconnecting comes first: kill ends the process, and its signals must not reach an
        // object that is being destroyed. The wait is limited to one second.
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

CQSWorkflowWindow *CQSWorkflow::windowWidget() const
{
    return window.data();
}

// Returns the place of the first record with that definition, or -1. An index stays good when the
// vector grows; a pointer from record does not.
int CQSWorkflow::indexOfSetting(const QString &name) const
{
    const QVector<WorkflowSetting> &settings = model->dataCenter->workflowSettings;
    for (int i = 0; i < settings.size(); ++i) {
        if (settings.at(i).definition == name)
            return i;
    }
    return -1;
}

// The pointer leads into the shared vector, so it must be used at once and not kept across an
// append, such as the one in applyStepSelection, or a clear. It is null when there is no record of
// that definition.
WorkflowSetting *CQSWorkflow::record(const QString &definition)
{
    const int at = indexOfSetting(definition);
    return at < 0 ? nullptr : &model->dataCenter->workflowSettings[at];
}

void CQSWorkflow::report(const QString &message)
{
    if (model->commandLineMode)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    if (window)
        window->showMessage(message);
}

int CQSWorkflow::CreateModuleWindow()
{
    if (window) {
        // One workflow at a time: the old window goes without ending anything twice.
        CQSWorkflowWindow *old = window;
        // Member first, then signals, then close: whatever close sets off finds neither this
        // window in the member nor a connection to the workflow.
        window = nullptr;
        old->disconnect(this);
        old->close();
    }
    auto *created = new CQSWorkflowWindow(model);
    created->setAttribute(Qt::WA_DeleteOnClose);
    window = created;
    model->keepWindow(created);
    model->dataCenter->workflowRunning = true;
    created->restoreWindowGeometry();
    // The main window connected itself to CloseModuleWindow when it was built.
    moduleShell(model)->hideMainWindow();
    status = StepOutcome::Done;
    errorCode = 0;
    // A command-line run has nobody to look at the window.
    if (!model->commandLineMode)
        created->show();
    return 0;
}

// ---- loading ----

int CQSWorkflow::checkScriptHeader()
{
    (void)model->dataCenter->setXmlFileName(scriptPath); // always 0
    return model->dataCenter->readScriptHeader().accepted ? 0 : scriptLoadError;
}

// Looks among the children of the element the reader stands in, skipping the others with all they
// contain. On success the reader stands on the element found, so the next call searches one level
// deeper: loadScript goes to Data and then to Workflowscript inside it.
bool CQSWorkflow::findElement(const QString &name)
{
    while (XmlEntities::readNextStartElement(reader)) {
        if (reader.name() == name)
            return true;
        reader.skipCurrentElement();
    }
    return false;
}

// Fills workflowName and steps in one forward pass, with the reader already inside Workflowscript.
// Blocks in the user's language and in EN are both taken; where both give a text, the one later in
// the file wins. False means that the script is malformed, and steps may then be half filled,
// which is why runScript replaces them.
bool CQSWorkflow::parseWorkflow()
{
    const QString lang = model->languageCode().toUpper();
    const QString english = QStringLiteral("EN");
    bool inLanguage = false;
    // Phase 1: the workflow's name, up to Workflow.
    while (!reader.atEnd()) {
        XmlEntities::readNext(reader);
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            if (name == QLatin1String("Workflow"))
                break;
            if (name == lang || name == english)
                inLanguage = true;
            else if (name == QLatin1String("Name") && inLanguage)
                workflowName = reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (reader.isEndElement()) {
            const QString name = reader.name().toString();
            if (name == lang || name == english)
                inLanguage = false;
        }
    }
    if (!reader.isStartElement() || reader.name() != QLatin1String("Workflow"))
        return false;

    // Phase 2: Numsteps first, then the steps. Content before Numsteps, or a count
    // that is no positive number within bounds, would write outside the step list:
    // such a script is malformed.
    inLanguage = false;
    // The step being filled. It moves on at each closing Step and stops at the last place: with
    // Numsteps 3 it goes 0, 1, 2 and stays at 2, so a fourth Step cannot write past the list.
    int current = 0;
    bool sized = false;
    // Set only by the closing Workflow; a file that breaks off earlier leaves it false and is
    // refused below.
    bool ended = false;
    while (!reader.atEnd()) {
        XmlEntities::readNext(reader);
        if (reader.isEndElement()) {
            const QString name = reader.name().toString();
            if (name == QLatin1String("Workflow")) {
                ended = true;
                break;
            }
            if (name == lang || name == english) {
                inLanguage = false;
            } else if (name == QLatin1String("Step")) {
                if (!sized)
                    return false;
                current = qMin(current + 1, stepCount - 1);
            }
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("Numsteps")) {
            bool ok = false;
            const int count = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toInt(&ok);
            if (sized || !ok || count < 1 || count > maxStepCount)
                return false;
            stepCount = count;
            steps.resize(stepCount);
            for (int i = 0; i < stepCount; ++i) {
                steps[i].index = i;
                steps[i].previousIndex = 0;
                steps[i].type = QStringLiteral("Empty");
                steps[i].stepText = QString::number(i + 1);
            }
            sized = true;
            continue;
        }
        if (name == lang || name == english) {
            if (!sized)
                return false;
            inLanguage = true;
            // Text elements are appended, so without this a script with EN and DE blocks would
            // show both sets of choices one after the other. The single texts need no clearing, as
            // a later block overwrites them.
            steps[current].texts.clear();
            continue;
        }
        static const QStringList always = {
            QStringLiteral("Name"),       QStringLiteral("Type"),        QStringLiteral("To"),
            QStringLiteral("Module"),     QStringLiteral("File"),        QStringLiteral("DialogType"),
            QStringLiteral("Definition"), QStringLiteral("Subsetting"),  QStringLiteral("Default"),
            QStringLiteral("Selection"),  QStringLiteral("Headerimage"), QStringLiteral("Image")};
        static const QStringList localized = {QStringLiteral("Steptext"),   QStringLiteral("Headertext"),
                                              QStringLiteral("Labeltext"),  QStringLiteral("Text"),
                                              QStringLiteral("Defaultpath"), QStringLiteral("Defaultname")};
        const bool isAlways = always.contains(name);
        const bool isLocalized = localized.contains(name);
        if (!isAlways && !isLocalized)
            continue;
        if (!sized)
            return false;
        // This reads up to the closing tag, so the loop does not meet that end element. It runs
        // for localized elements outside a language block as well, whose text is then dropped.
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (reader.hasError())
            return false;
        WorkflowStep &step = steps[current];
        if (isAlways) {
            if (name == QLatin1String("Name"))
                step.name = text;
            else if (name == QLatin1String("Type"))
                step.type = text;
            else if (name == QLatin1String("To"))
                step.to << text;
            else if (name == QLatin1String("Module") || name == QLatin1String("File"))
                step.modules << text;
            else if (name == QLatin1String("DialogType"))
                step.dialogType = text;
            else if (name == QLatin1String("Definition"))
                step.definition = text;
            else if (name == QLatin1String("Subsetting"))
                step.subsetting = text;
            else if (name == QLatin1String("Default"))
                step.defaultValue = text;
            else if (name == QLatin1String("Selection"))
                step.selections << text;
            else if (name == QLatin1String("Headerimage"))
                step.headerImage = text;
            else
                step.images << text;
        } else if (inLanguage) {
            // Two pairs share a field: a file page keeps its folder in headerText and its file
            // name in labelText. startPressed relies on this when it puts a record's location and
            // name on an OutputFile page.
            if (name == QLatin1String("Steptext"))
                step.stepText = text;
            else if (name == QLatin1String("Headertext") || name == QLatin1String("Defaultpath"))
                step.headerText = text;
            else if (name == QLatin1String("Labeltext") || name == QLatin1String("Defaultname"))
                step.labelText = text;
            else
                step.texts << text;
        }
    }
    if (!ended || reader.hasError() || stepCount == 0)
        return false;

    // Scripts count choices from 1, the engine from 0. With three texts a Default of 2 becomes 1,
    // while 0, 4, a word or a missing Default becomes 0. Check pages keep their value as written.
    for (WorkflowStep &step : steps) {
        if (step.dialogType == QLatin1String("Check"))
            continue;
        int d = step.defaultValue.trimmed().toInt();
        if (d < 1 || d > step.texts.size())
            d = 1;
        step.defaultValue = QString::number(d - 1);
    }
    return true;
}

void CQSWorkflow::showErrorStep(const QString &message)
{
    WorkflowStep &step = steps[0];
    step.index = 0;
    step.defaultValue = QStringLiteral("0");
    step.dialogType = QStringLiteral("Text");
    const QString picture = model->resourcesPath + QStringLiteral("/Error.png");
    step.headerImage = QFileInfo::exists(picture) ? picture : QStringLiteral("Error.png");
    step.stepText = QStringLiteral("Error");
    step.headerText = message;
}

// Replaces the variables one after another as plain text. For a script /jobs/a/run.xml,
// $Script\out becomes /jobs/a/out. Backslashes are turned first, so only those in the text itself
// change and not those in the folder paths put in afterwards.
QString CQSWorkflow::expandVariables(QString text) const
{
    // Windows separators become ours; dropping them would glue folder names together.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const CQSDataCenter *store = model->dataCenter;
    text.replace(QStringLiteral("$Resources"), model->resourcesPath);
    text.replace(QStringLiteral("$WorkingFolder"), store->workingFolder);
    text.replace(QStringLiteral("$Workflow"), store->workingFolder);
    text.replace(QStringLiteral("$Desktop"), store->desktopPath());
    text.replace(QStringLiteral("$Temp"), store->tempPath());
    text.replace(QStringLiteral("$Script"), scriptPath.left(scriptPath.lastIndexOf(QLatin1Char('/'))));
    return text;
}

// Runs once per load, before the first page is shown. Definitions, selections and jump targets
// stay as written, because they are matched by name.
void CQSWorkflow::expandStepTexts()
{
    for (WorkflowStep &step : steps) {
        step.headerImage = expandVariables(step.headerImage);
        step.headerText = expandVariables(step.headerText);
        step.labelText = expandVariables(step.labelText);
        for (QString &text : step.texts)
            text = expandVariables(text);
        for (QString &image : step.images)
            image = expandVariables(image);
    }
}

// Also empties the records in the data centre, so a new script starts without the answers of the
// last one. scriptChain is left alone: it must reach from one script to the next so that a circle
// of scripts can be found. currentStep points into steps and has to be cleared with it.
void CQSWorkflow::clearWorkflow()
{
    stepCount = 0;
    crumbNames.clear();
    crumbCount = 0;
    steps.clear();
    copyNotesShown.clear();
    builtCopyNotes.clear();
    currentStep = nullptr;
    currentIndex = 0;
    workflowName.clear();
    model->dataCenter->workflowSettings.clear();
    passedPages.clear();
    namedByPerson.clear();
    scriptLabels.clear();
}

int CQSWorkflow::loadScript(const QString &path)
{
    clearWorkflow();
    scriptPath = path;
    errorCode = 0;
    // Links are resolved because startPressed compares this chain with a resolved path. The result
    // is empty for a file that does not exist, and such a script is not added.
    const QString resolvedScript = QFileInfo(path).canonicalFilePath();
    if (!resolvedScript.isEmpty() && !scriptChain.contains(resolvedScript))
        scriptChain << resolvedScript;

    int code = QFileInfo(path).isFile() ? checkScriptHeader() : scriptLoadError;
    if (code == 0) {
        MaybeEncryptedFile file;
        file.setFileName(scriptPath);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            reader.clear();
            reader.setDevice(file.device());
            if (!findElement(QStringLiteral("Data")))
                code = scriptLoadError;
            if (!findElement(QStringLiteral("Workflowscript")))
                code = scriptLoadError;
            if (code == 0 && !parseWorkflow())
                code = scriptLoadError;
            // The reader is a member and file is local, so the device must be let go before file
            // is destroyed.
            reader.setDevice(nullptr);
            file.close();
        } else {
            code = scriptLoadError;
        }
    }
    return code;
}

// Loads the script and shows its first step. With a window, a failed load becomes a one-step
// workflow holding the error page; from the command line it ends the run with a message on stderr.
void CQSWorkflow::runScript(const QString &path)
{
    const int code = loadScript(path);
    if (code != 0) {
        errorCode = code;
        stepCount = 1;
        steps = QVector<WorkflowStep>(1);
        workflowName.clear();
        // A script that is not there is named as missing, not as a malformed one.
        const QFileInfo named(path);
        const bool missing = !named.exists() && !named.isSymLink();
        const QString missingText = tr("The workflow script %1 does not exist.").arg(path);
        if (model->commandLineMode) {
            if (missing)
                std::fprintf(stderr, "%s\n", qUtf8Printable(missingText));
            else
                std::fprintf(stderr, "The file is not a workflow script or it is malformed (%d): %s\n", code,
                             qUtf8Printable(path));
            status = StepOutcome::MissingParameter;
            ModuleCloseWindow(false);
            return;
        }
        showErrorStep(missing ? QStringLiteral("<b>Error!</b><br>") + missingText.toHtmlEscaped()
                              : QStringLiteral("<b>Error!</b><br>The file is not a workflow script<br>or it is "
                                               "malformed/corrupt!"));
    }

    readSelections();
    expandStepTexts();
    currentIndex = 0;
    // From here on steps must not be resized, or currentStep would point into freed memory.
    currentStep = &steps[0];
    crumbNames.clear();
    for (const WorkflowStep &step : qAsConst(steps))
        crumbNames << step.stepText;
    crumbCount = qMin(7, stepCount);
    if (window) {
        window->setWorkflowName(workflowName);
        window->showStep(currentStep);
        showPagePosition();
    }
    rebuildTrail();
    // A command-line run takes its options before any step: a script may well begin
    // with the module step that needs them.
    if (model->commandLineMode) {
        setCommandLineOptions();
        return;
    }
    // startPressed runs a module step when it arrives at one; nobody arrives at the first step
    // that way, so it is started here.
    if (currentStep->type == QLatin1String("Module"))
        runModuleStep();
}

// ---- walking ----

void CQSWorkflow::showPagePosition()
{
    // The error page of a script that cannot run has nothing to finish.
    if (errorCode != 0)
        window->setNextEnabled(false);
    else
        window->setLastPage(currentIndex >= stepCount - 1);
}

void CQSWorkflow::rebuildTrail()
{
    if (!window)
        return;
    window->scene->clear();
    for (int position = 0; position < crumbCount; ++position)
        window->scene->addItem(new BreadCrumbs(model, position, stepCount, currentIndex, crumbNames));
    window->attachScene();
    showPagePosition();
}

void CQSWorkflow::showCurrent()
{
    if (window)
        window->showStep(currentStep);
}

// The names are those of the fields in a script's Selection. An empty or unknown subsetting
// changes nothing, so a page without one leaves the record as it is.
void CQSWorkflow::setRecordField(WorkflowSetting &target, const QString &subsetting, const QString &value)
{
    if (subsetting == QLatin1String("Setting"))
        target.setting = value;
    else if (subsetting == QLatin1String("Source_Reference"))
        target.sourceReference = value;
    else if (subsetting == QLatin1String("Source"))
        target.source = value;
    else if (subsetting == QLatin1String("FileName"))
        target.fileName = value;
    else if (subsetting == QLatin1String("Location"))
        target.location = value;
}

// The choice name of a Selection: the next start element after Definition, whatever
// stands between them (whitespace, a comment or nothing).
static QString readChoiceName(QXmlStreamReader &reader)
{
    while (!reader.atEnd()) {
        XmlEntities::readNext(reader);
        if (reader.isStartElement())
            return reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (reader.isEndElement())
            return QString();
    }
    return QString();
}

// The null character keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
// give the same key.
static QString choiceKey(const QString &definition, const QString &choice)
{
    return definition + QChar(0) + choice;
}

// Reads the script a second time from its start, because parseWorkflow stops at the end of
// Workflow; so Selections may stand before or after it. Fills choices in file order and
// choiceIndex with their positions. A file that cannot be opened leaves both empty, and
// applyChoice then finds nothing.
void CQSWorkflow::readSelections()
{
    choices.clear();
    choiceIndex.clear();
    MaybeEncryptedFile file;
    file.setFileName(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QXmlStreamReader xml(file.device());
    bool found = false;
    while (!xml.atEnd()) {
        XmlEntities::readNext(xml);
        if (xml.isStartElement() && xml.name() == QLatin1String("Selections")) {
            found = true;
            break;
        }
    }
    // This order is shared: applyChoice, the members table in applyStepSelection and the field
    // numbers in commandLineFields must list the fields the same way, with FileName as number 3.
    static const char *const fieldNames[5] = {"Setting", "Source_Reference", "Source", "FileName", "Location"};
    ScriptChoice current;
    bool active = false;
    while (found && !xml.atEnd()) {
        XmlEntities::readNext(xml);
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("Selections"))
                break;
            if (xml.name() == QLatin1String("Selection") && active) {
                // size() is taken before the append and so is the place the entry is about to get.
                // Entries with the same definition and name share one list.
                choiceIndex[choiceKey(current.definition, current.name)].append(choices.size());
                choices.append(current);
                active = false;
            }
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("Definition")) {
            current = ScriptChoice();
            current.definition = xml.readElementText(QXmlStreamReader::SkipChildElements);
            current.name = readChoiceName(xml);
            active = true;
            continue;
        }
        if (!active)
            continue;
        for (int i = 0; i < 5; ++i) {
            if (name == QLatin1String(fieldNames[i])) {
                current.fields[i] = xml.readElementText(QXmlStreamReader::SkipChildElements);
                // Tells an empty element from a missing one: an empty one clears the field when
                // the choice is applied, a missing one leaves it as it was.
                current.present[i] = true;
                break;
            }
        }
    }
    file.close();
}

// Copies the fields the script gives for this choice into target and leaves the rest. Several
// entries under the same key are applied in file order, so the last one that has a field decides
// it. False means that no entry exists and target is unchanged.
bool CQSWorkflow::applyChoice(WorkflowSetting &target, const QString &definition, const QString &choice) const
{
    const auto it = choiceIndex.constFind(choiceKey(definition, choice));
    if (it == choiceIndex.cend())
        return false;
    for (int at : it.value()) {
        const ScriptChoice &entry = choices.at(at);
        QString *fields[5] = {&target.setting, &target.sourceReference, &target.source, &target.fileName,
                              &target.location};
        for (int i = 0; i < 5; ++i) {
            if (entry.present[i])
                *fields[i] = entry.fields[i];
        }
    }
    return true;
}

void CQSWorkflow::nameAfterMeasurement(WorkflowSetting &r) const
{
    // A profile is named after the measurement it is built from, as the profiler names
    // it from every other door; the script's name stands only while there is none, and
    // a name the person typed or gave on the command line stands as given.
    constexpr int fileNameField = 3; // as in ScriptChoice::fields
    if (r.definition != QLatin1String("ProfilerSetting") || namedByPerson.contains(r.definition)
        || commandLineFields.value(r.definition).contains(fileNameField))
        return;
    // Only a name that already ends in .icc is replaced, and only when there is a source to name
    // it after; "none", in capitals or not, counts as no source.
    if (!r.fileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) || r.source.isEmpty()
        || r.source.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return;
    // Links and linearisations keep the name after their setting, as the profiler
    // proposes them: the measurement's name is the printer profile's, and a link under
    // it would take that profile's place.
    const QString kind = profileKindOf(r);
    // A setting that cannot be read gives an empty kind and is treated like a printer profile.
    if (!kind.isEmpty() && kind != QLatin1String("Printer"))
        return;
    // completeBaseName cuts only the last suffix: /data/paper.v2.txt gives paper.v2 and the file
    // name paper.v2.icc.
    const QString base = QFileInfo(r.source).completeBaseName();
    if (!base.isEmpty())
        r.fileName = base + QStringLiteral(".icc");
}

// Looks up ProfileType in the settings file. An unset setting, a missing file and one that cannot
// be read all give an empty string, which callers must take as unknown.
QString CQSWorkflow::profileKindOf(const WorkflowSetting &r) const
{
    if (WorkflowSetting::isUnset(r.setting))
        return QString();
    // The same .ps the profiler reads the setting from, whichever of its files is named.
    const QString ps = FileKinds::withoutSuffix(r.setting, {QLatin1String(".pso"), QLatin1String(".txt"), QLatin1String(".ps")})
                       + QStringLiteral(".ps");
    // Read on its own: the store's current settings file may be one a module still reads.
    QFile file(ps);
    SettingsDocument document;
    if (!QFileInfo(ps).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text) || !document.read(&file))
        return QString();
    return document.value(QStringLiteral("ProfileType"), QStringLiteral("Data")).trimmed();
}

QStringList CQSWorkflow::profilerStepFiles(const WorkflowSetting &r) const
{
    const QString folder = r.location + QLatin1Char('/');
    QStringList files{folder + FileNames::withExtension(r.fileName, QStringLiteral(".icc"))};
    if (profileKindOf(r) == QLatin1String("LinearizationDeviceLink"))
        files << folder + FileNames::stem(r.fileName, QStringLiteral(".icc")) + QStringLiteral(".csv");
    return files;
}

// Judges the step the run is about to enter, not the current one, so startPressed can still stay
// on its page. Steps other than the profiler, command-line runs and runs without a profiler record
// pass without a question.
bool CQSWorkflow::profilerMayReplace(int stepIndex)
{
    const WorkflowStep &step = steps.at(stepIndex);
    if (model->commandLineMode || step.type != QLatin1String("Module") || step.modules.value(0) != QLatin1String("Profiler"))
        return true;
    const WorkflowSetting *r = record(QStringLiteral("ProfilerSetting"));
    if (!r)
        return true;
    // A name chosen on a save page was asked about there, once is enough.
    const QString agreed = namedByPerson.contains(r->definition) ? r->location + QLatin1Char('/') + r->fileName : QString();
    QStringList taken;
    for (const QString &file : profilerStepFiles(*r)) {
        // exists() is false for a link whose target is gone, so the link itself is tested as well.
        const QFileInfo info(file);
        if (file != agreed && (info.exists() || info.isSymLink()))
            taken << file;
    }
    if (SaveFileDialog::askReplace(window.data(), tr("Warning"), taken))
        return true;
    // By their names, as the question named them: the whole paths would not fit the
    // status line.
    QStringList shown;
    for (const QString &file : qAsConst(taken))
        shown << QFileInfo(file).fileName();
    report(tr("Nothing was written; kept as they were: %1").arg(shown.join(QStringLiteral(", "))));
    return false;
}

// Builds the label from the script's own words, kept in scriptLabels at the first call, because
// startPressed overwrites labelText with the result. Starting from labelText on a second pass
// would repeat the old file names.
QString CQSWorkflow::pageWithSavedFiles(int stepIndex, const WorkflowSetting &r)
{
    // The script's words stay; the files are named below them afresh on every pass, so
    // a second build names its own files.
    auto own = scriptLabels.find(stepIndex);
    if (own == scriptLabels.end())
        own = scriptLabels.insert(stepIndex, steps.at(stepIndex).labelText);
    const QStringList files = profilerStepFiles(r);
    QStringList lines{tr("Saved as %1").arg(QDir::toNativeSeparators(files.first()))};
    if (files.size() > 1)
        lines << tr("Correction curves: %1").arg(QDir::toNativeSeparators(files.at(1)));
    const QString saved = lines.join(QLatin1Char('\n'));
    if (own.value().isEmpty())
        return saved;
    // Below a script's rich text the lines break as rich text does.
    if (Qt::mightBeRichText(own.value()))
        return own.value() + QStringLiteral("<br><br>") + saved.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return own.value() + QStringLiteral("\n\n") + saved;
}

// Carries the current page's answer into the record of its definition, creating the record if
// needed. A number picks an entry of selections, whose fields are then copied from the script's
// choice. The record exists after this call even when nothing is picked, and startPressed needs it
// to store typed text.
void CQSWorkflow::applyStepSelection()
{
    if (!currentStep)
        return;
    WorkflowStep &step = *currentStep;
    if (indexOfSetting(step.definition) < 0) {
        WorkflowSetting fresh;
        fresh.definition = step.definition;
        model->dataCenter->workflowSettings.append(fresh);
    }
    const int at = indexOfSetting(step.definition);

    int c = step.defaultValue.toInt();
    const bool choiceStep = step.type != QLatin1String("Jump") && !isTextPage(step.dialogType)
                            && step.dialogType != QLatin1String("Check");
    // A number past the end falls back to the first selection: 3 with two selections becomes 0.
    // Jump steps are left out because their number counts the entries of to, and text pages
    // because their answer is the text itself.
    if (choiceStep && c >= step.selections.size()) {
        step.defaultValue = QStringLiteral("0");
        c = 0;
    }
    if (c < 0 || c >= step.selections.size())
        return;
    WorkflowSetting &stored = model->dataCenter->workflowSettings[at];
    // The same choice again is not reapplied, or it would overwrite fields changed since, for
    // example by a text page. A typed word gives c = 0 as well, so isDecimal keeps it from being
    // taken for the first choice.
    if (isDecimal(step.defaultValue) && stored.selection == step.selections.at(c))
        return;
    WorkflowSetting result = stored;
    if (!applyChoice(result, step.definition, step.selections.at(c)))
        return;
    result.definition = step.definition;
    result.selection = step.selections.at(c);
    result.setting = expandVariables(result.setting);
    result.sourceReference = expandVariables(result.sourceReference);
    result.source = expandVariables(result.source);
    result.fileName = expandVariables(result.fileName);
    result.location = expandVariables(result.location);
    // What was given as options outranks the script: those fields are taken back from stored,
    // which is still untouched because the choice was applied to a copy.
    if (model->commandLineMode) {
        const QSet<int> given = commandLineFields.value(step.definition);
        QString WorkflowSetting::*const members[5] = {&WorkflowSetting::setting, &WorkflowSetting::sourceReference,
                                                     &WorkflowSetting::source, &WorkflowSetting::fileName,
                                                     &WorkflowSetting::location};
        for (int field : given)
            result.*members[field] = stored.*members[field];
    }
    stored = result;
}

bool CQSWorkflow::isPageWaitingInCli() const
{
    return model->commandLineMode && currentStep && currentStep->type != QLatin1String("Module");
}

void CQSWorkflow::endInCommandLine()
{
    ModuleCloseWindow(false);
}

QString CQSWorkflow::failureText(StepOutcome outcome)
{
    switch (outcome) {
    case StepOutcome::MissingParameter:
        return tr("The workflow stopped: a step found none of the parameters it needs.");
    case StepOutcome::ProfilerNotStarted:
        return tr("The workflow stopped: it names no profiler setting, or the file it names is not one.");
    case StepOutcome::ProfilingFailed:
        return tr("The workflow stopped: the profile could not be built.");
    case StepOutcome::FileMissing:
        return tr("The workflow stopped: a file it names is missing or cannot be loaded.");
    default:
        return tr("The workflow stopped (%1).").arg(stepOutcomeCode(outcome));
    }
}

// In a command-line run passedPages holds the pages already left; otherwise it holds those left
// while single-choice pages were being passed since a person's last press. Meeting one of them
// again means a circle.
bool CQSWorkflow::loopDetected(int index)
{
    return passedPages.contains(index);
}

// Takes away the paragraph of an earlier visit, then adds a new one if this page follows a
// profiler step that ended well and there are notes. endsWith is checked because the label may
// have been rewritten in between, and cutting would then remove other text.
void CQSWorkflow::nameCopyNotes(const WorkflowStep &from)
{
    const QString shown = copyNotesShown.take(currentIndex);
    if (!shown.isEmpty() && currentStep->labelText.endsWith(shown))
        currentStep->labelText.chop(shown.size());
    if (currentStep->dialogType != QLatin1String("Text") || from.type != QLatin1String("Module")
        || from.modules.value(0) != QLatin1String("Profiler") || status != StepOutcome::Done || copyNotes().isEmpty())
        return;
    const WorkflowSetting *r = record(QStringLiteral("ProfilerSetting"));
    const QString source = r ? QDir::toNativeSeparators(r->source) : QString();
    const QString paragraph = (currentStep->labelText.isEmpty() ? QString() : QStringLiteral("\n\n"))
        + tr("Copies of patches printed more than once in %1:\n%2").arg(source, copyNotesText(copyNotes()));
    currentStep->labelText += paragraph;
    copyNotesShown.insert(currentIndex, paragraph);
}

// In a window this only tells the person and the page stays; a command-line run is ended, since
// nobody could choose another way. Step numbers are shown from 1, so index 4 is named step 5.
void CQSWorkflow::endAsLoop(int index)
{
    const QString name = index >= 0 && index < steps.size() ? steps.at(index).stepText : QString();
    report(tr("The workflow runs in a circle: step %1 (%2) comes round again without anybody choosing.")
               .arg(index + 1)
               .arg(name));
    if (model->commandLineMode) {
        status = StepOutcome::MissingParameter;
        endInCommandLine();
    }
}

// Next: each turn of the loop stores the page's answer, finds the following step, moves there and
// prepares its page. It goes round again only for steps nobody has to answer, and returns when a
// page must wait, a module takes over or the run ends. On a refused or unknown target it returns
// before currentIndex changes.
void CQSWorkflow::startPressed()
{
    // A person's press starts a fresh pass; the presses a module step makes on its own
    // belong to the pass that led to it.
    if (pressDepth == 0 && !model->commandLineMode)
        passedPages.clear();
    moduleRunning = false;
    // Counts nested presses, so that one made while another is still running does not clear
    // passedPages. The guard lowers it on every return path.
    ++pressDepth;
    const auto leave = qScopeGuard([this] { --pressDepth; });
    for (;;) {
        if (!currentStep || steps.isEmpty())
            return;
        // Nobody chooses in a command-line run: a page left a second time can only
        // lead round the same circle again.
        if (model->commandLineMode) {
            if (loopDetected(currentIndex)) {
                endAsLoop(currentIndex);
                return;
            }
            passedPages.insert(currentIndex);
        }
        if (window && !model->commandLineMode)
            window->show();
        const int prev = currentIndex;
        if (window)
            currentStep->defaultValue = window->currentValue;
        // This must come before the text is stored: it creates the record, and a choice applied
        // afterwards could overwrite the typed value.
        applyStepSelection();

        const QString &kind = currentStep->dialogType;
        // Nobody typed or chose a file in a command-line run: the page's default must
        // not overwrite what the options gave.
        const bool answered = !(model->commandLineMode && isTextPage(kind));
        if (answered && (isTextPage(kind) || kind == QLatin1String("Popup"))) {
            if (WorkflowSetting *target = record(currentStep->definition)) {
                setRecordField(*target, currentStep->subsetting, currentStep->defaultValue);
                if (kind == QLatin1String("OutputFile")) {
                    // A whole path is split here: /out/paper.icc becomes location /out and
                    // fileName paper.icc. Without a slash lastIndexOf gives -1, the location
                    // becomes empty and the name stays whole.
                    const int slash = target->fileName.lastIndexOf(QLatin1Char('/'));
                    target->location = target->fileName.left(qMax(slash, 0));
                    target->fileName = target->fileName.mid(slash + 1);
                    namedByPerson.insert(currentStep->definition);
                } else if (kind == QLatin1String("InputFile")) {
                    // Other data: the name follows it again.
                    namedByPerson.remove(currentStep->definition);
                    nameAfterMeasurement(*target);
                }
            }
        }

        if (currentIndex >= stepCount - 1) {
            // Nobody presses Cancel in a command-line run: the last step ends it.
            if (model->commandLineMode)
                endInCommandLine();
            return;
        }

        // A jump goes to the step whose name stands at the answer's place in to; the first step of
        // that name counts. An answer outside the list leads to the next step, as on other pages.
        int target = currentIndex + 1;
        if (currentStep->type == QLatin1String("Jump")) {
            const int d = currentStep->defaultValue.toInt();
            if (d >= 0 && d < currentStep->to.size()) {
                target = -1;
                for (int i = 0; i < steps.size(); ++i) {
                    if (steps.at(i).name == currentStep->to.at(d)) {
                        target = i;
                        break;
                    }
                }
                if (target < 0) {
                    // A jump to a name no step has stays on its page.
                    report(tr("The workflow has no step named \"%1\".").arg(currentStep->to.at(d)));
                    if (model->commandLineMode) {
                        status = StepOutcome::MissingParameter;
                        endInCommandLine();
                    }
                    return;
                }
            }
        }

        // Nothing is built over a file until the person has said so; No keeps every
        // file and the run on this page.
        if (!profilerMayReplace(target))
            return;

        currentIndex = target;
        // Back follows the way walked, not the numbering: after a jump from step 2 to step 6, Back
        // leads to 2 again.
        steps[target].previousIndex = prev;
        currentStep = &steps[target];
        rebuildTrail();

        if (currentStep->type == QLatin1String("Debug")) {
            // A Debug step becomes a text page with the record of the step just left. The named
            // empty record gives the reference something to bind to when that step has none.
            const WorkflowStep &from = steps.at(prev);
            const WorkflowSetting *r = record(from.definition);
            const WorkflowSetting empty;
            const WorkflowSetting &shown = r ? *r : empty;
            currentStep->dialogType = QStringLiteral("Text");
            currentStep->headerText = QStringLiteral("Debug #") + QString::number(currentIndex) + QStringLiteral(" (")
                                      + from.stepText + QStringLiteral(")\nSelected: ") + from.defaultValue;
            currentStep->labelText = QStringLiteral("Definition: ") + shown.definition + QLatin1Char('\n')
                                     + QStringLiteral("Choice: ") + shown.selection + QLatin1Char('\n')
                                     + QStringLiteral("Setting: ") + shown.setting + QLatin1Char('\n')
                                     + QStringLiteral("Reference: ") + shown.sourceReference + QLatin1Char('\n')
                                     + QStringLiteral("Source: ") + shown.source + QLatin1Char('\n')
                                     + QStringLiteral("Filename: ") + shown.fileName + QLatin1Char('\n')
                                     + QStringLiteral("Location: ") + shown.location + QLatin1Char('\n');
        }

        if (currentStep->dialogType == QLatin1String("OutputFile")) {
            if (WorkflowSetting *r = record(currentStep->definition)) {
                nameAfterMeasurement(*r);
                if (!r->location.isEmpty())
                    currentStep->headerText = r->location;
                if (!r->fileName.isEmpty())
                    currentStep->labelText = r->fileName;
            }
        }

        const WorkflowStep &from = steps.at(prev);
        // The page after a profile was built names where it went.
        if (currentStep->dialogType == QLatin1String("Text") && from.type == QLatin1String("Module")
            && from.modules.value(0) == QLatin1String("Profiler") && status == StepOutcome::Done) {
            if (const WorkflowSetting *r = record(QStringLiteral("ProfilerSetting")))
                currentStep->labelText = pageWithSavedFiles(currentIndex, *r);
        }
        // This comes after the saved files are named: pageWithSavedFiles rebuilds the whole label
        // and would drop the notes.
        nameCopyNotes(from);
        if (from.type == QLatin1String("Module") && !from.modules.isEmpty()) {
            const QString &module = from.modules.first();
            if (module == QLatin1String("Visualize") || module == QLatin1String("PatchSmith")
                || module == QLatin1String("Import")) {
                currentStep->index = 0;
            } else if (module == QLatin1String("SettingsScan") && window) {
                bool ok = false;
                // The answer is a number into the selections of the step just left, and the text
                // of that selection goes into the record. Anything else leaves the record alone.
                const int answer = window->currentValue.toInt(&ok);
                if (ok && answer >= 0 && answer < from.selections.size()) {
                    if (WorkflowSetting *r = record(from.definition))
                        setRecordField(*r, from.subsetting, from.selections.at(answer));
                }
            }
        }

        showCurrent();

        const QString &type = currentStep->type;
        if (type == QLatin1String("Module")) {
            runModuleStep();
            return;
        }
        if (type == QLatin1String("Quit")) {
            ModuleCloseWindow(false);
            return;
        }
        if (type == QLatin1String("Script")) {
            // A script step may lead only to scripts of the working folder; the path
            // judged (links resolved) is the path opened.
            const QString next = currentStep->modules.isEmpty()
                                     ? QString()
                                     : resolvedPathInside(model->dataCenter->workingFolder + currentStep->modules.value(0),
                                                          model->dataCenter->workingFolder);
            if (next.isEmpty()) {
                report(tr("The workflow script %1 lies outside the working folder; it was not started.")
                           .arg(currentStep->modules.value(0)));
                if (model->commandLineMode) {
                    status = StepOutcome::MissingParameter;
                    endInCommandLine();
                }
                return;
            }
            // Nobody chooses in a command-line run: a script that leads back to one it
            // came from would run round for ever.
            if (model->commandLineMode && scriptChain.contains(next)) {
                report(tr("The workflow script %1 leads back to a script it came from.").arg(currentStep->modules.value(0)));
                status = StepOutcome::MissingParameter;
                endInCommandLine();
                return;
            }
            // The next script takes over at once: the old window goes without
            // announcing an end, which would end a command-line run.
            if (window) {
                CQSWorkflowWindow *old = window;
                window = nullptr;
                old->disconnect(this);
                old->close();
            }
            if (CreateModuleWindow() != 0)
                return;
            // In a command-line run the new script takes the run's options as the
            // first one did.
            runScript(next);
            // runScript has replaced steps, so references taken from the old ones, such as type,
            // are no longer valid.
            return;
        }
        const bool single = isChoicePage(currentStep->dialogType) && currentStep->selections.size() == 1;
        if (isPageWaitingInCli())
            continue;
        if (single) {
            // A single-choice page that leads back round to itself would pass for ever.
            if (loopDetected(currentIndex)) {
                endAsLoop(currentIndex);
                return;
            }
            // The page left is noted, not the one reached. With single-choice steps 2 and 3
            // leading to each other and a press on step 1, reaching 2 notes 1, reaching 3 notes 2,
            // and reaching 2 again is found as a circle.
            passedPages.insert(prev);
            continue;
        }
        return;
    }
}

// Back: returns along previousIndex and goes on while the step reached asks nothing. Export,
// Profiler and Analyze steps are passed without being run again; other modules run again, except
// the chart steps, which only have their choice applied afresh.
void CQSWorkflow::backPressed()
{
    for (;;) {
        if (!currentStep || steps.isEmpty())
            return;
        if (window && !model->commandLineMode)
            window->show();
        if (window)
            currentStep->defaultValue = window->currentValue;
        if (currentIndex == 0)
            return;
        currentIndex = qBound(0, currentStep->previousIndex, stepCount - 1);
        currentStep = &steps[currentIndex];
        WorkflowStep &step = *currentStep;
        if (isTextPage(step.dialogType)) {
            if (step.texts.isEmpty())
                step.texts << step.defaultValue;
            else
                step.texts.first() = step.defaultValue;
        }
        const QString module = step.type == QLatin1String("Module") ? step.modules.value(0) : QString();
        const bool chartStep = module == QLatin1String("ChartType") || module == QLatin1String("ChartSize")
                               || module == QLatin1String("Chart");
        if (chartStep) {
            // Overwriting the remembered selection gets past the shortcut in applyStepSelection,
            // so the fields of the choice are set anew.
            if (WorkflowSetting *r = record(step.definition))
                r->selection = QStringLiteral("0");
            applyStepSelection();
        }
        showCurrent();
        if (window)
            window->setNextEnabled(true);
        rebuildTrail();
        if (window)
            window->setNextEnabled(true);
        if (step.type == QLatin1String("Module")) {
            if (module == QLatin1String("Export") || module == QLatin1String("Profiler")
                || module == QLatin1String("Analyze"))
                continue;
            if (module == QLatin1String("Device")) {
                if (modules.measure)
                    modules.measure->workflowDisconnect();
                runModuleStep();
                return;
            }
            if (!chartStep) {
                runModuleStep();
                return;
            }
        }
        // Like Next, Back does not stop on a page with one selection, except on the first step,
        // which has nothing before it.
        if (isChoicePage(currentStep->dialogType) && currentStep->selections.size() == 1 && currentIndex >= 1)
            continue;
        return;
    }
}

void CQSWorkflow::finishPressed()
{
    // The last page's answer counts like any other page's; then the run ends as Cancel
    // ends it, the instrument let go.
    if (window && currentStep) {
        // The answer has to be taken before stopPressed, which leads to steps and the records
        // being emptied.
        currentStep->defaultValue = window->currentValue;
        applyStepSelection();
    }
    stopPressed();
}

void CQSWorkflow::stopPressed()
{
    if (modules.measure && modules.measure->hasInstrumentWindow())
        modules.measure->workflowDisconnect();
    ModuleCloseWindow(false);
}

// Ends the run, whoever asks for it: first the failure box, then the instrument window, the
// workflow's own window and all state, and the signal last. Callers must return at once, since
// steps is empty and currentStep null afterwards.
void CQSWorkflow::ModuleCloseWindow(bool quit)
{
    // Closing a window below can lead back here; the inner call must not end the run twice.
    if (ending)
        return;
    ending = true;
    // A module step that ends the run with a failure: the person is told why instead
    // of finding the workflow gone.
    const bool failedModule = moduleRunning && isStepFailure(status) && status != StepOutcome::UploadCancelled;
    moduleRunning = false;
    if (failedModule && !model->commandLineMode) {
        // Not modal: the run ends now, whether or not the box has been read.
        auto *box = new QMessageBox(QMessageBox::Warning, tr("Workflow"), failureText(status), QMessageBox::Ok);
        box->setObjectName(QStringLiteral("workflowFailureBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }
    if (modules.measure && modules.measure->hasInstrumentWindow())
        modules.measure->releaseWindow();
    if (window) {
        // The member is emptied first, so code that runs during close finds no window to use.
        CQSWorkflowWindow *old = window;
        window = nullptr;
        old->close();
    }
    steps.clear();
    copyNotesShown.clear();
    builtCopyNotes.clear();
    currentStep = nullptr;
    stepCount = 0;
    workflowName.clear();
    choices.clear();
    choiceIndex.clear();
    passedPages.clear();
    namedByPerson.clear();
    scriptLabels.clear();
    // The chain ends with the run, not with a script, so the same script can be started again
    // later.
    scriptChain.clear();
    model->dataCenter->workflowSettings.clear();
    model->dataCenter->workflowRunning = false;
    // Lowered before the signal, so a run started by a receiver can be ended in its turn.
    ending = false;
    if (model->commandLineMode) {
        // The run may end before the event loop has started (a script that does not
        // load, a step that ends during start-up); the end must reach a running loop.
        QTimer::singleShot(0, this, [this, quit] { emit CloseModuleWindow(quit); });
        return;
    }
    // All state is reset by now, so a slot may start a new workflow from here.
    emit CloseModuleWindow(quit);
}
