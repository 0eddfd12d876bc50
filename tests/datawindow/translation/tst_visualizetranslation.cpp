/*
 * Guards the data window's translatable texts from two sides. formContext() reads the lupdate file
 * as XML, gathers the source texts of a context through contextTexts() and holds them against
 * written lists. pseudoTranslation() builds a real window while a translator is installed whose
 * texts carry [[ ]] markers, then walks the window's widgets and collects the texts that show
 * neither a marker nor a place in the list of fixed texts. The translator has to be in place
 * before the window is constructed, because the texts are read from the widgets as they were set
 * at that time.
 */
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The source texts of one context of the lupdate file.
QSet<QString> contextTexts(const QDomDocument &ts, const QString &context)
{
    // A set, because one source text may stand in several messages of a context. The size compared
    // in formContext() therefore counts distinct texts, not messages.
    QSet<QString> texts;
    const QDomNodeList contexts = ts.elementsByTagName(QStringLiteral("context"));
    // The context's name is the text of a child element, so the contexts are looked through one by
    // one. The loop goes on after a match: should the same name occur twice, the texts of both
    // elements end up in the set. An unknown name gives an empty set, which the callers notice as
    // missing texts.
    for (int i = 0; i < contexts.size(); ++i) {
        const QDomElement element = contexts.at(i).toElement();
        if (element.firstChildElement(QStringLiteral("name")).text() != context)
            continue;
        // Passing the tag to nextSiblingElement() skips other children of the context, such as its
        // name. A message is taken whatever the state of its translation, since only the source is
        // read.
        for (QDomElement message = element.firstChildElement(QStringLiteral("message")); !message.isNull();
             message = message.nextSiblingElement(QStringLiteral("message")))
            texts.insert(message.firstChildElement(QStringLiteral("source")).text());
    }
    return texts;
}

bool wrapped(const QString &text)
{
    // Both ends must carry the markers: "[[Zoom:]]" counts, "[[Zoom:]] 2" does not and is left to
    // the looser test in pseudoTranslation(). Two translated parts put together, "[[a]] [[b]]",
    // count as well.
    return text.startsWith(QLatin1String("[[")) && text.endsWith(QLatin1String("]]"));
}

} // namespace

