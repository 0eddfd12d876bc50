// The Analyze tab: the setting and reference choice, the run of the criteria against
// the references and the results handed to the table, list, dots and 2D view.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/views/listcells.h"
#include "datawindow/views/sortproxymodel.h"

#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "core/analysisreferences.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "ui_visualizewindow.h"
#include "widgets/elidedname.h"
#include "widgets/pagescroll.h"
#include "widgets/smallwidgets.h"
#include "widgets/wordwrapdelegate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QSet>
#include <iterator>
#include <algorithm>
#include <QSpacerItem>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

const char kSettingsPart[] = "/Templates/Analyze/AnalyzeSettings/";

// Chart values between 0 and 1 times 100 and the same values read from CGATS text
// differ in the last bit; device values this close are the same patch.
constexpr float kDeviceTolerance = 0.01f;

bool sameDeviceValues(const float *a, const float *b, int n)
{
    for (int c = 0; c < n; ++c) {
        if (std::fabs(a[c] - b[c]) > kDeviceTolerance)
            return false;
    }
    return true;
}

bool isNoValueTriple(const float *v)
{
    return (v[0] == -1.0f && v[1] == -1.0f && v[2] == -1.0f) || std::isnan(v[0]) || std::isnan(v[1])
           || std::isnan(v[2]);
}

void clearSlot(CQSDataCenter *dc, int slot)
{
    auto empty = [slot](auto &arrays) {
        if (slot < arrays.size())
            arrays[slot].clear();
    };
    empty(dc->patchIds);
    empty(dc->deviceValues);
    empty(dc->lab);
    empty(dc->xyz);
    empty(dc->density);
    empty(dc->lch);
    empty(dc->displayRgb);
}

// A class without a name of its own: the first is a pass, beyond every tolerance a
// failure, anything between a warning.
QString classText(int status, int classCount)
{
    if (status <= 0)
        return QString();
    if (status == 1)
        return QCoreApplication::translate("CQSVisualizeWindow", "Pass");
    if (status >= classCount)
        return QCoreApplication::translate("CQSVisualizeWindow", "Fail");
    return QCoreApplication::translate("CQSVisualizeWindow", "Warning");
}

// A class name as the shipped status systems write it ("Pass") in the chosen language;
// a name of a user's own setting stands as written.
QString statusWord(const QString &name)
{
    for (const char *word : {"Pass", "Warning", "Fail"}) {
        if (name == QLatin1String(word))
            return QCoreApplication::translate("CQSVisualizeWindow", word);
    }
    return name;
}

void showPicture(QLabel *label, const QString &file, const QString &fallback)
{
    QPixmap pixmap;
    if (!file.isEmpty() && pixmap.load(file)) {
        label->setPixmap(pixmap);
    } else {
        label->clear();
        label->setText(fallback);
    }
}

void setAllEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// The preference that keeps the analysis setting chosen last.
constexpr char kChosenAnalyzeSettingKey[] = "AnalyzeSettingChosen";

// The widest word of `text` in `metrics`: a cell that wraps between words needs no less.
int widestWord(const QString &text, const QFontMetrics &metrics)
{
    const QString joined = WordWrapDelegate::joinWords(text);
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, joined);
    int widest = 0;
    int from = 0;
    for (int to = words.toNextBoundary(); to > 0; to = words.toNextBoundary()) {
        widest = qMax(widest, metrics.horizontalAdvance(joined.mid(from, to - from).remove(QChar(0x2060)).trimmed()));
        from = to;
    }
    return widest;
}

// The result's columns share the table's width, so that every one is whole in view: a
// Status column reaching past the table's edge reads "Stat" until the person scrolls
// sideways, while the Criteria and Patch cells wrap between words. Where the widths the
// columns were given (by the setting, the person or the names) are more than the room,
// each gives up part of what it has beyond the widest word of its title and cells, in
// proportion; they take their widths back when the room grows again (a dock closed).
class ResultColumnsInView : public QObject
{
public:
    explicit ResultColumnsInView(QTableWidget *table) : QObject(table), table(table)
    {
        setObjectName(QStringLiteral("resultColumnsInView"));
        // The last column fills the room in view, which may end before the table's own edge.
        table->horizontalHeader()->setStretchLastSection(false);
        table->viewport()->installEventFilter(this);
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            if (!fitting)
                given.insert(column, size);
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

    void fit()
    {
        QHeaderView *header = table->horizontalHeader();
        // The part of the table in view: a page that scrolls up and down only cuts off
        // whatever of its content is wider than the page (sub-settings unfolded), and the
        // columns keep within what is left. The page and the window around it tell when
        // that changes.
        QWidget *viewport = table->viewport();
        QRect shown = viewport->rect();
        viewport->installEventFilter(this);
        for (QWidget *w = viewport; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
            QWidget *up = w->parentWidget();
            up->installEventFilter(this);
            shown &= up->rect().translated(-viewport->mapTo(up, QPoint(0, 0)));
        }
        const int room = shown.right() + 1;
        QVector<int> columns;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column))
                columns << column;
        }
        if (columns.isEmpty() || room <= 0)
            return;
        QHash<int, int> need;
        int wanted = 0;
        int spare = 0;
        for (const int column : qAsConst(columns)) {
            if (!given.contains(column))
                given.insert(column, header->sectionSize(column));
            need.insert(column, columnNeed(column));
            wanted += given.value(column);
            spare += qMax(0, given.value(column) - need.value(column));
        }
        const int over = wanted - room;
        fitting = true;
        bool changed = false;
        int used = 0;
        for (const int column : qAsConst(columns)) {
            const int slack = qMax(0, given.value(column) - need.value(column));
            const int giveUp = over <= 0 || spare <= 0 ? 0 : int(std::ceil(double(slack) * qMin(1.0, double(over) / spare)));
            int width = given.value(column) - giveUp;
            // The last column reaches to the edge of the room.
            if (column == columns.constLast())
                width = qMax(width, room - used);
            changed = changed || header->sectionSize(column) != width;
            header->resizeSection(column, width);
            used += width;
        }
        fitting = false;
        // Narrower cells take their wrapped lines in taller rows.
        for (int row = 0; changed && row < table->rowCount(); ++row) {
            const int height = table->rowHeight(row);
            table->resizeRowToContents(row);
            table->setRowHeight(row, qMax(height, table->rowHeight(row)));
        }
    }

private:
    // The room a column's title and cells need at the least: their widest word.
    int columnNeed(int column) const
    {
        QHeaderView *header = table->horizontalHeader();
        const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cellMargin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
        const QTableWidgetItem *title = table->horizontalHeaderItem(column);
        int need = title ? header->fontMetrics().horizontalAdvance(title->text()) + headerMargin : 0;
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->rowCount(); ++row) {
            if (const QTableWidgetItem *item = table->item(row, column))
                need = qMax(need, (table->wordWrap() ? widestWord(item->text(), metrics)
                                                     : metrics.horizontalAdvance(item->text()))
                                      + cellMargin);
            if (const auto *label = qobject_cast<const QLabel *>(table->cellWidget(row, column)))
                need = qMax(need, label->wordWrap() && label->pixmap(Qt::ReturnByValue).isNull()
                                      ? widestWord(label->text(), label->fontMetrics()) + 2 * label->margin()
                                            + label->contentsMargins().left() + label->contentsMargins().right() + 2
                                      : label->sizeHint().width());
        }
        return need;
    }

    QTableWidget *table;
    QHash<int, int> given;
    bool fitting = false;
};

} // namespace

