// The Analyze tab around a run: conditions and the "Custom" state, removing user
// settings, importing and deleting reference files, references made from one measured
// patch, the list's difference and simulation columns, the drift view and the G7
// verification started from the LIN tab. Real window, fixture working folder.
#include "colour/cqsanalyze.h"
#include "../../replacecheck.h"
#include "../../settle.h"
#include "../analysisfixture.h"
#include "../support/proofchart.h"
#include "colour/cqscolorcalculator.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using analysisfixture::kDevice;
using analysisfixture::kLab;
// One attribute text for each patch index of the measured chart. Entry 1 holds two words split by
// a comma, and entries 1 to 3 share "Solid", so the filter rows of creationPatch can tell a whole
// word from part of one and the first match from later ones.
const char *const kAttributes[6] = {"Paper", "Solid, Center", "Solid", "Solid", "Tint", "Tint"};

// A working folder with the shipped press setting and its reference; the chart is a
// real six-patch chart opened into the window, measured in slot 1.
struct Tab : analysisfixture::WorkingFolder
{
    // The window is built on &model, which comes from the base class. As a member of the derived
    // struct it is destroyed before the base, so the window is gone before the model it points to.
    std::unique_ptr<CQSVisualizeWindow> w;

    // The order matters: the setting and reference must lie in their folders and the chart must be
    // open before the rest. measure() copies the patch IDs of slot 0, which opening the chart has
    // to fill first, and the setting lists are filled last, once there is a measurement.
    explicit Tab(const QString &root = QString()) : WorkingFolder(root)
    {
        // Adjacent string literals are joined, so the macro has to be a literal path to the test
        // data folder.
        QFile::copy(QS_ANALYZE_DATA "/press_check.as", shippedSettings + "/press_check.as");
        QFile::copy(QS_ANALYZE_DATA "/reference.txt", shippedReferences + "/reference.txt");
        const QString chart = working + "/Six.cdx";
        // The chart goes through the data centre's own writer, where 0 means success, so OpenFile
        // below reads a file in the real chart format.
        QVERIFY(model.dataCenter->writeChartDefinition(chart, ProofChart::chart(QStringLiteral("Six"), kDevice)) == 0);
        w = std::make_unique<CQSVisualizeWindow>(&model);
        w->currentPath = chart;
        QVERIFY(w->OpenFile(chart, 0));
        measure();
        w->fillAnalyzeSettingFolders();
    }

    // Puts a measurement into slot 1 without an instrument: four device channels, the chart's
    // patch IDs, and L*a*b* and XYZ as flat lists of three floats per patch. The lists are cleared
    // before they are appended to, so a second call would give the same 18 values and not 36.
    void measure()
    {
        CQSDataCenter &d = *model.dataCenter;
        d.ensureSlot(1);
        d.slotHeaders[1].deviceChannelCount = 4;
        d.patchIds[1] = d.patchIds[0];
        d.lab[1].clear();
        d.xyz[1].clear();
        // Index 0 takes the attribute texts and index 1 only has to exist. The list at index 0 is
        // emptied before the loop so that it ends with six entries, one per patch.
        d.patchAttributes.resize(2);
        d.patchAttributes[0].clear();
        for (int i = 0; i < 6; ++i) {
            for (float v : kLab[i])
                d.lab[1].append(v);
            // A negative L* marks a patch without values. Such a patch skips the conversion and
            // keeps -1/-1/-1 as its XYZ, so the gap shows in both lists and the following patches
            // stay at three times their index.
            float xyz[3] = {-1, -1, -1};
            if (kLab[i][0] >= 0)
                (void)model.colorCalculator->labToXyz(kLab[i], xyz); // cannot fail
            for (float v : xyz)
                d.xyz[1].append(v);
            d.patchAttributes[0].append(QString::fromLatin1(kAttributes[i]));
        }
        // The flag is set before the update, so that the chart view already counts as measured
        // when it works out the colours.
        model.chartView->measurementFlag = true;
        model.chartView->updateMeasuredColors();
    }

    // Chooses the fixture's setting as a user would and waits for its results. A combo box emits
    // activated() only for user input, not for setCurrentIndex(), so the window's handler is
    // called directly; many tests below use the same pair of calls.
    void chooseSetting()
    {
        QComboBox *rules = w->ui->rulesComboBox;
        const int target = rules->findText(QStringLiteral("Press check"));
        QVERIFY(target >= 0);
        rules->setCurrentIndex(target);
        w->rulesComboActivated(target);
        // Processes events while it waits, so a run that finishes later through the event loop is
        // still seen. A setting that gives no results must therefore not be chosen through this
        // method, as the wait would fail.
        QTRY_VERIFY(w->analysisShown());
    }
};

// Answers every modal box and input dialog in turn with the next of the given answers.
struct Answers
{
    // The text of each message box and the value standing in each input dialog, noted before the
    // step answers it. For an input dialog this is the name the program proposes. A dialog still
    // open at the next tick is noted again.
    QStringList seen;
    // Used up from the front, one step per tick with a modal widget. Steps must be queued before
    // the call that opens the dialogs, since that call returns only after they are closed.
    QList<std::function<void(QWidget *)>> steps;
    QTimer timer;
    Answers()
    {
        timer.setInterval(10);
        // A modal dialog runs its own event loop inside exec(), and the timer keeps firing there,
        // which is how a dialog gets its answer while the test is still inside the call. The
        // lambda holds this, so the object must stay where it was built; the timer is the last
        // member and is destroyed first, which ends the calls before the lists go.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                seen << box->text();
            else if (auto *input = qobject_cast<QInputDialog *>(modal))
                seen << input->textValue();
            // With no step left a message box is accepted, so tests that don't care about a notice
            // need no step for it. An input dialog gets no such default and needs a step of its
            // own.
            if (steps.isEmpty()) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->accept();
                return;
            }
            // The step leaves the list before it runs, so it is used for one tick only, even when
            // it finds another kind of dialog than it expects and does nothing.
            steps.takeFirst()(modal);
        });
        timer.start();
    }
    // Makes a step that clicks one standard button with the mouse, so the box closes the way it
    // does for a user. The step does nothing for widgets that are not message boxes.
    static std::function<void(QWidget *)> button(QMessageBox::StandardButton which)
    {
        return [which](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                QTest::mouseClick(box->button(which), Qt::LeftButton);
        };
    }
    // The question before a file is replaced, checked against the one every save asks.
    static std::function<void(QWidget *)> replaceQuestion(QMessageBox::StandardButton which, const QString &name,
                                                          QStringList *faults)
    {
        // Mismatches are collected in the caller's list, because a QVERIFY in here would only
        // leave the lambda. The list is held by pointer and must outlive the step. The wording is
        // checked before the click, as the click closes the box.
        return [which, name, faults](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            const QString found = replacecheck::faults(box, replacecheck::expected({name}));
            if (!found.isEmpty())
                *faults << found;
            if (box)
                QTest::mouseClick(box->button(which), Qt::LeftButton);
        };
    }
    // The question before a file is deleted, answered Yes by its button or No by Enter.
    static std::function<void(QWidget *)> deleteQuestion(bool yes, const QString &name, QStringList *faults)
    {
        // For No the Return key goes to the box itself, which presses its default button. A test
        // that then finds its file still there has shown that the default is not Yes.
        return [yes, name, faults](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            const QString found = replacecheck::faults(box, replacecheck::deleteExpected({name}));
            if (!found.isEmpty())
                *faults << found;
            if (box && yes)
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else if (box)
                QTest::keyClick(box, Qt::Key_Return);
        };
    }
    // Makes a step that types an answer into an input dialog and confirms it, or cancels it when
    // ok is false. When cancelling, the callers pass an empty text, as it is not used.
    static std::function<void(QWidget *)> text(const QString &answer, bool ok = true)
    {
        return [answer, ok](QWidget *modal) {
            if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                input->setTextValue(answer);
                ok ? input->accept() : input->reject();
            }
        };
    }
};

// Replaces the whole content, since opening with WriteOnly truncates the file. With a valid time
// the file is also dated, which gives the list order tests fixed times; without one it keeps the
// current time.
void writeFile(const QString &path, const QByteArray &content, const QDateTime &time = QDateTime())
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Buffered bytes have to reach the file before its time is set. Written later, on closing,
    // they would move the modification time to now again.
    f.flush();
    if (time.isValid())
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

using analyzeroad::cell;

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot once for each row
// of the matching _data slot. The tests that need a window build their own Tab, so settings, files
// and slots don't carry over from one row to the next.
class TestAnalyzeConditions : public QObject
{
    Q_OBJECT
private slots:
    // Chart files name the program that wrote them; only its own are read back.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }

