// The System tab: language, working folder, printers and storage location; the
// Help menu and the developer mode.
#include "app/cqsmainwindow.h"

#include "appengine/cqssettings.h"
#include "communication/cqscommunication.h"
#include "communication/cqsprinteradd.h"
#include "communication/printerlist.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/qspaths.h"
#include "ui_mainwindow.h"
#include "widgets/desktopopener.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTranslator>
#include <QUrl>

// Each translation names its language in its own spelling for the language lists.
static const char *const languageNameText = QT_TRANSLATE_NOOP("APPLICATION_SPECIAL", "LanguageNameInNativeSpelling");

// Fallback for an empty PreferredLocation setting, used both for the folder shown on the tab and
// for the folder where the dialog starts.
static QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Qt's own translations lie beside ours when the package put them there, else in Qt's
// translations folder (qttranslations5-l10n).
bool loadQtTranslation(QTranslator *translator, const QString &resources, const QString &language);

// Builds the tab in a fixed order: the table gets its columns before fillPrinterTable adds rows,
// and the rows must exist before selectPreferredPrinter can look for the preferred one.
void CQSMainWindow::InitSystemTab()
{
    ui->systemTab->setContextMenuPolicy(Qt::CustomContextMenu);
    QComboBox *combo = ui->languageCombobox;
    combo->addItem(QStringLiteral("Auto"), QStringLiteral("Auto"));
    // Qt's own files and the application-specific ones are loaded beside a language, so they must
    // not show up as languages themselves. With an applicationId of "ABC" the prefix is "abc_":
    // abc_de.qm is skipped, de.qm is considered.
    const QString prefix = applicationId().toLower() + QLatin1Char('_');
    const QStringList files = QDir(model->resourcesPath).entryList({QStringLiteral("*.qm")}, QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(QLatin1String("qt_")) || file.startsWith(prefix))
            continue;
        // Loaded only to ask the file for its language name. It is never installed, so building
        // the list leaves the texts on screen alone.
        QTranslator translator;
        translator.load(model->resourcesPath + QLatin1Char('/') + file);
        // A file that names no language is another program's (the configuration
        // tool's jp.qm shares the folder), not a language of this one.
        const QString name = translator.translate("APPLICATION_SPECIAL", languageNameText);
        if (name.isEmpty())
            continue;
        // The item data is the file name without ".qm": "de.qm" has 5 characters, left(2) gives
        // "de". languageComboBoxChanged builds its paths from this value, and findData below
        // compares it with model->language.
        combo->addItem(name, file.left(file.size() - 3));
    }
    // findData gives -1 when the stored language has no entry, for instance because its file is
    // gone; the box then shows no selection.
    combo->setCurrentIndex(combo->findData(model->language));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    ui->pathBrowser->setText(QStringLiteral("%1: \"%2\"").arg(tr("Data path"),
                                                           QDir::toNativeSeparators(model->dataCenter->workingFolder)));
    ui->networkRadioButton->hide();
    ui->saveFileRadioButton->setChecked(false);
    ui->saveFileRadioButton->setCheckable(false);
    // Without its indicator the uncheckable button looks like a plain caption.
    ui->saveFileRadioButton->setStyleSheet(
        QStringLiteral(" QRadioButton::indicator {border-width: 0px; width: 0px; height: 0px}"));
    // The printer list is kept here as well as in the printing and upload dialogs.
    ui->printerGroupbox->show();
    // Has to come before selectPreferredPrinter, which enables the button again through
    // setPreferredPrinter when the table has rows.
    ui->deletePrinterButton->setEnabled(false);

    setUpPrinterTable(ui->printerListTableWidget, {tr("Name"), tr("IP"), tr("Port")});
    fillPrinterTable();
    selectPreferredPrinter();
}

