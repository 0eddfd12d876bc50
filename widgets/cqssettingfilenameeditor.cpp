/*
 * Makes a copy of a settings template under a new name, filled with values the caller supplies.
 * The dialog reads the template once to fill its fields and language list, keeps the user's
 * translations in parallel lists, and on Save loads the template again, writes payload, header and
 * names into it and stores it in the folder for its kind. The kind string steers the whole path:
 * title, extension, target folder and which elements are filled. A second class does a reduced
 * form of this with no window, writing to a fixed file in the temporary folder. Both record the
 * written file as the data center's lastSettingFile.
 */
#include "widgets/cqssettingfilenameeditor.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/maybeencryptedfile.h"
#include "core/outputfolder.h"
#include "core/qspaths.h"
#include "platform/files/renamefile.h"
#include "ui_settingfilenameeditor.h"
#include "widgets/savefiledialog.h"
#include "platform/files/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <cstdio>

// Looks up title, extension and XML section for a kind. An unknown kind returns false and leaves
// out untouched, so the caller must test the result before using it.
bool settingKind(const QString &kind, SettingKind &out)
{
    // A free function has no tr, so the dialog's class name is passed as the translation context
    // by hand.
    const char *context = "CQSSettingFileNameEditor";
    if (kind == QLatin1String("Filter"))
        out = {QCoreApplication::translate(context, "Filter Settings file name editor"), QStringLiteral(".lvs"),
               QStringLiteral("FilteringSetting")};
    else if (kind == QLatin1String("Analyze"))
        out = {QCoreApplication::translate(context, "Analyze Settings file name editor"), QStringLiteral(".as"),
               QStringLiteral("AnalysisRule")};
    else if (kind == QLatin1String("Profiler"))
        out = {QCoreApplication::translate(context, "Profiler Settings file name editor"), QStringLiteral(".ps"),
               QStringLiteral("ProfilerSetting")};
    else if (kind == QLatin1String("DataExport"))
        out = {QCoreApplication::translate(context, "Data Export Settings file name editor"), QStringLiteral(".es"),
               QStringLiteral("DataExportSetting")};
    else
        return false;
    return true;
}

QString settingTargetFolder(const QString &workingFolder, const QString &kind, const QString &sourcePath)
{
    const QString sourceFolder = QFileInfo(sourcePath).absolutePath();
    const QString folderName = QFileInfo(sourceFolder).fileName();
    if (kind == QLatin1String("Filter"))
        return workingFolder + QStringLiteral("/Data/Templates/Visualize/ListView/ListViewSubSettings/Filtering");
    if (kind == QLatin1String("Analyze"))
        return workingFolder + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/") + folderName;
    if (kind == QLatin1String("DataExport"))
        return workingFolder + QStringLiteral("/Data/Templates/DataExport");
    if (kind == QLatin1String("Profiler")) {
        QString folder = workingFolder + QStringLiteral("/Data/Templates/Profiler/ProfilerSettings");
        // A template lying directly in ProfilerSettings needs no subfolder; without this test the
        // path would end in ProfilerSettings/ProfilerSettings.
        if (folderName != QLatin1String("ProfilerSettings"))
            folder += QLatin1Char('/') + folderName;
        if (QFileInfo(folder).isDir())
            return folder;
        // With no such folder under the working folder, the source path is mirrored instead:
        // /x/System/y becomes /x/Data/y, and a path without /System/ comes back unchanged.
        return QString(sourceFolder).replace(QStringLiteral("/System/"), QStringLiteral("/Data/"));
    }
    return QString();
}

// Turns every line end into CR LF in three steps. Reducing to LF first keeps existing pairs from
// being doubled: "a\r\nb\rc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n".
QByteArray CQSSettingFileNameEditor::normalisedLineEnds(const QByteArray &text)
{
    QByteArray out = text;
    out.replace("\r\n", "\n");
    out.replace('\r', '\n');
    out.replace("\n", "\r\n");
    return out;
}

// Runs the dialog modally and returns 1 after a successful save, 0 when cancelled or closed. The
// editor works on its own copy of values, which is copied back whatever the result, so changes
// made while saving reach the caller.
int CQSSettingFileNameEditor::run(CModel *model, const QString &sourcePath, const QString &kind,
                                  SettingTemplateValues &values, QWidget *parent)
{
    CQSSettingFileNameEditor editor(model, sourcePath, kind, values, parent);
    const int result = editor.exec();
    values = editor.values;
    return result;
}

