#include "datawindow/analysis/cqsreport.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/qstables.h"
#include "core/reportname.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "platform/files/savefile.h"
#include "widgets/desktopopener.h"
#include "widgets/savefiledialog.h"
#include "ui_visualizewindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

const QString kPageToken = QStringLiteral("$$PAGE_NUM_TOKEN$$");

// Page set-up of the two documents, in inches.
struct PageSetup
{
    QSizeF size;
    QMarginsF margins;
};
const PageSetup kLabelPage{QSizeF(3.58, 1.76), QMarginsF(0.01, 0.01, 0.01, 0.01)};
const PageSetup kReportPage{QSizeF(8.26, 11.0), QMarginsF(0.7, 0.1, 0.4, 1.0)};
constexpr int kResolution = 300;

// The result-table column keys with their header tokens, in table order.
struct Column
{
    const char *key;
    const char *token;
    const char *header;
};
const Column kColumns[] = {
    {"CriteriaNumber", "$NUMBER", QT_TRANSLATE_NOOP("CQSReport", "No.")},
    {"Criteria", "$CRITERIA", QT_TRANSLATE_NOOP("CQSReport", "Criteria")},
    {"Notation", "$NOTATION", QT_TRANSLATE_NOOP("CQSReport", "Notation")},
    {"Result", "$RESULT", QT_TRANSLATE_NOOP("CQSReport", "Result")},
    {"PatchDeviceValues", "$PATCHDEVICEVALUES", QT_TRANSLATE_NOOP("CQSReport", "Patch")},
    {"Status", "$ICON", QT_TRANSLATE_NOOP("CQSReport", "Status")},
};

// A file reference the text layout can load whatever the path holds (blanks, "#",
// "&", quotes), ready to stand inside an HTML attribute.
QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped();
}

QString readText(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*ok)
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

QString afterLastSlash(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A status picture of the outcome as the page loads it; empty for none, and for a
// picture the setting names but the resources do not hold (or cannot be read), as the
// window leaves it out: the page would otherwise carry the broken-image mark.
QString picturePathIn(const QString &resources, const QString &picture)
{
    if (picture.isEmpty())
        return QString();
    const QString path = resources + QLatin1Char('/') + picture;
    return QImageReader(path).canRead() ? path : QString();
}

// The layout repeats a table's heading rows on each page it runs onto; the HTML
// reader does not mark them, so a first row of heading cells is marked here.
void markHeadingRows(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable *table = cursor.currentTable();
        if (!table || table->rows() < 2 || table->format().headerRowCount() > 0)
            continue;
        const QTextTableCell first = table->cellAt(0, 0);
        if (first.format().background().style() == Qt::NoBrush)
            continue;
        QTextTableFormat format = table->format();
        format.setHeaderRowCount(1);
        table->setFormat(format);
    }
}

// Draws the data window's charts onto the page as lines and text instead of the
// pictures saved for them: sharp in print, laid out for the page, and their numbers
// are text a reader can search. Every other picture is the layout's own handler's.
class ChartPictureHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using DrawChart = std::function<bool(const QString &, QPainter *, const QRectF &)>;

    ChartPictureHandler(QTextDocument *document, DrawChart drawChart, const QString &folder)
        : QObject(document), drawChart(std::move(drawChart)), folder(QDir(folder).absolutePath())
    {
        QAbstractTextDocumentLayout *layout = document->documentLayout();
        images = layout->handlerForObject(QTextFormat::ImageObject);
        if (images)
            layout->registerHandler(QTextFormat::ImageObject, this);
    }

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override
    {
        return images->intrinsicSize(document, position, format);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override
    {
        const QString name = format.toImageFormat().name();
        const QUrl url(name);
        const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : name);
        if (drawChart && file.absolutePath() == folder && drawChart(file.fileName(), painter, rect))
            return;
        images->drawObject(painter, rect, document, position, format);
    }