class tst_VisualizeTranslation : public QObject
{
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths answer with separate test locations, so what is looked up or
    // stored through it stays apart from the user's own data. It has to be on before the first
    // window is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // lupdate finds the form's translated texts in the context of the form and none of
    // its fixed ones.
    void formContext()
    {
        // QStringLiteral takes nothing but a string literal, so the build must define QS_TS_FILE
        // as a quoted path. The same holds for QS_PSEUDO_QM below.
        QFile file(QStringLiteral(QS_TS_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument ts;
        QVERIFY(ts.setContent(&file));
        const QSet<QString> form = contextTexts(ts, QStringLiteral("VisualizeWindow"));
        // The texts are compared character by character, blanks included: "Instruments: " ends in
        // one, "Layout/type:  " in two, and "..." and ". . ." are different entries. Whoever
        // changes a text in the form has to change it here in the same way and run lupdate again.
        const QStringList translated = {"Visualize",
                                        "Chart View",
                                        "List View",
                                        "Analyze",
                                        "2D (L*a*b*)",
                                        "LIN",
                                        "Tools",
                                        "Window",
                                        "Developer",
                                        "Reset to Default",
                                        "Open Reference Profile Folder",
                                        "Measure User Illuminant",
                                        "Load User Illuminant",
                                        "toolBar",
                                        "Device Settings",
                                        "Data List",
                                        "Patch Color",
                                        "Status",
                                        "Instruments: ",
                                        "Layout/type:  ",
                                        "Size: ",
                                        "Zoom:",
                                        "Rotate: ",
                                        "Patch Status",
                                        "Drift View",
                                        "Calibrate",
                                        "Spot",
                                        "New Measurement",
                                        "AutoExport",
                                        "Chart definition",
                                        "Filtering:",
                                        "...",
                                        "Reference",
                                        "Sorting:",
                                        "Sort",
                                        "Edit",
                                        "Options",
                                        "Folder View",
                                        "Search",
                                        "Tolerance Scaling",
                                        "%",
                                        "White Point:",
                                        "L*",
                                        "a*",
                                        "b*",
                                        "Analyze setting",
                                        "Label",
                                        "Report",
                                        "Settings ",
                                        ". . .",
                                        "+",
                                        "-",
                                        "View ",
                                        "Data",
                                        "Sorting ",
                                        "Patches ",
                                        "Zoom ",
                                        "Scaling",
                                        "Target ",
                                        "Grey correction limit",
                                        "Output",
                                        ".icc",
                                        ".icc + .csv",
                                        "11 Steps (10%)",
                                        "Save",
                                        "Ink limit",
                                        "auto",
                                        "Calculate",
                                        "Patch Settings",
                                        "Measurement",
                                        "Color",
                                        "Density",
                                        "Spectra",
                                        "              L*a*b* plot (L* + a*/b*) ",
                                        "          DENSITY BARS DIAGRAMS",
                                        "Patch",
                                        "ID",
                                        "Sequence",
                                        "Name",
                                        "Comment"};
        // Checked one by one so that a failure names the missing text. This finds a listed text
        // that the form lacks; a text the form has beyond the list shows only in the size
        // comparison below.
        for (const QString &text : translated)
            QVERIFY2(form.contains(text), qPrintable(text));
        const QStringList fixed = {"New",   "Open",    "Close",      "Preferences...", "Preferences", "Help",
                                   "About", "Support", "Update",     "Quit",           "Cut",         "Copy",
                                   "Paste", "Delete",  "Select All", "Close Window",   "File",        "1",
                                   // Labels the window fills at run time start blank, never
                                   // showing a form placeholder.
                                   "TextLabel"};
        for (const QString &text : fixed)
            QVERIFY2(!form.contains(text), qPrintable(text));
        // Closes the comparison from the other side: with each listed text known to be present,
        // equal sizes mean that the form holds nothing else. The list goes through a set first, so
        // a text listed twice would still count once.
        QCOMPARE(form.size(), QSet<QString>(translated.begin(), translated.end()).size());
        // The texts built in code are the window class's.
        const QSet<QString> code = contextTexts(ts, QStringLiteral("CQSVisualizeWindow"));
        // A sample of the context, not the whole of it: the size is not compared here, so new tr()
        // texts in the window class need no change in this test.
        for (const char *text : {"Data List", "Device Settings", "Scan", "OverView", "Edit Grid", "%1 (%2) (*%3)"})
            QVERIFY2(code.contains(QLatin1String(text)), text);
    }

    // With every translated text wrapped in markers, exactly those texts show wrapped.
    void pseudoTranslation()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(QS_PSEUDO_QM)));
        QCoreApplication::installTranslator(&translator);
        // The order of these locals is their order of life. They are destroyed from the last to
        // the first: the window goes before the model it points to, the model before the argument
        // list it was given, and the temporary folder last of all.
        QTemporaryDir dir;
        QStringList args;
        CModel model(&args);
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
        // Built while the translator is installed. Taking the translator out again does not change
        // the strings the widgets already hold, and the checks below read exactly those.
        CQSVisualizeWindow window(&model);
        QCoreApplication::removeTranslator(&translator);
        Ui::VisualizeWindow *ui = window.ui;

