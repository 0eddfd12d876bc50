// Every tr() text of both programs, as lupdate finds it in the sources, has a finished
// translation in each shipped language, and lupdate finds every text where it is
// (a tr() it cannot place is a text that is never translated at run time).
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void complete_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "jp"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void complete()
    {
        QFETCH(QString, language);
        const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
        const QString lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
        if (lupdate.isEmpty() || lrelease.isEmpty())
            QSKIP("the Qt translation tools are not installed");
        QTemporaryDir dir;
        const QString source = QStringLiteral(QS_SOURCE_DIR);
        const QString copy = dir.filePath(language + QStringLiteral(".ts"));
        QVERIFY(QFile::copy(source + QStringLiteral("/resources/translations/") + language + QStringLiteral(".ts"), copy));

        // As the update_translations target runs it.
        QStringList arguments{QStringLiteral("-I"), source, QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"),
                              QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete")};
        arguments << QStringLiteral(QS_TRANSLATED_FOLDERS).split(QLatin1Char(',')) << QStringLiteral("-ts") << copy;
        QProcess update;
        update.setWorkingDirectory(source);
        update.start(lupdate, arguments);
        QVERIFY(update.waitForFinished(120000));
        QCOMPARE(update.exitCode(), 0);
        const QString report = QString::fromLocal8Bit(update.readAllStandardOutput() + update.readAllStandardError());
        QVERIFY2(report.contains(QLatin1String("(0 new and ")), qPrintable(report));
        for (const char *warning : {"cannot be called without context", "lacks Q_OBJECT"})
            QVERIFY2(!report.contains(QLatin1String(warning)), qPrintable(report));

        QProcess release;
        release.start(lrelease, {copy, QStringLiteral("-qm"), dir.filePath(QStringLiteral("out.qm"))});
        QVERIFY(release.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(release.readAllStandardOutput() + release.readAllStandardError());
        QVERIFY2(out.contains(QLatin1String(" 0 unfinished")) && !out.contains(QLatin1String("untranslated")),
                 qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