private:
    DrawChart drawChart;
    QString folder;
    QTextObjectInterface *images = nullptr;
};

} // namespace

CQSReport::CQSReport(CModel *model) : QObject(model), model(model) {}

QString CQSReport::proposedFile(const QString &suffix) const
{
    // A workflow names its report (its analysis record's file name and folder, the
    // --reportname and --reportlocation of a command-line run); only a bare name
    // in an existing folder is taken, anything else keeps the name beside the
    // measurement.
    const CQSDataCenter *dc = model->dataCenter;
    if (suffix == QLatin1String("_Report") && dc->workflowRunning) {
        for (const WorkflowSetting &record : dc->workflowSettings) {
            if (record.definition != QLatin1String("AnalyzeSetting"))
                continue;
            const QString name = record.fileName.trimmed();
            if (name.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0
                && CQSVisualizeWindow::isBareName(name) && QFileInfo(record.location).isDir())
                return QDir(record.location).absoluteFilePath(name);
            break;
        }
    }
    const QString measurement = model->dataCenter->measurementFilePath;
    const int slash = measurement.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? measurement.left(slash) : QDir::homePath();
    QString name = FileNames::withoutKnownExtension(measurement.mid(slash + 1));
    if (name.isEmpty())
        name = QStringLiteral("Measurement");
    return folder + QLatin1Char('/') + name + suffix;
}

void CQSReport::ExportLabel(CQSVisualizeWindow *window)
{
    exportDocument(window, true);
}

void CQSReport::ExportReport(CQSVisualizeWindow *window)
{
    exportDocument(window, false);
}

void CQSReport::exportDocument(CQSVisualizeWindow *window, bool label)
{
    if (!window && model->visualize)
        window = model->visualize->window;
    if (!window || !window->ui)
        return;
    // Asked before the file is: a document of data nobody judged is not written at all.
    if (!window->analysisShown()) {
        window->showAnalyzeMessage(notJudgedText());
        return;
    }
    // A PDF is written, so its name ends in ".pdf" whatever the measurement is called
    // ("press.2024") and whatever the person types.
    const QString proposal = reportFileName(proposedFile(label ? QStringLiteral("_Label") : QStringLiteral("_Report")));
    QString path;
    if (model->commandLineMode) {
        // No question on the command line: the proposed name it is.
        path = proposal;
    } else {
        // The question before replacing covers the PDF written: "rep" asks about rep.pdf.
        SaveFileDialog dialog(nullptr, tr("Export PDF"), QString(), QStringLiteral("*.pdf"));
        dialog.setObjectName(QStringLiteral("exportPdfDialog"));
        dialog.selectFile(proposal);
        path = dialog.run();
        if (path.isEmpty())
            return;
    }
    path = reportFileName(path);
    const int result = write(path, window, label);
    if (result != Written) {
        window->showAnalyzeMessage(lastError);
        return;
    }
    // Where no viewer shows it the person is told so, naming the report (its folder was
    // chosen a moment ago); the opener's words go to stderr.
    if (!model->commandLineMode && QFileInfo::exists(path)) {
        const QString name = QFileInfo(path).fileName();
        openOnDesktop(QUrl::fromLocalFile(path), window, [window, name](const QString &) {
            window->showCommandStatus(
                tr("The report was saved as %1, but no program to show PDF files could be started.").arg(name));
        });
    }
}

QString CQSReport::notJudgedText()
{
    return tr("The data shown has not been analysed; no PDF was written.");
}

int CQSReport::writeLabel(const QString &filePath, CQSVisualizeWindow *window)
{
    return write(filePath, window, true);
}

int CQSReport::writeReport(const QString &filePath, CQSVisualizeWindow *window)
{
    return write(filePath, window, false);
}

int CQSReport::writeLabel(const QString &filePath, const ReportContent &content)
{
    return write(filePath, content, true);
}