void CQSVisualizeWindow::SetupAnalyzeTab()
{
    // Until a setting is applied, the reference exports leave the tab alone.
    analyzeSettingPending = true;

    QTableWidget *table = ui->analyseTableWidget;
    table->setColumnCount(6);
    table->setHorizontalHeaderLabels({tr("No."), tr("Criteria"), tr("Notation"), tr("Result"), tr("Patch"),
                                      tr("Status")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Criteria names wrap between words, in Japanese too ("ベタ マゼンタ").
    table->setItemDelegate(new WordWrapDelegate(table));
    new ResultColumnsInView(table);

    connect(ui->analyzeSettingFolderComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::analyzeSettingFolderComboActivated);
    connect(ui->rulesComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::rulesComboActivated);
    connect(ui->referenceFileComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::referenceFileComboActivated);
    connect(ui->calculateAnalyzePushButton, &QPushButton::clicked, this,
            &CQSVisualizeWindow::calculateAnalyzeButtonPressed);
    ui->calculateAnalyzePushButton->setEnabled(false);
    // Without automatic calculation the button is how a run starts.
    connect(ui->autoCalculateCheckBox, &QCheckBox::clicked, this, [this] {
        if (model->chartView && model->chartView->hasMeasurement() && !settingNotApplied)
            ui->calculateAnalyzePushButton->setEnabled(!ui->autoCalculateCheckBox->isChecked());
    });
    // PDF label and report (cqsvisualizewindow_report.cpp); one question per click even
    // when the frame wires the menu command too.
    connect(ui->labelPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::actionSummaryLabel,
            Qt::UniqueConnection);
    connect(ui->reportPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::actionSummaryReport,
            Qt::UniqueConnection);
    if (createReportAction)
        connect(createReportAction, &QAction::triggered, this, &CQSVisualizeWindow::actionSummaryReport,
                Qt::UniqueConnection);
    ui->reportPushButton->setEnabled(false);
    ui->labelPushButton->setEnabled(false);
    for (QLabel *label : {ui->measureFileNameLabel, ui->statusTextLabel, ui->statusImageLabel, ui->usageGuideImaeLabel,
                          ui->dockMeasureFileLabel, ui->dockStatusImageLabel, ui->dockStatusInfoLabel})
        label->clear();
    const QString resources = model->resourcesPath;
    ui->criteriaInfoLabel->setPixmap(QPixmap(resources + QStringLiteral("/4Statuses_Informative_16.png")));
    ui->dockStatusInfoLabel->setPixmap(QPixmap(resources + QStringLiteral("/4Statuses_Informative_16.png")));
    ui->analyzeSettingImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/Analyze_AnalyzeSetting.png")));
    ui->criteriaImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/Analyze_CriteriaList.png")));
    ui->referenceImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/Analyze_Reference.png")));
    ui->measureImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/Analyze_Measurement.png")));
    // The sub-settings fold away behind the arrow at the start of the setting row, so
    // that the result table gets their room; they start folded.
    ui->tabAnalyze->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->analyzeSubSettingGroupBox->setContextMenuPolicy(Qt::CustomContextMenu);
    subSettingArrow = new CLabelCustom(this);
    subSettingArrow->setObjectName(QStringLiteral("subSettingArrow"));
    subSettingArrow->setPixmap(QPixmap(resources + QStringLiteral("/Closed.png")));
    subSettingArrow->setScaledContents(true);
    subSettingArrow->setFixedSize(13, 13);
    subSettingArrow->setCursor(Qt::PointingHandCursor);
    subSettingArrow->setToolTip(tr("Criteria, reference and measurement settings"));
    ui->analyzeHideHorizontalLayout->addWidget(subSettingArrow);
    subSettingsHidden = true;
    ui->analyzeSubSettingGroupBox->hide();
    ui->hideSubSettingLabel->clear();
    ui->hideSubSettingLabel->hide();
    connect(subSettingArrow, &CLabelCustom::clicked, this, &CQSVisualizeWindow::arrowHideSubSettingClicked);
    criteriaLimitLabel = new QLabel(ui->tabAnalyze);
    criteriaLimitLabel->setObjectName(QStringLiteral("criteriaLimitLabel"));
    criteriaLimitLabel->setWordWrap(true);
    criteriaLimitLabel->setStyleSheet(QStringLiteral("QLabel { color: rgb(170,0,0); }"));
    criteriaLimitLabel->hide();
    ui->verticalLayout_24->addWidget(criteriaLimitLabel);
    statusColumnsLabel = new QLabel(ui->tabAnalyze);
    statusColumnsLabel->setObjectName(QStringLiteral("statusColumnsLabel"));
    statusColumnsLabel->setWordWrap(true);
    statusColumnsLabel->setStyleSheet(criteriaLimitLabel->styleSheet());
    statusColumnsLabel->hide();
    ui->verticalLayout_24->addWidget(statusColumnsLabel);
    // Unfolded on a small screen, the sub-settings push the result table down rather
    // than squeezing it to a row.
    scrollVerticallyOnly(ui->analyzeScrollArea);
    // Folder, setting, criteria and reference names are data and may be longer than a
    // narrow box shows (the Status dock's, the page's once the data list is widened).
    for (QComboBox *box : {ui->analyzeSettingFolderComboBox, ui->dockStatusAnalyzeFolderComboBox, ui->rulesComboBox,
                           ui->dockStatusAnalyzeRulesComboBox, ui->criteriaComboBox, ui->referenceFileComboBox,
                           ui->LABSettingComboBox})
        keepWholeNameInTip(box);

    // Each list of the tab is named beside its picture, in 9-point text at 96 dpi that
    // keeps its size in pixels on a screen of another resolution.
    ui->autoCalculateCheckBox->setText(tr("Automatic Calculation"));
    ui->rulesLabel->setText(tr("Analyze setting"));
    ui->criteriaLabel->setText(tr("Criteria"));
    ui->referenceLabel->setText(tr("Reference"));
    ui->referenceTypeLabel->setText(tr("Type"));
    ui->referenceFileLabel->setText(tr("File"));
    ui->whiteLabel->setText(tr("White Point"));
    ui->MeasureSettingLabel->setText(tr("Measurement"));
    {
        const qreal dpiX = ui->tabAnalyze->logicalDpiX();
        const qreal dpiY = ui->tabAnalyze->logicalDpiY();
        const qreal scale = dpiX > 0 && dpiY > 0 ? qMin(96.0 / dpiY, 96.0 / dpiX) : 1.0;
        QFont font = ui->rulesLabel->font();
        font.setPointSize(qMax(1, int(9 * scale)));
        for (QLabel *label : {ui->rulesLabel, ui->criteriaLabel, ui->referenceLabel, ui->referenceTypeLabel,
                              ui->referenceFileLabel, ui->whiteLabel, ui->MeasureSettingLabel, ui->lLabel, ui->aLabel,
                              ui->bLabel})
            label->setFont(font);
        for (QLabel *label : {ui->rulesLabel, ui->criteriaLabel, ui->MeasureSettingLabel})
            label->setWordWrap(true);
        for (QLabel *label : {ui->referenceTypeLabel, ui->referenceFileLabel, ui->whiteLabel})
            label->setWordWrap(false);
    }
    // The condition lists are as wide as their longest entry, so that a chosen one
    // ("Status T", "Relative") is shown whole, enabled or not.
    for (QComboBox *combo : {ui->measCondAnalyzeComboBox, ui->colorIlluAnalyzeComboBox, ui->densityStatusAnalyzeComboBox,
                             ui->densityModeComboBox, ui->measCondExportRefCreationCB, ui->colorIlluExportRefCreationCB,
                             ui->densityStatusExportRefCreationCB, ui->densityModeExportRefCreationCB})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The folder names are short: the list shows them whole and leaves the rest of the
    // row to the settings (its width is set whenever the folders are listed).
    ui->analyzeSettingFolderComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A name keeps its room when the list beside it asks for more; a name that wraps
    // keeps room for its longest word, which Qt would otherwise break in Japanese.
    for (QLabel *label : {ui->rulesLabel, ui->criteriaLabel, ui->referenceLabel, ui->referenceTypeLabel,
                          ui->referenceFileLabel, ui->whiteLabel, ui->MeasureSettingLabel}) {
        int needed = label->sizeHint().width();
        for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(word) + 2 * label->margin());
        label->setMaximumWidth(qMax(label->maximumWidth(), needed));
        label->setMinimumWidth(qMax(label->minimumWidth(), needed));
    }
    if (ui->calculateAnalyzePushButton->text().isEmpty() && ui->calculateAnalyzePushButton->icon().isNull())
        ui->calculateAnalyzePushButton->setText(tr("Calculate"));
    if (ui->autoCalculateCheckBox->text().isEmpty())
        ui->autoCalculateCheckBox->setText(tr("Automatic Calculation"));
    // The Status dock repeats the two setting lists; a choice there is a choice here.
    connect(ui->dockStatusAnalyzeFolderComboBox, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        ui->analyzeSettingFolderComboBox->setCurrentIndex(index);
        analyzeSettingFolderComboActivated(index);
    });
    connect(ui->dockStatusAnalyzeRulesComboBox, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        ui->rulesComboBox->setCurrentIndex(index);
        rulesComboActivated(index);
    });
    // The setting a person chose is the one the tab opens on next time, after a
    // restart too.
    const auto remember = [this] {
        const QString path = ui->rulesComboBox->currentData().toString();
        if (model->settingsAccess && QFileInfo(path).isAbsolute())
            model->settingsAccess->setSettingValue(QLatin1String(kChosenAnalyzeSettingKey), path);
    };
    for (QComboBox *box : {ui->analyzeSettingFolderComboBox, ui->rulesComboBox, ui->dockStatusAnalyzeFolderComboBox,
                           ui->dockStatusAnalyzeRulesComboBox})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, remember);
    SetupAnalyzeConditions();
    fillAnalyzeSettingFolders();
    // The tab opens on the setting chosen last, or else on the first folder's first
    // setting, so that a measurement opened into the Analyze tool is analysed without a
    // choice first.
    if (!openChosenAnalyzeSetting() && ui->analyzeSettingFolderComboBox->count() > 0)
        analyzeSettingFolderComboActivated(0);
}

bool CQSVisualizeWindow::openChosenAnalyzeSetting()
{
    if (!model->settingsAccess)
        return false;
    const QString path = model->settingsAccess->settingValue(QLatin1String(kChosenAnalyzeSettingKey), QString()).toString();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QComboBox *folders = ui->analyzeSettingFolderComboBox;
    const int folder = folders->findText(QFileInfo(path).dir().dirName(), Qt::MatchExactly);
    if (folder < 0)
        return false;
    folders->setCurrentIndex(folder);
    fillAnalyzeSettings();
    QComboBox *rules = ui->rulesComboBox;
    const int entry = rules->findData(path, Qt::UserRole, Qt::MatchExactly);
    if (entry < 0)
        return false;
    rules->setCurrentIndex(entry);
    mirrorSettingLists();
    rulesComboActivated(entry);
    return true;
}

void CQSVisualizeWindow::fillAnalyzeSettingFolders()
{
    const QString working = model->dataCenter->workingFolder;
    const QString root = working + QStringLiteral("/System") + QLatin1String(kSettingsPart);
    const QString userRoot = working + QStringLiteral("/Data") + QLatin1String(kSettingsPart);
    ui->analyzeSettingFolderComboBox->clear();
    // A folder of the user's own settings is listed beside the shipped ones even when
    // nothing of that name ships; the entry names the shipped folder where there is one.
    const QDir::Filters dirs = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    QStringList folders = QDir(root).entryList(dirs);
    for (const QString &folder : QDir(userRoot).entryList(dirs)) {
        if (!folders.contains(folder))
            folders.append(folder);
    }
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &folder : qAsConst(folders))
        ui->analyzeSettingFolderComboBox->addItem(folder, QFileInfo(root + folder).isDir() ? root + folder : userRoot + folder);
    ui->analyzeSettingFolderComboBox->setMinimumWidth(ui->analyzeSettingFolderComboBox->sizeHint().width());
    fillAnalyzeSettings();
}

void CQSVisualizeWindow::analyzeSettingFolderComboActivated(int index)
{
    if (index >= 0 && index < ui->analyzeSettingFolderComboBox->count())
        ui->analyzeSettingFolderComboBox->setCurrentIndex(index);
    fillAnalyzeSettings();
    // Choosing a folder chooses its first entry as well: previewed without a
    // measurement, applied and run with one.
    QComboBox *rules = ui->rulesComboBox;
    if (rules->count() == 0)
        return;
    rules->setCurrentIndex(0);
    mirrorSettingLists();
    rulesComboActivated(0);
}

void CQSVisualizeWindow::fillAnalyzeSettings()
{
    QComboBox *rules = ui->rulesComboBox;
    rules->clear();
    const QString folder = ui->analyzeSettingFolderComboBox->currentText();
    if (folder.isEmpty())
        return;
    const QString working = model->dataCenter->workingFolder;
    auto addSettings = [&](const QString &location) {
        const QDir dir(working + QLatin1Char('/') + location + QLatin1String(kSettingsPart) + folder);
        const QStringList files = dir.entryList({QStringLiteral("*.as"), QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            const QString path = dir.absoluteFilePath(file);
            QString name = model->dataCenter->setXmlFileName(path) == 0
                               ? model->dataCenter->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("AnalysisRule"))
                               : QString();
            rules->addItem(name.isEmpty() ? QFileInfo(file).completeBaseName() : name, path);
        }
    };
    addSettings(QStringLiteral("System"));
    rules->addItem(tr("Custom"), QStringLiteral("Custom"));
    rules->addItem(QStringLiteral("    - - - - -    ") + tr("Custom Settings") + QStringLiteral("    - - - - -    "),
                   QStringLiteral("seperator"));
    addSettings(QStringLiteral("Data"));
    auto disable = [rules](int row) {
        if (auto *m = qobject_cast<QStandardItemModel *>(rules->model())) {
            if (QStandardItem *item = m->item(row))
                item->setEnabled(false);
        }
    };
    disable(rules->findData(QStringLiteral("Custom")));
    disable(rules->findData(QStringLiteral("seperator")));
    rules->setCurrentIndex(-1);
    mirrorSettingLists();
    // The references belong to the folder as well.
    fillReferenceFileList(ui->analyzeSettingFolderComboBox->currentIndex());
}