CQSSettingFileNameEditor::CQSSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                                                   const SettingTemplateValues &values, QWidget *parent)
    : QDialog(parent), ui(new Ui::SettingFileNameEditor), model(model), sourcePath(sourcePath), kind(kind),
      values(values)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->multiLingualCheckBox, &QCheckBox::clicked, this, &CQSSettingFileNameEditor::multilingualCheckBoxSelected);
    connect(ui->translationsComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSSettingFileNameEditor::languageSettingComboBoxActivated);
    connect(ui->translationNameLineEdit, &QLineEdit::textEdited, this, &CQSSettingFileNameEditor::multiLangNamechanged);
    connect(ui->translationCommentTextEdit, &QTextEdit::textChanged, this,
            &CQSSettingFileNameEditor::multiLangCommentChanged);
    connect(ui->cancelPushButton, &QPushButton::clicked, this, &CQSSettingFileNameEditor::cancelPushButtonClicked);
    connect(ui->savePushButton, &QPushButton::clicked, this, &CQSSettingFileNameEditor::savePushButtonClicked);
    ui->mainCommentTextEdit->setStyleSheet(QStringLiteral("QTextEdit  { background-color: white;}"));
    ui->translationCommentTextEdit->setStyleSheet(QStringLiteral("QTextEdit  { background-color: white;}"));
    // Comes after the connections, so filling the translation comment already triggers
    // multiLangCommentChanged; that slot then stores the text it was just given.
    initFromSource();
}

CQSSettingFileNameEditor::~CQSSettingFileNameEditor()
{
    delete ui;
}

// Fills the dialog from the template. An unknown kind leaves title, extension, section and target
// folder unset. The language list is built last because it needs the loaded document.
void CQSSettingFileNameEditor::initFromSource()
{
    SettingKind info;
    if (settingKind(kind, info)) {
        setWindowTitle(info.title);
        extension = info.extension;
        section = info.section;
        targetFolder = settingTargetFolder(model->dataCenter->workingFolder, kind, sourcePath);
        // A missing folder is named when the copy is saved.
        (void)OutputFolder::make(targetFolder, model->dataCenter->workingFolder);
    }
    if (kind == QLatin1String("Filter"))
        filterAttributes = values.filterPatchNames.join(QLatin1Char(','));

    // The proposed file name is the source's without folder and extension, plus a suffix:
    // /w/Foo.as gives Foo_copy.
    QString fileName = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!extension.isEmpty())
        fileName.remove(extension);
    ui->fileNameLineEdit->setText(fileName + QStringLiteral("_copy"));
    ui->locationLabelEdit->setText(targetFolder);
    ui->multilingualGroupBox->hide();
    translatedNames.clear();
    translatedComments.clear();
    languageCodes.clear();

    // The source is read and parsed once, here; the languages and the save use it.
    document.load(sourcePath);
    // If the document has no EN element this is a null element, whose children read as empty text,
    // so the main name becomes just "_copy".
    const QDomElement english = document.document.elementsByTagName(QStringLiteral("EN")).at(0).toElement();
    ui->mainNameLineEdit->setText(english.firstChildElement(QStringLiteral("Name")).text() + QStringLiteral("_copy"));
    ui->mainCommentTextEdit->setPlainText(english.firstChildElement(QStringLiteral("Comment")).text());
    if (!values.proposedName.isEmpty()) {
        // The template's names would tell of what it held, not of the copy.
        QString fileName = values.proposedName;
        // Only the file name has separators and control characters replaced, as in a/b becoming
        // a_b; the display name keeps the proposed text as it is.
        for (QChar &c : fileName)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                c = QLatin1Char('_');
        ui->fileNameLineEdit->setText(fileName);
        ui->mainNameLineEdit->setText(values.proposedName);
        ui->mainCommentTextEdit->setPlainText(values.proposedComment);
    }
    fillLanguageList();
}

