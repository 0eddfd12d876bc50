// The Commander tab (tools and workflows) and the Data tab.
#include "app/cqsmainwindow.h"

#include "appengine/cqssettings.h"
#include "widgets/cgroupboxcustom.h"
#include "widgets/desktopopener.h"
#include "widgets/smallwidgets.h"
#include "widgets/wordwrapdelegate.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "core/maybeencryptedfile.h"
#include "core/untrustedarguments.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "platform/files/regularfile.h"
#include "profiler/cqsprofiler.h"
#include "ui_mainwindow.h"
#include "workflow/cqsworkflow.h"
#include "platform/files/xmlentities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QUrl>

#include <cstdio>

// Extensions are judged on the file name's suffix alone: a folder named "a.xml" must not
// turn the script inside it into a data file, nor "Run.mdl notes.txt" be a measurement.
static bool hasDataFileExtension(const QString &fileName)
{
    // These are the kinds that openDataFile hands to the Visualize module; .pdf, .icc and .txt are
    // left out and handled by the callers. Pass a file name, not a path.
    return FileKinds::hasSuffix(fileName, {QLatin1String(".q4meas"), QLatin1String(".q4chart"), QLatin1String(".xml"),
                                           QLatin1String(".csv"), QLatin1String(".cxf"), QLatin1String(".cdx"),
                                           QLatin1String(".mdl"), QLatin1String(".qn2")});
}

// Also tells scripts from folders in the workflow list: a folder's item has no file stored, and
// the empty text it gives has no suffix.
static bool isWorkflowScript(const QString &fileName) { return FileKinds::hasSuffix(fileName, QLatin1String(".ws")); }

static QString fileNameOf(const QString &path)
{
    // For "/a/b.ws" the last slash is at 2, so the name starts at 3. Without a slash lastIndexOf
    // gives -1 and the whole text is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QIcon CQSMainWindow::cachedIcon(const QString &path)
{
    // A missing picture is kept too, as an empty icon, so a long list asks the disk once for a
    // path and not once for each item.
    auto it = iconCache.constFind(path);
    if (it != iconCache.constEnd())
        return it.value();
    const QIcon icon = QFileInfo::exists(path) ? QIcon(path) : QIcon();
    iconCache.insert(path, icon);
    return icon;
}

// The localised name of a script from its head only: the name stands before the
// steps, so a list of scripts costs what their heads cost, not what the scripts weigh.
// An enciphered script has no readable head: wholeRead tells the caller to read a small
// one whole; a large one keeps its file name.
static QString scriptHeadName(const QString &script, const QString &language, bool *wholeRead)
{
    *wholeRead = false;
    QFile file(script);
    // An unreadable script gives an empty name with wholeRead false, so displayName does not try
    // to read it a second time.
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(&file);
    // The language element the reader is inside, empty between such elements. It is the state that
    // tells a Name of a language from a Name elsewhere in the script.
    QString inLanguage;
    QString own;
    QString english;
    // 0 until Workflowscript has been met; after that the depth of that element, with the root
    // counted as 1.
    int scriptDepth = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        XmlEntities::readNext(reader);
        if (reader.isStartElement()) {
            ++depth;
            const QStringRef name = reader.name();
            if (depth == 1 && name == MaybeEncryptedFile::contentsElementName()) {
                // The limit counts as small: a file of exactly 4194304 bytes is still read whole,
                // one byte more is not.
                constexpr qint64 wholeReadLimit = 4 * 1024 * 1024;
                *wholeRead = file.size() <= wholeReadLimit;
                return QString();
            }
            if (name == QLatin1String("Workflowscript")) {
                scriptDepth = depth;
            } else if (scriptDepth > 0) {
                // The steps begin here. Leaving the loop now is what keeps the cost at the head of
                // the script.
                if (name == QLatin1String("Workflow"))
                    break;
                // A language element counts only while no other is open. The comparison heeds
                // letter case, so the caller has to pass the code in capitals, like "EN".
                if (inLanguage.isEmpty() && (name == language || name == QLatin1String("EN"))) {
                    inLanguage = name.toString();
                } else if (!inLanguage.isEmpty() && name == QLatin1String("Name")) {
                    const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
                    // readElementText has already consumed the end tag of Name, so the branch for
                    // end elements does not see it and the depth is lowered by hand. With
                    // Workflowscript at 1, EN at 2 and Name at 3, it is back at 2 here; otherwise
                    // the end of Workflowscript would be missed.
                    --depth;
                    // The first name of a language wins. When the wanted language is English
                    // itself, its name lands in own and the fallback is not needed.
                    if (inLanguage == language && own.isEmpty())
                        own = text;
                    else if (inLanguage == QLatin1String("EN") && english.isEmpty())
                        english = text;
                }
            }
        } else if (reader.isEndElement()) {
            if (!inLanguage.isEmpty() && reader.name() == inLanguage)
                inLanguage.clear();
            if (scriptDepth > 0 && depth == scriptDepth && reader.name() == QLatin1String("Workflowscript"))
                break;
            // Lowered after the tests above, which need the depth of the element that is being
            // closed.
            --depth;
        }
    }
    // A syntax error also ends the loop, since atEnd() is then true; the names found up to that
    // point still count. The English name stands in for a missing one, and both may be empty.
    return own.isEmpty() ? english : own;
}

