#pragma once

#include "colour/analysisoutcome.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QPainter;
class QPdfWriter;
class QRectF;
class QTextDocument;

class CModel;
class CQSVisualizeWindow;

// What a label or report shows beside the data store's rule and measurement: the
// outcome of the run as the window shows it, the setting's name as the person chose
// it, and the notes below the criteria list.
struct ReportContent
{
    // Empty when there is no run to report on: the document then lists no criteria.
    AnalysisOutcome outcome;
    QString jobName; // the rule's name, or the name of a custom setting
    QString userIlluminantName; // said after the "UserIlluminant" condition
    QStringList notes; // lines below the criteria list
    // Draws a chart of the graphics block (by its picture's file name) onto the page;
    // false leaves the picture file to the page. May be empty.
    std::function<bool(const QString &picture, QPainter *painter, const QRectF &target)> drawChart;
};

// Writes the PDF label and report of an analysis from the HTML templates in the
// resources folder. It has no window of its own: the data window's Label and Report
// commands call it, and its messages go through the data window's message function
// (stderr on the command line). The documents read the outcome they are given and
// the measurement in the data store, never the window's widgets.
class CQSReport : public QObject
{
    Q_OBJECT
public:
    // Results of the writers.
    enum Result {
        Written = 0,
        NoWindow = -1,
        TemplateMissing = -2,
        CannotOpenOutput = -3,
        CannotFinishOutput = -4,
        // The data shown was not judged (none opened, a chart alone, results cleared).
        NotJudged = -5,
    };

    explicit CQSReport(CModel *model);

    // Ask for the file (next to the measurement), write it and open it in the PDF
    // viewer. A null window means the model's data window. Nothing happens without a
    // window or when the question is cancelled; a failure is shown, an old PDF of the
    // same name stays as it was.
    void ExportLabel(CQSVisualizeWindow *window = nullptr);
    void ExportReport(CQSVisualizeWindow *window = nullptr);

    // The writers behind them: no question, no viewer, no message; a Result, with
    // lastError naming what failed.
    [[nodiscard]] int writeLabel(const QString &filePath, const ReportContent &content);
    [[nodiscard]] int writeReport(const QString &filePath, const ReportContent &content);
    // The same for what a data window shows; NoWindow without one, NotJudged while it
    // shows no outcome of the data in view.
    [[nodiscard]] int writeLabel(const QString &filePath, CQSVisualizeWindow *window);
    [[nodiscard]] int writeReport(const QString &filePath, CQSVisualizeWindow *window);

    // The instrument and serial of the measurement in the data store, as the
    // documents name it ("QUORIN-6 (TZ-6), Serial No. 60000001").
    QString instrumentText() const;

    // The file the save question proposes: <measurement folder>/<base>_Label or _Report.
    QString proposedFile(const QString &suffix) const;

    // The three token passes. They collect the texts of the tokens; the document is
    // filled in one pass over the template afterwards (applyTokens), so a value that
    // looks like a token is never replaced again and a token that begins another
    // ("$CRITERIA" of "$CRITERIA_LABEL") never eats the longer one.
    void fillLabels();
    void fillHeaderValues();
    void fillEvaluation(bool label);
    void applyTokens();

    CModel *model;
    // The document being built; holds the last document after an export.
    QString html;
    QString lastError;

private:
    // Reads the label or report template with its blocks into html; false when the
    // main template cannot be read.
    bool loadLabelTemplate();
    bool loadReportTemplate();
    static QString notJudgedText();
    [[nodiscard]] int write(const QString &filePath, CQSVisualizeWindow *window, bool label);
    [[nodiscard]] int write(const QString &filePath, const ReportContent &content, bool label);
    [[nodiscard]] int print(const QString &filePath, bool label);
    void exportDocument(CQSVisualizeWindow *window, bool label);
    bool columnShown(const QString &key) const;
    QString chartPictures(const QString &block) const;
    QString continuationHeader(int page) const;
    void printReport(QTextDocument &document, QPdfWriter &writer, qreal band);
    void printLabel(QTextDocument &document, QPdfWriter &writer, const QSizeF &page);
    void setToken(const QString &token, const QString &value);

    // The document before its tokens were filled, and where each page text stands: the
    // template's order and count until the layout says otherwise.
    QString substituteTokens(const QString &source, const std::function<QString(int)> &pageText) const;
    QString pageText(int k) const;
    // Lays the document out with the current page texts; true when a page text landed
    // elsewhere or more pages are printed, and the numbers were changed.
    bool numberPages(QTextDocument &document);
    QString pageSource;
    QVector<int> pageNumbers;
    int pageTotal = 0;

    // The content of the document being written (set by write() for the filling and the
    // printing it runs); null between writes.
    const ReportContent *current = nullptr;
    QVector<QPair<QString, QString>> tokens;
};