void CQSVisualizeWindow::mirrorSettingLists()
{
    auto mirror = [](QComboBox *from, QComboBox *to) {
        const QSignalBlocker blocker(to);
        to->setModel(from->model());
        to->setCurrentIndex(from->currentIndex());
    };
    mirror(ui->analyzeSettingFolderComboBox, ui->dockStatusAnalyzeFolderComboBox);
    mirror(ui->rulesComboBox, ui->dockStatusAnalyzeRulesComboBox);
}

QString CQSVisualizeWindow::ruleReferenceFile(int i) const
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    // The location only chooses between the shipped and the user tree, and the name is
    // a bare file name: a setting never reaches outside its reference folder. A running
    // workflow's own reference stands first while the rule holds it (the loader puts it
    // there; a reference chosen in the tab replaces it).
    const WorkflowSetting *record = workflowRecord(QStringLiteral("AnalyzeSetting"));
    const QString given =
        record && model->dataCenter->workflowRunning && rule.referenceFiles.value(0) == record->sourceReference
            ? record->sourceReference
            : QString();
    return AnalysisReferences::ruleFile(model->dataCenter->workingFolder,
                                        ui->analyzeSettingFolderComboBox->currentText(), analyzeSettingPath, rule, i,
                                        given);
}

void CQSVisualizeWindow::rulesComboActivated(int index)
{
    ui->reportPushButton->setEnabled(false);
    ui->labelPushButton->setEnabled(false);
    {
        const QSignalBlocker blocker(ui->dockStatusAnalyzeRulesComboBox);
        ui->dockStatusAnalyzeRulesComboBox->setCurrentIndex(index);
    }
    const QString path = ui->rulesComboBox->currentData().toString();
    if (path == QLatin1String("Custom")) {
        // The applied rule, its conditions and results stay; only saving it is offered.
        setAllEnabled({ui->referenceFileComboBox, ui->referenceTypeComboBox, ui->removeReferencePushButton,
                       ui->addReferencePushButton},
                      false);
        ui->addAnalyzeSettingPushButton->setEnabled(true);
        return;
    }
    if (path.isEmpty() || path == QLatin1String("seperator"))
        return;
    ui->addAnalyzeSettingPushButton->setEnabled(false);
    ui->removeAnalyzeSettingPushButton->setEnabled(isUserFile(path));

    CQSDataCenter *dc = model->dataCenter;
    const bool measured = model->chartView && model->chartView->hasMeasurement() && !dc->rawSpectra.isEmpty()
                          && !dc->xyz.isEmpty() && !dc->deviceValues.isEmpty();
    if (measured) {
        analyzeSettingPath = path;
        setupAnalyzeSetting(path);
        return;
    }
    // Without a measurement the setting is only previewed: its criteria name and comment.
    (void)model->analyze->openSettingFile(path); // a refused setting previews without name and comment
    const QString name = dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("CriteriaList"));
    const QString comment = dc->localizedXmlValue(QStringLiteral("Comment"), QStringLiteral("CriteriaList"));
    if (ui->criteriaComboBox->count() == 0)
        ui->criteriaComboBox->addItem(QString());
    ui->criteriaComboBox->setItemText(0, name);
    ui->criteriaInfoLabel->setToolTip(comment);
    ui->dockStatusInfoLabel->setToolTip(comment);
}

void CQSVisualizeWindow::setupAnalyzeSetting(const QString &path)
{
    CQSDataCenter *dc = model->dataCenter;
    if (statusLabel)
        statusLabel->clear();
    // Conditions set while the setting is applied do not turn it into "Custom".
    customOnChange = false;
    UnloadAnalysisColumns();
    dc->analysisRule = AnalysisRule();

    // The references of the previous run go; the list keeps the rows that had a partner.
    if (dc->lab.size() >= 3 && dc->density.size() >= 3) {
        for (int slot = 2; slot <= 3 && slot < dc->lab.size() && slot < dc->density.size(); ++slot) {
            dc->lab[slot].clear();
            dc->density[slot].clear();
        }
        if (listModel && listTable && !matchingPatches.isEmpty()) {
            const QVector<int> counts = matchingPatchCounts();
            const int patches = qMin(dc->patchIds.value(0).size(), listModel->rowCount());
            for (int i = 0; i < patches; ++i) {
                const int row = listRowOfPatch(i);
                if (row < 0)
                    continue;
                const bool partner = counts.value(i) > 0;
                listTable->setRowHidden(row, !partner);
                if (!partner)
                    continue;
                for (int k = 0; k < 4; ++k) {
                    delete listModel->takeItem(i, ListColumn::ReferenceDensity + k);
                    delete listModel->takeItem(i, ListColumn::DeltaDensity + k);
                }
            }
        }
    }

    const int code = model->analyze->openSettingFile(path);
    if (code != 0) {
        clearAnalyzeResults();
        showAnalyzeMessage(tr("The analysis setting cannot be read (code %1):\n%2")
                               .arg(code)
                               .arg(QFileInfo(path).fileName()));
        return;
    }
    auto first = [dc](const char *element) { return dc->xmlValue(QLatin1String(element), QStringLiteral("Data")); };
    if (first("PreProcessing") == QLatin1String("ClearTable")
        || (ui->rulesComboBox->currentData().toString() == QLatin1String("please select") && !inWorkflow)) {
        clearAnalyzeResults();
        for (QComboBox *combo : {ui->measCondAnalyzeComboBox, ui->colorIlluAnalyzeComboBox,
                                 ui->densityStatusAnalyzeComboBox, ui->densityModeComboBox})
            combo->setCurrentIndex(-1);
        return;
    }
    SettingConditions conditions;
    conditions.measurementCondition = first("MeasurementCondition");
    conditions.illuminant = first("ObserverIlluminant");
    conditions.observer = first("Observer");
    conditions.densityStatus = first("DensityStatus");
    conditions.densityMode = first("DensityMode");
    const bool creation = !first("ReferenceCreationHint").isEmpty();
    const bool throughExport = first("ReferenceType") == QLatin1String("Measurement_ExportSetting");

    fillReferenceFileList(ui->analyzeSettingFolderComboBox->currentIndex());
    setAllEnabled({ui->toleranceScalingLineEdit, ui->referenceNumberComboBox, ui->referenceNumberListViewComboBox,
                   ui->referenceFileComboBox, ui->referenceTypeComboBox, ui->addReferencePushButton},
                  true);
    model->analyze->loadAnalysisRule();
    analyzeSettingPending = false;

    // The reference types the rule can use: made from a patch or read from a file, or
    // only through an export setting.
    QComboBox *types = ui->referenceTypeComboBox;
    auto *typeModel = qobject_cast<QStandardItemModel *>(types->model());
    for (int i = 0; typeModel && i < types->count(); ++i) {
        const QString data = types->itemData(i).toString();
        bool enabled = false;
        if (throughExport)
            enabled = data.contains(QLatin1String("Measurement_ExportSetting"));
        else if (!data.contains(QLatin1String("seperator")) && !data.contains(QLatin1String("Measurement_ExportSetting")))
            enabled = data.contains(QLatin1String("ReferenceCreation")) == creation;
        typeModel->item(i)->setEnabled(enabled);
    }
    if (throughExport) {
        QComboBox *refs = ui->referenceFileComboBox;
        auto *refModel = qobject_cast<QStandardItemModel *>(refs->model());
        const QString root = dc->workingFolder + QStringLiteral("/%1/Templates/DataExport/");
        refs->clear();
        auto addSettings = [&](const QString &location) {
            const QDir dir(root.arg(location));
            for (const QString &file : dir.entryList({QStringLiteral("*.es")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
                const QString settingFile = dir.absoluteFilePath(file);
                const QString name = dc->setXmlFileName(settingFile) == 0
                                         ? dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("DataExportSetting"))
                                         : QString();
                refs->addItem(name, settingFile);
            }
        };
        addSettings(QStringLiteral("System"));
        refs->addItem(QStringLiteral("Custom"), QStringLiteral("Custom"));
        for (int i = 0; i < refs->count(); ++i) {
            if (refs->itemText(i).endsWith(QLatin1String("Custom"), Qt::CaseInsensitive)) {
                refModel->item(i)->setEnabled(false);
                break;
            }
        }
        refs->addItem(QStringLiteral("    - - - - -    ") + tr("Custom Files") + QStringLiteral("    - - - - -    "),
                      QStringLiteral("seperator"));
        refModel->item(refs->count() - 1)->setEnabled(false);
        addSettings(QStringLiteral("Data"));
        (void)dc->setXmlFileName(path); // always 0
    }
    applySettingConditions(conditions);
    customOnChange = true;
    settingNotApplied = false;
}

void CQSVisualizeWindow::applySettingConditions(const SettingConditions &conditions)
{
    CQSDataCenter *dc = model->dataCenter;
    AnalysisRule &rule = dc->analysisRule;
    for (QComboBox *combo : {ui->measCondAnalyzeComboBox, ui->colorIlluAnalyzeComboBox,
                             ui->densityStatusAnalyzeComboBox, ui->densityModeComboBox})
        combo->setEnabled(true);
    // Imported colorimetric data carries one condition only: it is analysed under the
    // setting's condition or not at all.
    if (!checkImportConditions()) {
        clearAnalyzeResults();
        return;
    }
    // Nothing runs until the reference is chosen below.
    ui->autoCalculateCheckBox->setChecked(false);
    ui->calculateAnalyzePushButton->setEnabled(false);
    if (QTreeWidgetItem *top = ui->treeWidgetData->topLevelItem(0))
        top->setDisabled(true);

    const QString criteriaName = dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("CriteriaList"));
    const QString comment = dc->localizedXmlValue(QStringLiteral("Comment"), QStringLiteral("CriteriaList"));
    if (ui->criteriaComboBox->count() == 0)
        ui->criteriaComboBox->addItem(QString());
    ui->criteriaComboBox->setItemText(0, criteriaName);
    ui->criteriaInfoLabel->setToolTip(comment);
    ui->dockStatusInfoLabel->setToolTip(comment);
    rule.criteriaListName = criteriaName;

    ui->toleranceScalingLineEdit->setText(rule.toleranceScaling.isEmpty() ? QStringLiteral("100") : rule.toleranceScaling);
    setToleranceScaling(ui->toleranceScalingLineEdit->text());
    ui->toleranceScalingLineEdit->setEnabled(true);

    const int references = qMax(1, rule.referenceCount);
    for (QComboBox *numbers : {ui->referenceNumberComboBox, ui->referenceNumberListViewComboBox}) {
        numbers->clear();
        for (int k = 0; k < references; ++k)
            numbers->addItem(QString::number(k + 1), k);
        numbers->setCurrentIndex(0);
        numbers->setEnabled(references != 1);
    }

    selectSettingConditions(conditions);

    // The reference type the rule starts with; a rule without references keeps the
    // type the list shows.
    QComboBox *types = ui->referenceTypeComboBox;
    // An ink-limit reference is a reference file with the white point its type names;
    // a reference file without a type is taken as it stands, with its absolute white.
    QString firstType = rule.referenceTypes.value(0).trimmed();
    firstType.remove(QStringLiteral("Inklimit ")).remove(QStringLiteral("Inklimit"));
    if (firstType.isEmpty() && !rule.referenceFiles.value(0).trimmed().isEmpty())
        firstType = QStringLiteral("ReferenceFile_AbsoluteWtPt");
    int type = -1;
    for (int i = 0; i < types->count() && type < 0 && !firstType.isEmpty(); ++i) {
        if (types->itemData(i).toString().contains(firstType))
            type = i;
    }
    if (type >= 0) {
        types->setCurrentIndex(type);
        if (types->itemData(type).toString().contains(QLatin1String("ReferenceCreation"))) {
            ui->autoCalculateCheckBox->setChecked(!automaticRunHeld);
            referenceTypeComboActivated(type);
            ui->autoCalculateCheckBox->setChecked(false);
        } else {
            referenceTypeComboActivated(type);
        }
    }

    // A reference calculated from the measurement stands on top of the file list.
    QComboBox *refs = ui->referenceFileComboBox;
    QString calculated;
    for (const QString &file : qAsConst(rule.referenceFiles)) {
        if (FileKinds::hasSuffix(file, QLatin1String(".calc"))) {
            calculated = file;
            break;
        }
    }
    if (!calculated.isEmpty()) {
        if (refs->findData(calculated, Qt::UserRole, Qt::MatchExactly) < 0) {
            refs->insertItem(0, QStringLiteral("          ----------          "), QStringLiteral("seperator"));
            if (auto *m = qobject_cast<QStandardItemModel *>(refs->model()))
                m->item(0)->setEnabled(false);
            refs->insertItem(0, calculated, calculated);
        }
    } else {
        for (int i = refs->count() - 1; i >= 0; --i) {
            if (FileKinds::hasSuffix(refs->itemData(i).toString(), QLatin1String(".calc"))) {
                if (i + 1 < refs->count())
                    refs->removeItem(i + 1);
                refs->removeItem(i);
            }
        }
    }

    ui->autoCalculateCheckBox->setChecked(!automaticRunHeld);
    const QString typeData = types->currentData().toString();
    bool chosen = false;
    if (typeData.contains(QLatin1String("ReferenceCreation"))) {
        chosen = true;
    } else if (typeData.contains(QLatin1String("Measurement_ExportSetting"))) {
        const QString name = rule.referenceFiles.value(0);
        int entry = -1;
        for (const char *location : {"/System", "/Data"}) {
            if (entry < 0 && !name.isEmpty())
                entry = refs->findData(dc->workingFolder + QLatin1String(location) + QStringLiteral("/Templates/DataExport/")
                                           + name,
                                       Qt::UserRole, Qt::MatchCaseSensitive | Qt::MatchExactly);
        }
        if (entry >= 0) {
            refs->setCurrentIndex(entry);
            referenceFileComboActivated(entry);
            chosen = true;
        }
    } else {
        // The rule's file resolved inside its reference folder; a name that leaves the
        // folder or names no file is said so by the run rather than skipped in silence.
        const QString file = ruleReferenceFile(0);
        const int entry = file.isEmpty() ? -1 : refs->findData(QFileInfo(file).absoluteFilePath());
        const int listed = entry >= 0 || calculated.isEmpty() || calculated != rule.referenceFiles.value(0)
                               ? entry
                               : refs->findData(calculated, Qt::UserRole, Qt::MatchExactly);
        refs->setCurrentIndex(listed);
        if (listed >= 0) {
            referenceFileComboActivated(listed);
            chosen = true;
        } else if (!inWorkflow && !rule.referenceFiles.value(0).isEmpty()) {
            startAnalysis(file);
        }
    }
    DisplayPatch(currentPatch);

    if (!inWorkflow) {
        const int device = dc->measurement.deviceType;
        if (isI1ProFamilyDevice(device)
            && !i1ProConditionsOf(device).contains(ui->measCondAnalyzeComboBox->currentIndex())) {
            showAnalyzeWarning(tr("The measurement condition of analyze setting is different from the measurement data."), this);
        }
        return;
    }
    if (chosen)
        return;
    // A workflow's reference that the list does not hold (one it names, one beside a
    // setting of the person's own) is the one the check before an unattended run found.
    if (!workflowRecord(QStringLiteral("AnalyzeSetting")))
        return;
    const QString file = ruleReferenceFile(0);
    if (!file.isEmpty())
        startAnalysis(file);
}