QString CQSMainWindow::displayName(const QString &script)
{
    // Naming a script also makes it the current one: after a list has been filled, scriptPath and
    // scriptText belong to the last script named. An enciphered one moves the data store to its
    // file as well.
    scriptPath = script;
    bool wholeRead = false;
    scriptText = scriptHeadName(script, model->languageCode().toUpper(), &wholeRead);
    // An enciphered script is read whole by the data store, which deciphers it.
    if (wholeRead) {
        (void)model->dataCenter->setXmlFileName(script); // always 0
        scriptText = model->dataCenter->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("Workflowscript"));
    }
    return scriptText;
}

// ---- Lists (set-up) ----

void CQSMainWindow::FillToolList()
{
    new CGroupBoxCustom(model, ui->toolGroupbox, true, false);
    QListWidget *list = ui->toolListwidget;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(160, 200));
    list->setIconSize(QSize(96, 96));
    list->setWordWrap(true);
    // setItemDelegate does not delete the delegate it replaces, so the test keeps a repeated
    // filling from piling them up on the list.
    if (!dynamic_cast<WordWrapDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new WordWrapDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, itemEntered comes only with a button held down, and the tooltips set by
    // actionListItemMouseEntered would not appear on a plain hover.
    list->viewport()->setMouseTracking(true);
    list->setStyleSheet(QStringLiteral("::item:selected:!active { background: rgb(227,227,227); }"));

    const QString toolFolder = model->dataCenter->workingFolder + QStringLiteral("/Command/Tool/");
    for (const QString &name : qAsConst(model->dataCenter->toolNames)) {
        QString script = toolFolder + name + QStringLiteral(".ws");
        bool active = true;
        // For "Measure" the file Measure.ws makes an active tool and ~Measure.ws an inactive one;
        // with neither the tool is left out of the list.
        if (!QFileInfo::exists(script)) {
            script = toolFolder + QLatin1Char('~') + name + QStringLiteral(".ws");
            active = false;
            if (!QFileInfo::exists(script))
                continue;
        }
        QString text = displayName(script);
        if (text.isEmpty())
            text = name;
        auto *item = new QListWidgetItem(cachedIcon(model->resourcesPath + QLatin1Char('/') + name + QStringLiteral(".png")),
                                         text);
        // In this list the first role holds the tool's key and the second the full path of its
        // script. The workflow list uses the same two roles for folder and file name, so check the
        // list before reading them.
        item->setData(Qt::UserRole, name);
        item->setData(Qt::UserRole + 1, script);
        // Loses its selection but stays enabled, so a click still arrives; loadToolScript then
        // decides whether the tool may start.
        if (!active)
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        list->addItem(item);
    }
    // Custom tools may have gaps in their numbers: with Custom_1.ws and Custom_3.ws both are
    // shown. An inactive form with "~" is not looked for.
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("Custom_%1").arg(n);
        const QString script = toolFolder + name + QStringLiteral(".ws");
        if (!QFileInfo::exists(script))
            continue;
        QString text = displayName(script);
        if (text.isEmpty())
            text = name;
        auto *item = new QListWidgetItem(cachedIcon(model->resourcesPath + QStringLiteral("/Custom.png")), text);
        item->setData(Qt::UserRole, name);
        item->setData(Qt::UserRole + 1, script);
        list->addItem(item);
    }
}