// Adds an entry for each .qm file that gives a language name, and appends name, comment and code
// together so that one index fits all three lists. That index is stored as the entry's item data,
// which the edit slots and writeNames use to find their slot.
void CQSSettingFileNameEditor::fillLanguageList()
{
    const QString prefix = applicationId().toLower() + QLatin1Char('_');
    const QStringList files = QDir(model->resourcesPath).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::NoSort);
    for (const QString &file : files) {
        // Skips Qt's own translations and those starting with the application id, which are not
        // language choices here.
        if (file.startsWith(QLatin1String("qt_")) || file.startsWith(prefix))
            continue;
        QTranslator translator;
        translator.load(model->resourcesPath + QLatin1Char('/') + file);
        const QString display = translator.translate("APPLICATION_SPECIAL", "LanguageNameInNativeSpelling");
        // The configuration tool's translations share the folder but name no language.
        if (display.isEmpty())
            continue;
        // Drops the three characters of ".qm", so de.qm gives the code de. English is left out
        // because the main name and comment fields already cover it.
        QString code = file.left(file.size() - 3);
        if (code == QLatin1String("en"))
            continue;
        // The two Chinese translations use short codes in the settings files, so their elements
        // are looked up as CN and TW.
        if (code.contains(QLatin1String("zh_CN")))
            code = QStringLiteral("cn");
        else if (code.contains(QLatin1String("zh_TW")))
            code = QStringLiteral("tw");
        // A single space stands for "no translation" and writeNames tests for exactly that value.
        // It also stays when a name was proposed, as the template's translated names would not
        // describe the new content.
        QString name = QStringLiteral(" ");
        QString comment = QStringLiteral(" ");
        if (document.sourceHasLanguage(code) && values.proposedName.isEmpty()) {
            const QDomElement element = document.document.elementsByTagName(code.toUpper()).at(0).toElement();
            name = element.firstChildElement(QStringLiteral("Name")).text();
            comment = element.firstChildElement(QStringLiteral("Comment")).text();
        }
        translatedNames << name;
        translatedComments << comment;
        languageCodes << code;
        ui->translationsComboBox->addItem(display, translatedNames.size() - 1);
    }
    if (!translatedNames.isEmpty()) {
        ui->translationNameLineEdit->setText(translatedNames.first());
        ui->translationCommentTextEdit->setPlainText(translatedComments.first());
    }
}

// Shows or hides the translation fields. The main label is saved on ticking and restored on
// unticking, because it reads "English" while other languages are on view.
void CQSSettingFileNameEditor::multilingualCheckBoxSelected()
{
    if (ui->multiLingualCheckBox->isChecked()) {
        ui->multilingualGroupBox->show();
        savedMainLabel = ui->mainLabel->text();
        ui->mainLabel->setText(QStringLiteral("English"));
    } else {
        ui->multilingualGroupBox->hide();
        ui->mainLabel->setText(savedMainLabel);
    }
}

// Loads the chosen language's stored texts into the fields. Nothing has to be saved first, since
// the two edit slots below store each change as it is typed.
void CQSSettingFileNameEditor::languageSettingComboBoxActivated(int index)
{
    if (index < 0 || index >= translatedNames.size())
        return;
    ui->translationNameLineEdit->setText(translatedNames.at(index));
    ui->translationCommentTextEdit->setPlainText(translatedComments.at(index));
}

void CQSSettingFileNameEditor::multiLangNamechanged(const QString &text)
{
    // Connected to textEdited, which setText does not emit, so switching language cannot write a
    // name into the wrong slot.
    const int at = ui->translationsComboBox->currentData().toInt();
    if (at >= 0 && at < translatedNames.size())
        translatedNames[at] = text;
}

void CQSSettingFileNameEditor::multiLangCommentChanged()
{
    // Unlike the name slot, this one also runs when the program sets the text. On a language
    // change the combo box already has its new current entry, so the text goes back into the slot
    // it came from. The count test covers an empty list, where currentData converts to 0.
    const int at = ui->translationsComboBox->currentData().toInt();
    if (ui->translationsComboBox->count() > 0 && at >= 0 && at < translatedComments.size())
        translatedComments[at] = ui->translationCommentTextEdit->toPlainText();
}

void CQSSettingFileNameEditor::cancelPushButtonClicked()
{
    done(0);
}

// Keeps the message in lastError and shows it. In command line mode it goes to stderr, as a
// message box would wait for a click.
void CQSSettingFileNameEditor::report(const QString &message)
{
    lastError = message;
    if (model->commandLineMode) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        return;
    }
    QMessageBox::warning(this, tr("Warning"), message, QMessageBox::Ok);
}