void CQSVisualizeWindow::referenceFileComboActivated(int index)
{
    if (index < 0 || analyzeSettingPending)
        return;
    // A reference or white point the setting does not name makes it a custom one,
    // which "+" saves.
    if (customOnChange)
        turnSettingCustom();
    // The chosen file becomes the current reference of the rule, kept as location and
    // bare name so that the run resolves it inside its reference folder.
    const QString path = ui->referenceFileComboBox->itemData(index).toString();
    // Through an export setting the list holds settings, not references: the
    // measurement is written through the chosen one and that is the reference.
    if (ui->referenceTypeComboBox->currentData().toString().contains(QLatin1String("Measurement_ExportSetting"))) {
        if (!QFileInfo(path).isFile())
            return;
        referenceFilePath = path;
        createTemporaryReference();
        return;
    }
    AnalysisRule &rule = model->dataCenter->analysisRule;
    const int n = qMax(0, ui->referenceNumberComboBox->currentIndex());
    takeReferenceType(false);
    if (QFileInfo(path).isFile()) {
        while (rule.referenceFiles.size() <= n)
            rule.referenceFiles.append(QString());
        while (rule.referenceStorageLocations.size() <= n)
            rule.referenceStorageLocations.append(QString());
        rule.referenceFiles[n] = QFileInfo(path).fileName();
        rule.referenceStorageLocations[n] = isUserFile(path) ? QStringLiteral("Data") : QStringLiteral("System");
        ui->removeReferencePushButton->setEnabled(isUserFile(path));
    }
    startAnalysis(path);
}

void CQSVisualizeWindow::takeReferenceType(bool chosen)
{
    const QString type = ui->referenceTypeComboBox->currentData().toString();
    // Only the white point of a reference file is a choice here; references made from
    // the measurement keep the type their setting gives.
    if (!type.startsWith(QLatin1String("ReferenceFile_")))
        return;
    AnalysisRule &rule = model->dataCenter->analysisRule;
    const int n = qMax(0, ui->referenceNumberComboBox->currentIndex());
    while (rule.referenceTypes.size() <= n)
        rule.referenceTypes.append(QString());
    const QString old = rule.referenceTypes.at(n);
    if (old.contains(QLatin1String("ReferenceCreation")))
        return;
    // Choosing a file keeps a type the list cannot show; choosing a type replaces it.
    if (!chosen && !old.isEmpty() && !old.contains(QLatin1String("ReferenceFile_")))
        return;
    // An ink-limit reference stays one; only its white point changes.
    rule.referenceTypes[n] = old.contains(QLatin1String("Inklimit")) ? QStringLiteral("Inklimit ") + type : type;
}

void CQSVisualizeWindow::calculateAnalyzeButtonPressed()
{
    setToleranceScaling(ui->toleranceScalingLineEdit->text());
    model->dataCenter->analysisRule.toleranceScaling = ui->toleranceScalingLineEdit->text();
    // A reference made from the measurement is made again from the edited text or the
    // chosen export setting; only a reference file is run as it stands.
    const QString type = ui->referenceTypeComboBox->currentData().toString();
    if (type.contains(QLatin1String("ReferenceCreation"))) {
        ui->autoCalculateCheckBox->setChecked(true);
        referenceTypeComboActivated(ui->referenceTypeComboBox->currentIndex());
        ui->autoCalculateCheckBox->setChecked(false);
        return;
    }
    if (type.contains(QLatin1String("Measurement_ExportSetting"))) {
        referenceFilePath = ui->referenceFileComboBox->currentData().toString();
        createTemporaryReference();
        return;
    }
    startAnalysis(ui->referenceFileComboBox->currentData().toString());
}