    // Each half of the list has 17 entries: first the automatic one, stored as illuminant 20, then
    // the illuminants from 0 on. Entry 16 is therefore illuminant 15, and entry 19 in the second
    // half is 19 - 18 - 1 = 0. The half gives the observer: 0 for 2°, 1 for 10°.
    void illuminantEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("illuminant");
        QTest::addColumn<int>("observer");
        QTest::newRow("Auto/2°") << 0 << 20 << 0;
        QTest::newRow("A/2°") << 1 << 0 << 0;
        QTest::newRow("User/2°") << 16 << 15 << 0;
        QTest::newRow("Auto/10°") << 18 << 20 << 1;
        QTest::newRow("A/10°") << 19 << 0 << 1;
    }
    // Sends list entries through the handler and reads the illuminant and observer numbers it
    // stored in displayCondition[1] and [2].
    void illuminantEntries()
    {
        QFETCH(int, index);
        QFETCH(int, illuminant);
        QFETCH(int, observer);
        Tab t;
        QComboBox *combo = t.w->ui->colorIlluAnalyzeComboBox;
        // 17 entries for 2°, the separator at index 17 and 17 entries for 10° make 35. An entry
        // added to one half would shift the numbers of the other.
        QCOMPARE(combo->count(), 35);
        QCOMPARE(combo->itemText(17), QStringLiteral(" - - - - - "));
        // With automatic calculation off the handler only stores the condition and starts no run,
        // so no box can open; this test has no Answers to close one.
        t.w->ui->autoCalculateCheckBox->setChecked(false);
        combo->setCurrentIndex(index);
        t.w->colorIlluAnalyzeComboBoxActivated(index);
        QCOMPARE(t.w->displayCondition[1], illuminant);
        QCOMPARE(t.w->displayCondition[2], observer);
        // The separator changes nothing and puts the last choice back.
        combo->setCurrentIndex(17);
        // The separator can be reached with the keyboard or by code, so the handler has to reject
        // it itself. It goes back to the previous index, and the stored illuminant stays too.
        t.w->colorIlluAnalyzeComboBoxActivated(17);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(t.w->displayCondition[1], illuminant);
    }

    // A relative white point moves the reference onto the measured paper: checked against
    // Little CMS's own L*a*b*/XYZ conversions with the XYZ scaled by the two whites.
    void relativeWhitePointScalesXyz_data()
    {
        // Adaptation needs both a relative type and a paper with values. A type text with both
        // words counts as absolute, and a paper without values gives no white to divide by, so the
        // reference passes through unchanged.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("paperValue");
        QTest::addColumn<bool>("adapted");
        QTest::newRow("relative") << "ReferenceFile_RelativeWtPt" << true << true;
        QTest::newRow("absolute") << "ReferenceFile_AbsoluteWtPt" << true << false;
        QTest::newRow("both words") << "Relative Absolute" << true << false;
        QTest::newRow("paper without value") << "ReferenceFile_RelativeWtPt" << false << false;
    }
    // Writes a reference into slot 2 by hand, lets prepareReference() turn it into slot 3 and
    // compares the result with an independent calculation. Patch 0 is the paper in both the
    // reference and the measurement.
    void relativeWhitePointScalesXyz()
    {
        QFETCH(QString, type);
        QFETCH(bool, paperValue);
        QFETCH(bool, adapted);
        Tab t;
        CQSDataCenter &d = *t.model.dataCenter;
        const float reference[6][3] = {{92, 1.5f, -4}, {55, -36, -48}, {50, 72, -2}, {88, -5, 90}, {70, -19, -29},
                                       {60, 10, 10}};
        d.ensureSlot(2);
        d.patchIds[2] = d.patchIds[0];
        d.deviceValues[2] = d.deviceValues[0];
        d.slotHeaders[2].deviceChannelCount = 4;
        d.lab[2].clear();
        for (int i = 0; i < 6; ++i) {
            // Only the paper loses its values in the last row: all three become -1, the same mark
            // for a missing patch that measure() uses. The other five patches keep their colours
            // and must come out unaltered.
            for (float v : reference[i])
                d.lab[2].append(i == 0 && !paperValue ? -1.0f : v);
        }
        // With XYZ and density empty, L*a*b* is the only source left in slot 2, so the expected
        // values can be worked out from it alone.
        d.xyz[2].clear();
        d.density[2].clear();
        d.analysisRule.referenceTypes = QStringList{type};
        // Reads slot 2 and writes slot 3. The rule's reference type was set just before, because
        // it decides whether the white point is adapted.
        t.w->prepareReference(2, 3, 0);
        const QVector<float> out = d.lab.value(3);
        QCOMPARE(out.size(), 18);

        const auto toXyz = [](const float *lab) {
            const cmsCIELab l = {lab[0], lab[1], lab[2]};
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &l);
            return xyz;
        };
        const cmsCIEXYZ referenceWhite = toXyz(reference[0]);
        const cmsCIEXYZ measuredWhite = toXyz(kLab[0]);
        for (int i = 0; i < 6; ++i) {
            const float *given = d.lab[2].constData() + i * 3;
            double expected[3] = {given[0], given[1], given[2]};
            // Each of X, Y and Z is multiplied by measured white over reference white. The
            // reference paper's L* 92 is Y 0.807 and patch 1's L* 55 is Y 0.229, so that patch's
            // new Y is 0.229 times the measured paper's Y divided by 0.807. In the other rows the
            // expected values are simply those given.
            if (adapted) {
                cmsCIEXYZ xyz = toXyz(given);
                xyz.X *= measuredWhite.X / referenceWhite.X;
                xyz.Y *= measuredWhite.Y / referenceWhite.Y;
                xyz.Z *= measuredWhite.Z / referenceWhite.Z;
                cmsCIELab lab;
                cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
                expected[0] = lab.L;
                expected[1] = lab.a;
                expected[2] = lab.b;
            }
            // The result is held in floats and comes from another implementation than the expected
            // value, so a gap below 0.01 per component is allowed.
            for (int c = 0; c < 3; ++c)
                QVERIFY2(std::fabs(out[i * 3 + c] - expected[c]) < 0.01,
                         qPrintable(QStringLiteral("patch %1: %2 for %3").arg(i).arg(out[i * 3 + c]).arg(expected[c])));
        }
        if (adapted) {
            // The paper itself lands on the measured paper.
            for (int c = 0; c < 3; ++c)
                QVERIFY(std::fabs(out[c] - kLab[0][c]) < 0.01);
        }
    }

    // A setting sets the evaluation conditions it names; those it does not name or no
    // entry knows keep what the user had chosen.
    void settingSelectsItsConditions_data()
    {
        // "M1", "C/10°", "Status E" and "relative" are what the test selects by hand before the
        // setting is applied. A row expecting one of them for an element it leaves out, or names
        // wrongly, checks that the user's choice survived.
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mode");
        QTest::newRow("all named")
            << "<MeasurementCondition>M2</MeasurementCondition><ObserverIlluminant>D50</ObserverIlluminant>"
               "<Observer>10</Observer><DensityStatus>Status T</DensityStatus><DensityMode>Relative</DensityMode>"
            << "M2" << QString::fromUtf8("D50/10°") << "Status T" << "relative";
        QTest::newRow("none named") << "" << "M1" << QString::fromUtf8("C/10°") << "Status E" << "relative";
        QTest::newRow("unknown names")
            << "<MeasurementCondition>M9</MeasurementCondition><ObserverIlluminant>D99</ObserverIlluminant>"
               "<DensityStatus>Status Z</DensityStatus><DensityMode>none</DensityMode>"
            << "M1" << QString::fromUtf8("C/10°") << "Status E" << "relative";
        QTest::newRow("M0 and Status I")
            << "<MeasurementCondition>M0</MeasurementCondition><DensityStatus>Status I</DensityStatus>"
            << "M0" << QString::fromUtf8("C/10°") << "Status I" << "relative";
    }
    // Chooses four conditions by hand, applies a setting with the row's elements, then checks the
    // lists, the stored condition numbers and the header of the measurement in slot 1.
    void settingSelectsItsConditions()
    {
        QFETCH(QString, elements);
        QFETCH(QString, condition);
        QFETCH(QString, illuminant);
        QFETCH(QString, status);
        QFETCH(QString, mode);
        Tab t;
        Answers answers;
        // The file changes after the window has already listed it, so this works only because a
        // setting is read when it is chosen and not when the list is filled.
        QVERIFY(analysisfixture::writeSettingWith(QS_ANALYZE_DATA "/press_check.as", t.shippedSettings + "/press_check.as",
                                                  elements.toUtf8()));

        CQSVisualizeWindow &w = *t.w;
        // Index 1 is M1, index 20 is C/10° (20 - 18 - 1 gives illuminant 1), and index 1 of the
        // two density lists is Status E and relative. These are the user's choices that the rows
        // fall back to.
        w.ui->measCondAnalyzeComboBox->setCurrentIndex(1);
        w.ui->colorIlluAnalyzeComboBox->setCurrentIndex(20);
        w.colorIlluAnalyzeComboBoxActivated(20);
        w.ui->densityStatusAnalyzeComboBox->setCurrentIndex(1);
        w.ui->densityModeComboBox->setCurrentIndex(1);
        // The density mode's handler was not called above, so its stored number is set by hand to
        // match the list. Otherwise the comparison of the two after the run could start out
        // unequal.
        w.displayCondition[4] = 1;
        t.chooseSetting();

        QCOMPARE(w.ui->measCondAnalyzeComboBox->currentText(), condition);
        QCOMPARE(w.ui->colorIlluAnalyzeComboBox->currentText(), illuminant);
        QCOMPARE(w.ui->densityStatusAnalyzeComboBox->currentText(), status);
        QCOMPARE(w.ui->densityModeComboBox->currentData().toString(), mode);
        QCOMPARE(w.displayCondition[4], w.ui->densityModeComboBox->currentIndex());
        // The run after the setting evaluates under the setting's condition and status.
        if (elements.contains(QLatin1String("<MeasurementCondition>M")) && condition != QLatin1String("M1")) {
            // Reached for the rows naming M2 and M0 only: M9 also contains the searched text, but
            // that row expects M1 and is left out. The header of slot 1 must carry the same
            // number, which shows that the measurement was brought to the new condition.
            QCOMPARE(w.displayCondition[0], w.ui->measCondAnalyzeComboBox->currentIndex());
            QCOMPARE(t.model.dataCenter->slotHeaders[1].measurementCondition, w.displayCondition[0]);
        }
        // Stored is the number the data centre gives the status by name, not the position in the
        // list, so the two must not be mixed up. The row with "Status Z" expects Status E and is
        // skipped.
        if (elements.contains(QLatin1String("<DensityStatus>Status ")) && status != QLatin1String("Status E"))
            QCOMPARE(w.displayCondition[3], t.model.dataCenter->parameterIndex(QStringLiteral("DensityStatus"), status));
        if (illuminant == QString::fromUtf8("D50/10°")) {
            QCOMPARE(w.displayCondition[1], 2);
            QCOMPARE(w.displayCondition[2], 1);
            // The measurement was brought to the setting's condition before the run.
            QCOMPARE(t.model.dataCenter->slotHeaders[1].illuminant, 2);
            QCOMPARE(t.model.dataCenter->slotHeaders[1].observer, 1);
        }
        for (QComboBox *combo : {w.ui->measCondAnalyzeComboBox, w.ui->colorIlluAnalyzeComboBox,
                                 w.ui->densityStatusAnalyzeComboBox, w.ui->densityModeComboBox})
            QVERIFY(combo->isEnabled());
        // Applying a setting is not a change of the user's: it stays the named setting.
        QCOMPARE(w.ui->rulesComboBox->currentText(), QStringLiteral("Press check"));
    }

    // Reopening a measurement in Analyze mode applies the setting again; a density
    // status the setting does not name stays the one the list shows.
    void reopeningKeepsTheChosenStatus()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // Keeps the following change from turning the setting into "Custom", so the named setting
        // is still the one in force when the measurement is opened again.
        w.customOnChange = false;
        QComboBox *statuses = w.ui->densityStatusAnalyzeComboBox;
        statuses->setCurrentIndex(statuses->findData(QStringLiteral("Status E")));
        w.densityStatusAnalyzeComboBoxActivated(statuses->currentIndex());
        const int statusE = t.model.dataCenter->parameterIndex(QStringLiteral("DensityStatus"), QStringLiteral("Status E"));
        QCOMPARE(w.displayCondition[3], statusE);
        w.analyzeMode = true;
        // Stands for opening the measurement again while the Analyze tab is active. The list, the
        // stored number and the header of slot 1 must still agree on Status E afterwards.
        w.applyAnalyzeStateAfterOpening(true);
        QCOMPARE(statuses->currentData().toString(), QStringLiteral("Status E"));
        QCOMPARE(w.displayCondition[3], statusE);
        QCOMPARE(t.model.dataCenter->slotHeaders[1].densityStatus, statusE);
    }

    // Applying a setting: criteria, tolerance, reference numbers and the types the rule
    // can use; afterwards changes of the user's turn it into "Custom".
    void applyingASetting_data()
    {
        // The tolerance is a percentage: 150 is stored as the factor 1.5, and an empty element
        // counts as 100, a factor of 1. The reference count fills the number lists with "1" up to
        // that count.
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<int>("references");
        QTest::addColumn<bool>("creation");
        QTest::newRow("one file reference") << "" << "100" << 1 << false;
        QTest::newRow("scaled, three references")
            << "<ReferenceCount>3</ReferenceCount><ToleranceScaling_General>150</ToleranceScaling_General>" << "150"
            << 3 << false;
        QTest::newRow("no scaling") << "<ToleranceScaling_General></ToleranceScaling_General>" << "100" << 1 << false;
        QTest::newRow("made from a patch") << "<ReferenceCreationHint>ID 1</ReferenceCreationHint>" << "100" << 1
                                           << true;
    }
    // Applies a setting built from the row's elements and a criteria list, checks what the tab
    // took over from it, then changes one condition and checks the move to "Custom".
    void applyingASetting()
    {
        QFETCH(QString, elements);
        QFETCH(QString, tolerance);
        QFETCH(int, references);
        QFETCH(bool, creation);
        Tab t;
        Answers answers;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        // The first of each element is the one read.
        content.replace("<ReferenceCount>", elements.toUtf8() + "<ReferenceCount>");
        content.replace("<CriteriaCount>",
                        "<CriteriaList><EN><Name>Press criteria</Name><Comment>Four checks</Comment></EN></CriteriaList>"
                        "<CriteriaCount>");
        writeFile(t.shippedSettings + "/press_check.as", content);
        t.w->fillAnalyzeSettingFolders();
        CQSVisualizeWindow &w = *t.w;
        QVERIFY(w.settingNotApplied);
        QComboBox *rules = w.ui->rulesComboBox;
        rules->setCurrentIndex(rules->findText(QStringLiteral("Press check")));
        w.rulesComboActivated(rules->currentIndex());

        QVERIFY(!w.settingNotApplied);
        QVERIFY(w.customOnChange);
        QCOMPARE(w.ui->criteriaComboBox->itemText(0), QStringLiteral("Press criteria"));
        QCOMPARE(w.ui->criteriaInfoLabel->toolTip(), QStringLiteral("Four checks"));
        QCOMPARE(w.ui->toleranceScalingLineEdit->text(), tolerance);
        // The text field holds percent and the member a plain factor, so "150" must give 1.5 here.
        // Both are checked, as one could be updated without the other.
        QCOMPARE(w.toleranceScalingFactor, tolerance.toFloat() / 100.0f);
        // The Analyze tab and the list view each have a number list, and both have to offer the
        // same references. With a single reference there is nothing to choose, so the list is
        // disabled.
        for (QComboBox *numbers : {w.ui->referenceNumberComboBox, w.ui->referenceNumberListViewComboBox}) {
            QCOMPARE(numbers->count(), references);
            QCOMPARE(numbers->itemText(references - 1), QString::number(references));
            QCOMPARE(numbers->currentIndex(), 0);
            QCOMPARE(numbers->isEnabled(), references > 1);
        }
        QComboBox *types = w.ui->referenceTypeComboBox;
        auto *typeModel = qobject_cast<QStandardItemModel *>(types->model());
        // A separator or an export type is disabled in each row. Of the rest, the types that
        // create a reference are enabled only for a setting with a creation hint, and the others
        // only for a setting without one.
        for (int i = 0; i < types->count(); ++i) {
            const QString data = types->itemData(i).toString();
            const bool expected = !data.contains(QLatin1String("seperator")) && !data.contains(QLatin1String("Export"))
                                  && data.contains(QLatin1String("ReferenceCreation")) == creation;
            QVERIFY2(typeModel->item(i)->isEnabled() == expected, qPrintable(data));
        }
        QVERIFY(w.ui->autoCalculateCheckBox->isChecked());
        QVERIFY(!w.ui->addAnalyzeSettingPushButton->isEnabled());
        // A shipped setting cannot be removed.
        QVERIFY(!w.ui->removeAnalyzeSettingPushButton->isEnabled());

        // The user's own change now makes it "Custom"; choosing "Custom" keeps the results.
        const int rows = w.ui->analyseTableWidget->rowCount();
        // Automatic calculation goes off first, so the changed density mode cannot start a run
        // that would fill the table anew. The equal row count at the end then stands for results
        // that were kept.
        w.ui->autoCalculateCheckBox->setChecked(false);
        w.ui->densityModeComboBox->setCurrentIndex(0);
        w.densityModeAnalyzeComboBoxActivated(0);
        QCOMPARE(rules->currentText(), QStringLiteral("Custom"));
        w.rulesComboActivated(rules->currentIndex());
        QVERIFY(w.ui->addAnalyzeSettingPushButton->isEnabled());
        QVERIFY(!w.ui->referenceFileComboBox->isEnabled());
        QVERIFY(!w.ui->referenceTypeComboBox->isEnabled());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), rows);
    }

    // Without a measurement a setting is only previewed: its criteria name shows, the
    // applied setting stays.
    void settingPreviewWithoutMeasurement()
    {
        Tab t;
        CQSVisualizeWindow &w = *t.w;
        // Emptying the XYZ list takes away the measurement that the fixture placed in slot 1.
        // chooseSetting() is not used here, as it waits for results that must not come.
        t.model.dataCenter->xyz.clear();
        // A made-up path that no setting has. If it is still there after the choice, the handler
        // showed the setting without making it the applied one.
        w.analyzeSettingPath = QStringLiteral("before.as");
        QComboBox *rules = w.ui->rulesComboBox;
        rules->setCurrentIndex(rules->findText(QStringLiteral("Press check")));
        w.rulesComboActivated(rules->currentIndex());
        QCOMPARE(w.analyzeSettingPath, QStringLiteral("before.as"));
        QVERIFY(w.settingNotApplied);
        QVERIFY(!w.analysisShown());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
    }

    // A setting whose measurement condition the measuring instrument cannot measure
    // is applied with a warning.
    void conditionTheInstrumentLacksWarns_data()
    {
        // The warning depends on the device type and the condition together. Type 7 with M1 is the
        // one combination here that warns; type 3 stands for instruments without a known limit and
        // stays silent even with M1.
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("warned");
        QTest::newRow("M0-only instrument, M1") << 7 << "M1" << true;
        QTest::newRow("M0-only instrument, M0") << 7 << "M0" << false;
        QTest::newRow("M0-M2 instrument, M2") << 9 << "M2" << false;
        QTest::newRow("other instrument") << 3 << "M1" << false;
    }
    // Sets the instrument and the condition, applies the setting and looks for the warning. The
    // condition must be selected in the list in each row, so the warning does not stop the setting
    // from being applied.
    void conditionTheInstrumentLacksWarns()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, condition);
        QFETCH(bool, warned);
        Tab t;
        Answers answers;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        content.replace("<ReferenceCount>",
                        "<MeasurementCondition>" + condition.toUtf8() + "</MeasurementCondition><ReferenceCount>");
        writeFile(t.shippedSettings + "/press_check.as", content);
        t.model.dataCenter->measurement.deviceType = deviceType;
        t.chooseSetting();
        // The run may open other boxes as well, so the texts are joined and searched instead of
        // expecting a fixed number of boxes or a certain order.
        const bool seen = answers.seen.join('\n').contains(
            QStringLiteral("The measurement condition of analyze setting is different from the measurement data."));
        QCOMPARE(seen, warned);
        QCOMPARE(t.w->ui->measCondAnalyzeComboBox->currentText(), condition);
    }

    // A reference calculated from the measurement stands on top of the reference list
    // with a separator; a setting without one leaves the plain list.
    void calculatedReferenceHeadsTheList()
    {
        Tab t;
        Answers answers;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        // The copy gets its own name and file and refers to a calculated reference, so it stands
        // beside "Press check" in the list and the test can switch between the two.
        content.replace("<Name>Press check</Name>", "<Name>TR 015 aims</Name>");
        content.replace("<ReferenceFile>reference.txt</ReferenceFile>", "<ReferenceFile>CGATS-TR015.calc</ReferenceFile>");
        writeFile(t.shippedSettings + "/tr015.as", content);
        CQSVisualizeWindow &w = *t.w;
        // The new file was written after the lists were filled. Activating the folder again makes
        // the window read the folder and list it.
        w.analyzeSettingFolderComboActivated(0);
        QComboBox *rules = w.ui->rulesComboBox;
        QComboBox *refs = w.ui->referenceFileComboBox;
        rules->setCurrentIndex(rules->findText(QStringLiteral("TR 015 aims")));
        w.rulesComboActivated(rules->currentIndex());
        QCOMPARE(refs->itemText(0), QStringLiteral("CGATS-TR015.calc"));
        // The calculated entry is followed directly by a separator, which is recognised by its
        // item data and not by its text. Code that walks the list has to skip entries with this
        // data.
        QCOMPARE(refs->itemData(1).toString(), QStringLiteral("seperator"));
        QCOMPARE(refs->currentIndex(), 0);
        // The aims are computed, no file is read: the run goes ahead without one.
        QVERIFY(!answers.seen.join('\n').contains(QStringLiteral("cannot be loaded")));

        // Changing back to a setting with a file reference has to remove the extra entry, or the
        // list would grow with each switch and the indices below it would be wrong.
        rules->setCurrentIndex(rules->findText(QStringLiteral("Press check")));
        w.rulesComboActivated(rules->currentIndex());
        QCOMPARE(refs->findText(QStringLiteral("CGATS-TR015.calc")), -1);
        QCOMPARE(refs->currentText(), QStringLiteral("reference.txt"));
    }

    // A "ClearTable" setting applied after a run: the analysis columns leave the list,
    // only rows with a reference partner stay visible, the reference slots and the
    // results are emptied and no condition is current.
    void clearTableSettingUnloadsTheAnalysis()
    {
        // First makes a normal run so that there is something to clear, then applies the clearing
        // setting and checks the list, the slots, the results table and the condition lists in
        // turn.
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // The run itself filled the difference columns.
        QCOMPARE(cell(w, 1, 141), QStringLiteral("1.00"));
        // setChecked() does not emit triggered(), so the slot that shows the columns is called as
        // well. Column 139 has to be visible first, or finding it hidden later would prove
        // nothing.
        w.listHeaderActions[30]->setChecked(true);
        w.SetHeaderConnections(30, true);
        QVERIFY(!w.listTable->isColumnHidden(139));

        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        content.replace("<Name>Press check</Name>", "<Name>Clear table</Name>");
        // Only the name and the added preprocessing element differ from the shipped setting, so
        // what is lost afterwards comes from that element.
        content.replace("<ReferenceCount>", "<PreProcessing>ClearTable</PreProcessing><ReferenceCount>");
        writeFile(t.shippedSettings + "/clear.as", content);
        w.analyzeSettingFolderComboActivated(0);
        QComboBox *rules = w.ui->rulesComboBox;
        rules->setCurrentIndex(rules->findText(QStringLiteral("Clear table")));
        w.rulesComboActivated(rules->currentIndex());

        for (int column : {139, 141, 147, 150})
            QCOMPARE(cell(w, 1, column), QStringLiteral("<none>"));
        QVERIFY(!w.listHeaderActions[30]->isChecked());
        QVERIFY(w.listTable->isColumnHidden(139));
        // Slots 2 and 3 are the reference slots of the run. The measurement in slot 1 is not part
        // of the clearing.
        QVERIFY(t.model.dataCenter->lab.value(2).isEmpty());
        QVERIFY(t.model.dataCenter->lab.value(3).isEmpty());
        // 50 % magenta had no partner in the reference.
        QVERIFY(w.listTable->isRowHidden(w.listRowOfPatch(5)));
        QVERIFY(!w.listTable->isRowHidden(w.listRowOfPatch(1)));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
        // After clearing, the setting counts as not applied, the same state as before the first
        // choice of a setting.
        QVERIFY(w.settingNotApplied);
        for (QComboBox *combo : {w.ui->measCondAnalyzeComboBox, w.ui->colorIlluAnalyzeComboBox,
                                 w.ui->densityStatusAnalyzeComboBox, w.ui->densityModeComboBox})
            QCOMPARE(combo->currentIndex(), -1);
    }

    // After a run the 2D and LIN tabs follow the rule: a view it names opens its tab,
    // a blank name closes it, and the tab shown before stays unless it was closed.
    void analysisViewsFollowTheRule_data()
    {
        // Tab 3 is the 2D view and tab 4 the LIN view. In the first row the LIN tab was shown and
        // gets closed, so the window falls back to tab 2; in the second the same happens to the 2D
        // tab. In the third both stay open and tab 0 remains in front.
        QTest::addColumn<QString>("lab2D");
        QTest::addColumn<QString>("lin");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("2D only, LIN shown before") << "Drift Indicator" << "" << 4 << 2;
        QTest::newRow("none, 2D shown before") << "" << "" << 3 << 2;
        QTest::newRow("both, chart shown before") << "Gamut Plot" << "G7 Linearization" << 0 << 0;
    }
    void analysisViewsFollowTheRule()
    {
        QFETCH(QString, lab2D);
        QFETCH(QString, lin);
        QFETCH(int, before);
        QFETCH(int, after);
        Tab t;
        Answers answers;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        // An empty name adds no element at all, so the setting simply does not name that view.
        // Whatever was open for it from before has to be closed.
        QByteArray views;
        if (!lab2D.isEmpty())
            views += "<Lab2DSetting><Name>" + lab2D.toUtf8() + "</Name></Lab2DSetting>";
        if (!lin.isEmpty())
            views += "<LINSetting><Name>" + lin.toUtf8() + "</Name></LINSetting>";
        content.replace("<CriteriaCount>", views + "<CriteriaCount>");
        writeFile(t.shippedSettings + "/press_check.as", content);
        CQSVisualizeWindow &w = *t.w;
        QTabWidget *tabs = w.ui->mainTabwidget;
        // Both open from an earlier analysis.
        for (int tab : {2, 3, 4})
            tabs->setTabEnabled(tab, true);
        // Set after the tabs are enabled and before the run, so that the run finds this tab in
        // front and has to decide whether it may stay.
        tabs->setCurrentIndex(before);
        t.chooseSetting();

        QCOMPARE(tabs->isTabEnabled(3), !lab2D.isEmpty());
        QCOMPARE(tabs->isTabEnabled(4), !lin.isEmpty());
        QCOMPARE(tabs->currentIndex(), after);
        // A view that is not named also resets its list to the "please select" entry, so no name
        // of an earlier analysis remains behind the closed tab.
        QCOMPARE(w.ui->LABSettingComboBox->currentData().toString(), lab2D.isEmpty() ? QStringLiteral("please select") : lab2D);
        if (!lin.isEmpty())
            QCOMPARE(w.ui->LINSettingComboBox->currentData().toString(), lin);
        // The drift view takes the box for its monochrome marks, off at first.
        QCOMPARE(w.ui->LABRefCheckBox->isChecked(), lab2D != QLatin1String("Drift Indicator"));
    }

    // A changed condition reaches the measurement's header and the patch window's marks
    // at once; the reference is run again only with automatic calculation on.
    void conditionChangeRefreshesTheMeasurement_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("automatic") << true;
        QTest::newRow("by hand") << false;
    }
    // Changes the illuminant and then the measurement condition. Each time the header of slot 1
    // must follow at once, while results appear only when automatic calculation is on.
    void conditionChangeRefreshesTheMeasurement()
    {
        QFETCH(bool, automatic);
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        const CQSDataCenter &dc = *t.model.dataCenter;
        w.ui->autoCalculateCheckBox->setChecked(automatic);
        // Takes away the results of the first run, so that analysisShown() afterwards tells
        // whether the change itself started a new one. The same is done before the second change.
        w.model->analyze->clearOutcome();

        QComboBox *illuminants = w.ui->colorIlluAnalyzeComboBox;
        illuminants->setCurrentIndex(19);
        w.colorIlluAnalyzeComboBoxActivated(19);
        QCOMPARE(dc.slotHeaders[1].illuminant, 0);
        QCOMPARE(dc.slotHeaders[1].observer, 1);
        QCOMPARE(w.analysisShown(), automatic);

        w.model->analyze->clearOutcome();
        QComboBox *conditions = w.ui->measCondAnalyzeComboBox;
        QVERIFY(conditions->count() > 2);
        conditions->setCurrentIndex(2);
        w.measureCondAnalyzeComboBoxActivated(2);
        QCOMPARE(dc.slotHeaders[1].measurementCondition, 2);
        QCOMPARE(w.analysisShown(), automatic);
        // The first tree column is not a condition, so condition k stands in column k + 1.
        // Condition 2 was chosen, so only column 3 may be checked.
        if (QTreeWidgetItem *top = w.ui->treeWidgetData->topLevelItem(0)) {
            for (int k = 1; k < dc.conditionNames.size() && k < w.ui->treeWidgetData->columnCount(); ++k)
                QCOMPARE(top->checkState(k) == Qt::Checked, k == 3);
        }
        // The header actions count from 0 without an offset, so condition 2 is action 2. Both
        // loops cover one condition fewer than there are names, and an action may be null for a
        // condition without a menu entry.
        for (int k = 0; k + 1 < dc.conditionNames.size() && k < 16; ++k) {
            if (w.dataHeaderActions[k])
                QCOMPARE(w.dataHeaderActions[k]->isChecked(), k == 2);
        }
    }

    // After a setting was applied, a changed condition or tolerance shows "Custom" in
    // both setting lists and keeps the results; the tolerance edit stops automatic
    // calculation until Calculate is pressed.
    void changesTurnTheSettingCustom()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // Switched on by hand so that the test does not depend on how the run left it; without it
        // a change would not turn the setting into "Custom".
        w.customOnChange = true;
        w.ui->autoCalculateCheckBox->setChecked(false);
        w.ui->densityModeComboBox->setCurrentIndex(1);
        w.densityModeAnalyzeComboBoxActivated(1);
        QCOMPARE(w.displayCondition[4], 1);
        QCOMPARE(w.ui->rulesComboBox->currentText(), QStringLiteral("Custom"));
        QCOMPARE(w.ui->dockStatusAnalyzeRulesComboBox->currentText(), QStringLiteral("Custom"));
        QVERIFY(w.ui->addAnalyzeSettingPushButton->isEnabled());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 4);
        QVERIFY(w.analysisShown());

        w.ui->autoCalculateCheckBox->setChecked(true);
        // Brought to the opposite of the expected state, so that the two checks after typing show
        // an effect of the edit and not a value left from before.
        w.ui->calculateAnalyzePushButton->setEnabled(false);
        // The field is emptied by code, but the digits are typed. Typed keys pass the validator
        // and emit textEdited(), which setText() does not.
        w.ui->toleranceScalingLineEdit->clear();
        QTest::keyClicks(w.ui->toleranceScalingLineEdit, QStringLiteral("50"));
        QVERIFY(!w.ui->autoCalculateCheckBox->isChecked());
        QVERIFY(w.ui->calculateAnalyzePushButton->isEnabled());
        // The validator takes integers 0 to 9999 only.
        QTest::keyClicks(w.ui->toleranceScalingLineEdit, QStringLiteral("x99"));
        // The letter is refused and the two digits are appended: "50" followed by "99" gives
        // "5099", which still lies within the limit of four digits.
        QCOMPARE(w.ui->toleranceScalingLineEdit->text(), QStringLiteral("5099"));

        // Collects the values a custom setting would be saved with. Their position carries the
        // meaning: index 5 is the density mode and index 6 the tolerance in percent, as typed. The
        // reference values are kept apart, with one list per reference.
        w.collectCustomSettingValues();
        QCOMPARE(w.customSettingValues.size(), 7);
        QCOMPARE(w.customSettingValues.at(5), QStringLiteral("relative"));
        QCOMPARE(w.customSettingValues.at(6), QStringLiteral("5099"));
        QCOMPARE(w.customReferenceValues.size(), 1);
        QCOMPARE(w.customReferenceValues.first(),
                 (QStringList{QStringLiteral("File"), QStringLiteral("System"), QStringLiteral("reference.txt"),
                              QStringLiteral("nil")}));
    }

    // A user file is one whose resolved path lies below <working>/Data/: a working
    // folder that itself lies below a folder named "Data" keeps its shipped files.
    void userFiles_data()
    {
        // In the second row the shipped files also have a folder named "Data" in their path.
        // Searching the path for that name would take them for user files, so the comparison has
        // to start at the working folder.
        QTest::addColumn<QString>("root");
        QTest::newRow("plain working folder") << QString();
        QTest::newRow("working folder below a Data folder") << QStringLiteral("Data/work");
    }
    void userFiles()
    {
        QFETCH(QString, root);
        Tab t(root);
        const QString shipped = t.shippedSettings + "/press_check.as";
        QVERIFY(!t.w->isUserFile(shipped));
        // As text this path begins with the user folder, but it resolves to the System folder. The
        // dots have to be resolved before the paths are compared.
        QVERIFY(!t.w->isUserFile(t.model.dataCenter->workingFolder + "/Data/../System/Templates/x.as"));
        QDir().mkpath(t.userSettings);
        QFile::copy(shipped, t.userSettings + "/mine.as");
        QVERIFY(t.w->isUserFile(t.userSettings + "/mine.as"));

        // Remove on a shipped setting does nothing, not even a question.
        Answers answers;
        QComboBox *rules = t.w->ui->rulesComboBox;
        // Selected by its path, which is stored as item data. The name would not be enough, as the
        // user copy made above carries the same one.
        rules->setCurrentIndex(rules->findData(shipped));
        t.w->removeAnalyzeSettingButtonPressed();
        QVERIFY(answers.seen.isEmpty());
        QVERIFY(QFile::exists(shipped));

        t.w->fillAnalyzeSettings();
        // The item data is an absolute path, so the file's path is made absolute before searching.
        // The index is kept to show that refusing the deletion leaves the entry where it was.
        const int mine = rules->findData(QFileInfo(t.userSettings + "/mine.as").absoluteFilePath());
        QVERIFY(mine >= 0);
        rules->setCurrentIndex(mine);
        // Enter keeps the file.
        QStringList faults;
        answers.steps << Answers::deleteQuestion(false, QStringLiteral("mine.as"), &faults);
        t.w->removeAnalyzeSettingButtonPressed();
        QVERIFY(QFile::exists(t.userSettings + "/mine.as"));
        QCOMPARE(rules->findData(QFileInfo(t.userSettings + "/mine.as").absoluteFilePath()), mine);
        answers.steps << Answers::deleteQuestion(true, QStringLiteral("mine.as"), &faults);
        t.w->removeAnalyzeSettingButtonPressed();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(t.userSettings + "/mine.as"));
        QCOMPARE(rules->findData(QFileInfo(t.userSettings + "/mine.as").absoluteFilePath()), -1);
    }

    // The proposal puts " copy" before the last extension and keeps its case. It does not judge
    // the name: "../x.txt" also gets a proposal, and only the second function rejects it for its
    // folder part. That one also wants a reference extension, in upper or lower case, but allows
    // special characters.
    void referenceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("text") << "ref.txt" << "ref copy.txt" << true;
        QTest::newRow("profile keeps its extension") << "profile.icc" << "profile copy.icc" << true;
        QTest::newRow("upper-case extension") << "A.ICM" << "A copy.ICM" << true;
        QTest::newRow("no extension") << "name" << "name copy" << false;
        QTest::newRow("other extension") << "x.pdf" << "x copy.pdf" << false;
        QTest::newRow("folder") << "../x.txt" << "../x copy.txt" << false;
        QTest::newRow("special characters") << "<&$#\".txt" << "<&$#\" copy.txt" << true;
    }
    void referenceNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, proposal);
        QFETCH(bool, acceptable);
        QCOMPARE(CQSVisualizeWindow::referenceCopyName(name), proposal);
        QCOMPARE(CQSVisualizeWindow::isReferenceFileName(name), acceptable);
    }

    // Shipped files by name ignoring case, the placeholder and separator, then the
    // user's files newest first with their time; other extensions are not listed.
    void referenceListOrder()
    {
        Tab t;
        // The fixture's own reference is removed so that only the files written here are in the
        // list and the six entries can be counted exactly.
        QFile::remove(t.shippedReferences + "/reference.txt");
        writeFile(t.shippedReferences + "/b.txt", "x");
        writeFile(t.shippedReferences + "/A.ICC", "x");
        writeFile(t.shippedReferences + "/notes.pdf", "x");
        QDir().mkpath(t.userReferences);
        // Fixed times make the order independent of how fast the files are written. The file
        // written second is an hour newer and so has to come first: 11:00 before 10:00.
        const QDateTime ten(QDate(2026, 1, 2), QTime(10, 0));
        writeFile(t.userReferences + "/x.ref", "x", ten);
        writeFile(t.userReferences + "/y.cie", "x", ten.addSecs(3600));
        t.w->fillReferenceFileList(0);
        const QStringList texts = comboTexts(t.w->ui->referenceFileComboBox);
        // Two shipped files, the separator, the "Custom Settings" placeholder and two user files.
        // The PDF would make it seven.
        QCOMPARE(texts.size(), 6);
        QCOMPARE(texts.mid(0, 3), (QStringList{"A.ICC", "b.txt", " - - - "}));
        QVERIFY(texts.at(3).contains(QStringLiteral("Custom Settings")));
        QCOMPARE(texts.at(4), QStringLiteral("y.cie  (2026-01-02  11:00:00)"));
        QCOMPARE(texts.at(5), QStringLiteral("x.ref  (2026-01-02  10:00:00)"));
    }

    // Importing over an existing user file: No proposes "<name> copy.<ext>"; a typed
    // name must be bare with a reference extension; Yes replaces the file only once
    // the new copy is complete, and the old entry goes.
    void importAsksToReplaceOrRename()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        // Choosing the setting may already have opened boxes. They are forgotten here, so that the
        // later checks see only the texts of the import.
        answers.seen.clear();
        QDir().mkpath(t.userReferences);
        writeFile(t.userReferences + "/ref.icc", "old");
        t.w->fillReferenceFileList(0);
        const QString source = t.dir.path() + "/ref.icc";
        writeFile(source, "new");
        QComboBox *refs = t.w->ui->referenceFileComboBox;
        const int before = refs->count();

        QStringList faults;
        // The dialogs come in this order: the question is refused, a name with a folder part is
        // typed, the notice about it is confirmed, the question comes again, is refused again, and
        // a valid name is typed. The steps depend on the program starting over with the question
        // after a bad name.
        answers.steps << Answers::replaceQuestion(QMessageBox::No, QStringLiteral("ref.icc"), &faults)
                      << Answers::text(QStringLiteral("../evil.icc"));
        answers.steps << Answers::button(QMessageBox::Ok);
        answers.steps << Answers::replaceQuestion(QMessageBox::No, QStringLiteral("ref.icc"), &faults)
                      << Answers::text(QStringLiteral("ref copy.icc"));
        QVERIFY(t.w->importReferenceFile(source));
        QVERIFY2(answers.seen.contains(QStringLiteral("ref copy.icc")), qPrintable(answers.seen.join('|')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(t.dir.path() + "/Data/Templates/Analyze/ReferenceFile/evil.icc"));
        QFile copy(t.userReferences + "/ref copy.icc");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("new"));
        QFile old(t.userReferences + "/ref.icc");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QCOMPARE(refs->count(), before + 1);
        // The new entry stands last in the list and shows the file name followed by its time in
        // brackets, so only the start of the text is compared.
        QVERIFY(refs->itemText(refs->count() - 1).startsWith(QStringLiteral("ref copy.icc  (")));

        // Replace: same number of entries, new content, no leftovers beside it.
        answers.steps << Answers::button(QMessageBox::Yes);
        QVERIFY(t.w->importReferenceFile(source));
        QCOMPARE(refs->count(), before + 1);
        QFile replaced(t.userReferences + "/ref.icc");
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), QByteArray("new"));
        // Just "ref.icc" and "ref copy.icc". A third file would be a temporary copy left behind by
        // the replacement.
        QCOMPARE(QDir(t.userReferences).entryList(QDir::Files).size(), 2);

        // Cancelling the rename leaves everything as it was.
        answers.steps << Answers::button(QMessageBox::No) << Answers::text(QString(), false);
        QVERIFY(!t.w->importReferenceFile(source));
        QCOMPARE(refs->count(), before + 1);
    }

    // A symbolic link lying at the reference's name (or at a name typed instead) is
    // taken as the name being in use; whatever is answered, nothing is written where
    // the link points.
    void importNeverWritesThroughLinks_data()
    {
        // Replacing succeeds, as the link itself gives way to the new file. In the two other rows
        // the question is refused and the rename cancelled, so nothing is imported. In the last
        // row the link is met only at the second name.
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("imported");
        QTest::newRow("dangling at the name, replaced") << "ref.icc" << true << true;
        QTest::newRow("dangling at the name, kept") << "ref.icc" << false << false;
        QTest::newRow("dangling at the name typed instead") << "ref copy.icc" << false << false;
    }
    void importNeverWritesThroughLinks()
    {
        QFETCH(QString, linkName);
        QFETCH(bool, replace);
        QFETCH(bool, imported);
        Tab t;
        Answers answers;
        t.chooseSetting();
        answers.seen.clear();
        QDir().mkpath(t.userReferences);
        // This file is never created, so the link points nowhere. QFile::exists() follows links
        // and returns false for such a link, so a check by that alone would take the name as free.
        const QString outside = t.dir.path() + "/outside.icc";
        QVERIFY(QFile::link(outside, t.userReferences + "/" + linkName));
        // For the last row a real file has to occupy the first name; otherwise no question would
        // come and no other name could be typed.
        if (linkName != QLatin1String("ref.icc"))
            writeFile(t.userReferences + "/ref.icc", "old");
        t.w->fillReferenceFileList(0);
        const QString source = t.dir.path() + "/ref.icc";
        writeFile(source, "new");
        if (replace) {
            // The steps follow the path of the row. With the link at the second name, a refusal
            // and the typed name come first; after that both refusing rows end with No and a
            // cancelled rename.
            answers.steps << Answers::button(QMessageBox::Yes);
        } else {
            if (linkName != QLatin1String("ref.icc"))
                answers.steps << Answers::button(QMessageBox::No) << Answers::text(linkName);
            answers.steps << Answers::button(QMessageBox::No) << Answers::text(QString(), false);
        }
        QCOMPARE(t.w->importReferenceFile(source), imported);
        // With Yes the question is the last text seen. After a refusal the input dialog follows
        // it, so the question is the one before the last. In each row it has to name the link.
        QVERIFY2(answers.seen.value(answers.seen.size() - (replace ? 1 : 2)) == replacecheck::expected({linkName}),
                 qPrintable(answers.seen.join('|')));
        // The target would exist now if the import had opened the link for writing instead of
        // replacing it.
        QVERIFY(!QFileInfo::exists(outside));
        // Only the row that keeps the link at this name still has one here. After the replacement
        // the name belongs to a regular file, and in the last row it was one from the start.
        QCOMPARE(QFileInfo(t.userReferences + "/ref.icc").isSymLink(), !replace && linkName == QLatin1String("ref.icc"));
        if (replace) {
            QFile written(t.userReferences + "/ref.icc");
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("new"));
        }
    }

    // Delete only user files; a shipped entry or the placeholder is left alone.
    void removeReferenceOnlyForUserFiles()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        answers.seen.clear();
        QDir().mkpath(t.userReferences);
        writeFile(t.userReferences + "/mine.txt", "x");
        t.w->fillReferenceFileList(0);
        QComboBox *refs = t.w->ui->referenceFileComboBox;
        refs->setCurrentIndex(refs->findText(QStringLiteral("reference.txt")));
        t.w->removeReferenceButtonPressed();
        // The placeholder has item data of its own and no path, so removing it must stop before
        // any question is asked.
        refs->setCurrentIndex(refs->findData(QStringLiteral("ReferenceCreation")));
        t.w->removeReferenceButtonPressed();
        QVERIFY(answers.seen.isEmpty());
        QVERIFY(QFile::exists(t.shippedReferences + "/reference.txt"));
        // User files come after the placeholder, so the only one written here is the last entry.
        refs->setCurrentIndex(refs->count() - 1);
        // Enter keeps the file, Yes deletes it.
        QStringList faults;
        answers.steps << Answers::deleteQuestion(false, QStringLiteral("mine.txt"), &faults);
        t.w->removeReferenceButtonPressed();
        QVERIFY(QFile::exists(t.userReferences + "/mine.txt"));
        answers.steps << Answers::deleteQuestion(true, QStringLiteral("mine.txt"), &faults);
        t.w->removeReferenceButtonPressed();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(t.userReferences + "/mine.txt"));
        // The shipped reference, the separator and the placeholder remain.
        QCOMPARE(refs->count(), 3);
    }

    // The creation text names one measured patch: an ID as a number, a 1-based
    // position, or one whole word of the patch's attribute list.
    void creationPatch_data()
    {
        // The three types read the same text differently. ID "3" is found at index 2, sequence "1"
        // is index 0, and "7" lies past the six patches. "Center" matches the second word of patch
        // 1, "Cent" matches no whole word, and "Solid" fits patches 1 to 3, of which the first is
        // taken.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("patch");
        QTest::newRow("ID") << "ReferenceCreation Measurement_ID" << "3" << 2;
        QTest::newRow("ID not a number") << "ReferenceCreation Measurement_ID" << "three" << -1;
        QTest::newRow("ID unknown") << "ReferenceCreation Measurement_ID" << "60" << -1;
        QTest::newRow("sequence 1") << "ReferenceCreation Measurement_Sequence" << "1" << 0;
        QTest::newRow("sequence 0") << "ReferenceCreation Measurement_Sequence" << "0" << -1;
        QTest::newRow("sequence past the end") << "ReferenceCreation Measurement_Sequence" << "7" << -1;
        QTest::newRow("sequence no number") << "ReferenceCreation Measurement_Sequence" << "x" << -1;
        QTest::newRow("filter word of a list") << "ReferenceCreation Measurement_Filter" << "Center" << 1;
        QTest::newRow("filter part of a word") << "ReferenceCreation Measurement_Filter" << "Cent" << -1;
        QTest::newRow("filter first patch") << "ReferenceCreation Measurement_Filter" << "Solid" << 1;
    }
    void creationPatch()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(int, patch);
        Tab t;
        const int typeIndex = t.w->ui->referenceTypeComboBox->findData(type);
        QVERIFY(typeIndex >= 0);
        t.w->ui->referenceCreationLineEdit->setText(text);
        // Starts at a value no patch has, and is compared only when a patch is expected. For the
        // rows with -1 just the return value counts.
        int found = -1;
        QCOMPARE(t.w->findCreationPatch(typeIndex, found), patch >= 0);
        if (patch >= 0)
            QCOMPARE(found, patch);
    }

    // An invalid creation text warns with the label and runs nothing; a valid one
    // writes the reference from the patch and runs the analysis with it.
    void singlePatchReference()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // The type is changed by code here, and that should not turn the setting into "Custom"
        // before the creation itself is tested.
        w.customOnChange = false;
        // Positions count from 1, so a hint of 0 is no valid patch. Changing the type to the
        // sequence then has to end in the warning even though automatic calculation is on.
        t.model.dataCenter->analysisRule.referenceCreationHints = QStringList{QStringLiteral("0")};
        const int sequence = w.ui->referenceTypeComboBox->findData(QStringLiteral("ReferenceCreation Measurement_Sequence"));
        w.ui->autoCalculateCheckBox->setChecked(true);
        w.model->analyze->clearOutcome();
        answers.seen.clear();
        w.ui->referenceTypeComboBox->setCurrentIndex(sequence);
        w.referenceTypeComboActivated(sequence);
        QCOMPARE(w.ui->referenceCreationLabel->text(), QStringLiteral("Sequence"));
        QVERIFY(!w.analysisShown());
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.first(), QStringLiteral("Warning!\nYou have entered an invalid patch  Sequence. Please check "
                                                      "List View or Patch Window to enter a valid  Sequence."));

        // Editing the text stops automatic calculation until Calculate.
        w.ui->referenceCreationLineEdit->clear();
        // Typed like a user's entry, since the edit itself has to switch off automatic calculation
        // and mark the text as edited. Setting the text by code would not emit textEdited().
        QTest::keyClicks(w.ui->referenceCreationLineEdit, QStringLiteral("2"));
        QVERIFY(!w.ui->autoCalculateCheckBox->isChecked());
        QVERIFY(!w.creationTextUnedited);
        w.customOnChange = true;
        // Calculate makes the reference again from the edited text.
        QVERIFY(w.ui->calculateAnalyzePushButton->isEnabled());
        answers.seen.clear();
        QTest::mouseClick(w.ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY(w.analysisShown());
        QVERIFY2(!answers.seen.join('\n').contains(QStringLiteral("cannot be loaded")), qPrintable(answers.seen.join('\n')));
        QVERIFY(!w.ui->autoCalculateCheckBox->isChecked());
        // Position 2 is patch index 1. The edited mark is also taken back, as the reference now
        // fits the text.
        QCOMPARE(w.currentPatch, 1);
        QVERIFY(w.creationTextUnedited);
        QVERIFY(QFile::exists(t.model.dataCenter->tempPath() + "/TemporaryRef.txt"));
        QVERIFY(w.ui->referenceFileComboBox->currentText().endsWith(QStringLiteral(".cdx")));
    }

    // A failed export names its code and runs nothing on what an earlier export left.
    void failedExportRunsNothing()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        answers.seen.clear();
        // A leftover that a later run could read as if it were new. The failed export has to
        // remove it and not just report the error.
        writeFile(t.model.dataCenter->tempPath() + "/TemporaryRef.txt", "stale");
        w.model->analyze->clearOutcome();
        // The export cannot work with a file that does not exist, so this leads to the error path
        // without touching anything else in the fixture.
        w.referenceFilePath = t.dir.path() + "/missing.es";
        QVERIFY(!w.createTemporaryReference());
        QVERIFY(!w.analysisShown());
        QVERIFY(!QFile::exists(t.model.dataCenter->tempPath() + "/TemporaryRef.txt"));
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.first().contains(QStringLiteral("code")), qPrintable(answers.seen.first()));
    }

    // The list's difference columns after a run: measured minus reference for matched
    // patches, empty cells for a patch without values; densities only where both exist.
    void differenceColumns()
    {
        // The fixture's setting compares the measurement in slot 1 with the reference file, so one
        // call of chooseSetting() fills the columns checked here.
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // Patch 1: measured 56/-37/-50 against 55/-37/-50.
        QCOMPARE(cell(w, 1, 141), QStringLiteral("1.00"));
        // Only L* differs for this patch, by 56 - 55 = 1, while a* and b* are equal. The cells
        // checked can therefore only show 1.00 or, where L* plays no part, 0.00.
        QCOMPARE(cell(w, 1, 140), QStringLiteral("1.00"));
        QCOMPARE(cell(w, 1, 144), QStringLiteral("1.00"));
        QCOMPARE(cell(w, 1, 147), QStringLiteral("0.00"));
        QCOMPARE(cell(w, 0, 140), QStringLiteral("0.00"));
        // Patch 5 has no partner: no difference at all.
        QCOMPARE(cell(w, 5, 139), QStringLiteral("<none>"));
        // The cell has to exist, or its flags could not be read. Cells of this kind are shown but
        // cannot be selected.
        QVERIFY(w.listModel->item(1, 97));
        QVERIFY(!(w.listModel->item(1, 97)->flags() & Qt::ItemIsSelectable));
    }

    // Simulated device values go to 84-86 (RGB) or 87-90 (CMYK); other channel counts
    // get none, so 87 + n never runs into the simulated L*a*b* from 91 on.
    void simulationColumns_data()
    {
        // The second value is the first column to be filled, or -1 when nothing may be written.
        // Four channels use 87 to 90, three use 84 to 86, and seven starting at 87 would reach 93
        // and overwrite the columns from 91 on.
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("first");
        QTest::newRow("CMYK") << 4 << 87;
        QTest::newRow("RGB") << 3 << 84;
        QTest::newRow("seven channels") << 7 << -1;
    }
    // Fills the slots by hand instead of running an analysis, so that the channel count can be
    // varied without a chart for each.
    void simulationColumns()
    {
        QFETCH(int, channels);
        QFETCH(int, first);
        Tab t;
        CQSVisualizeWindow &w = *t.w;
        CQSDataCenter &d = *t.model.dataCenter;
        d.ensureSlot(4);
        w.deviceChannelCount = channels;
        d.lab[3] = d.lab[1];
        d.lab[4] = d.lab[1];
        // Reference and simulation start out equal, and only the first L* is raised by 2, so the
        // difference expected in column 156 is exactly 2.00.
        d.lab[4][0] += 2.0f;
        d.deviceValues[4].clear();
        // Six patches with the given number of channels. For patch 0 the value of channel c is c +
        // 0.5, so each cell shows which channel landed in it.
        for (int i = 0; i < 6 * channels; ++i)
            d.deviceValues[4].append(float(i % 10) + 0.5f);
        w.matchingPatches = {0, 1, 2, 3, 4};
        // A marker in the first column behind the four CMYK ones. It has to survive the filling,
        // which shows that the device values stop in time.
        w.listModel->setItem(0, 91, new QStandardItem(QStringLiteral("LABsim")));
        w.fillSimulationColumns();
        QCOMPARE(cell(w, 0, 154 + 2), QStringLiteral("2.00"));
        QCOMPARE(w.listModel->item(0, 91)->text(), QStringLiteral("LABsim"));
        if (first < 0) {
            for (int c = 84; c < 91; ++c)
                QCOMPARE(cell(w, 0, c), QStringLiteral("<none>"));
            return;
        }
        QCOMPARE(cell(w, 0, first), QStringLiteral("0.5"));
        // The channel count is stored in the first device cell of the row under Qt::UserRole, so
        // code reading the list can tell how many cells belong together.
        QCOMPARE(w.listModel->item(0, first)->data(Qt::UserRole).toInt(), channels);
        // The last channel lands in column 90 as "3.5" for CMYK and in column 86 as "2.5" for RGB.
        QCOMPARE(cell(w, 0, first + channels - 1), QString::number(channels - 1) + QStringLiteral(".5"));
        // A patch outside the analysis is hidden.
        QVERIFY(w.listTable->isRowHidden(w.listRowOfPatch(5)));
    }

    // Drift view: the slider sets the factor and its label; the legend shows the
    // average drift, and switching off goes back to the plain legend.
    void driftView()
    {
        Tab t;
        Answers answers;
        t.chooseSetting();
        CQSVisualizeWindow &w = *t.w;
        // The list is cut to one reference so that the drift view has a definite one to work with.
        w.ui->referenceNumberListViewComboBox->clear();
        w.ui->referenceNumberListViewComboBox->addItem(QStringLiteral("1"));
        w.ui->driftViewCheckBox->setChecked(true);
        w.ui->driftViewHorizontalSlider->setValue(4);
        QCOMPARE(w.driftFactor, 4);
        QCOMPARE(w.ui->driftFactorLabel->text(), QStringLiteral("x4"));
        QVERIFY(w.ui->driftViewHorizontalSlider->isEnabled());
        QVERIFY(w.ui->driftFactorImageLabel->pixmap() && !w.ui->driftFactorImageLabel->pixmap()->isNull());
        // A real click on the checked box, which toggles it off and also emits clicked(), a signal
        // that setChecked() does not send.
        QTest::mouseClick(w.ui->driftViewCheckBox, Qt::LeftButton);
        QVERIFY(!w.ui->driftViewCheckBox->isChecked());
        QVERIFY(!w.ui->driftViewHorizontalSlider->isEnabled());
        const QImage legend = w.ui->driftFactorImageLabel->pixmap()->toImage();
        // One pixel of the plain legend in its neutral grey. If the drift legend were still drawn,
        // its colours or text could stand here instead.
        QCOMPARE(legend.pixelColor(50, 13), QColor(230, 230, 230));
    }

    // "G7 Verify" on the LIN tab picks the G7 folder and its grey-scale rule here and
    // shows the LIN tab with the run's results.
    void g7VerifyDrivesTheTab()
    {
        Tab t;
        const QString g7 = t.model.dataCenter->workingFolder + "/System/Templates/Analyze/AnalyzeSettings/G7 Verify";
        QDir().mkpath(g7);
        // Both files hold the same setting with the same display name. "A first" sorts to the
        // front, so simply taking the first setting of the folder would give the wrong file.
        QFile::copy(QS_ANALYZE_DATA "/press_check.as", g7 + "/A first.as");
        QFile::copy(QS_ANALYZE_DATA "/press_check.as", g7 + "/G7 Grayscale.as");
        // The reference lies in a subfolder with the same name as the settings folder, so the
        // setting finds its reference there as well.
        QDir().mkpath(t.model.dataCenter->workingFolder + "/System/Templates/Analyze/ReferenceFile/G7 Verify");
        QFile::copy(QS_ANALYZE_DATA "/reference.txt",
                    t.model.dataCenter->workingFolder + "/System/Templates/Analyze/ReferenceFile/G7 Verify/reference.txt");
        t.w->fillAnalyzeSettingFolders();
        // Choosing the folder runs its first setting on the measurement, and that run
        // says the reference lacks 50 % magenta: answered as a person would.
        Answers answers;
        QComboBox *folders = t.w->ui->analyzeSettingFolderComboBox;
        // Starts from another folder, so that the switch to the G7 folder checked below is the
        // work of startG7Verification() and not the state the window opened with.
        folders->setCurrentIndex(folders->findText(QStringLiteral("Press")));
        t.w->analyzeSettingFolderComboActivated(folders->currentIndex());
        QVERIFY2(answers.seen.join('\n').contains(QStringLiteral("Matching Patches:")), qPrintable(answers.seen.join('\n')));
        t.w->ui->mainTabwidget->setTabEnabled(2, true);
        t.w->startG7Verification();
        QCOMPARE(t.w->ui->analyzeSettingFolderComboBox->currentText(), QStringLiteral("G7 Verify"));
        // Compared by file path, as the names shown for the two settings are equal and would not
        // tell them apart.
        QVERIFY(t.w->ui->rulesComboBox->currentData().toString().endsWith(QStringLiteral("G7 Grayscale.as")));
        QTRY_VERIFY(t.w->analysisShown());
        QCOMPARE(t.w->ui->mainTabwidget->currentIndex(), 4);
    }

    // The per-patch differences of the difference columns and their maximum against
    // ArgyllCMS colverify on the characterisation data Debian ships (1,617 patches).
    void differencesAgreeWithColverify_data()
    {
        // The option makes colverify report CIEDE2000; without one it reports the plain CIE76
        // distance. The flag picks the matching function of the calculator.
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("ciede2000");
        QTest::newRow("CIEDE2000") << QStringLiteral("-k") << true;
        QTest::newRow("CIE76") << QString() << false;
    }
    void differencesAgreeWithColverify()
    {
        QFETCH(QString, option);
        QFETCH(bool, ciede2000);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("colverify"));
        const QString reference = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
        const QString measured = QStringLiteral("/usr/share/color/icc/TR003.ti3");
        if (tool.isEmpty() || !QFile::exists(reference) || !QFile::exists(measured))
            QSKIP("colverify or the characterisation data are not installed");
        QProcess run;
        // The verbosity of 2 makes the tool print a line for each patch, which the expression
        // below needs. The option has to come before the file names, so it is put in front.
        QStringList arguments{QStringLiteral("-v"), QStringLiteral("2"), reference, measured};
        if (!option.isEmpty())
            arguments.prepend(option);
        run.start(tool, arguments);
        QVERIFY(run.waitForFinished(60000));
        // Both streams are joined, so the result does not depend on which of them the tool writes
        // its lines to.
        const QString output = QString::fromLatin1(run.readAllStandardOutput() + run.readAllStandardError());
        // Groups 1 to 3 are the reference colour, 4 to 6 the measured one and 7 the tool's
        // difference. The multiline option lets ^ and $ match at each line and not only at the
        // ends of the whole output.
        const QRegularExpression line(QStringLiteral(
            R"(^\d+: (\S+) (\S+) (\S+) <=> (\S+) (\S+) (\S+)\s+de (\S+)$)"),
                                      QRegularExpression::MultilineOption);
        QStringList args;
        // No window is needed here, only the calculator that belongs to the model. The argument
        // list is passed by pointer and is declared first so that it outlives the model.
        CModel model{&args};
        CQSColorCalculator *calc = model.colorCalculator;
        int patches = 0;
        float ourMax = 0, theirMax = 0;
        for (auto m = line.globalMatch(output); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const float ref[3] = {match.captured(1).toFloat(), match.captured(2).toFloat(), match.captured(3).toFloat()};
            const float meas[3] = {match.captured(4).toFloat(), match.captured(5).toFloat(), match.captured(6).toFloat()};
            const float theirs = match.captured(7).toFloat();
            const float ours = ciede2000 ? calc->deltaE00(meas, ref) : calc->deltaE76(meas, ref);
            // The colours are read back from printed, rounded numbers, so our result can differ
            // slightly from one the tool worked out at full precision. The allowance of 0.02
            // covers that.
            QVERIFY2(std::fabs(ours - theirs) <= 0.02f,
                     qPrintable(QStringLiteral("patch %1: %2 against %3").arg(patches + 1).arg(ours).arg(theirs)));
            ourMax = std::max(ourMax, ours);
            theirMax = std::max(theirMax, theirs);
            ++patches;
        }
        // Without this count a changed output format would match no line and the loop would pass
        // without having compared anything.
        QCOMPARE(patches, 1617);
        QVERIFY(std::fabs(ourMax - theirMax) <= 0.02f);
        // The tool's own summary gives the maximum a second time. Comparing with it also checks
        // that the patch lines were read completely, including the worst one.
        const QRegularExpression peak(QStringLiteral(R"(Worst 10% errors.*peak = (\S+), avg)"));
        const QRegularExpressionMatch worst = peak.match(output);
        QVERIFY(worst.hasMatch());
        QVERIFY(std::fabs(ourMax - worst.captured(1).toFloat()) <= 0.02f);
    }

    // Screenshots of the tab after a run, the Status dock, the dots and the drift.
    void screenshots()
    {
        Tab t;
        Answers answers;
        CQSVisualizeWindow &w = *t.w;
        w.resize(1400, 900);
        // Shown and exposed before anything is grabbed, so that the layout has its final size and
        // the label width checked below is the real one.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Before any measurement name is set the Status dock shows no placeholder.
        QCOMPARE(w.ui->dockMeasureFileLabel->text(), QString());
        QCOMPARE(w.ui->dockStatusLabel->text(), QString());
        t.chooseSetting();
        w.ui->referenceNumberListViewComboBox->clear();
        w.ui->referenceNumberListViewComboBox->addItem(QStringLiteral("1"));
        w.ui->dockStatusWidget->show();
        QDir().mkpath(QS_SCREENS_DIR);
        w.ui->mainTabwidget->setCurrentWidget(w.ui->tabAnalyze);
        // Layout and repaint requests are posted events. They have to be handled before the grab,
        // or the picture would show the state before the change.
        settlePostedEvents();
        QVERIFY(w.grab().save(QS_SCREENS_DIR "/analyze_tab_conditions.png"));
        QVERIFY(w.ui->dockStatusWidget->grab().save(QS_SCREENS_DIR "/analyze_status_dock.png"));
        // The white-point row fits: its label is as wide as its text.
        QVERIFY(w.ui->whiteLabel->width() >= w.ui->whiteLabel->minimumSizeHint().width());
        w.ui->mainTabwidget->setCurrentIndex(0);
        w.ui->statusDotsCheckBox->setChecked(true);
        w.statusDotsCheckBoxSelected();
        settlePostedEvents();
        QVERIFY(w.grab().save(QS_SCREENS_DIR "/analyze_status_dots.png"));
        // The dots are switched off again before the drift view is shown, so that the last picture
        // contains the drift alone. The slot is called directly because setChecked() does not emit
        // clicked().
        w.ui->statusDotsCheckBox->setChecked(false);
        w.statusDotsCheckBoxSelected();
        w.ui->driftViewCheckBox->setChecked(true);
        w.ui->driftViewHorizontalSlider->setValue(6);
        settlePostedEvents();
        QVERIFY(w.grab().save(QS_SCREENS_DIR "/analyze_drift.png"));
    }
};

// Creates the QApplication that the widgets need and runs the slots. The class is defined in a
// source file, so the generated meta-object code has to be included below it, where the class is
// already known.
QTEST_MAIN(TestAnalyzeConditions)
#include "tst_analyzeconditions.moc"
