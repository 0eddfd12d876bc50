// The files an unattended step reads or writes where its workflow record and its setting
// say: the references an analysis setting names, found alike by the check before
// measuring and by the analysis.
#include "core/analysisreferences.h"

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
};

QTEST_GUILESS_MAIN(TestStepFiles)
#include "tst_stepfiles.moc"