void CQSVisualizeWindow::showAnalyzeMessage(const QString &text, bool richText)
{
    if (model->commandLineMode) {
        QString plain = text;
        if (richText) {
            QTextDocument doc;
            doc.setHtml(text);
            plain = doc.toPlainText();
        }
        std::fprintf(stderr, "%s\n", qPrintable(plain));
        return;
    }
    QMessageBox box(this);
    box.setTextFormat(richText ? Qt::RichText : Qt::AutoText);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.setText(text);
    // A minimum width on the text label itself made the box reckon the text's height
    // at a narrower width and cut its last lines; a spacer below widens the box and
    // leaves the label's wrapping to the layout.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(450, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

void CQSVisualizeWindow::showAnalyzeWarning(const QString &text, QWidget *parent)
{
    if (model->commandLineMode) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool CQSVisualizeWindow::checkImportConditions()
{
    CQSDataCenter *dc = model->dataCenter;
    int deviceType = dc->measurement.deviceType;
    if (deviceType == noDeviceType) {
        if (dc->slotHeaders.size() < 2 || dc->slotHeaders[1].instrument.isEmpty())
            return true;
        deviceType = dc->parameterIndex(QStringLiteral("DeviceType"), dc->slotHeaders[1].instrument);
    }
    // Only imported data (Import M0, M1, M2, Preview) is bound to one condition.
    if (!isImportedOrPreviewDevice(deviceType))
        return true;
    auto data = [dc](const char *element) { return dc->xmlValue(QLatin1String(element), QStringLiteral("Data")); };
    const bool sameCondition = dataTypeHeaders.value(0) == data("MeasurementCondition");
    // Settings written by the suite name the observer "2°"; older ones just "2".
    QString observer = data("Observer");
    if (!observer.isEmpty() && !observer.endsWith(QChar(0x00B0)))
        observer += QChar(0x00B0);
    const bool sameIlluminant = ui->comboBoxColor->currentText() == data("ObserverIlluminant") + QLatin1Char('/') + observer;
    if (sameCondition && sameIlluminant) {
        ui->measCondAnalyzeComboBox->setEnabled(false);
        ui->colorIlluAnalyzeComboBox->setEnabled(false);
        for (QComboBox *combo : {ui->densityStatusAnalyzeComboBox, ui->densityModeComboBox}) {
            combo->setEnabled(false);
            combo->setCurrentIndex(-1);
        }
        return true;
    }
    showAnalyzeWarning(tr("The measurement parameters of the selected measurement file do not match the analysis setting."), nullptr);
    return false;
}

void CQSVisualizeWindow::setupWhitePoint(int slot)
{
    CQSDataCenter *dc = model->dataCenter;
    QString l, a, b;
    const QList<qint32> whites = getPatchIndices(QStringLiteral("WtPt"), QStringLiteral("Filter"), QStringLiteral("ALL"));
    if (!whites.isEmpty() && slot >= 0 && slot < dc->lab.size()) {
        const QVector<float> &lab = dc->lab[slot];
        const int at = whites.first() * 3;
        if (whites.first() >= 0 && at + 2 < lab.size()
            && !(lab[at] == -1.0f && lab[at + 1] == -1.0f && lab[at + 2] == -1.0f)) {
            // Two decimals, so that a paper a* of 6.5e-06 reads 0 and not in exponent form.
            auto text = [](float v) { return QString::number(std::round(double(v) * 100.0) / 100.0 + 0.0, 'g', 6); };
            l = text(lab[at]);
            a = text(lab[at + 1]);
            b = text(lab[at + 2]);
        }
    }
    ui->lLineEdit->setText(l);
    ui->aLineEdit->setText(a);
    ui->bLineEdit->setText(b);
}

bool CQSVisualizeWindow::startAnalysis(const QString &referenceFile)
{
    // The message boxes and event pumps below let a second request in; a run inside a
    // run would rebuild the slots under the first one.
    if (analysisRunning)
        return false;
    if (!ui->autoCalculateCheckBox->isChecked() && !ui->calculateAnalyzePushButton->isEnabled())
        return false;
    CQSDataCenter *dc = model->dataCenter;
    if (model->commandLineMode) {
        const int record = [&] {
            for (int i = 0; i < dc->workflowSettings.size(); ++i) {
                if (dc->workflowSettings.at(i).definition == QLatin1String("AnalyzeSetting"))
                    return i;
            }
            return -1;
        }();
        if (record < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(tr("No analysis setting is given.")));
            return false;
        }
        const QString source = dc->workflowSettings.at(record).source;
        if (!source.isEmpty() && source.toLower() != QLatin1String("none") && !QFileInfo(source).isFile()) {
            std::fprintf(stderr, "%s\n", qPrintable(tr("The analysis source %1 does not exist.").arg(source)));
            return false;
        }
    }
    // From here on the run holds the window: the boxes below pump events.
    analysisRunning = true;
    struct RunEnd
    {
        CQSVisualizeWindow *w;
        ~RunEnd()
        {
            if (w->analysisProgressDialog)
                w->analysisProgressDialog->hide();
            w->ui->mainTabwidget->setTabEnabled(1, true);
            w->analysisRunning = false;
        }
    } runEnd{this};
    const AnalysisRule &rule = dc->analysisRule;
    const int references = qMax(1, rule.referenceCount);
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();

    // Reset what an earlier run left in the reference slots.
    for (int s = 2; s < dc->slotHeaders.size(); ++s)
        clearSlot(dc, s);
    if (dc->referenceSlots.size() > 2)
        dc->referenceSlots.resize(2);
    if (statusLabel)
        statusLabel->clear();

    auto failReferences = [&](const QString &text) {
        // The setting stays applied: only what the run showed goes, so that another
        // reference can be chosen and the run started again.
        clearRunResults();
        showAnalyzeMessage(text);
        return false;
    };

    // Load every reference into its own slot; a reference that cannot be loaded leaves
    // its slot empty as a whole and stops the run by name.
    for (int k = 1; k <= references; ++k) {
        const int slot = k + 1;
        QString file = ruleReferenceFile(k - 1);
        if (file.isEmpty() && k == 1)
            file = referenceFile;
        dc->ensureSlot(slot);
        // A reference found nowhere is named as the setting writes it.
        const QString name =
            QFileInfo(file.isEmpty() ? dc->analysisRule.referenceFiles.value(k - 1).trimmed() : file).fileName();
        const QString extension = QFileInfo(file).suffix().toLower();
        int code = 0;
        // A calculated reference is made from the measurement; no file is read.
        if (extension == QLatin1String("calc"))
            code = name.contains(QLatin1String("CGATS-TR015")) ? (model->analyze->createTR015Reference(slot), 0) : -1;
        else if (file.isEmpty() || !QFileInfo(file).isFile())
            code = -1;
        else if (extension == QLatin1String("icc") || extension == QLatin1String("icm"))
            code = dc->dataFile ? dc->dataFile->computeSlotFromProfile(file, slot) : -1;
        else
            code = dc->dataFile ? dc->dataFile->importCgatsFile(file, slot) : -1;
        while (dc->referenceSlots.size() <= slot)
            dc->referenceSlots.append({QStringLiteral(" "), 99});
        dc->referenceSlots[slot] = {QStringLiteral("OriginalReference_") + QString::number(k), slot};
        if (code != 0) {
            clearSlot(dc, slot);
            return failReferences(tr("Analysis Result: Comparison of Measurement and Reference File") + QStringLiteral("\n\n")
                                  + tr("Reference %1: %2 cannot be loaded (code %3).")
                                        .arg(k)
                                        .arg(name.isEmpty() ? tr("(none)") : name)
                                        .arg(code)
                                  + QStringLiteral("\n\n") + tr("The evaluation was not run."));
        }
        const int chartChannels = dc->slotHeaders.value(0).deviceChannelCount;
        if (slot >= dc->slotHeaders.size() || dc->slotHeaders.at(slot).deviceChannelCount != chartChannels) {
            clearSlot(dc, slot);
            return failReferences(tr("Analysis Result: Comparison of Measurement and Reference File")
                                  + QStringLiteral("\n\n")
                                  + tr("Reference %1: %2 has %3 device channels, the chart %4.")
                                        .arg(k)
                                        .arg(name)
                                        .arg(dc->slotHeaders.value(slot).deviceChannelCount)
                                        .arg(chartChannels)
                                  + QStringLiteral("\n\n") + tr("The evaluation was not run."));
        }
    }

    // Prepare each reference against the chart and register it.
    for (int k = 1; k <= references; ++k) {
        const int target = references + 1 + k;
        dc->ensureSlot(target);
        prepareReference(k + 1, target, k - 1);
        while (dc->referenceSlots.size() <= target)
            dc->referenceSlots.append({QStringLiteral(" "), 99});
        dc->referenceSlots[target] = {QStringLiteral("Reference_") + QString::number(k), target};
    }

    if (matchingPatches.size() < patchCount) {
        const int k = references;
        const QString cell = QStringLiteral("</td><td style=\"text-align:right;\">");
        showAnalyzeMessage(
            QStringLiteral("<p>") + tr("Analysis Result: Comparison of Measurement and Reference File").toHtmlEscaped()
                + QStringLiteral("</p><p>") + tr("Measurement and reference have different number of patches.")
                + QStringLiteral("</p><p>") + tr("Reference ") + QString::number(k) + QStringLiteral(": ")
                + QFileInfo(ruleReferenceFile(k - 1).isEmpty() ? referenceFile : ruleReferenceFile(k - 1))
                      .fileName()
                      .toHtmlEscaped()
                + QStringLiteral("</p><p><table><tr><td> * ") + tr("Patch Count of Reference:") + cell
                + QString::number(dc->patchIds.value(k + 1).size()) + QStringLiteral("</td></tr><tr><td> * ")
                + tr("Patch Count of Measurement:") + cell + QString::number(patchCount)
                + QStringLiteral("</td></tr><tr><td> * ") + tr("Matching Patches:") + cell
                + QString::number(matchingPatches.size()) + QStringLiteral("</td></tr></table></p><p>")
                + tr("The evaluation will be calculated using the matching patches.") + QStringLiteral("</p>"),
            true);
    }

    // One progress window per data window, shown again for every run.
    if (!analysisProgressDialog && !model->commandLineMode) {
        analysisProgressDialog = new QDialog(this, Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        auto *layout = new QVBoxLayout(analysisProgressDialog);
        layout->addWidget(new QLabel(tr("Calculating values..."), analysisProgressDialog));
        auto *bar = new QProgressBar(analysisProgressDialog);
        bar->setRange(0, 0);
        bar->setMinimumWidth(350);
        layout->addWidget(bar);
    }
    if (analysisProgressDialog && rule.referenceMode != QLatin1String("Creation"))
        analysisProgressDialog->show();
    ui->mainTabwidget->setTabEnabled(1, false);

    calculateDriftColors();
    calculateCalcReferenceDifferences();
    calculateReferenceDifferences();
    setupWhitePoint(dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberComboBox->currentText()));

    // A setting in creation mode judges the print a profile of this measurement would
    // make: the profile is built first, and the engine simulates through it.
    if (rule.referenceMode == QLatin1String("Creation")) {
        // The old results would stand beside the new profile's until the run ends.
        ui->analyseTableWidget->clearContents();
        ui->dockStatusImageLabel->clear();
        ui->statusImageLabel->clear();
        ui->usageGuideImaeLabel->clear();
        ui->toleranceScalingInfoLabel->clear();
        ui->statusDotsCheckBox->setChecked(false);
        ui->reportPushButton->setEnabled(false);
        ui->labelPushButton->setEnabled(false);
        model->analyze->clearOutcome();
        QCoreApplication::processEvents();
        const QString measurement = dc->tempPath() + QStringLiteral("/Measurement.txt");
        const QString setting = QStringLiteral("DataExport - Colormanagement M1.es");
        const int exported = dc->dataFile ? dc->dataFile->exportData(measurement, setting, 0, 0) : -1;
        auto fail = [this](const QString &text) {
            if (statusLabel)
                statusLabel->setText(text);
            if (model->commandLineMode)
                std::fprintf(stderr, "%s\n", qPrintable(text));
            return false;
        };
        if (exported != 0)
            return fail(tr("Error retrieving measurement data."));
        if (model->analyze->createPreviewProfile(rule.referenceProfile, analysisInputs()) != 0)
            return fail(tr("Error calculating values."));
    }
    if (!calculateAnalyzeResults())
        return false;
    showAnalysisResults();

    refreshAnalysisTabs();
    enableAnalysisViews();
    return true;
}

void CQSVisualizeWindow::enableAnalysisViews()
{
    ui->LABRefCheckBox->setEnabled(true);
    ui->LABRefCheckBox->setChecked(true);
    QTabWidget *tabs = ui->mainTabwidget;
    int shown = tabs->currentIndex();
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    struct View
    {
        QString setting;
        int tab;
        QComboBox *combo;
        void (CQSVisualizeWindow::*activated)(int);
        const char *action;
    };
    const View views[] = {
        {rule.lab2DSettingName, 3, ui->LABSettingComboBox, &CQSVisualizeWindow::LABSettingComboBoxActivated, "2D"},
        {rule.linSettingName, 4, ui->LINSettingComboBox, &CQSVisualizeWindow::LINSettingComboBoxActivated, "LIN"},
    };
    for (const View &view : views) {
        QAction *action = nullptr;
        for (QAction *a : qAsConst(toolActions)) {
            if (a->objectName() == QLatin1String(view.action))
                action = a;
        }
        auto icon = [this, &view](const char *state) {
            return QIcon(model->resourcesPath + QStringLiteral("/%1_Header_%2.png").arg(QLatin1String(view.action),
                                                                                      QLatin1String(state)));
        };
        // A rule without a view of this kind, or naming one this window does not
        // offer, closes the tab: a view of an earlier rule would show stale results.
        const int entry = view.setting == QLatin1String(" ") || view.setting.isEmpty()
                              ? -1
                              : view.combo->findData(view.setting, Qt::UserRole, Qt::MatchExactly);
        if (entry < 0) {
            tabs->setTabEnabled(view.tab, false);
            if (action) {
                action->setIcon(icon("OFF"));
                view.combo->setCurrentIndex(0);
                (this->*view.activated)(0);
                if (shown == view.tab)
                    shown = 2;
            }
            continue;
        }
        view.combo->setCurrentIndex(entry);
        (this->*view.activated)(entry);
        tabs->setTabEnabled(view.tab, true);
        if (action)
            action->setIcon(icon("ON"));
        tabs->setCurrentIndex(view.tab);
    }
    tabs->setCurrentIndex(shown);
}

void CQSVisualizeWindow::prepareReference(int sourceSlot, int targetSlot, int referenceIndex)
{
    CQSDataCenter *dc = model->dataCenter;
    const int n = dc->slotHeaders.value(0).deviceChannelCount;
    const QVector<qint32> chartIds = dc->patchIds.value(0);
    const QVector<float> chartDevice = dc->deviceValues.value(0);
    const QVector<qint32> refIds = dc->patchIds.value(sourceSlot);
    const QVector<float> refDevice = dc->deviceValues.value(sourceSlot);
    const QVector<float> refLab = dc->lab.value(sourceSlot);
    const QVector<float> refXyz = dc->xyz.value(sourceSlot);
    const QVector<float> refDensity = dc->density.value(sourceSlot);
    const int refCount = n > 0 ? qMin(refIds.size(), refDevice.size() / n) : 0;
    const bool inkLimit = dc->analysisRule.referenceTypes.value(referenceIndex).toLower().contains(QLatin1String("inklimit"));

    // One look-up of the reference IDs per preparation keeps the pairing linear.
    QHash<qint32, int> refById;
    for (int j = refCount - 1; j >= 0; --j)
        refById.insert(refIds.at(j), j);

    // Ink-limit references hand their paper white and solids to every patch made of
    // one channel; a key patch the reference lacks stays without values.
    int keyPatch[5] = {-1, -1, -1, -1, -1};
    if (inkLimit && n == 4) {
        for (int j = 0; j < refCount; ++j) {
            const float *d = refDevice.constData() + j * n;
            const float keys[5][4] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}};
            for (int key = 0; key < 5; ++key) {
                if (sameDeviceValues(d, keys[key], 4))
                    keyPatch[key] = j;
            }
        }
    }

    QVector<float> lab, xyz, density;
    QVector<qint32> matching;
    const int chartCount = n > 0 ? qMin(chartIds.size(), chartDevice.size() / n) : 0;
    for (int m = 0; m < chartCount; ++m) {
        const float *v = chartDevice.constData() + m * n;
        int partner = -1;
        if (inkLimit && n == 4) {
            int key = -1;
            if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0)
                key = 0;
            else if (v[1] == 0 && v[2] == 0 && v[3] == 0)
                key = 1;
            else if (v[0] == 0 && v[2] == 0 && v[3] == 0)
                key = 2;
            else if (v[0] == 0 && v[1] == 0 && v[3] == 0)
                key = 3;
            else if (v[0] == 0 && v[1] == 0 && v[2] == 0)
                key = 4;
            partner = key >= 0 ? keyPatch[key] : -1;
            matching.append(m);
        } else {
            const auto same = refById.constFind(chartIds.at(m));
            if (same != refById.constEnd() && sameDeviceValues(refDevice.constData() + same.value() * n, v, n)) {
                partner = same.value();
            } else {
                for (int j = 0; j < refCount; ++j) {
                    if (sameDeviceValues(refDevice.constData() + j * n, v, n)) {
                        partner = j;
                        break;
                    }
                }
            }
            if (partner >= 0)
                matching.append(m);
        }
        auto take = [partner](QVector<float> &out, const QVector<float> &in, int stride) {
            const bool has = partner >= 0 && (partner + 1) * stride <= in.size();
            for (int c = 0; c < stride; ++c)
                out.append(has ? in.at(partner * stride + c) : -1.0f);
        };
        take(lab, refLab, 3);
        take(xyz, refXyz, 3);
        take(density, refDensity, 4);
    }
    const QString type = dc->analysisRule.referenceTypes.value(referenceIndex);
    if (model->chartView && model->chartView->hasMeasurement() && type.contains(QLatin1String("Relative"))
        && !type.contains(QLatin1String("Absolute")))
        adaptToPaperWhite(lab, chartDevice, n, chartCount);
    dc->ensureSlot(targetSlot);
    dc->lab[targetSlot] = lab;
    dc->xyz[targetSlot] = inkLimit ? QVector<float>() : xyz;
    dc->density[targetSlot] = density;
    dc->patchIds[targetSlot] = chartIds;
    dc->slotHeaders[targetSlot].deviceChannelCount = n;
    matchingPatches = matching;
}