// The payload of the kind; returns the payload elements the source lacks.
QStringList CQSSettingFileNameEditor::writePayload()
{
    QStringList missing;
    auto set = [this, &missing](const QString &key, const QString &value) {
        // An empty value writes nothing, so no element is missing for it.
        if (value.isEmpty())
            return;
        if (document.document.elementsByTagName(key).isEmpty())
            missing << key;
        // Still called for a key just noted as missing; the list serves the message that save
        // shows at the end.
        document.setElementTexts(key, value);
    };
    if (kind == QLatin1String("Filter")) {
        set(QStringLiteral("FilterAttributes"), filterAttributes);
    } else if (kind == QLatin1String("Analyze")) {
        // value gives an empty string past the end of a short list, and set skips empty values, so
        // the template's own text stays for them.
        for (int i = 0; i < analyzeSettingKeys.size(); ++i)
            set(analyzeSettingKeys.at(i), values.analyzeSettingValues.value(i));
        // References are numbered from 1 in the document but from 0 in the list: Reference_1 takes
        // referenceSettings entry 0. Entries with fewer than four fields are passed over.
        for (int n = 1; n <= values.referenceCount; ++n) {
            const QStringList r = values.referenceSettings.value(n - 1);
            if (r.size() < 4)
                continue;
            // The fourth field decides which three are written. With "nil" there, fields 0, 1 and
            // 2 go under keys 0, 1 and 2; otherwise fields 0, 1 and 3 go under keys 0, 1 and 3,
            // and field 2 is not written.
            const bool fromFile = r.at(3) == QLatin1String("nil");
            const QStringList keys{referenceKeys.at(0), referenceKeys.at(1), referenceKeys.at(fromFile ? 2 : 3)};
            const QStringList texts{r.at(0), r.at(1), r.at(fromFile ? 2 : 3)};
            if (!document.setChildTextsByName(QStringLiteral("Reference_%1").arg(n), keys, texts))
                missing << QStringLiteral("Reference_%1").arg(n);
        }
    } else if (kind == QLatin1String("Profiler")) {
        // A reference, so the padding and the new profile name below change values itself and
        // reach the caller through run. Padding to four entries makes index 1 valid even for an
        // empty list.
        QStringList &profile = values.profilerSettingValues;
        while (profile.size() < 4)
            profile << QString();
        profile[1] = ui->mainNameLineEdit->text() + QStringLiteral(".icc");
        for (int i = 0; i < profilerSettingKeys.size(); ++i)
            set(profilerSettingKeys.at(i), profile.at(i));
    } else if (kind == QLatin1String("DataExport")) {
        for (int i = 0; i < exportSettingKeys.size(); ++i)
            set(exportSettingKeys.at(i), values.exportSettingValues.value(i));
    }
    return missing;
}

void CQSSettingFileNameEditor::updateHeader()
{
    document.updateHeader();
}

// Writes the English name and comment, then those of each listed language, replacing an element
// the source has and adding one it lacks.
void CQSSettingFileNameEditor::writeNames()
{
    document.updateLanguageElement(section, ui->mainNameLineEdit->text(), ui->mainCommentTextEdit->toPlainText(),
                                   QStringLiteral("EN"));
    // The suffix is added to a copy of the list. Otherwise a second save after a failed one would
    // turn Filtre_copy into Filtre_copy_copy. With the multilingual box unticked, each name is
    // written as the blank placeholder.
    QStringList names = translatedNames;
    for (QString &name : names) {
        if (!ui->multiLingualCheckBox->isChecked())
            name = QStringLiteral(" ");
        else if (name != QLatin1String(" "))
            name += QStringLiteral("_copy");
    }
    for (int i = 0; i < ui->translationsComboBox->count(); ++i) {
        const int f = ui->translationsComboBox->itemData(i).toInt();
        const QString code = languageCodes.value(f);
        if (document.sourceHasLanguage(code))
            document.updateLanguageElement(section, names.value(f), translatedComments.value(f), code);
        else
            document.addLanguageElement(section, names.value(f), translatedComments.value(f), code);
    }
}