// Each translator is taken out, reloaded and put back only if its file loaded; otherwise its texts
// fall back to the remaining translators or the source text. Qt asks the translator installed last
// first, so the order here lets the custom texts win over the program's, and those over Qt's.
void CQSMainWindow::languageComboBoxChanged(int index)
{
    const QString choice = ui->languageCombobox->itemData(index).toString();
    model->language = choice;
    // The model keeps "Auto" itself and only the loading uses the locale name, so the choice is
    // not frozen to one language.
    const QString language = choice == QLatin1String("Auto") ? model->localeName() : choice;
    const QString resources = model->resourcesPath;
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator);
        if (loadQtTranslation(qtTranslator, resources, language))
            QCoreApplication::installTranslator(qtTranslator);
    }
    if (programTranslator) {
        QCoreApplication::removeTranslator(programTranslator);
        if (programTranslator->load(resources + QLatin1Char('/') + language + QStringLiteral(".qm")))
            QCoreApplication::installTranslator(programTranslator);
    }
    if (customTranslator) {
        QCoreApplication::removeTranslator(customTranslator);
        // For an applicationId of "ABC" and the language "de" this loads abc_de.qm, one of the
        // files InitSystemTab keeps out of the list.
        if (customTranslator->load(resources + QLatin1Char('/') + applicationId().toLower() + QLatin1Char('_') + language
                                   + QStringLiteral(".qm")))
            QCoreApplication::installTranslator(customTranslator);
    }
    // Texts are looked up at the moment they are set, so this and everything below must follow the
    // installing of the translators.
    ui->retranslateUi(this);
    retranslateUi();
    QTableWidget *table = ui->printerListTableWidget;
    // Same labels in the same column order as in InitSystemTab.
    table->setHorizontalHeaderLabels({QCoreApplication::translate("CQSMainWindow", "Name"),
                                      QCoreApplication::translate("CQSMainWindow", "IP"),
                                      QCoreApplication::translate("CQSMainWindow", "Port")});
    // Items are renamed in place rather than rebuilt, which keeps the selection and pointers to
    // the items valid. An empty name leaves the old text standing.
    for (int i = 0; i < ui->toolListwidget->count(); ++i) {
        QListWidgetItem *item = ui->toolListwidget->item(i);
        const QString text = displayName(item->data(Qt::UserRole + 1).toString());
        if (!text.isEmpty())
            item->setText(text);
    }
    for (int i = 0; i < ui->workflowListwidget->count(); ++i) {
        QListWidgetItem *item = ui->workflowListwidget->item(i);
        // A workflow's key is made of two roles: "A" in UserRole and "b" in UserRole + 1 ask
        // displayName for "A/b". Items without a file keep their text.
        const QString file = item->data(Qt::UserRole + 1).toString();
        if (file.isEmpty())
            continue;
        const QString text = displayName(item->data(Qt::UserRole).toString() + QLatin1Char('/') + file);
        if (!text.isEmpty())
            item->setText(text);
    }
    ui->pathBrowser->setText(QStringLiteral("%1: \"%2\"").arg(tr("Data path"),
                                                           QDir::toNativeSeparators(model->dataCenter->workingFolder)));
    (void)model->dataCenter->buildVocabulary(); // always 0
    // Set after ui->retranslateUi, which can put the form's own title back.
    setWindowTitle(QStringLiteral("QUORINtools"));
}

void CQSMainWindow::actionPathChangeTriggered()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), model->dataCenter->userDataFolder,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    // Checked before anything is stored, so a refused folder changes nothing. Choosing /data/set
    // requires the folder /data/set/Command/Tool; isDir is also false when the path does not
    // exist.
    if (!QFileInfo(folder + QStringLiteral("/Command/Tool")).isDir()) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("The selected folder is not a valid working folder"),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    model->settings->setValue(QStringLiteral("UserDataPath"), folder);
    ui->pathBrowser->setText(QStringLiteral("%1: \"%2\"").arg(tr("Data path"), folder));
    model->dataCenter->workingFolder = folder;
    model->dataCenter->userDataFolder = folder;
    model->dataCenter->rootFolders = QStringList{folder, folder};
    (void)model->settings->applyUserDataPath(); // always 0
    // Let go before the lists are cleared: clear() deletes the items, and a pointer kept to one of
    // them would dangle.
    currentItem = nullptr;
    ui->toolListwidget->clear();
    ui->workflowListwidget->clear();
    ui->dataListwidget->clear();
    FillToolList();
    FillWorkflowList();
    InitDataTab();
}

void CQSMainWindow::tabBarChanged(int index)
{
    // Cleared first, so that a report of the printer list stays readable.
    ui->mainStatusbar->showMessage(QString());
    // Reads the stored list again each time this tab is opened, so printers changed in the other
    // dialogs or by another program appear.
    if (index == 2) {
        fillPrinterTable();
        selectPreferredPrinter();
    }
}

// Any other result, success included, shows nothing and leaves the present status message alone.
void CQSMainWindow::reportPrinterListResult(int result)
{
    if (result == PrinterListCorrupt)
        ui->mainStatusbar->showMessage(tr("The stored printer list is damaged; it was left as it is."));
    else if (result == PrinterListFull)
        ui->mainStatusbar->showMessage(tr("No more than %1 printers can be stored.").arg(maximumPrinterCount));
    else if (result == PrinterListNotSaved)
        CQSPrinterAdd::sayNotSaved(model);
}

void CQSMainWindow::fillPrinterTable()
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    reportPrinterListResult(::fillPrinterTable(model->settings, ui->printerListTableWidget));
}