void CQSVisualizeWindow::adaptToPaperWhite(QVector<float> &lab, const QVector<float> &chartDevice, int channels,
                                           int chartCount)
{
    // The paper is the first patch without ink: all 255 on RGB charts, all 0 on CMYK.
    int white = -1;
    for (int m = 0; m < chartCount && white < 0 && (channels == 3 || channels == 4); ++m) {
        const float *v = chartDevice.constData() + m * channels;
        bool paper = true;
        for (int c = 0; c < channels; ++c)
            paper = paper && v[c] == (channels == 3 ? 255.0f : 0.0f);
        if (paper)
            white = m;
    }
    const QVector<float> measured = model->dataCenter->lab.value(1);
    if (white < 0 || (white + 1) * 3 > lab.size() || (white + 1) * 3 > measured.size())
        return;
    // A paper white without a value would scale every patch by -1: such a reference
    // stays as it was read.
    const float *referenceWhite = lab.constData() + white * 3;
    const float *measuredWhite = measured.constData() + white * 3;
    if (isNoValueTriple(referenceWhite) || isNoValueTriple(measuredWhite))
        return;
    CQSColorCalculator *calc = model->colorCalculator;
    // Lab to XYZ under the default condition is always prepared
    (void)calc->setupConversion(ColorDataLab, ColorDataXYZ, CalculationCondition());
    CalculationCondition from = CalculationCondition();
    CalculationCondition to = from;
    (void)calc->labToXyz(referenceWhite, from.whitePoint); // cannot fail
    (void)calc->labToXyz(measuredWhite, to.whitePoint); // cannot fail
    from.renderingIntent = 3;
    to.renderingIntent = 3;
    for (int p = 0; (p + 1) * 3 <= lab.size(); ++p) {
        float *triple = lab.data() + p * 3;
        if (isNoValueTriple(triple))
            continue;
        float adapted[3];
        (void)calc->adaptLab(triple, adapted, from, to); // cannot fail
        std::copy(adapted, adapted + 3, triple);
    }
}

void CQSVisualizeWindow::calculateReferenceDifferences()
{
    CQSDataCenter *dc = model->dataCenter;
    ViewArrays &v = dc->viewArrays;
    v.deltaL.clear();
    v.deltaA.clear();
    v.deltaB.clear();
    v.deltaC.clear();
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();
    v.deltaE00 = QVector<float>(patchCount, -1.0f);
    v.deltaEab = QVector<float>(patchCount, -1.0f);
    const int refSlot = qMax(1, dc->analysisRule.referenceCount) + 2;
    const QVector<float> measured = dc->lab.value(1);
    const QVector<float> reference = dc->lab.value(refSlot);
    // The ∆ arrays keep one entry per matching patch in matchingPatches order; a patch
    // without values on either side enters as NaN, never as a difference of -1s.
    const float none = std::nanf("");
    for (qint32 p : qAsConst(matchingPatches)) {
        if ((p + 1) * 3 > measured.size() || (p + 1) * 3 > reference.size()) {
            v.deltaL << none;
            v.deltaA << none;
            v.deltaB << none;
            v.deltaC << none;
            continue;
        }
        const float *m = measured.constData() + p * 3;
        const float *r = reference.constData() + p * 3;
        if (isNoValueTriple(m) || isNoValueTriple(r)) {
            v.deltaL << none;
            v.deltaA << none;
            v.deltaB << none;
            v.deltaC << none;
            continue;
        }
        v.deltaL << m[0] - r[0];
        v.deltaA << m[1] - r[1];
        v.deltaB << m[2] - r[2];
        v.deltaC << std::hypot(m[1], m[2]) - std::hypot(r[1], r[2]);
        v.deltaEab[p] = model->colorCalculator->deltaE76(r, m);
        v.deltaE00[p] = model->colorCalculator->deltaE00(r, m);
    }
}