// Adds to what the list already shows; a caller that changes the folder has to clear the list
// first.
void CQSMainWindow::appendWorkflowItems(const QString &folder, bool withParent)
{
    QListWidget *list = ui->workflowListwidget;
    if (withParent) {
        auto *up = new QListWidgetItem(cachedIcon(model->resourcesPath + QStringLiteral("/Folder_Up.png")),
                                       QStringLiteral(".."));
        // The ".." item carries the folder being shown, not its parent; the last part is cut off
        // when the item is opened.
        up->setData(Qt::UserRole, folder);
        list->addItem(up);
    }
    // AllDirs exempts folders from the name filter in QDir's rules, so the *.ws pattern is not
    // meant to hide them.
    const QStringList folders =
        model->dataCenter->entryList(folder, QDir::AllDirs, {QStringLiteral("*.ws")}, QDir::NoSort);
    for (const QString &name : folders) {
        // A folder "Daily" takes the picture Daily.png that lies beside it, or else the general
        // folder picture.
        const QString own = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        auto *item = new QListWidgetItem(
            cachedIcon(QFileInfo::exists(own) ? own : model->resourcesPath + QStringLiteral("/Folder.png")), name);
        item->setData(Qt::UserRole, folder);
        list->addItem(item);
    }
    const QStringList scripts = model->dataCenter->entryList(folder, QDir::Files, {QStringLiteral("*.ws")}, QDir::NoSort);
    static const QRegularExpression wsPattern(QStringLiteral("\\.ws"));
    for (const QString &file : scripts) {
        const QString text = displayName(folder + QLatin1Char('/') + file);
        // remove() changes the string in place, hence the copy. Print.ws looks for Print.png in
        // the same folder.
        const QString own = folder + QLatin1Char('/') + QString(file).remove(wsPattern) + QStringLiteral(".png");
        auto *item = new QListWidgetItem(
            cachedIcon(QFileInfo::exists(own) ? own : model->resourcesPath + QStringLiteral("/Workflow.png")), text);
        item->setData(Qt::UserRole, folder);
        // The item's text is the localised name and cannot lead back to the script, so the file
        // name is stored with it. Its absence marks a folder.
        item->setData(Qt::UserRole + 1, file);
        // Unlike an inactive tool, such a script is disabled altogether: it is drawn grey and does
        // not react to clicks.
        if (file.startsWith(QLatin1Char('~')))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        list->addItem(item);
    }
}

void CQSMainWindow::FillWorkflowList()
{
    QListWidget *list = ui->workflowListwidget;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(160, 145));
    list->setIconSize(QSize(96, 96));
    list->setWordWrap(true);
    if (!dynamic_cast<WordWrapDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new WordWrapDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setWrapping(true);
    list->viewport()->setMouseTracking(true);
    list->setStyleSheet(QStringLiteral("::item:selected:!active { \tpadding-bottom: 12px; color: #F5F5F5; }"));

    const QString top = model->dataCenter->workingFolder + QStringLiteral("/Command/Workflow");
    // Kept relative to the workflow tree with its leading slash, as openWorkflowFolder writes it:
    // "/Daily" is put right behind the top folder. An empty value means the top itself, which gets
    // no ".." item.
    const QString sub = model->settings->value(QStringLiteral("WorkflowSubFolderPath")).toString();
    // The stored sub-folder is ours, but the file can be edited: stay inside the tree.
    if (!sub.isEmpty() && QFileInfo(top + sub).isDir() && pathInsideFolder(top + sub, top))
        appendWorkflowItems(top + sub, true);
    else
        appendWorkflowItems(top, false);
}

void CQSMainWindow::appendDataItems(const QString &folder, bool withParent)
{
    // The tree in InitDataTab has its own list of patterns, so a new kind of file has to be
    // considered in both places.
    static const QStringList filters{QStringLiteral("*.xml"), QStringLiteral("*.q4chart"), QStringLiteral("*.q4meas"),
                                     QStringLiteral("*.icc"), QStringLiteral("*.txt"),     QStringLiteral("*.csv"),
                                     QStringLiteral("*.cxf"), QStringLiteral("*.ws"),      QStringLiteral("*.md"),
                                     QStringLiteral("*.ini"), QStringLiteral("*.cdx"),     QStringLiteral("*.mdl"),
                                     QStringLiteral("*.pdf")};
    QListWidget *list = ui->dataListwidget;
    if (withParent) {
        auto *up = new QListWidgetItem(cachedIcon(model->resourcesPath + QStringLiteral("/Folder_Up.png")),
                                       QStringLiteral(".."));
        up->setData(Qt::UserRole, folder);
        list->addItem(up);
    }
    const QStringList folders = model->dataCenter->entryList(folder, QDir::AllDirs, filters, QDir::NoSort);
    for (const QString &name : folders) {
        auto *item = new QListWidgetItem(cachedIcon(model->resourcesPath + QStringLiteral("/Folder.png")), name);
        item->setData(Qt::UserRole, folder);
        if (name.startsWith(QLatin1Char('~')))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        list->addItem(item);
    }
    const QStringList files = model->dataCenter->entryList(folder, QDir::Files, filters, QDir::NoSort);
    for (const QString &name : files) {
        // The suffix names the picture: "scan.v2.cxf" gives "cxf" and so cxf.png. When there is no
        // such picture the item has an empty icon.
        const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        auto *item = new QListWidgetItem(cachedIcon(model->resourcesPath + QLatin1Char('/') + suffix + QStringLiteral(".png")),
                                         name);
        item->setData(Qt::UserRole, folder);
        if (name.startsWith(QLatin1Char('~')))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        list->addItem(item);
    }
}