int CQSReport::writeReport(const QString &filePath, const ReportContent &content)
{
    return write(filePath, content, false);
}

int CQSReport::write(const QString &filePath, CQSVisualizeWindow *window, bool label)
{
    lastError.clear();
    if (!window || !window->ui) {
        lastError = tr("There is no data window to report on.");
        return NoWindow;
    }
    // The outcome is the data's in view or there is none: a label or report without
    // it would name a measurement, conditions and criteria that were never judged.
    if (!window->analysisShown()) {
        lastError = notJudgedText();
        return NotJudged;
    }
    return write(filePath, window->reportContent(), label);
}

int CQSReport::write(const QString &filePath, const ReportContent &content, bool label)
{
    lastError.clear();
    current = &content;
    tokens.clear();
    if (!(label ? loadLabelTemplate() : loadReportTemplate())) {
        current = nullptr;
        return TemplateMissing;
    }
    fillLabels();
    fillHeaderValues();
    fillEvaluation(label);
    applyTokens();
    const int result = print(filePath, label);
    current = nullptr;
    return result;
}

bool CQSReport::loadLabelTemplate()
{
    bool ok = false;
    const QString path = model->resourcesPath + QStringLiteral("/label.html");
    html = readText(path, &ok);
    if (!ok)
        lastError = tr("The label template %1 cannot be read; no PDF was written.").arg(QDir::toNativeSeparators(path));
    return ok;
}