namespace {

// The rule's ColumnOrder and ColumnWidth: the columns it names, in its order and at
// its widths; without an order, or with a width list of another length, all six in
// their own places at the widths they have.
void restoreResultTableLayout(QTableWidget *table, const AnalysisRule &rule)
{
    static const char *const keys[] = {"CriteriaNumber", "Criteria", "Notation", "Result", "PatchDeviceValues", "Status"};
    QHeaderView *header = table->horizontalHeader();
    const int columns = qMin(table->columnCount(), int(std::size(keys)));
    const QStringList &order = rule.columnOrder;
    const QStringList &widths = rule.columnWidths;
    auto place = [header](int column, int position) {
        const int from = header->visualIndex(column);
        if (from >= 0 && from != position)
            header->moveSection(from, position);
    };
    if (order.isEmpty() || order.constFirst().trimmed().isEmpty() || order.size() != widths.size()) {
        for (int c = 0; c < columns; ++c) {
            table->setColumnHidden(c, false);
            place(c, c);
        }
        return;
    }
    for (int c = 0; c < columns; ++c)
        table->setColumnHidden(c, true);
    int position = 0;
    for (int k = 0; k < order.size(); ++k) {
        const auto key = std::find_if(std::begin(keys), std::begin(keys) + columns,
                                      [&](const char *name) { return order.at(k).trimmed() == QLatin1String(name); });
        if (key == std::begin(keys) + columns)
            continue;
        const int c = int(key - std::begin(keys));
        table->setColumnHidden(c, false);
        place(c, position++);
        bool ok = false;
        const int width = widths.at(k).trimmed().toInt(&ok);
        if (ok && width > 0)
            table->setColumnWidth(c, width);
    }
}

// The criteria names wrap between their words: their column is at least as wide as
// the widest word ("Zusammendrucke", "グレーバランス"), which would otherwise be shortened
// to "Zusamm…". The room comes from the number column, so that the table does not
// scroll sideways for it.
void fitWidestWord(QTableWidget *table, int column)
{
    if (table->isColumnHidden(column))
        return;
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const QFontMetrics metrics(table->font());
    int widest = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, column);
        if (!item)
            continue;
        const QString text = WordWrapDelegate::joinWords(item->text());
        QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
        int from = 0;
        for (int to = words.toNextBoundary(); to > 0; to = words.toNextBoundary()) {
            const QString word = text.mid(from, to - from).remove(QChar(0x2060)).trimmed();
            from = to;
            widest = qMax(widest, metrics.horizontalAdvance(word));
        }
    }
    const int need = widest + margin + 1;
    const int more = need - table->columnWidth(column);
    if (more <= 0)
        return;
    table->setColumnWidth(column, need);
    if (column == 0 || table->isColumnHidden(0))
        return;
    QHeaderView *header = table->horizontalHeader();
    const QTableWidgetItem *title = table->horizontalHeaderItem(0);
    int numbers = (title ? header->fontMetrics().horizontalAdvance(title->text()) : 0)
                  + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem *item = table->item(row, 0))
            numbers = qMax(numbers, metrics.horizontalAdvance(item->text()) + margin + 1);
    table->setColumnWidth(0, qMax(numbers, table->columnWidth(0) - more));
}

} // namespace

bool CQSVisualizeWindow::calculateAnalyzeResults()
{
    CQSDataCenter *dc = model->dataCenter;
    QTableWidget *table = ui->analyseTableWidget;
    const int channels = dc->slotHeaders.value(0).deviceChannelCount;
    if (channels != 3 && channels != 4) {
        // Other channel counts have no analysis: an old table would belong to other data.
        model->analyze->clearOutcome();
        table->clearContents();
        table->setRowCount(0);
        return false;
    }
    ui->reportPushButton->setEnabled(false);
    ui->labelPushButton->setEnabled(false);
    // The criteria select their patches among those paired with the reference.
    const int code = model->analyze->runAnalysis(analysisInputs());
    if (code != 0) {
        if (statusLabel)
            statusLabel->setText(tr("Error performing Analyze."));
        table->setRowCount(0);
        return false;
    }
    const AnalysisRule &rule = dc->analysisRule;
    const AnalysisOutcome &outcome = *model->analyze->outcome();
    const QString resources = model->resourcesPath + QLatin1Char('/');
    table->clearContents();
    table->setRowCount(outcome.criteria.size());
    restoreResultTableLayout(table, rule);
    auto centred = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    for (int i = 0; i < outcome.criteria.size(); ++i) {
        const AnalysisCriterion &c = rule.criteria.at(i);
        const CriterionOutcome &o = outcome.criteria.at(i);
        table->setRowHeight(i, 48);
        table->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        auto *name = new QTableWidgetItem(c.name);
        name->setToolTip(c.name);
        table->setItem(i, 1, name);
        table->setItem(i, 2, new QTableWidgetItem(c.inscription));
        if (!o.judged) {
            // Nothing was judged: an empty row would read as if it had passed.
            table->setItem(i, 3, new QTableWidgetItem(QString()));
            auto *label = new QLabel(tr("no data"));
            label->setStyleSheet(QStringLiteral("QLabel {background-color: white}"));
            label->setAlignment(Qt::AlignCenter);
            // A column narrower than the words ("keine Daten") takes them on two lines.
            label->setWordWrap(true);
            table->setCellWidget(i, 5, label);
            continue;
        }
        table->setItem(i, 3, centred(o.valueText));
        table->setItem(i, 4, centred(o.patchText));
        // The class picture of this row's own status; a status no entry names shows none.
        const QString statusName =
            o.statusName.isEmpty() ? classText(o.status, o.classCount) : statusWord(o.statusName);
        auto *label = new QLabel;
        label->setStyleSheet(QStringLiteral("QLabel {background-color: white}"));
        label->setAlignment(Qt::AlignCenter);
        showPicture(label, o.picture.isEmpty() ? QString() : resources + o.picture, statusName);
        table->setCellWidget(i, 5, label);
    }
    fitWidestWord(table, 1);
    // A name that wraps to a third line ("Overprints Red, Green, Blue") gets the row's
    // height it needs; the pictures keep their 48 pixels.
    for (int i = 0; i < table->rowCount(); ++i) {
        table->resizeRowToContents(i);
        table->setRowHeight(i, qMax(48, table->rowHeight(i)));
    }
    if (auto *inView = table->findChild<ResultColumnsInView *>(QStringLiteral("resultColumnsInView")))
        inView->fit();
    // Criteria past the limit are not read; the line below the table says so.
    if (criteriaLimitLabel) {
        const QString limit = criteriaLimitNote();
        criteriaLimitLabel->setText(limit);
        criteriaLimitLabel->setVisible(!limit.isEmpty());
    }
    if (statusColumnsLabel) {
        const QString columns = statusColumnsNote();
        statusColumnsLabel->setText(columns);
        statusColumnsLabel->setVisible(!columns.isEmpty());
    }

    QString overallName;
    if (outcome.noData)
        overallName = tr("no data");
    else if (outcome.overallStatus != 0 || !outcome.overallName.isEmpty())
        overallName = outcome.overallName.isEmpty() ? classText(outcome.overallStatus, outcome.overallClassCount)
                                                    : statusWord(outcome.overallName);
    auto picture = [&resources](const QString &file) { return file.isEmpty() ? QString() : resources + file; };
    showPicture(ui->statusImageLabel, picture(outcome.overallSmallPicture), QString());
    showPicture(ui->dockStatusImageLabel, picture(outcome.dockPicture), overallName);
    ui->statusTextLabel->setText(overallName);
    ui->statusTextLabel->setToolTip(QString());
    showDataName(currentPath.isEmpty() ? dc->measurementFilePath : currentPath, false);
    ui->usageGuideImaeLabel->setPixmap(
        QPixmap(resources + (rule.legend.isEmpty() ? QStringLiteral("4Statuses_Legend_48.png") : rule.legend)));
    ui->toleranceScalingInfoLabel->setText(tr("Tolerance Scaling: ") + ui->toleranceScalingLineEdit->text()
                                           + QStringLiteral(" %"));
    // The row gives up its free room before this text loses its "%"; the class name
    // beside it needs only its own width, not the form's fixed 120 pixels.
    ui->toleranceScalingInfoLabel->setMinimumWidth(ui->toleranceScalingInfoLabel->sizeHint().width());
    ui->statusTextLabel->setMinimumWidth(0);
    showElidedName(ui->dataRefFileLABLabel, customOnChange ? tr("Custom") : rule.name);
    // The dots and the 2D view read the results in analysis mode.
    analyzeMode = true;
    ShowStatusDots(currentPage);
    if (!rule.dataFormat.isEmpty() && !(rule.dataFormat.size() == 1 && rule.dataFormat.first().isEmpty()))
        showListHeader(rule.dataFormat);
    LABSettingComboBoxActivated(ui->LABSettingComboBox->currentIndex());
    ui->labelPushButton->setEnabled(true);
    ui->reportPushButton->setEnabled(true);
    return true;
}

void CQSVisualizeWindow::clearAnalyzeResults()
{
    // Nothing of the setting that could not be applied may stay usable: no run, no
    // reference, no conditions, no results, no charts of the last run.
    setAllEnabled({ui->removeAnalyzeSettingPushButton, ui->addAnalyzeSettingPushButton, ui->calculateAnalyzePushButton},
                  false);
    ui->autoCalculateCheckBox->setChecked(false);

    if (ui->criteriaComboBox->count() > 0)
        ui->criteriaComboBox->setItemText(0, QString());
    ui->criteriaInfoLabel->setToolTip(QString());
    ui->toleranceScalingLineEdit->clear();
    ui->toleranceScalingLineEdit->setEnabled(false);

    // The emptied lists must not apply a reference or condition on their way out.
    const QList<QComboBox *> emptied{ui->referenceFileComboBox,           ui->measCondExportRefCreationCB,
                                     ui->colorIlluExportRefCreationCB,    ui->densityStatusExportRefCreationCB,
                                     ui->densityModeExportRefCreationCB,  ui->measCondAnalyzeComboBox,
                                     ui->colorIlluAnalyzeComboBox,        ui->densityStatusAnalyzeComboBox,
                                     ui->densityModeComboBox};
    for (QComboBox *combo : emptied) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
    setAllEnabled({ui->referenceNumberComboBox, ui->referenceNumberListViewComboBox, ui->referenceTypeComboBox,
                   ui->referenceFileComboBox, ui->removeReferencePushButton, ui->addReferencePushButton},
                  false);

    for (QLineEdit *edit : {ui->lLineEdit, ui->aLineEdit, ui->bLineEdit})
        edit->clear();
    ui->referenceCreationLabel->setEnabled(false);
    ui->referenceCreationLineEdit->clear();
    ui->referenceCreationLineEdit->setEnabled(false);

    ui->usageGuideImaeLabel->clear();
    ui->toleranceScalingInfoLabel->clear();
    ui->dockStatusInfoLabel->setToolTip(QString());
    showElidedName(ui->dataRefFileLABLabel, QString());
    ui->dataDriftAverageLABLabel->clear();
    ui->dataDriftAverageImageLABLabel->clear();
    blankDataTreeValues();

    clearRunResults();
    if (model->chartView) {
        for (CQSGraphicsView *page : qAsConst(model->chartView->pages)) {
            if (page && page->hasStatusDots())
                page->HideStatusDots();
        }
    }
    clearLABCharts();
    drawLINChart();
}

void CQSVisualizeWindow::clearRunResults()
{
    ui->analyseTableWidget->clearContents();
    ui->analyseTableWidget->setRowCount(0);
    ui->statusImageLabel->clear();
    ui->dockStatusImageLabel->clear();
    ui->statusTextLabel->clear();
    for (QLabel *note : {criteriaLimitLabel, statusColumnsLabel}) {
        if (note) {
            note->clear();
            note->hide();
        }
    }
    ui->statusDotsCheckBox->setChecked(false);
    ui->reportPushButton->setEnabled(false);
    ui->labelPushButton->setEnabled(false);
    model->analyze->clearOutcome();
    settingNotApplied = true;
    matchingPatches.clear();
}