void CQSMainWindow::InitDataTab()
{
    ui->dataTab->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->dataTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->dataGroupbox->setTitle(QStringLiteral(" "));

    const QString root = model->dataCenter->userDataFolder;
    // Lets the method run again: the earlier model is removed before a new one is made, and on the
    // first call the pointer is null.
    delete fileSystemModel;
    fileSystemModel = new QFileSystemModel(this);
    fileSystemModel->setRootPath(root);
    fileSystemModel->setNameFilters({QStringLiteral("*.q4chart"), QStringLiteral("*.q4meas"), QStringLiteral("*.icc"),
                                     QStringLiteral("*.cdx"), QStringLiteral("*.mdl"), QStringLiteral("*.xml"),
                                     QStringLiteral("*.csv"), QStringLiteral("*.cxf"), QStringLiteral("*.txt"),
                                     QStringLiteral("*.ws"), QStringLiteral("*.qn2"), QStringLiteral("*.pdf")});
    // Files that match no pattern are hidden; the default would show them greyed out.
    fileSystemModel->setNameFilterDisables(false);
    ui->dataTreeView->setModel(fileSystemModel);
    // Has to follow setModel, which resets the view's root; without it the tree would start at the
    // file system's root.
    ui->dataTreeView->setRootIndex(fileSystemModel->index(root));
    ui->dataTreeView->setColumnWidth(0, 500);
    // QFileSystemModel gives name, size, type and date as columns 0 to 3; size and type are
    // hidden.
    ui->dataTreeView->setColumnHidden(1, true);
    ui->dataTreeView->setColumnHidden(2, true);
    ui->dataTreeView->setColumnWidth(3, 150);
    ui->dataTreeView->setSortingEnabled(true);
    ui->dataTreeView->sortByColumn(0, Qt::AscendingOrder);
    // Fetched after setModel, because the view makes a new selection model there and a pointer
    // taken earlier would not be the one in use.
    dataSelectionModel = ui->dataTreeView->selectionModel();
    ui->dataTreeView->setItemDelegate(new CRowHeightCustom(QSize(40, 40)));

    QListWidget *list = ui->dataListwidget;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(160, 145));
    list->setIconSize(QSize(96, 96));
    list->setWordWrap(true);
    if (!dynamic_cast<WordWrapDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new WordWrapDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setWrapping(true);
    // The list is filled although it starts hidden, so dataIconMode has merely to swap the two
    // views.
    appendDataItems(root, false);
    list->hide();
    ui->dataTreeView->show();
}

// ---- Launcher ----

void CQSMainWindow::actionItemClicked(QListWidgetItem *item)
{
    currentItem = item;
    QListWidget *list = item->listWidget();
    // Gives the folder an item leads to: with base "/w/Flow/Daily" the item ".." gives "/w/Flow"
    // and the item "Old" gives "/w/Flow/Daily/Old".
    auto folderText = [item] {
        const QString base = item->data(Qt::UserRole).toString();
        if (item->text() == QLatin1String(".."))
            return base.left(base.lastIndexOf(QLatin1Char('/')));
        return base + QLatin1Char('/') + item->text();
    };
    if (list == ui->toolListwidget) {
        // The tool and workflow lists clear each other's selection, so the two do not show a
        // chosen item at the same time.
        ui->workflowListwidget->clearSelection();
        ui->mainStatusbar->showMessage(item->text());
    } else if (list == ui->workflowListwidget) {
        ui->toolListwidget->clearSelection();
        // A script's item shows its name, not its file: the path is folder and file.
        const QString file = item->data(Qt::UserRole + 1).toString();
        ui->mainStatusbar->showMessage(QDir::toNativeSeparators(
            isWorkflowScript(file) ? item->data(Qt::UserRole).toString() + QLatin1Char('/') + file
                                                : folderText()));
    } else if (list == ui->dataListwidget) {
        ui->mainStatusbar->showMessage(QDir::toNativeSeparators(folderText()));
    }
    // A single click thus already starts or opens the item. This must stay the last step: opening
    // a folder clears the list and deletes the item.
    actionListItemDoubleClicked(item);
}