bool CQSReport::loadReportTemplate()
{
    bool ok = false;
    const QString path = model->resourcesPath + QStringLiteral("/report.html");
    html = readText(path, &ok);
    if (!ok) {
        lastError = tr("The report template %1 cannot be read; no PDF was written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The blocks go in before any token is filled, so their own tokens are filled too.
    const QString rule = model->dataCenter->analysisRule.name;
    QString graphics;
    if (rule.contains(QLatin1String("G7")) || rule.contains(QLatin1String("Drift"))) {
        // The list block is read but not shown: the detail list stays off the report.
        bool listOk = false;
        readText(model->resourcesPath + QStringLiteral("/report_list.html"), &listOk);
        const QString block = rule.contains(QLatin1String("G7")) ? QStringLiteral("/report_graphics.html")
                                                                 : QStringLiteral("/report_graphics_Drift.html");
        bool blockOk = false;
        graphics = readText(model->resourcesPath + block, &blockOk);
        graphics = chartPictures(graphics);
    }
    html.replace(QLatin1String("$REPORT_LIST"), QString());
    html.replace(QLatin1String("$REPORT_GRAPHICS"), graphics);
    return true;
}

QString CQSReport::chartPictures(const QString &block) const
{
    // A chart of a view the rule does not open is an empty frame, and a picture the
    // window did not save is a broken-image mark: both are left out, and a block left
    // without any chart is left out whole rather than printing a page of empty frames.
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    const QString temp = model->dataCenter->tempPath();
    static const QRegularExpression picture(QStringLiteral("<img[^>]*\\$Temp/([^\"/>]+)\"[^>]*>"));
    QString out;
    int from = 0;
    bool kept = false;
    for (auto it = picture.globalMatch(block); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += block.midRef(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QString file = m.captured(1);
        const bool linChart = file.startsWith(QLatin1String("linear"));
        const bool viewOpened = linChart ? !rule.linSettingName.trimmed().isEmpty()
                                         : !rule.lab2DSettingName.trimmed().isEmpty();
        if (viewOpened && QFileInfo::exists(temp + QLatin1Char('/') + file)) {
            out += m.capturedRef(0);
            kept = true;
        }
    }
    out += block.midRef(from);
    return kept || !block.contains(QLatin1String("$Temp/")) ? out : QString();
}

bool CQSReport::columnShown(const QString &key) const
{
    const QStringList &order = model->dataCenter->analysisRule.columnOrder;
    return order.isEmpty() || order.constFirst().isEmpty() || order.contains(key);
}

void CQSReport::setToken(const QString &token, const QString &value)
{
    // The first text given for a token holds, as when it was replaced at once.
    for (const auto &entry : qAsConst(tokens)) {
        if (entry.first == token)
            return;
    }
    tokens.append({token, value});
}

void CQSReport::fillLabels()
{
    setToken(QStringLiteral("$Resources"), fileUrl(model->resourcesPath));
    setToken(QStringLiteral("$Temp"), fileUrl(model->dataCenter->tempPath()));

    static const char *const labels[][2] = {
        {"$DETAIL_REPORT_LABEL", QT_TR_NOOP("Report")},
        {"$INFO_LABEL", QT_TR_NOOP("Report Details")},
        {"$JOBNAME_LABEL", QT_TR_NOOP("Jobname")},
        {"$DATE_LABEL", QT_TR_NOOP("Date / Time")},
        {"$MEASUREDEVICE_LABEL", QT_TR_NOOP("Instrument")},
        {"$CRITERIA_LABEL", QT_TR_NOOP("Criteria")},
        {"$SCALING_LABEL", QT_TR_NOOP("Tolerance Scaling")},
        {"$REFERENCETYPE_LABEL", QT_TR_NOOP("Reference Type")},
        {"$REFERENCEFILE_LABEL", QT_TR_NOOP("Reference File")},
        {"$MEASUREFILENAME_LABEL", QT_TR_NOOP("Measurement File")},
        {"$MEASCOND_LABEL", QT_TR_NOOP("Measurement Condition")},
        {"$OBSERVER_LABEL", QT_TR_NOOP("Observer")},
        {"$ILLUMINATION_LABEL", QT_TR_NOOP("Illuminant")},
        {"$DENSITY_LABEL", QT_TR_NOOP("Density Status")},
        {"$DENSMODE_LABEL", QT_TR_NOOP("Density Mode")},
        {"$COMMENTS_LABEL", QT_TR_NOOP("Notes")},
        {"$SIGNATURE_LABEL", QT_TR_NOOP("Signature")},
        {"$COMPENDIUM_LABEL", QT_TR_NOOP("Evaluation")},
    };
    for (const auto &label : labels)
        setToken(QLatin1String(label[0]), tr(label[1]).toHtmlEscaped());

    // Without a number column the number header carries the criteria heading.
    const Column &number = kColumns[0];
    if (columnShown(QLatin1String(number.key))) {
        setToken(QLatin1String(number.token), tr(number.header).toHtmlEscaped());
    } else if (html.contains(QLatin1String(number.token))) {
        setToken(QStringLiteral("$CRITERIA"), QString());
        setToken(QLatin1String(number.token), tr("Criteria").toHtmlEscaped());
    }
    for (auto it = std::next(std::begin(kColumns)); it != std::end(kColumns); ++it)
        setToken(QLatin1String(it->token),
                 columnShown(QLatin1String(it->key)) ? tr(it->header).toHtmlEscaped() : QString());

    setToken(QStringLiteral("$FINAL_RESULT_LABEL"), tr("Summary").toHtmlEscaped());
    setToken(QStringLiteral("$MSG_OVERALL"), tr("Status").toHtmlEscaped());
    setToken(QStringLiteral("$ALIGN"), QStringLiteral("right"));
    setToken(QStringLiteral("$LIST_LABEL"), tr("Detail Report").toHtmlEscaped());
}

void CQSReport::fillHeaderValues()
{
    const CQSDataCenter *dc = model->dataCenter;
    const AnalysisRule &rule = dc->analysisRule;
    const SlotHeader measured = dc->slotHeaders.value(1);
    auto put = [this](const char *token, const QString &value) {
        setToken(QLatin1String(token), value.toHtmlEscaped());
    };

    put("$MEASUREFILENAME", afterLastSlash(dc->measurementFilePath));
    put("$CREATED_DATE", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd / hh:mm:ss")));
    put("$JOBNAME_1", current->jobName.isEmpty() ? rule.name : current->jobName);
    put("$MEASUREDEVICE", instrumentText());

    put("$CRIT_TYPE", rule.criteriaListName);
    // An empty scaling is the full tolerance, as the analysis uses it.
    put("$SCALING", (rule.toleranceScaling.trimmed().isEmpty() ? QStringLiteral("100") : rule.toleranceScaling)
                        + QLatin1Char('%'));

    // No reference: empty texts rather than a guess.
    QString type;
    if (!rule.referenceTypes.isEmpty()) {
        QString key = rule.referenceTypes.constFirst();
        // An ink-limit reference is a reference of the same kind.
        if (key.startsWith(QLatin1String("Inklimit ")))
            key = key.mid(9);
        if (key == QLatin1String("ReferenceFile_RelativeWtPt"))
            type = tr("Reference File, Relative White Point");
        else if (key == QLatin1String("ReferenceCreation Measurement_ID"))
            type = tr("Measurement, Single Patch, ID");
        else if (key == QLatin1String("ReferenceCreation Measurement_Sequence"))
            type = tr("Measurement, Single Patch, Sequence");
        else if (key == QLatin1String("ReferenceCreation Measurement_Filter"))
            type = tr("Measurement, Single Patch, Filter");
        else
            type = tr("Reference File, Absolute White Point");
    }
    put("$REFERENCETYPE", type);
    put("$REFERENCEFILE", afterLastSlash(rule.referenceFiles.value(0)));

    QString condition;
    if (measured.measurementCondition >= 0 && measured.measurementCondition < int(std::size(measurementConditions))) {
        condition = QLatin1String(measurementConditions[measured.measurementCondition].code);
        if (condition == QLatin1String("UserIlluminant"))
            condition += QStringLiteral(" (") + current->userIlluminantName + QLatin1Char(')');
    }
    put("$MEASCOND", condition);

    QString observer;
    if (measured.illuminant >= 0 && measured.illuminant < int(std::size(illuminants)) && measured.observer >= 0
        && measured.observer < int(std::size(observers)))
        observer = (QLatin1String(illuminants[measured.illuminant].name) + QLatin1Char('/')
                    + QLatin1String(observers[measured.observer].name))
                       .toHtmlEscaped()
                   + QStringLiteral("&deg;");
    setToken(QStringLiteral("$OBSERVER_ILLU"), observer);

    const int status = measured.densityStatus - 6;
    put("$DENSITY_STATUS", status >= 0 && status < int(std::size(densityStatuses))
                               ? QLatin1String(densityStatuses[status].name)
                               : QString());
    // The density mode the window evaluates with: relative to paper white or absolute.
    // The mode's word in the report's language; the tables keep the stored keys.
    static const char *const modeWords[] = {QT_TR_NOOP("Absolute"), QT_TR_NOOP("Relative")};
    static_assert(std::size(modeWords) == std::size(densityModes), "one word per density mode");
    put("$DENSMODE", tr(modeWords[dc->displayConditionValue(4) == 1 ? 1 : 0]));
}

QString CQSReport::instrumentText() const
{
    // The measurement record names the instrument that measured it, also for a run just
    // measured whose header has not been written yet; the header's name stands where the
    // record names none.
    const CQSDataCenter *dc = model->dataCenter;
    QString instrument = deviceTypeLongName(dc->measurement.deviceType);
    if (instrument.isEmpty())
        instrument = deviceTypeLongNameOf(dc->slotHeaders.value(1).instrument);
    const QString serial = dc->measurement.serial;
    if (!serial.isEmpty())
        instrument += QStringLiteral(", ") + tr("Serial No.") + QLatin1Char(' ') + serial;
    return instrument;
}

void CQSReport::fillEvaluation(bool label)
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    // Results of a run that was cleared since (another measurement, a failed run) are
    // not this measurement's: their content has no outcome.
    const AnalysisOutcome &outcome = current->outcome;
    const int count = qMin(rule.criteriaCount, outcome.criteria.size());
    if (count <= 0) {
        setToken(QStringLiteral("$EVALUATION"), QString());
        setToken(QStringLiteral("$IMG_OVERALL"), QString());
        return;
    }
    const bool numberShown = columnShown(QStringLiteral("CriteriaNumber"));
    const bool criteriaShown = columnShown(QStringLiteral("Criteria"));
    const bool notationShown = columnShown(QStringLiteral("Notation"));
    const bool resultShown = columnShown(QStringLiteral("Result"));
    const bool patchShown = columnShown(QStringLiteral("PatchDeviceValues"));
    const bool statusShown = columnShown(QStringLiteral("Status"));
    const QLatin1String left("<td style=\"text-align:left;\">");
    const QLatin1String right("<td style=\"text-align:right;\">");
    const QLatin1String centre("<td style=\"text-align:center;\">");
    const QLatin1String end("</td>\n");
    auto bold = [label](const QString &value) {
        return label ? value : QStringLiteral("<b>") + value + QStringLiteral("</b>");
    };
    auto picturePath = [this](const QString &picture) { return picturePathIn(model->resourcesPath, picture); };

    QString rows;
    for (int i = 0; i < count; ++i) {
        const AnalysisCriterion &c = rule.criteria.at(i);
        const CriterionOutcome &o = outcome.criteria.at(i);
        // A status its system does not name (or a criterion not evaluated) shows no values.
        const bool shown = o.judged && o.classNamed;
        const QString result = shown ? o.valueText : QString();
        const QString patch = shown ? o.patchText.toHtmlEscaped() : QString();
        // A criterion that judged no patch says so rather than leaving a blank that
        // reads like a pass.
        QString icon;
        if (!o.judged)
            icon = tr("no data").toHtmlEscaped();
        else if (const QString picture = shown ? picturePath(o.picture) : QString(); !picture.isEmpty())
            icon = QStringLiteral("<img height=%1 src=\"%2\">").arg(label ? 5 : 10).arg(fileUrl(picture));
        const QString name = c.name.toHtmlEscaped();
        const QString notation = c.inscription.toHtmlEscaped();

        rows += QStringLiteral("<tr>\n");
        if (label) {
            rows += left + (criteriaShown ? name : QString()) + end;
            rows += (notationShown ? QStringLiteral("<td>") + notation : QString(left)) + end;
            rows += right + (resultShown ? result : QString()) + end;
            rows += centre + (statusShown ? icon : QString()) + end;
        } else {
            if (numberShown)
                rows += left + bold(QString::number(i + 1)) + end;
            rows += left + (criteriaShown ? bold(name) : QString()) + end;
            if (!numberShown)
                rows += left + end;
            rows += (notationShown ? QStringLiteral("<td>") + bold(notation) : QString(left)) + end;
            rows += right + (resultShown ? bold(result) : QString()) + end;
            rows += left + (patchShown ? patch : QString()) + end;
            rows += centre + (statusShown ? icon : QString()) + end;
        }
        rows += QStringLiteral("</tr>\n");
    }
    // Criteria past the limit were not read: the list says so below its last row.
    for (const QString &note : current->notes) {
        if (!note.isEmpty())
            rows += QStringLiteral("<tr>\n<td colspan=\"%1\" style=\"text-align:left; color:#aa0000;\">")
                        .arg(label ? 4 : 6)
                    + note.toHtmlEscaped() + QStringLiteral("</td>\n</tr>\n");
    }
    setToken(QStringLiteral("$EVALUATION"), rows);

    // A run that judged too little to pass says so instead of showing a class.
    const QString overall = picturePath(outcome.overallClassPicture);
    if (outcome.noData)
        setToken(QStringLiteral("$IMG_OVERALL"), tr("no data").toHtmlEscaped());
    else
        setToken(QStringLiteral("$IMG_OVERALL"),
                 overall.isEmpty() ? QString()
                                   : QStringLiteral("<img  height=%1 src=\"%2\">").arg(label ? 15 : 20).arg(fileUrl(overall)));
}

QString CQSReport::substituteTokens(const QString &source, const std::function<QString(int)> &pageText) const
{
    // Longest first, so that "$CRITERIA_LABEL" is never read as "$CRITERIA".
    QVector<QPair<QString, QString>> ordered = tokens;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    int page = 0;
    QString out;
    out.reserve(source.size() * 2);
    int from = 0;
    for (int at = source.indexOf(QLatin1Char('$')); at >= 0; at = source.indexOf(QLatin1Char('$'), from)) {
        out += source.midRef(from, at - from);
        const QStringRef rest = source.midRef(at);
        if (rest.startsWith(kPageToken)) {
            out += pageText(++page);
            from = at + kPageToken.size();
            continue;
        }
        const auto match = std::find_if(ordered.cbegin(), ordered.cend(),
                                        [&rest](const auto &entry) { return rest.startsWith(entry.first); });
        if (match == ordered.cend()) {
            out += QLatin1Char('$');
            from = at + 1;
        } else {
            out += match->second;
            from = at + match->first.size();
        }
    }
    out += source.midRef(from);
    return out;
}

void CQSReport::applyTokens()
{
    // The template's count stands until the document is laid out (print).
    pageSource = html;
    const int pages = html.count(kPageToken);
    pageNumbers.clear();
    for (int k = 1; k <= pages; ++k)
        pageNumbers.append(k);
    pageTotal = pages;
    html = substituteTokens(pageSource, [this](int k) { return pageText(k); });
}

QString CQSReport::pageText(int k) const
{
    return tr("Page %1 of %2").arg(pageNumbers.value(k - 1, k)).arg(pageTotal);
}

bool CQSReport::numberPages(QTextDocument &document)
{
    if (pageNumbers.isEmpty())
        return false;
    // Each page text carries an anchor, so that the layout tells the page it lands on.
    const QString anchorName = QStringLiteral("qs-page-%1");
    const QString marked = substituteTokens(pageSource, [this, &anchorName](int k) {
        return QStringLiteral("<a name=\"") + anchorName.arg(k) + QStringLiteral("\">") + pageText(k)
               + QStringLiteral("</a>");
    });
    document.setHtml(marked);
    markHeadingRows(document);
    const qreal height = document.pageSize().height();
    QVector<int> landed = pageNumbers;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const QString &name : fragment.charFormat().anchorNames()) {
                if (!name.startsWith(QLatin1String("qs-page-")))
                    continue;
                const int k = name.mid(8).toInt();
                const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
                const qreal y = layout->blockBoundingRect(block).top() + (line.isValid() ? line.y() : 0.0);
                if (k >= 1 && k <= landed.size() && height > 0)
                    landed[k - 1] = qMax(k, int(y / height) + 1);
            }
        }
    }
    // A template numbers its pages as it expects them; content that runs over a page
    // moves the later numbers on and the count grows to the pages really printed.
    int total = qMax(pageTotal, document.pageCount());
    for (int k : qAsConst(landed))
        total = qMax(total, k);
    if (landed == pageNumbers && total == pageTotal)
        return false;
    pageNumbers = landed;
    pageTotal = total;
    return true;
}