// Builds the copy and writes it to target, returning false after reporting a failure, which keeps
// the dialog open. The caller must have created the target folder and settled any question about
// replacing a file.
bool CQSSettingFileNameEditor::save(const QString &target)
{
    // A fresh copy of the source for every try: a refused save leaves nothing behind.
    if (!document.load(sourcePath)) {
        report(tr("The template %1 cannot be read.").arg(QDir::toNativeSeparators(sourcePath)));
        return false;
    }
    const QStringList missing = writePayload();
    if (kind != QLatin1String("Filter"))
        updateHeader();
    writeNames();
    // One enciphered write in place of the old file: a failure leaves it as it was.
    if (!MaybeEncryptedFile::saveEnciphered(document.toString(), target)) {
        report(tr("The file %1 cannot be written.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    if (kind == QLatin1String("Profiler")) {
        // The companion files share the setting's base name. The field can be read here because
        // savePushButtonClicked writes a changed name back into it before calling save.
        const QString base = targetFolder + QLatin1Char('/') + ui->fileNameLineEdit->text();
        // Beside a setting the user named: an existing picture (or a link at its name)
        // stays as it is.
        CopyFile::withoutReplacing(model->resourcesPath + QStringLiteral("/ProfilerSetting_Custom.png"),
                                   base + QStringLiteral(".png"));
        QFile parameters(model->dataCenter->tempPath() + QStringLiteral("/tempProfiler.txt"));
        // The parameter file is optional: if it cannot be opened, no .pso file is written and the
        // save goes on.
        if (parameters.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(normalisedLineEnds(parameters.readAll()));
            if (!MaybeEncryptedFile::saveEnciphered(text, base + QStringLiteral(".pso"))) {
                report(tr("The file %1 cannot be written.").arg(QDir::toNativeSeparators(base + QStringLiteral(".pso"))));
                return false;
            }
        }
    }
    // Set after the writes above, so a save that returned early does not change it. Missing
    // elements are then reported as a warning only, and the save still counts as done.
    model->dataCenter->lastSettingFile = target;
    if (!missing.isEmpty())
        report(tr("The template has no element for %1; the copy keeps the template's values there.")
                   .arg(missing.join(QStringLiteral(", "))));
    return true;
}

// Checks the name, makes the folder, settles name clashes and then saves. Each early return leaves
// the dialog open with the user's input intact.
void CQSSettingFileNameEditor::savePushButtonClicked()
{
    lastError.clear();
    QString name = ui->fileNameLineEdit->text();
    if (!FileNames::isBareName(name)) {
        report(tr("Please enter a file name without folders."));
        return;
    }
    const QString folderProblem = OutputFolder::make(targetFolder, model->dataCenter->workingFolder);
    if (!folderProblem.isEmpty()) {
        report(folderProblem);
        return;
    }
    QString target = targetFolder + QLatin1Char('/') + name + extension;
    // Runs until the name is free or the user agrees to replace the file. A new name is tested
    // again from the top, so it cannot overwrite another file unasked.
    while (QFileInfo::exists(target)) {
        if (SaveFileDialog::askReplace(this, tr("Warning"), {target}))
            break;
        const QString answer = QInputDialog::getText(this, tr("Rename"), tr("Enter new file name"), QLineEdit::Normal,
                                                     name + QStringLiteral(" copy"), nullptr, windowFlags());
        // Cancelling the prompt or entering nothing gives an empty answer, which ends this attempt
        // without saving.
        if (answer.isEmpty())
            return;
        if (!FileNames::isBareName(answer)) {
            report(tr("Please enter a file name without folders."));
            return;
        }
        name = answer;
        ui->fileNameLineEdit->setText(name);
        // The display name follows the new file name, and for a profiler setting so does the .icc
        // name that writePayload derives from it.
        ui->mainNameLineEdit->setText(name);
        target = targetFolder + QLatin1Char('/') + name + extension;
    }
    if (save(target))
        done(1);
}

// The constructor does all the work, so a temporary object is enough to read the result from.
bool CQSSettingFileNameEditorWithoutUI::run(CModel *model, const QString &sourcePath, const QString &kind,
                                            const QStringList &exportSettingValues)
{
    return CQSSettingFileNameEditorWithoutUI(model, sourcePath, kind, exportSettingValues).succeeded;
}

CQSSettingFileNameEditorWithoutUI::CQSSettingFileNameEditorWithoutUI(CModel *model, const QString &sourcePath,
                                                                     const QString &kind,
                                                                     const QStringList &exportSettingValues, QObject *)
    : QObject(nullptr), model(model), sourcePath(sourcePath), kind(kind)
{
    const QString target = model->dataCenter->tempPath() + QStringLiteral("/TemporaryExport.es");
    QString source = sourcePath;
    // The source may be the very file written below, for example when the last temporary export is
    // used again. It is then read through a copy. An old copy is removed first because QFile::copy
    // does not overwrite.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
        const QString copy = model->dataCenter->tempPath() + QStringLiteral("/TemporaryExport_copy.es");
        QFile::remove(copy);
        QFile::copy(source, copy);
        source = copy;
    }
    if (!document.load(source)) {
        std::fprintf(stderr, "The export setting %s cannot be read.\n", qUtf8Printable(source));
        return;
    }
    if (kind == QLatin1String("DataExport")) {
        // Values go in directly, without writePayload's test for empty ones: a list shorter than
        // the keys passes empty strings for the rest.
        for (int i = 0; i < exportSettingKeys.size(); ++i)
            document.setElementTexts(exportSettingKeys.at(i), exportSettingValues.value(i));
    }
    if (!SaveFile::write(target, document.toString().toUtf8())) {
        std::fprintf(stderr, "The file %s cannot be written.\n", qUtf8Printable(target));
        return;
    }
    model->dataCenter->lastSettingFile = target;
    // Reached only when both load and write succeeded; the early returns above leave the flag as
    // it was initialised.
    succeeded = true;
}