void CQSMainWindow::showToolWarning(const QString &message)
{
    QMessageBox::warning(nullptr, tr("Warning"), message, QMessageBox::Ok);
}

void CQSMainWindow::actionListItemDoubleClicked(QListWidgetItem *item)
{
    currentItem = item;
    QListWidget *list = item->listWidget();
    if (list == ui->toolListwidget) {
        const QString key = item->data(Qt::UserRole).toString();
        // The tool starts only when its script loads well; otherwise the reason goes into a
        // message box and nothing is opened.
        const CQSDataCenter::ToolScriptStatus status = model->dataCenter->loadToolScript(key);
        if (!status.ok) {
            showToolWarning(status.message);
            return;
        }
        startTool(key, item->data(Qt::UserRole + 1).toString());
    } else if (list == ui->workflowListwidget) {
        if (!isWorkflowScript(item->data(Qt::UserRole + 1).toString())) {
            openWorkflowFolder(item);
            return;
        }
        runWorkflowAt(item->data(Qt::UserRole).toString() + QLatin1Char('/') + item->data(Qt::UserRole + 1).toString());
    } else if (list == ui->dataListwidget) {
        dataListItemAction(item);
    }
}

void CQSMainWindow::runWorkflowAt(const QString &path)
{
    // The script runs only once its module window exists; any result but 0 leaves the main window
    // as it is.
    if (model->workflow->CreateModuleWindow() == 0)
        model->workflow->runScript(path);
}

// The modules whose windows come with later parts of the suite answer with their
// failure case; the main window then stays as it is.
int CQSMainWindow::openModule(const QString &name)
{
    // The failure value for a name that matches no module below, so an unknown name is answered
    // like a module that did not open.
    int result = 101;
    if (name == QLatin1String("Measure"))
        result = model->measure->CreateModuleWindow();
    else if (name == QLatin1String("Visualize"))
        result = model->visualize->CreateModuleWindow();
    else if (name == QLatin1String("Profiler"))
        result = model->profiler->CreateModuleWindow();
    if (result != 0)
        ui->mainStatusbar->showMessage(tr("%1 is not available in this version.").arg(name));
    return result;
}

// The key chooses the way to start: a module of the suite, or a program named in the script. A key
// that matches nothing here is passed over without a message.
void CQSMainWindow::startTool(const QString &key, const QString &script)
{
    if (key == QLatin1String("QUORIN-3_CT")) {
        startExternalProgram(script, QStringLiteral("Source"), {});
    } else if (key == QLatin1String("Display")) {
        startExternalProgram(script, QStringLiteral("Source"), {QStringLiteral("-Quorin3")});
    } else if (key == QLatin1String("Measure") || key == QLatin1String("Profiler") || key == QLatin1String("Visualize")) {
        openModule(key);
    } else if (key == QLatin1String("Analyze")) {
        // Analyze is the Visualize module in another mode. The flag goes first so that it is
        // already set when the module window is created.
        model->settings->startInAnalyzeMode = true;
        openModule(QStringLiteral("Visualize"));
    } else if (key.contains(QLatin1String("Custom_"))) {
        startExternalProgram(script, QStringLiteral("Source_Win"), {});
    }
}