int CQSReport::print(const QString &filePath, bool label)
{
    // Written beside the old file and put in its place only when complete.
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly)) {
        lastError = tr("The PDF file %1 cannot be written:\n%2").arg(QDir::toNativeSeparators(filePath), out.errorString());
        return CannotOpenOutput;
    }
    {
        const PageSetup &setup = label ? kLabelPage : kReportPage;
        QPdfWriter writer(&out);
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("QUORINtools"));
        writer.setTitle(QFileInfo(filePath).completeBaseName());
        writer.setPageLayout(QPageLayout(QPageSize(setup.size, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                                         QPageLayout::Portrait, setup.margins, QPageLayout::Inch));
        const QSizeF page = writer.pageLayout().paintRectPixels(kResolution).size();
        QTextDocument document;
        document.setHtml(html);
        document.documentLayout()->setPaintDevice(&writer);
        if (!label && current->drawChart)
            new ChartPictureHandler(&document, current->drawChart, model->dataCenter->tempPath());
        if (label) {
            printLabel(document, writer, page);
        } else {
            // Pages the layout adds (a long criteria list) get the header the template
            // gives its own pages; its band is kept free on every page.
            QTextDocument header;
            header.documentLayout()->setPaintDevice(&writer);
            header.setTextWidth(page.width());
            header.setHtml(continuationHeader(1));
            const qreal band = header.size().height();
            document.setPageSize(QSizeF(page.width(), page.height() - band));
            // Numbers that moved change the text, which may move them again; a few rounds settle it.
            for (int round = 0; round < 3 && numberPages(document); ++round) {
            }
            if (!pageNumbers.isEmpty()) {
                html = substituteTokens(pageSource, [this](int k) { return pageText(k); });
                document.setHtml(html);
            }
            markHeadingRows(document);
            printReport(document, writer, band);
        }
    }
    QString why;
    if (!SaveFile::commit(out, &why)) {
        lastError = tr("The PDF file %1 could not be finished:\n%2").arg(QDir::toNativeSeparators(filePath), why);
        return CannotFinishOutput;
    }
    return Written;
}

