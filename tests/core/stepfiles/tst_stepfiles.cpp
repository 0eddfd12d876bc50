// The files an unattended step reads or writes where its workflow record and its setting
// say: the references an analysis setting names, found alike by the check before
// measuring and by the analysis, and the refusals of a report, an export or a profile
// that cannot be written, worded and ended alike by the check and by the step.
#include "core/analysisreferences.h"
#include "core/outputrefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("CGATS.17\n") > 0;
}

const char kSettings[] = "/Templates/Analyze/AnalyzeSettings/";
const char kReferences[] = "/Templates/Analyze/ReferenceFile/";

} // namespace

class TestStepFiles : public QObject
{
    Q_OBJECT

private slots:
    // Rows: the files laid out ("S" the shipped tree, "D" the person's, "~" a folder
    // of the person's own beside them), the setting ("S:ISO/press.as" in the ISO
    // folder of the shipped settings), the location and name the rule writes, the
    // reference the workflow names, and the file found (empty: none).
    void referenceOfTheRule_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("found");

        const QStringList both{"S:ISO/ref.txt", "D:ISO/ref.txt", "~/ref.txt"};
        QTest::newRow("the setting's own") << both << "S:ISO/press.as"
                                           << "System"
                                           << "ref.txt"
                                           << ""
                                           << "S:ISO/ref.txt";
        QTest::newRow("the person's, named so") << both << "S:ISO/press.as"
                                                << "Data"
                                                << "ref.txt"
                                                << ""
                                                << "D:ISO/ref.txt";
        QTest::newRow("written on lines of its own") << both << "S:ISO/press.as"
                                                     << "\n  Data\n"
                                                     << "\n      ref.txt\n    "
                                                     << ""
                                                     << "D:ISO/ref.txt";
        QTest::newRow("named by the workflow") << both << "S:ISO/press.as"
                                               << "System"
                                               << "ref.txt"
                                               << "~/ref.txt"
                                               << "~/ref.txt";
        QTest::newRow("named by the workflow and missing") << both << "S:ISO/press.as"
                                                           << "System"
                                                           << "ref.txt"
                                                           << "~/gone/ref.txt"
                                                           << "";
        QTest::newRow("the workflow names none") << both << "S:ISO/press.as"
                                                 << "System"
                                                 << "ref.txt"
                                                 << "NONE"
                                                 << "S:ISO/ref.txt";
        QTest::newRow("leading out of its folder") << both << "S:ISO/press.as"
                                                   << "System"
                                                   << "../ISO/ref.txt"
                                                   << ""
                                                   << "";
        QTest::newRow("a setting of the person's own, beside it")
            << QStringList{"S:ISO/ref.txt", "~/ref.txt"} << "~/press.as"
            << "System"
            << "ref.txt"
            << ""
            << "~/ref.txt";
    }
    void referenceOfTheRule()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, setting);
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, given);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const QString working = dir.path() + QStringLiteral("/working");
        const auto path = [&](const QString &short_, const char *part) {
            if (short_.startsWith(QLatin1String("S:")))
                return working + QStringLiteral("/System") + QLatin1String(part) + short_.mid(2);
            if (short_.startsWith(QLatin1String("D:")))
                return working + QStringLiteral("/Data") + QLatin1String(part) + short_.mid(2);
            return QString(short_).replace(QLatin1Char('~'), dir.path() + QStringLiteral("/own"));
        };
        for (const QString &file : files)
            QVERIFY(touch(path(file, kReferences)));
        const QString settingPath = path(setting, kSettings);
        QVERIFY(touch(settingPath));
        AnalysisRule rule;
        rule.referenceCount = 1;
        rule.referenceFiles << name;
        rule.referenceStorageLocations << location;
        const QString folder = QFileInfo(QFileInfo(settingPath).absolutePath()).fileName();
        QCOMPARE(AnalysisReferences::ruleFile(working, folder, settingPath, rule, 0, path(given, kReferences)),
                 found.isEmpty() ? QString() : path(found, kReferences));
    }

    // Rows: the file's kind, name and folder ("@" a fresh folder; "@/file" is a file),
    // the status and the start of the sentence; the folder "@/made" is made only when the
    // step is about to write, never by the check.
    void refusal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sentence");

        QTest::newRow("report") << "report"
                                << "today"
                                << "@/made" << 0 << "";
        QTest::newRow("report named by a path")
            << "report"
            << "a/b"
            << "@" << -1 << "The report a/b cannot be written to @. \"a/b\" holds a folder separator";
        QTest::newRow("report without its folder") << "report"
                                                   << "today"
                                                   << "" << -5 << "The workflow names no folder for the report today;";
        QTest::newRow("report below a file")
            << "report"
            << "today"
            << "@/file/below" << -5 << "The report today cannot be written to @/file/below. ";
        QTest::newRow("export") << "export"
                                << "e.txt"
                                << "@/made" << 0 << "";
        QTest::newRow("export without its name") << "export"
                                                 << " "
                                                 << "@" << -1 << "The workflow names no export file;";
        QTest::newRow("export below a file")
            << "export"
            << "e.txt"
            << "@/file/below" << -5 << "The export e.txt cannot be written to @/file/below. ";
        QTest::newRow("profile") << "profile"
                                 << "p.icc"
                                 << "@/made" << 0 << "";
        QTest::newRow("profile by the build's name")
            << "profile"
            << "none"
            << "@/file/below" << -5 << "No profile can be written to @/file/below (--profilelocation). ";
        QTest::newRow("profile named by a path")
            << "profile"
            << "../p.icc"
            << "" << -1 << "The profile name ../p.icc is no bare file name (--profilename).";
    }
    void refusal()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(int, status);
        QFETCH(QString, sentence);
        QTemporaryDir dir;
        QVERIFY(touch(dir.path() + QStringLiteral("/file")));
        folder.replace(QLatin1Char('@'), dir.path());
        sentence.replace(QLatin1Char('@'), dir.path());
        const QString made = dir.path() + QStringLiteral("/made");
        using OutputRefusal::Folder;
        const auto judge = [&](Folder how) {
            if (kind == QLatin1String("report"))
                return OutputRefusal::report(name, folder, how, dir.path());
            if (kind == QLatin1String("export"))
                return OutputRefusal::exportFile(name, folder, how, dir.path());
            return OutputRefusal::profile(name, folder);
        };
        // The check judges, the step makes: both say the same.
        const OutputRefusal::Refusal checked = judge(Folder::Judge);
        QVERIFY(!QFileInfo::exists(made));
        const OutputRefusal::Refusal step = judge(Folder::Make);
        QCOMPARE(step.text, checked.text);
        QCOMPARE(int(step.status), int(checked.status));
        QCOMPARE(int(checked.status), status);
        QVERIFY2(sentence.isEmpty() ? checked.isEmpty() : checked.text.startsWith(sentence), qPrintable(checked.text));
        QCOMPARE(QFileInfo(made).isDir(), folder == made && kind != QLatin1String("profile"));
    }

    // Rows: two names ("@" a fresh folder holding "out", "link" leading to it and "deep"
    // to its "sub"; "new" is not there yet) and whether they name one file. The file itself
    // need not be there: an earlier step of the run writes it.
    void sameFile_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");

        QTest::newRow("through a link") << "@/link/H.txt" << "@/out/H.txt" << true;
        QTest::newRow("dot and doubled slash") << "@/out/./H.txt" << "@//out//H.txt" << true;
        QTest::newRow("dot-dot after a link") << "@/deep/../H.txt" << "@/out/H.txt" << true;
        QTest::newRow("dot-dot after a link, taken as text") << "@/deep/../H.txt" << "@/H.txt" << false;
        QTest::newRow("a folder the run makes") << "@/new/./H.txt" << "@/new/H.txt" << true;
        QTest::newRow("another name") << "@/link/H.txt" << "@/out/H.txt.qn2" << false;
        QTest::newRow("name without its suffix") << "@/out/H" << "@/out/H.qn2" << false;
        QTest::newRow("a file given as a folder") << "@/out/H.txt/" << "@/out/H.txt" << false;
        QTest::newRow("another folder") << "@/out/sub/H.txt" << "@/out/H.txt" << false;
    }
    void sameFile()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("out/sub")));
        QVERIFY(QFile::link(QStringLiteral("out"), dir.filePath(QStringLiteral("link"))));
        QVERIFY(QFile::link(QStringLiteral("out/sub"), dir.filePath(QStringLiteral("deep"))));
        first.replace(QLatin1Char('@'), dir.path());
        second.replace(QLatin1Char('@'), dir.path());
        QCOMPARE(OutputRefusal::sameFile(first, second), same);
        QCOMPARE(OutputRefusal::sameFile(second, first), same);
    }

    // The Profiler step's data, judged alike by the step and the check before a run.
    // Rows: the data ("@" a fresh folder holding the file "data.ti3"), the status and
    // the sentence.
    void profilerData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sentence");

        QTest::newRow("a file") << "@/data.ti3" << 0 << "";
        QTest::newRow("none") << "none" << -5 << "The workflow names no measurement data to build from;";
        QTest::newRow("missing") << "@/missing.ti3" << -5 << "The measurement data @/missing.ti3 does not exist (--profiledata).";
        QTest::newRow("a folder") << "@" << -4 << "The measurement data @ is a folder, not a file (--profiledata).";
        QTest::newRow("a device") << "/dev/null" << -4 << "The measurement data /dev/null is a device, not a file (--profiledata).";
    }
    void profilerData()
    {
        QFETCH(QString, data);
        QFETCH(int, status);
        QFETCH(QString, sentence);
        QTemporaryDir dir;
        QVERIFY(touch(dir.filePath(QStringLiteral("data.ti3"))));
        data.replace(QLatin1Char('@'), dir.path());
        sentence.replace(QLatin1Char('@'), dir.path());
        const OutputRefusal::Refusal refusal = OutputRefusal::profilerData(data, false);
        QCOMPARE(int(refusal.status), status);
        QVERIFY2(sentence.isEmpty() ? refusal.isEmpty() : refusal.text.startsWith(sentence), qPrintable(refusal.text));
    }
};

QTEST_GUILESS_MAIN(TestStepFiles)
#include "tst_stepfiles.moc"