bool CQSMainWindow::startExternalProgram(const QString &script, const QString &element, const QStringList &arguments)
{
    (void)model->dataCenter->setXmlFileName(script); // always 0
    // Read from the file set just above; the data store holds one current script, which hovering
    // over a list item also changes, so it is set anew here.
    QString text = model->dataCenter->xmlValue(element, QStringLiteral("Workflowscript")).trimmed();
    if (text.isEmpty())
        return false;
    // Programs are named as on Windows; here they carry no ".exe".
    if (text.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        text.chop(4);
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    // cleanPath resolves the dots before the check below: in "/opt/app" the text "bin/../Tool"
    // becomes "/opt/app/Tool", while "../Tool" becomes "/opt/Tool" and lies outside.
    const QString program = QDir::cleanPath(folder + QLatin1Char('/') + text);
    // A script is data: it may name a program of ours, never one elsewhere.
    if (!pathInsideFolder(program, folder)) {
        const QString message = tr("The script names a program outside the program folder: %1").arg(text);
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        ui->mainStatusbar->showMessage(message);
        return false;
    }
    // A tool lives on its own: quitting the suite must not take it (and the user's
    // unsaved work in it) along, so it is started detached, not as our child.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A detached program would otherwise share the suite's standard input and could take what is
    // typed there.
    process.setStandardInputFile(QProcess::nullDevice());
    // Success means that the process was started; how it ends is not followed.
    if (!process.startDetached()) {
        ui->mainStatusbar->showMessage(tr("Cannot start %1.").arg(QDir::toNativeSeparators(program)));
        return false;
    }
    return true;
}

void CQSMainWindow::openWorkflowFolder(QListWidgetItem *item)
{
    // Text and folder are copied out of the item first, since clear() below deletes it.
    const QString base = item->data(Qt::UserRole).toString();
    const QString folder = item->text() == QLatin1String("..") ? base.left(base.lastIndexOf(QLatin1Char('/')))
                                                               : base + QLatin1Char('/') + item->text();
    const QString top = model->dataCenter->workingFolder + QStringLiteral("/Command/Workflow");
    // Stored without the top folder: for top + "/Daily" that leaves "/Daily", and for the top
    // itself an empty text. FillWorkflowList reads it back in this form.
    model->settings->setValue(QStringLiteral("WorkflowSubFolderPath"), QString(folder).remove(top));
    ui->workflowListwidget->clear();
    // The item it may point to has just been deleted, and runWorkflowScript checks for null before
    // it uses the pointer.
    currentItem = nullptr;
    // The folder starts with the top folder's path, so being longer means lying below it; at the
    // top there is no "..", which keeps the user inside the tree.
    appendWorkflowItems(folder, top.size() < folder.size());
}

// The comment is read when the pointer reaches an item and not while the list is filled, so the
// filling does not pay for it.
void CQSMainWindow::actionListItemMouseEntered(QListWidgetItem *item)
{
    currentItem = item;
    QListWidget *list = item->listWidget();
    if (list == ui->toolListwidget) {
        scriptPath = item->data(Qt::UserRole + 1).toString();
    } else if (list == ui->workflowListwidget) {
        const QString file = item->data(Qt::UserRole + 1).toString();
        // Folders have no comment; leaving here keeps scriptPath on the last script.
        if (!isWorkflowScript(file))
            return;
        scriptPath = item->data(Qt::UserRole).toString() + QLatin1Char('/') + file;
    } else {
        return;
    }
    (void)model->dataCenter->setXmlFileName(scriptPath); // always 0
    scriptText = model->dataCenter->localizedXmlValue(QStringLiteral("Comment"), QStringLiteral("Workflowscript"));
    item->setToolTip(scriptText);
}

void CQSMainWindow::showContextMenu(QPoint pos)
{
    // The slot serves several widgets and learns from sender() which one asked; called directly
    // rather than by a signal, it has no sender and does nothing.
    QObject *origin = sender();
    if (!origin)
        return;
    QMenu menu;
    QAction *help = menu.addAction(tr("Help"));
    connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
    const QString name = origin->objectName();
    // For the window and these two tabs the widget's own object name is the help topic, so the
    // widget itself is handed over.
    if (name == QLatin1String("MainWindow") || name == QLatin1String("dataTab") || name == QLatin1String("systemTab")) {
        model->contextWidget = origin;
        menu.exec(static_cast<QWidget *>(origin)->mapToGlobal(pos));
        return;
    }
    auto *list = qobject_cast<QListWidget *>(origin);
    if (!list)
        return;
    QListWidgetItem *item = list->itemAt(pos);
    if (!item) {
        model->contextWidget = list;
    } else {
        currentItem = list->currentItem() ? list->currentItem() : item;
        if (list == ui->toolListwidget) {
            const QString key = item->data(Qt::UserRole).toString();
            // An object that merely carries the name of the topic. It belongs to the window, so
            // contextWidget stays valid after the menu has closed.
            auto *named = new QObject(this);
            // A tool without a help topic of its own gets the general one for tools.
            named->setObjectName(helpAnchorFor(key).isEmpty() ? QStringLiteral("Tools") : key);
            model->contextWidget = named;
        } else if (list == ui->workflowListwidget) {
            auto *named = new QObject(this);
            named->setObjectName(QStringLiteral("workflowListwidget"));
            model->contextWidget = named;
            if (item->text() == QLatin1String(".."))
                return;
            // A folder gets Help and Data but no Run, since there is no script to start.
            if (isWorkflowScript(item->data(Qt::UserRole + 1).toString()))
                connect(menu.addAction(tr("Run")), &QAction::triggered, this, &CQSMainWindow::runWorkflowScript);
            connect(menu.addAction(tr("Data")), &QAction::triggered, this, &CQSMainWindow::showWorkflowData);
        } else {
            return;
        }
    }
    // The position counts from the viewport, as scroll areas report it; mapping it from the list
    // itself would shift the menu by the frame.
    menu.exec(list->viewport()->mapToGlobal(pos));
}

void CQSMainWindow::runWorkflowScript()
{
    // Hovering also sets currentItem, and from either list. The test makes sure the two roles read
    // below are folder and file, not a tool's key and path.
    if (!currentItem || currentItem->listWidget() != ui->workflowListwidget)
        return;
    runWorkflowAt(currentItem->data(Qt::UserRole).toString() + QLatin1Char('/')
                  + currentItem->data(Qt::UserRole + 1).toString());
}

void CQSMainWindow::showWorkflowData()
{
    ui->mainTabwidget->setCurrentIndex(1);
}

// ---- Data tab ----

void CQSMainWindow::openDataFile(const QString &path, bool selectInList)
{
    // The module comes first: its window is needed below, and a failure has already been shown in
    // the status bar by openModule.
    if (openModule(QStringLiteral("Visualize")) != 0)
        return;
    CQSVisualizeWindow *window = model->visualize->window;
    // The list may show a file that has gone since it was filled.
    if (!window || !QFileInfo::exists(path))
        return;
    window->OpenFile(path, 0);
    if (selectInList)
        window->SelectDataListItem(path);
}

void CQSMainWindow::dataTreeDoubleClicked(QModelIndex index)
{
    const QString path = fileSystemModel->fileInfo(index).absoluteFilePath();
    // A double click on a folder is left to the tree view, which expands or collapses it by
    // itself.
    if (QFileInfo(path).isDir())
        return;
    const QString fileName = fileNameOf(path);
    if (hasDataFileExtension(fileName)) {
        openDataFile(path, true);
        return;
    }
    // Reports the workflows wrote: read in the desktop's viewer.
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        openWithDesktop(path);
        return;
    }
    if (!isWorkflowScript(fileName))
        return;
    // The bare name is compared with the tools' keys, so Measure.ws opens the module instead of
    // running as a workflow. PatchSmith has an empty branch, which keeps it from being run as one.
    const QString name = FileKinds::withoutSuffix(fileName);
    if (name == QLatin1String("QUORIN-3_CT")) {
        startExternalProgram(path, QStringLiteral("Source"), {});
    } else if (name == QLatin1String("Display")) {
        startExternalProgram(path, QStringLiteral("Source"), {QStringLiteral("-Quorin3")});
    } else if (name == QLatin1String("PatchSmith")) {
    } else if (name == QLatin1String("Visualize") || name == QLatin1String("Measure") || name == QLatin1String("Profiler")) {
        openModule(name);
    } else if (name == QLatin1String("Analyze")) {
        model->settings->startInAnalyzeMode = true;
        openModule(QStringLiteral("Visualize"));
    } else if (!name.contains(QLatin1String("Custom_"))) {
        // A script that is neither a tool nor a custom one is a workflow and runs from where it
        // lies in the tree.
        runWorkflowAt(path);
    } else {
        startExternalProgram(path, QStringLiteral("Source_Win"), {});
    }
}