QString CQSReport::continuationHeader(int page) const
{
    return QStringLiteral("<html><head><style>body { font-family: \"DejaVu Sans\", sans-serif; }"
                          " .page { font-size: 7.5pt; color: #606060; }</style></head><body>"
                          "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td valign=\"middle\"><img src=\"%1/Report_Logo.png\" height=\"32\"></td>"
                          "<td valign=\"middle\" align=\"right\" class=\"page\">%2</td></tr></table>"
                          "</body></html>")
        .arg(fileUrl(model->resourcesPath), pageText(page).toHtmlEscaped());
}

void CQSReport::printReport(QTextDocument &document, QPdfWriter &writer, qreal band)
{
    const QSizeF body = document.pageSize();
    const int pages = document.pageCount();
    // The pages on which a page text of the template lands carry the template's header.
    QVector<bool> ownHeader(pages, false);
    for (int k : qAsConst(pageNumbers)) {
        if (k >= 1 && k <= pages)
            ownHeader[k - 1] = true;
    }
    const int total = qMax(pageTotal, pages);
    const int saved = pageTotal;
    pageTotal = total;
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        qreal top = 0;
        if (!ownHeader.at(i)) {
            QTextDocument header;
            header.documentLayout()->setPaintDevice(&writer);
            header.setTextWidth(body.width());
            header.setHtml(continuationHeader(i + 1));
            header.drawContents(&painter);
            top = band;
        }
        painter.translate(0, top - i * body.height());
        document.drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
        painter.restore();
    }
    pageTotal = saved;
}

void CQSReport::printLabel(QTextDocument &document, QPdfWriter &writer, const QSizeF &page)
{
    // A label is one page whatever the number of criteria: a list longer than the
    // label is made smaller, laid out wider by the same factor so it keeps the width.
    document.setTextWidth(page.width());
    qreal scale = 1.0;
    for (int round = 0; round < 4; ++round) {
        const qreal height = document.size().height();
        if (height <= page.height() / scale + 0.5)
            break;
        scale = qMin(scale, page.height() / height) * 0.995;
        document.setTextWidth(page.width() / scale);
    }
    QPainter painter(&writer);
    painter.scale(scale, scale);
    document.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(page.width(), page.height()) / scale));
}

#include "cqsreport.moc"