// The row tells three cases apart: -1 for no preference and an empty table, a valid row for a
// match, and rowCount for a stored name not in the table. With 3 printers and an unknown name, row
// becomes 3, no row is selected here, and the first printer is stored as preferred. An empty table
// leaves the stored preference untouched.
void CQSMainWindow::selectPreferredPrinter()
{
    QTableWidget *table = ui->printerListTableWidget;
    const QString preferred = model->settings->value(QStringLiteral("Communication/PreferredPrinter")).toString();
    int row = -1;
    if (!preferred.isEmpty()) {
        row = printerRowNamed(table, preferred);
        if (row < 0)
            row = table->rowCount();
        if (row < table->rowCount())
            table->selectRow(row);
    } else if (table->rowCount() > 0) {
        row = 0;
        table->selectRow(0);
    }
    if (table->rowCount() > 0)
        setPreferredPrinter(row >= 0 && row < table->rowCount() ? row : 0);
    // The desktop fallback is only displayed here; printerSaveButtonClicked is what writes the
    // setting.
    QString location = model->settings->value(QStringLiteral("Communication/PreferredLocation")).toString();
    if (location.isEmpty())
        location = desktopFolder();
    ui->printerSaveLocationLineEdit->setText(location);
}

void CQSMainWindow::setPreferredPrinter(int row)
{
    // Column 0 holds the name. item() returns null for a row outside the table, and an empty name
    // is stored then.
    QTableWidgetItem *item = ui->printerListTableWidget->item(row, 0);
    storePreferredPrinter(model->settings, item ? item->text() : QString());
    ui->deletePrinterButton->setEnabled(true);
}

void CQSMainWindow::printerTableRowSelectionChange(QItemSelection current, QItemSelection previous)
{
    // The selection is empty when rows were only deselected; the stored preference then stays.
    Q_UNUSED(previous)
    if (!current.isEmpty())
        setPreferredPrinter(ui->printerListTableWidget->selectionModel()->currentIndex().row());
}

void CQSMainWindow::printerAddButtonClicked()
{
    CQSPrinterAdd::runFor(model, ui->printerListTableWidget);
}

void CQSMainWindow::printerDeleteButtonClicked()
{
    QTableWidget *table = ui->printerListTableWidget;
    const QModelIndex current = table->selectionModel()->currentIndex();
    // Without a current row the stored printers stay as they are. The row's printer is
    // found by what it is: another program may have changed the list since it was shown.
    if (!current.isValid()) {
        ui->deletePrinterButton->setEnabled(false);
        return;
    }
    // The printer must be read from the table before the refill, as the row number belongs to the
    // list now shown. The refill runs even if removal failed, so the table shows what is really
    // stored.
    reportPrinterListResult(removePrinter(model->settings, printerShown(table, current.row())));
    fillPrinterTable();
    // Stays off until a row is chosen again and setPreferredPrinter enables it.
    ui->deletePrinterButton->setEnabled(false);
}

void CQSMainWindow::printerSaveButtonClicked()
{
    QString start = model->settings->value(QStringLiteral("Communication/PreferredLocation")).toString();
    if (start.isEmpty())
        start = desktopFolder();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select"), start, QFileDialog::ShowDirsOnly);
    // Cancelling returns an empty folder, so the starting folder is kept and stored; on first use
    // that is the desktop.
    const QString chosen = folder.isEmpty() ? start : folder;
    ui->printerSaveLocationLineEdit->setText(chosen);
    model->settings->setValue(QStringLiteral("Communication/PreferredLocation"), chosen);
}

// Acts only on true, so the report of a button being switched off does not disturb the group box
// its counterpart has shown.
void CQSMainWindow::networkRadioClicked(bool clicked)
{
    if (clicked) {
        ui->printerGroupbox->show();
        ui->saveGroupBox->hide();
    }
}

void CQSMainWindow::saveFileRadioClicked(bool clicked)
{
    if (clicked) {
        ui->saveGroupBox->show();
        ui->printerGroupbox->hide();
    }
}

void CQSMainWindow::enableDeveloperMenu()
{
    // The mode flag doubles as the guard against inserting a second menu.
    if (developerMode())
        return;
    setDeveloperMode(true);
    auto *menu = new QMenu(QStringLiteral("Developer"), this);
    menu->setObjectName(QStringLiteral("menuDeveloper"));
    QAction *on = menu->addAction(QStringLiteral("Developer mode On"));
    on->setParent(this);
    // Disabled because the entry only states that the mode is on; nothing is connected to it.
    on->setEnabled(false);
    // insertMenu places the new menu before the given action, here directly left of Help in a
    // left-to-right layout.
    ui->mainMenubar->insertMenu(ui->menuHelp->menuAction(), menu);
    ui->mainStatusbar->showMessage(QStringLiteral("Developer mode on"));
}

void CQSMainWindow::actionSupportTriggered()
{
    // The address goes through tr(), so a translation can name a page of its own.
    const QUrl support(tr("https://support.quorintools.example/"));
    // The address is captured by copy, so the callback stays valid even if it runs after this
    // method has returned.
    openOnDesktop(support, this, [this, support](const QString &) {
        ui->mainStatusbar->showMessage(tr("No program could open %1.").arg(support.toString()));
    });
}

void CQSMainWindow::actionUpdateTriggered()
{
    model->communication->GetUpdateInfo(true);
}