void CQSMainWindow::dataListItemAction(QListWidgetItem *item)
{
    const QString text = item->text();
    const QString folder = item->data(Qt::UserRole).toString();
    // A folder stays a folder whatever its name looks like ("a.xml", "b.ws").
    if (text == QLatin1String("..") || QFileInfo(folder + QLatin1Char('/') + text).isDir()) {
        fillDataList(item);
        return;
    }
    if (isWorkflowScript(text)) {
        const QString name = FileKinds::withoutSuffix(text);
        // Asked for any script in the list, not just for tools; a refusal ends the action with the
        // reason in a message box.
        const CQSDataCenter::ToolScriptStatus status = model->dataCenter->loadToolScript(name);
        if (!status.ok) {
            showToolWarning(status.message);
            return;
        }
        // These scripts are not started from the icon list, although the first and the last kind
        // can be started from the tree.
        if (name == QLatin1String("QUORIN-3_CT") || name == QLatin1String("PatchSmith") || name.contains(QLatin1String("Custom_")))
            return;
        if (name == QLatin1String("Visualize") || name == QLatin1String("Measure") || name == QLatin1String("Profiler")) {
            openModule(name);
        } else if (name == QLatin1String("Analyze")) {
            model->settings->startInAnalyzeMode = true;
            openModule(QStringLiteral("Visualize"));
        } else {
            runWorkflowAt(folder + QLatin1Char('/') + text);
        }
        return;
    }
    if (hasDataFileExtension(text)) {
        // False leaves the selection in the Visualize window alone; the tree view passes true.
        openDataFile(folder + QLatin1Char('/') + text, false);
        return;
    }
    if (text.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        openWithDesktop(folder + QLatin1Char('/') + text);
        return;
    }
    if (FileKinds::hasSuffix(text, {QLatin1String(".txt"), QLatin1String(".icc"), QLatin1String(".ini"),
                                    QLatin1String(".md")})) {
        ui->mainStatusbar->showMessage(QStringLiteral("Format not suppoerted at the moment"));
        return;
    }
    fillDataList(item);
}