void CQSVisualizeWindow::calculateCalcReferenceDifferences()
{
    CQSDataCenter *dc = model->dataCenter;
    const AnalysisRule &rule = dc->analysisRule;
    int slot = 1;
    for (int i = 0; i < rule.referenceFiles.size(); ++i) {
        if (FileKinds::hasSuffix(rule.referenceFiles.at(i), QLatin1String(".calc"))) {
            slot = dc->referenceSlot(QStringLiteral("Reference_") + QString::number(i + 1));
            break;
        }
    }
    ViewArrays &v = dc->viewArrays;
    const QVector<float> measured = dc->lab.value(1);
    const QVector<float> reference = dc->lab.value(slot);
    if (slot <= 0 || slot >= dc->lab.size() || measured.isEmpty() || reference.isEmpty())
        return;
    // The G7 curves look their values up by patch: one entry per chart patch, none
    // (NaN) for a patch without partner or without values.
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();
    const float none = std::nanf("");
    v.calculatedValues1 = QVector<float>(patchCount, none);
    v.calculatedValues2 = QVector<float>(patchCount, none);
    v.calculatedValues3 = QVector<float>(patchCount, none);
    v.deltaAb = QVector<float>(patchCount, none);
    const int n = dc->slotHeaders.value(0).deviceChannelCount;
    const QVector<float> device = dc->deviceValues.value(0);
    CQSColorCalculator *calc = model->colorCalculator;
    for (qint32 p : qAsConst(matchingPatches)) {
        if (p < 0 || p >= patchCount || (p + 1) * 3 > measured.size() || (p + 1) * 3 > reference.size())
            continue;
        const float *m = measured.constData() + p * 3;
        const float *r = reference.constData() + p * 3;
        if (isNoValueTriple(m) || isNoValueTriple(r))
            continue;
        // Cyan and black stand first and last on CMYK charts; other charts have no
        // tone values to weigh with.
        float values[4] = {0, 0, 0, 0};
        const int channels = qMin(n, 4);
        for (int k = 0; k < channels; ++k)
            values[k] = device.value(p * n + k, 0.0f);
        v.calculatedValues1[p] = values[0];
        v.calculatedValues2[p] = n == 4 ? values[3] : 0.0f;
        v.calculatedValues3[p] = model->analyze->weightedValue(calc->deltaL(m, r), values, channels);
        v.deltaAb[p] = model->analyze->weightedValue(calc->deltaAb(m, r), values, channels);
    }
}

void CQSVisualizeWindow::calculateDriftColors()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *cv = model->chartView;
    auto driftOff = [this] {
        const QSignalBlocker blocker(ui->driftViewCheckBox);
        ui->driftViewCheckBox->setChecked(false);
        ui->driftViewCheckBox->setEnabled(false);
        ui->driftViewCheckBox->setStyleSheet(QStringLiteral("QCheckBox {color: #B4B4B4 }"));
        ui->driftViewHorizontalSlider->setEnabled(false);
        const QSignalBlocker sliderBlocker(ui->driftViewHorizontalSlider);
        ui->driftViewHorizontalSlider->setValue(0);
        ui->driftFactorLabel->setText(QStringLiteral("x"));
    };
    ui->driftViewCheckBox->setEnabled(true);
    ui->driftViewHorizontalSlider->setEnabled(true);
    ui->driftViewCheckBox->setStyleSheet(QStringLiteral("QCheckBox {color: #505050 }"));
    const int e = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
    if (e <= 0 || e >= dc->lab.size() || e >= dc->xyz.size()) {
        driftOff();
        return;
    }
    while (dc->displayRgb.size() <= e)
        dc->displayRgb.append(QVector<float>());
    dc->displayRgb[e] = QVector<float>(dc->lab[e].size(), -1.0f);
    driftFactor = 2;
    {
        const QSignalBlocker blocker(ui->driftViewHorizontalSlider);
        ui->driftViewHorizontalSlider->setValue(2);
    }
    ui->driftFactorLabel->setText(QStringLiteral("x") + QString::number(driftFactor));
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();
    const QVector<float> &xyz = dc->xyz[e];
    if (xyz.size() < 3 * (patchCount - 1))
        return;
    QVector<float> &display = dc->displayRgb[e];
    for (qint32 j : qAsConst(matchingPatches)) {
        if (j < 0 || (j + 1) * 3 > xyz.size() || (j + 1) * 3 > display.size())
            continue;
        const float *t = xyz.constData() + j * 3;
        // A reference without values for a patch it matched cannot be shown as a frame.
        if (t[0] == -1.0f || t[1] == -1.0f || t[2] == -1.0f) {
            driftOff();
            return;
        }
        float rgb[3] = {-1.0f, -1.0f, -1.0f};
        // without a display transform the colour stays unset (-1)
        (void)model->colorCalculator->xyzToDisplayRgb(t, rgb);
        std::copy(rgb, rgb + 3, display.begin() + j * 3);
        if (cv)
            cv->setPatchDrift(j, rgb);
    }
}

void CQSVisualizeWindow::fillStatusColumns()
{
    CQSDataCenter *dc = model->dataCenter;
    if (!listModel || dc->patchIds.isEmpty())
        return;
    const AnalysisRule &rule = dc->analysisRule;
    static const AnalysisOutcome noOutcome;
    const AnalysisOutcome &outcome = model->analyze->outcome() ? *model->analyze->outcome() : noOutcome;
    const QString reference = ui->referenceNumberListViewComboBox->currentText();
    const QString resources = model->resourcesPath + QLatin1Char('/');
    const int patches = qMin(dc->patchIds.first().size(), listModel->rowCount());
    QHash<QString, QIcon> icons;
    auto iconOf = [&icons](const QString &file) {
        auto it = icons.find(file);
        if (it == icons.end()) {
            QPixmap pixmap;
            it = icons.insert(file, pixmap.load(file) ? QIcon(pixmap) : QIcon());
        }
        return it.value();
    };
    const QVector<int> counts = matchingPatchCounts();
    const QString noData = tr("no data");
    QSet<int> unjudged;
    // Only the criteria that have a status column of their own are shown there; the
    // tab and the report say when a setting has more.
    const int criteria = qMin(qMin(rule.criteriaCount, rule.criteria.size()),
                              qMin(int(CQSAnalyze::kMaxCriteria), int(criterionStatusColumnCount())));
    for (int i = 0; i < patches; ++i) {
        if (counts.value(i) == 0)
            continue;
        for (const MarkGroup group : {MarkGroup::Extreme, MarkGroup::Average}) {
            const PatchMark mark = outcome.patchMark(i, group, reference);
            auto *item = new QStandardItem;
            item->setEditable(false);
            const QIcon icon = iconOf(resources + mark.icon);
            if (!icon.isNull()) {
                item->setIcon(icon);
                item->setData(mark.overallClass, Qt::UserRole);
            }
            setListItem(listModel, i, group == MarkGroup::Extreme ? ListColumn::StatusMax : ListColumn::StatusAvg, item);
        }
        const QVector<qint32> row = outcome.patchRows.value(i).status;
        for (int n = 0; n < criteria; ++n) {
            const int column = criterionStatusColumn(n);
            if (column < 0)
                break;
            auto *item = new QStandardItem;
            item->setEditable(false);
            int value = -1;
            const AnalysisCriterion &c = rule.criteria.at(n);
            if (n < row.size() && n < rule.statusSystems.size() && AnalysisOutcomes::referenceMatches(c.reference, reference)) {
                const StatusSystem &system = rule.statusSystems.at(n);
                const int j = system.statusNumbers.indexOf(row.at(n));
                if (j >= 0) {
                    value = row.at(n);
                    const QString name = system.statusIconCriterionListView.value(j, system.statusIcon.value(j));
                    const QIcon icon = name.isEmpty() ? QIcon() : iconOf(resources + name);
                    if (!icon.isNull())
                        item->setIcon(icon);
                }
            }
            // A criterion that judged no patch says so in its column, as the tab does,
            // rather than leaving a blank beside the classes of the others.
            if (c.status < 0 && AnalysisOutcomes::referenceMatches(c.reference, reference)) {
                item->setText(noData);
                item->setTextAlignment(Qt::AlignCenter);
                unjudged.insert(column);
            }
            item->setData(value, Qt::UserRole);
            setListItem(listModel, i, column, item);
        }
    }
    if (listTable) {
        for (int column : qAsConst(unjudged))
            listTable->setColumnWidth(column, qMax(listTable->columnWidth(column),
                                                   listTable->fontMetrics().horizontalAdvance(noData) + 16));
    }
}

void CQSVisualizeWindow::fillReferenceColumns()
{
    ProxyDetach detach(listProxy, listModel);
    appendDifferenceColumns();
    fillStatusColumns();
}

void CQSVisualizeWindow::showAnalysisResults()
{
    CQSDataCenter *dc = model->dataCenter;
    const AnalysisRule &rule = dc->analysisRule;
    if (listModel && listTable) {
        // The columns a run shows unless the setting names its own; switched on before
        // they are filled, as switching a group on fills it afresh.
        for (int group : {7, 10, 26, 27, 30, 31, 33, 35}) {
            if (listHeaderActions[group])
                listHeaderActions[group]->setChecked(true);
            SetHeaderConnections(group, true);
        }
        fillReferenceColumns();
        // The simulated print of a creation run; it shows its column groups, which the
        // setting's column list below may order or hide again.
        if (rule.referenceMode == QLatin1String("Creation"))
            fillSimulationColumns();
        if (!rule.dataFormat.isEmpty() && !(rule.dataFormat.size() == 1 && rule.dataFormat.first().isEmpty()))
            showListHeader(rule.dataFormat);
        // The reference's own values, where the setting shows them.
        for (int group : {24, 25}) {
            if (listHeaderActions[group] && listHeaderActions[group]->isChecked())
                SetHeaderConnections(group, true);
        }
        filterComboBoxActivated(ui->comboBoxFilter->currentIndex());
        if (rule.filtering.size() == 1 && rule.filtering.first().isEmpty()) {
            filterPatchNames.clear();
            if (ui->comboBoxFilter->currentIndex() == filterEntryIndex && ui->comboBoxFilter->count() > 0)
                filterComboBoxActivated(0);
        } else if (!rule.filtering.isEmpty() && filterEntryIndex >= 0) {
            filterPatchNames = rule.filtering;
            filterComboBoxActivated(filterEntryIndex);
        }
        if (!rule.sorting.isEmpty() && !(rule.sorting.size() == 1 && rule.sorting.first().isEmpty())) {
            ui->lineEditSort->setText(rule.sorting.join(QLatin1Char(',')));
            GroupSort();
        }
    }
    // The dots of every analysed patch, on the page shown.
    ui->statusDotsCheckBox->setChecked(true);
    if (model->chartView) {
        for (CQSGraphicsView *page : qAsConst(model->chartView->pages)) {
            if (page && page->hasStatusDots())
                page->HideStatusDots();
        }
    }
    const bool overview = overviewButton && overviewButton->isChecked() && model->chartView
                          && model->chartView->pages.size() > pageCount;
    ShowStatusDots(overview ? pageCount : currentPage);
    driftViewCheckBoxSelected();
}