        // Fixed in the form and not replaced in code.
        QSet<QString> fixed = {"1", " - - - ", "x2", QStringLiteral("∆:"), "1 / 1", " - - - - - "};
        // The density entries are keys as much as texts: they stay as they are.
        for (const char *status : {"A", "E", "I", "T"})
            fixed << QStringLiteral("Status %1, abs.").arg(QLatin1String(status))
                  << QStringLiteral("Status %1, rel.").arg(QLatin1String(status));
        // Condition names are the vocabulary's keys; only "User" is translated.
        fixed << QStringLiteral("          ----------          ");
        for (const char *condition : {"M0", "M1", "M2", "C", "D65", "ID50", "ID65", "F2", "F6", "F7", "F8", "F9",
                                      "F10", "F11", "F12"})
            fixed << QLatin1String(condition);
        // Each illuminant gives two fixed entries, one per observer: "D50" adds "D50/2°" and
        // "D50/10°".
        for (const char *illuminant : {"Auto", "A", "C", "D50", "D65", "ID50", "ID65", "F2", "F6", "F7", "F8", "F9",
                                       "F10", "F11", "F12", "UVCUT"})
            fixed << QLatin1String(illuminant) + QStringLiteral("/2°") << QLatin1String(illuminant) + QStringLiteral("/10°");
        for (const char *status : {"A", "E", "I", "T"})
            fixed << QStringLiteral("Status %1").arg(QLatin1String(status));
        // Offending texts are collected instead of failing at the first one, so a single run lists
        // all of them with the object name of their widget.
        QStringList wrong;
        // Takes the widget's name for the report and the text to judge. An empty text passes, as
        // does a marked one or one from the fixed list: "x2" is accepted, while a plain "Sort" on
        // a button would be recorded as the button's name, a colon and "Sort".
        auto check = [&](const QString &what, const QString &text) {
            if (text.isEmpty() || wrapped(text) || fixed.contains(text) 
                || (text.contains(QLatin1String("[[")) && text.contains(QLatin1String("]]")))) // a translated part framed by fixed marks
                return;
            wrong << what + ": " + text;
        };
        check("window", window.windowTitle());
        for (QLabel *label : window.findChildren<QLabel *>())
            check(label->objectName(), label->text());
        // Qt makes buttons of its own inside other widgets, for instance in the title bar of a
        // dock. They have no name or one beginning with "qt_", and their texts are not the
        // window's to translate.
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (!button->objectName().isEmpty() && !button->objectName().startsWith(QLatin1String("qt_")))
                check(button->objectName(), button->text());
        for (QGroupBox *box : window.findChildren<QGroupBox *>())
            check(box->objectName(), box->title());
        // The edit field inside a spin box or an editable combo box shows its parent's value. It
        // is left out here; the entries of combo boxes have their own loop.
        for (QLineEdit *edit : window.findChildren<QLineEdit *>())
            if (!qobject_cast<QSpinBox *>(edit->parent()) && !qobject_cast<QComboBox *>(edit->parent()))
                check(edit->objectName(), edit->text());
        // Goes through the items and not just the current text, so an entry that is never selected
        // by default is judged too.
        for (QComboBox *combo : window.findChildren<QComboBox *>())
            for (int i = 0; i < combo->count(); ++i)
                check(combo->objectName(), combo->itemText(i));
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->objectName(), tabs->tabText(i));
        for (QDockWidget *dock : window.findChildren<QDockWidget *>())
            check(dock->objectName(), dock->windowTitle());
        // Separators have no text and pass as empty. A menu's title and the texts of its actions
        // are judged separately, the actions under their own names.
        for (QMenu *menu : window.findChildren<QMenu *>()) {
            check(menu->objectName(), menu->title());
            for (QAction *action : menu->actions())
                check(action->objectName(), action->text());
        }
        // A suffix is a property of the spin box and is reached by none of the loops above, so it
        // is checked by name.
        check("smoothingSpinBox", ui->smoothingSpinBox->suffix());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));

        // And the fixed texts stay as they are.
        // The patch window's tree takes the condition names as its header; the first is empty.
        QCOMPARE(ui->treeWidgetData->headerItem()->text(0), QString());
        // Unless an icon text was set, iconText() returns the action's text without the mnemonic
        // "&" and without "...". The comparison thus does not depend on where the shortcut letter
        // sits.
        QCOMPARE(ui->actionFileNew->iconText(), QStringLiteral("New"));
        QCOMPARE(ui->actionCloseWindow->iconText(), QStringLiteral("Close Window"));
        QCOMPARE(ui->toolBar->windowTitle(), QStringLiteral("[[toolBar]]"));
    }
};

QTEST_MAIN(tst_VisualizeTranslation)
#include "tst_visualizetranslation.moc"