void CQSMainWindow::fillDataList(QListWidgetItem *item)
{
    const QString base = item->data(Qt::UserRole).toString();
    const QString folder = item->text() == QLatin1String("..") ? base.left(base.lastIndexOf(QLatin1Char('/')))
                                                               : base + QLatin1Char('/') + item->text();
    const QString root = model->dataCenter->userDataFolder;
    // Deletes the items including the one passed in, so its folder and text are read before this
    // and it must not be used afterwards.
    ui->dataListwidget->clear();
    currentItem = nullptr;
    // As in the workflow list, ".." appears only below the root: with the root "/u/Data" the
    // folder "/u/Data/Old" is longer and gets it, the root itself does not.
    appendDataItems(folder, root.size() < folder.size());
}

void CQSMainWindow::showTreeContextMenu(QPoint pos)
{
    if (!sender())
        return;
    QMenu menu;
    connect(menu.addAction(tr("Help")), &QAction::triggered, model, &CModel::contextHelpTriggered);
    auto *named = new QObject(this);
    named->setObjectName(QStringLiteral("dataTab"));
    model->contextWidget = named;
    const QModelIndex index = ui->dataTreeView->indexAt(pos);
    if (index.isValid()) {
        const QString path = fileSystemModel->fileInfo(index).absoluteFilePath();
        if (QFileInfo(path).isDir()) {
            // Handed over through a member because the triggered slot takes no path; it is set
            // before the menu opens.
            folderToOpen = path;
            connect(menu.addAction(tr("Open Folder")), &QAction::triggered, this, &CQSMainWindow::actionOpenFolderTriggered);
        }
    }
    menu.exec(ui->dataTreeView->viewport()->mapToGlobal(pos));
}

void CQSMainWindow::actionOpenFolderTriggered()
{
    if (!folderToOpen.isEmpty())
        openWithDesktop(folderToOpen);
}

void CQSMainWindow::openWithDesktop(const QString &path)
{
    // Named as the Data tab lists it: a whole path would run past the status line.
    const QString name = QFileInfo(path).fileName();
    const bool pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    // The name and the kind are copied into the callback, so it does not depend on the path still
    // existing when it is called.
    openOnDesktop(QUrl::fromLocalFile(path), this, [this, name, pdf](const QString &) {
        ui->mainStatusbar->showMessage(pdf ? tr("No program to show PDF files could be started for %1.").arg(name)
                                           : tr("No program could open %1.").arg(name));
    });
}

void CQSMainWindow::dataIconMode(bool)
{
    // One view is hidden before the other is shown, so the two do not share the tab's space even
    // for a moment; dataListMode does the reverse.
    ui->dataTreeView->hide();
    ui->dataListwidget->show();
}

void CQSMainWindow::dataListMode(bool)
{
    ui->dataListwidget->hide();
    ui->dataTreeView->show();
}
