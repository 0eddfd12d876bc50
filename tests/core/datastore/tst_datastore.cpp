/*
 * Pins down the behaviour of CQSDataCenter: parameter codes and texts, lookups in settings XML and
 * script headers, folder listings, and calculations on patches. A single CModel built in
 * initTestCase owns the data centre that the tests share, so a test that needs chart data empties
 * it with resetData() and fills just the slots it reads, while tests that change the language, the
 * folders or the display source put them back at the end. XML tests take their files through
 * formOf(), which returns either the plain fixture or the enciphered copy that initTestCase wrote.
 * Most tests are pairs, where the function ending in _data supplies the rows that the other one
 * fetches and compares.
 */
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"
#include "workflow/cqsworkflow.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <sys/stat.h>

namespace {

QString fixture(const QString &name)
{
    // QS_TEST_DATA has to be a string literal, because it is joined with the slash at compile
    // time.
    return QStringLiteral(QS_TEST_DATA "/") + name;
}

// A raw spectral record with data everywhere, or with -1.0 (no data) at the first
// value of each of its four blocks.
QVector<float> rawRecord(float value)
{
    return QVector<float>(152, value);
}

QVector<float> unmeasuredRecord()
{
    QVector<float> raw(152, 0.5f);
    // The blocks start 38 values apart and the first one starts at index 2: 2, 40, 78 and 116.
    // Four times 38 gives the record length of 152. Only these four values mark a patch as
    // unmeasured; the 0.5 elsewhere must not count as data.
    for (int start : {2, 40, 78, 116})
        raw[start] = -1.0f;
    return raw;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. Helpers therefore stay in the plain private section, where they are not
// taken for tests.
class tst_DataStore : public QObject
{
    Q_OBJECT

private:
    // The model is given a pointer to this list, so the list is a member and outlives the model,
    // which cleanupTestCase deletes.
    QStringList m_arguments;
    CModel *m_model = nullptr;
    // Taken from m_model and gone with it; it is not deleted here.
    CQSDataCenter *m_dc = nullptr;
    // Serves as the data centre's working folder for the whole run. QTemporaryDir removes it when
    // the test object is destroyed, which is after cleanupTestCase has deleted the model.
    QTemporaryDir m_work;

    // The fixture's path in the form a row asks for: the plain file itself, or an
    // enciphered copy of it in the working folder.
    QString formOf(const QString &plainPath, bool enciphered) const
    {
        // Only the file name survives in the enciphered form, so fixtures from different folders
        // share one flat folder and need distinct names. The copy must have been made by
        // initTestCase: settings.xml and the tool scripts have one, unknown_root.ws does not.
        if (!enciphered)
            return plainPath;
        return m_work.filePath(QStringLiteral("enciphered/") + QFileInfo(plainPath).fileName());
    }

    void resetData()
    {
        // Leaves the containers without any slot, so a test has to call ensureSlot() before it
        // indexes one. The measurement definition goes back to its defaults too, because
        // isImportedData() depends on its device type.
        m_dc->patchIds.clear();
        m_dc->deviceValues.clear();
        m_dc->xyz.clear();
        m_dc->lab.clear();
        m_dc->density.clear();
        m_dc->spectra.clear();
        m_dc->rawSpectra.clear();
        m_dc->patchAttributes.clear();
        m_dc->slotHeaders.clear();
        m_dc->referenceSlots.clear();
        m_dc->measurement = MeasurementDefinition();
    }

    // Slot 0 with n channels and the given device values in data slot 4, as the
    // linearisation exports find them.
    void setChart(int channels, const QVector<float> &values)
    {
        // The reset comes first so that nothing from an earlier chart remains, and ensureSlot(4)
        // must run before slots 0 and 4 are indexed. The patch count is the number of values
        // divided by the channels, so channels must not be 0: 24 values in 4 channels make 6
        // patches. The patch ids themselves stay 0; only their number is set.
        resetData();
        m_dc->ensureSlot(4);
        m_dc->slotHeaders[0].deviceChannelCount = channels;
        m_dc->patchIds[0] = QVector<qint32>(values.size() / channels);
        m_dc->deviceValues[4] = values;
    }

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at separate test locations. It is switched on before the
        // data root is looked up, as the next line deletes that folder with everything in it, and
        // before the model is built.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        QVERIFY(m_work.isValid());
        m_model = new CModel(&m_arguments);
        m_dc = m_model->dataCenter;
        QVERIFY(m_dc);

        // A working folder with the tool scripts, plain and enciphered, and an
        // enciphered copy of every fixture next to it.
        QVERIFY(QDir().mkpath(m_work.filePath(QStringLiteral("Command/Tool"))));
        QVERIFY(QDir().mkpath(m_work.filePath(QStringLiteral("enciphered"))));
        const QDir tools(fixture(QStringLiteral("Command/Tool")));
        for (const QString &name : tools.entryList({QStringLiteral("*.ws")}, QDir::Files)) {
            QVERIFY(QFile::copy(tools.filePath(name), m_work.filePath(QStringLiteral("Command/Tool/") + name)));
            // This script is needed in its plain form only, as the example of a file the readers
            // refuse.
            if (name == QLatin1String("unknown_root.ws"))
                continue;
            // Each remaining script gets two enciphered copies. The one beside the plain scripts
            // has a name of its own, so newer_zep.ws becomes newer_zep_enc.ws and loadToolScript
            // can ask for newer_zep_enc. The one in the enciphered folder keeps its name, because
            // formOf() finds it by that.
            const QString base = QFileInfo(name).completeBaseName();
            QVERIFY(MaybeEncryptedFile::encipherFile(
                tools.filePath(name), m_work.filePath(QStringLiteral("Command/Tool/%1_enc.ws").arg(base))));
            QVERIFY(MaybeEncryptedFile::encipherFile(tools.filePath(name),
                                                     m_work.filePath(QStringLiteral("enciphered/") + name)));
        }
        QVERIFY(MaybeEncryptedFile::encipherFile(fixture(QStringLiteral("settings.xml")),
                                                 m_work.filePath(QStringLiteral("enciphered/settings.xml"))));
        // loadToolScript() is given bare names, so the scripts copied above are reachable only
        // once the working folder points here.
        m_dc->workingFolder = m_work.path();
    }

    void cleanupTestCase()
    {
        // The model goes before the data root, so that anything its destructor might still write
        // there is removed as well.
        delete m_model;
        QDir(dataRootPath()).removeRecursively();
    }

    // ---- Measurement parameters ----

    void parameterIndex_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // The text is read as UTF-8 because of the degree sign in the observer rows; read as
        // Latin-1, its two bytes would become two characters and the text would no longer match.
        auto row = [](const char *name, const char *attribute, const char *text, int expected) {
            QTest::newRow(name) << QString::fromLatin1(attribute) << QString::fromUtf8(text) << expected;
        };
        // Without a data window the defaults are M1, D50, 2 degrees, Status T, absolute.
        row("condition auto", "MeasurementCondition", "auto", 1);
        row("condition A is M0", "MeasurementCondition", "A", 0);
        row("condition D50 is M1", "MeasurementCondition", "D50", 1);
        row("condition d50 any case", "MeasurementCondition", "d50", 1);
        row("condition M2", "MeasurementCondition", "M2", 2);
        row("condition m2 any case", "MeasurementCondition", "m2", 2);
        row("condition UserIlluminant3", "MeasurementCondition", "UserIlluminant3", 17);
        // Text that matches nothing gives the same code as auto, here 1, and is not reported as an
        // error.
        row("condition unknown", "MeasurementCondition", "M9", 1);
        row("illuminant D65", "ObserverIlluminant", "D65", 3);
        // Case decides here, unlike for the conditions: Auto is an entry of the illuminant list
        // with code 20, while auto asks for the illuminant in use, which is 2 without a data
        // window.
        row("illuminant Auto is a row", "ObserverIlluminant", "Auto", 20);
        row("illuminant auto is the display", "ObserverIlluminant", "auto", 2);
        row("illuminant F12", "ObserverIlluminant", "F12", 13);
        row("illuminant unknown", "ObserverIlluminant", "D93", 2);
        row("observer 2", "Observer", "2°", 0);
        row("observer 10", "Observer", "10°", 1);
        row("observer auto", "Observer", "auto", 0);
        row("observer unknown", "Observer", "5", 0);
        row("status T", "DensityStatus", "Status T", 6);
        row("status A", "DensityStatus", "Status A", 8);
        row("status E", "DensityStatus", "Status E", 7);
        row("status I", "DensityStatus", "Status I", 9);
        row("status lower case", "DensityStatus", "status e", 7);
        // The status is recognised by a letter in the text, not by its full name, so DIN gets 9,
        // the code of Status I.
        row("status DIN has an I", "DensityStatus", "DIN", 9);
        row("status Auto any case", "DensityStatus", "Auto", 6);
        row("status unknown", "DensityStatus", "Status X", 6);
        row("mode Absolute", "DensityMode", "Absolute", 0);
        row("mode absolute", "DensityMode", "absolute", 0);
        row("mode relative", "DensityMode", "relative", 1);
        row("mode auto", "DensityMode", "auto", 0);
        row("device TZ-6", "DeviceType", "TZ-6", 3);
        row("device Preview", "DeviceType", "Preview", 14);
        // An unknown device gives 17, not 0. That code has a text of its own, as
        // parameterRoundTrip includes it.
        row("device unknown", "DeviceType", "Spectro 9000", 17);
        row("result column", "AnalyzeResultTable", "Result", 3);
        row("result column unknown", "AnalyzeResultTable", "Nothing", 0);
        // For an attribute that is not known the result is 0 whatever the text says, although M1
        // would be 1 as a measurement condition.
        row("unknown attribute", "Gamut", "M1", 0);
    }
    void parameterIndex()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(m_dc->parameterIndex(attribute, text), expected);
    }

    void parameterIndexFollowsTheDataWindow()
    {
        // The first five entries are condition, illuminant, observer, status and density mode, in
        // that order. Each differs from the default used without a window (1, 2, 0, 6, 0), so a
        // lookup that ignored the window would give a wrong code in every comparison below.
        const qint32 shown[6] = {0, 3, 1, 8, 1, 0};
        m_dc->displayConditionSource = shown;
        QCOMPARE(m_dc->parameterIndex(QStringLiteral("MeasurementCondition"), QStringLiteral("auto")), 0);
        // Unknown text follows the window just as auto does: 3 here, against 2 for D93 without a
        // window.
        QCOMPARE(m_dc->parameterIndex(QStringLiteral("ObserverIlluminant"), QStringLiteral("unknown")), 3);
        QCOMPARE(m_dc->parameterIndex(QStringLiteral("Observer"), QStringLiteral("auto")), 1);
        QCOMPARE(m_dc->parameterIndex(QStringLiteral("DensityStatus"), QStringLiteral("auto")), 8);
        QCOMPARE(m_dc->parameterIndex(QStringLiteral("DensityMode"), QStringLiteral("auto")), 1);
        // The pointer refers to a local array, so it is set back to null before the array goes out
        // of scope; later tests then get the defaults again.
        m_dc->displayConditionSource = nullptr;
    }

    void parameterText_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *attribute, int code, const char *expected) {
            QTest::newRow(name) << QString::fromLatin1(attribute) << code << QString::fromUtf8(expected);
        };
        row("condition M0", "MeasurementCondition", 0, "M0");
        row("condition UserIlluminant5", "MeasurementCondition", 19, "UserIlluminant5");
        // The conditions end at 19. A code outside the list gives an empty text, and a negative
        // one does the same, as the illuminant row with -1 shows.
        row("condition out of range", "MeasurementCondition", 20, "");
        row("illuminant Auto", "ObserverIlluminant", 20, "Auto");
        row("illuminant negative", "ObserverIlluminant", -1, "");
        row("observer 10", "Observer", 1, "10°");
        row("observer out of range", "Observer", 2, "");
        row("status E", "DensityStatus", 7, "Status E");
        // Density status codes start at 6, so 3 has no text; this is also why the round trip runs
        // from 6 to 9.
        row("status 3", "DensityStatus", 3, "");
        row("mode absolute", "DensityMode", 0, "absolute");
        // Density mode has no empty result for a high code: 0 is absolute and 5 still reads as
        // relative, whereas observer 2 gives an empty text.
        row("mode other", "DensityMode", 5, "relative");
        row("device 1", "DeviceType", 1, "QUORIN-3");
        row("device none", "DeviceType", 99, "");
        row("unknown attribute", "Gamut", 1, "");
    }
    void parameterText()
    {
        QFETCH(QString, attribute);
        QFETCH(int, code);
        QFETCH(QString, expected);
        QCOMPARE(m_dc->parameterText(attribute, code), expected);
    }

    // What parameterText writes, parameterIndex reads back, whatever the display shows.
    void parameterRoundTrip_data()
    {
        QTest::addColumn<QString>("attribute");
        // Both ends of the range are included. Every code in it needs a text that no other code of
        // the same attribute shares, otherwise reading it back would give the wrong one.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("MeasurementCondition") << QStringLiteral("MeasurementCondition") << 0 << 19;
        QTest::newRow("ObserverIlluminant") << QStringLiteral("ObserverIlluminant") << 0 << 20;
        QTest::newRow("Observer") << QStringLiteral("Observer") << 0 << 1;
        QTest::newRow("DensityStatus") << QStringLiteral("DensityStatus") << 6 << 9;
        QTest::newRow("DensityMode") << QStringLiteral("DensityMode") << 0 << 1;
        QTest::newRow("DeviceType") << QStringLiteral("DeviceType") << 1 << 17;
    }
    void parameterRoundTrip()
    {
        QFETCH(QString, attribute);
        QFETCH(int, first);
        QFETCH(int, last);
        // A text that is not recognised falls back to these values. A lost entry therefore shows
        // up as a mismatch unless its code happens to equal the one displayed. Illuminant 20 has
        // the text Auto and must come back as 20, not as the displayed 5.
        const qint32 shown[6] = {2, 5, 1, 9, 1, 0};
        m_dc->displayConditionSource = shown;
        for (int code = first; code <= last; ++code) {
            const QString text = m_dc->parameterText(attribute, code);
            QVERIFY2(m_dc->parameterIndex(attribute, text) == code, qPrintable(text));
        }
        m_dc->displayConditionSource = nullptr;
    }

    // ---- Settings-XML lookups, plain and enciphered ----

    void xmlValue_data()
    {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        // Every row is added once per form with the same expected value, so an enciphered file has
        // to answer exactly like the plain one.
        for (bool enciphered : {false, true}) {
            const char *form = enciphered ? "enciphered" : "plain";
            auto row = [&](const char *name, const char *key, const char *group, const char *expected) {
                QTest::addRow("%s: %s", form, name) << enciphered << QString::fromLatin1(key)
                                                    << QString::fromLatin1(group) << QString::fromLatin1(expected);
            };
            row("direct child", "Gamut", "Profile", "large");
            // The key may lie deeper than a direct child. Profile holds two Key elements, as
            // xmlValues shows with inner and direct, and the one that comes first in the document
            // is returned.
            row("first below the group", "Key", "Profile", "inner");
            row("group of its own", "Key", "Outside", "outside");
            // The same key and group give "too deep" through xmlValues. The two lookups choose
            // different Rendering elements, so one cannot stand in for the other.
            row("first group wins over a deeper one", "Intent", "Rendering", "perceptual");
            // Gamut does exist in the file, below Profile, but a key outside the requested group
            // must not be returned.
            row("key only outside the group", "Gamut", "Rendering", "");
            // With the root element as the group the whole document is searched, and the Key below
            // Outside comes before those below Profile.
            row("root as the group", "Key", "Data", "outside");
            row("missing key", "Missing", "Profile", "");
            row("missing group", "Gamut", "Nothing", "");
            row("element inside the key", "Sub", "Profile", "");
        }
    }
    void xmlValue()
    {
        QFETCH(bool, enciphered);
        QFETCH(QString, key);
        QFETCH(QString, group);
        QFETCH(QString, expected);
        QCOMPARE(m_dc->setXmlFileName(formOf(fixture(QStringLiteral("settings.xml")), enciphered)), 0);
        QCOMPARE(m_dc->xmlValue(key, group), expected);
        // The lookup must not leave its reader behind in the shared data centre; readScriptHeader
        // is held to the same rule.
        QVERIFY(!m_dc->xmlReader);
    }

    void xmlValues_data()
    {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");
        for (bool enciphered : {false, true}) {
            const char *form = enciphered ? "enciphered" : "plain";
            QTest::addRow("%s: all in order", form) << enciphered << QStringLiteral("Key") << QStringLiteral("Outside")
                                                    << QStringList{QStringLiteral("outside"), QStringLiteral("second")};
            // Unlike xmlValue, the group is found at any depth.
            QTest::addRow("%s: first group anywhere", form) << enciphered << QStringLiteral("Intent")
                                                            << QStringLiteral("Rendering")
                                                            << QStringList{QStringLiteral("too deep")};
            // The key before the group closed its own element: forgotten.
            QTest::addRow("%s: earlier keys forgotten", form)
                << enciphered << QStringLiteral("Key") << QStringLiteral("Profile")
                << QStringList{QStringLiteral("inner"), QStringLiteral("direct")};
            // A group that is not there gives an empty list, not a list holding one empty string.
            QTest::addRow("%s: missing group", form) << enciphered << QStringLiteral("Key") << QStringLiteral("Nothing")
                                                     << QStringList();
        }
    }
    void xmlValues()
    {
        QFETCH(bool, enciphered);
        QFETCH(QString, key);
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        (void)m_dc->setXmlFileName(formOf(fixture(QStringLiteral("settings.xml")), enciphered)); // always 0
        QCOMPARE(m_dc->xmlValues(key, group), expected);
    }

    // The file is read once for all lookups, and again when it changes on disk.
    void xmlLookupsFollowTheFile()
    {
        const QString path = m_work.filePath(QStringLiteral("changing.es"));
        // WriteOnly truncates the file, so nothing of the earlier content remains. The QFile
        // closes at the end of the lambda, which puts the bytes on disk before the next lookup.
        auto write = [&](const QByteArray &value) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<Data><Group><Key>" + value + "</Key></Group></Data>");
        };
        write("first");
        (void)m_dc->setXmlFileName(path); // always 0
        QCOMPARE(m_dc->xmlValue(QStringLiteral("Key"), QStringLiteral("Group")), QStringLiteral("first"));
        QVERIFY(m_dc->xmlFileReadable());
        // The file name is not set again, so the lookup has to notice the change by itself. The
        // new text is also longer, which changes the file's size even if both writes get the same
        // time stamp.
        write("second, longer");
        QCOMPARE(m_dc->xmlValue(QStringLiteral("Key"), QStringLiteral("Group")), QStringLiteral("second, longer"));
        // Once the file is gone, the value read before must not be served any longer: the lookup
        // is empty and the file counts as unreadable.
        QFile::remove(path);
        QCOMPARE(m_dc->xmlValue(QStringLiteral("Key"), QStringLiteral("Group")), QString());
        QVERIFY(!m_dc->xmlFileReadable());
    }

    void localizedXmlValue_data()
    {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("english");
        for (bool enciphered : {false, true}) {
            const char *form = enciphered ? "enciphered" : "plain";
            QTest::addRow("%s: German", form) << enciphered << QStringLiteral("de_DE") << QStringLiteral("Name")
                                              << QStringLiteral("Messen") << QStringLiteral("Measure");
            // A German section that lacks the key gives an empty value; the English text does not
            // step in, though englishXmlValue still finds it.
            QTest::addRow("%s: German lacks the key", form) << enciphered << QStringLiteral("de_DE")
                                                            << QStringLiteral("Comment") << QString()
                                                            << QStringLiteral("Measures a chart");
            // Here the language has no section at all, and in that case the English value is used.
            QTest::addRow("%s: no French, English stays", form) << enciphered << QStringLiteral("fr_FR")
                                                                << QStringLiteral("Name") << QStringLiteral("Measure")
                                                                << QStringLiteral("Measure");
            QTest::addRow("%s: missing key", form) << enciphered << QStringLiteral("de_DE") << QStringLiteral("Author")
                                                   << QString() << QString();
        }
    }
    void localizedXmlValue()
    {
        QFETCH(bool, enciphered);
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(QString, english);
        // localizedXmlValue takes the language from the shared model, so the earlier one is kept
        // and put back for the tests that follow. englishXmlValue must give the same text
        // whichever language is set.
        const QString saved = m_model->language;
        m_model->language = language;
        (void)m_dc->setXmlFileName(formOf(fixture(QStringLiteral("settings.xml")), enciphered)); // always 0
        QCOMPARE(m_dc->localizedXmlValue(key, QStringLiteral("Workflowscript")), expected);
        QCOMPARE(m_dc->englishXmlValue(key, QStringLiteral("Workflowscript")), english);
        m_model->language = saved;
    }

    void lookupsOnUnreadableFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("headerAccepted");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/settings.xml") << false;
        QTest::newRow("unknown root") << fixture(QStringLiteral("Command/Tool/unknown_root.ws")) << false;
        // Settings templates and scripts are read whole: a break after the header, or
        // nesting deeper than the XML readers take, makes every lookup come back empty.
        auto write = [this](const char *name, const QByteArray &content) {
            const QString path = m_work.filePath(QLatin1String(name));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
            return path;
        };
        const QByteArray header("<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header>");
        // The header is complete before the mismatched closing tag, so readScriptHeader still
        // accepts it while the other lookups fail. The deeply nested file begins with the same
        // header and is refused nevertheless.
        QTest::newRow("broken after the header") << write("broken.es", header + "<Group><Key>1</Group></Data>") << true;
        QTest::newRow("nested 25000 deep")
            << write("deep.es", header + QByteArray("<a>").repeated(25000) + QByteArray("</a>").repeated(25000) + "</Data>")
            << false;
        const QString fifo = m_work.filePath(QStringLiteral("fifo.es"));
        // mkfifo fails if the path already exists, so any earlier entry is removed first.
        QFile::remove(fifo);
        // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does
        // here. The lookups have to turn it down without opening it that way, or the test would
        // hang. The row is left out where the file system cannot create a FIFO.
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
            QTest::newRow("fifo") << fifo << false;
    }
    void lookupsOnUnreadableFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, headerAccepted);
        (void)m_dc->setXmlFileName(file); // always 0
        QVERIFY(!m_dc->xmlFileReadable());
        // The broken file does contain an Application element in its header, yet the value lookups
        // must not return it.
        QCOMPARE(m_dc->xmlValue(QStringLiteral("Application"), QStringLiteral("Header")), QString());
        QCOMPARE(m_dc->xmlValues(QStringLiteral("Application"), QStringLiteral("Header")), QStringList());
        QCOMPARE(m_dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("Header")), QString());
        const CQSDataCenter::ScriptHeader header = m_dc->readScriptHeader();
        QCOMPARE(header.accepted, headerAccepted);
        // No message is given for these files, even when the header is refused. That sets them
        // apart from a readable script of the wrong kind, which brings the working folder message.
        QVERIFY(header.message.isEmpty());
    }

    // ---- Script headers and tool scripts ----

    void readScriptHeader_data()
    {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("environment"); // application, version, scriptVersion, format
        for (bool enciphered : {false, true}) {
            const char *form = enciphered ? "enciphered" : "plain";
            QTest::addRow("%s: own application", form)
                << enciphered << QStringLiteral("accepted.ws") << true
                << QStringList{QStringLiteral("QUORINtools"), QStringLiteral("1.0"), QStringLiteral("2.1"),
                               QStringLiteral("Workflow")};
            // The name is compared without regard to case but returned as written, hence
            // QUORINTOOLS. Entries missing from the header come back as empty strings.
            QTest::addRow("%s: name in any case", form)
                << enciphered << QStringLiteral("uppercase.ws") << true
                << QStringList{QStringLiteral("QUORINTOOLS"), QStringLiteral("1.0"), QString(), QString()};
            QTest::addRow("%s: newer version", form) << enciphered << QStringLiteral("newer.ws") << false << QStringList();
            // The newer version alone would be refused, as the row before shows. A ZEP entry
            // rescues the script, and the environment is then that entry with its version 1.3, not
            // the script's own application.
            QTest::addRow("%s: newer version with ZEP", form)
                << enciphered << QStringLiteral("newer_zep.ws") << true
                << QStringList{QStringLiteral("ZEP"), QStringLiteral("1.3"), QStringLiteral("3.0"), QStringLiteral("Tool")};
            // With several ZEP entries the last one counts, even though the script names a
            // different program.
            QTest::addRow("%s: other program, last ZEP entry", form)
                << enciphered << QStringLiteral("foreign_zep.ws") << true
                << QStringList{QStringLiteral("ZEP"), QStringLiteral("1.4"), QString(), QStringLiteral("Analysis")};
            // ZEP has to be in capitals, unlike the name of the own application.
            QTest::addRow("%s: zep in lower case", form)
                << enciphered << QStringLiteral("zep_lowercase.ws") << false << QStringList();
            QTest::addRow("%s: outside the header", form)
                << enciphered << QStringLiteral("outside_header.ws") << false << QStringList();
        }
    }
    void readScriptHeader()
    {
        QFETCH(bool, enciphered);
        QFETCH(QString, file);
        QFETCH(bool, accepted);
        // Refused rows carry an empty list here, which is not compared; for them only the message
        // is checked.
        QFETCH(QStringList, environment);
        (void)m_dc->setXmlFileName(formOf(fixture(QStringLiteral("Command/Tool/") + file), enciphered)); // always 0
        const CQSDataCenter::ScriptHeader header = m_dc->readScriptHeader();
        QVERIFY(!m_dc->xmlReader);
        QCOMPARE(header.accepted, accepted);
        if (accepted) {
            QVERIFY(header.message.isEmpty());
            const CQSDataCenter::EnvironmentEntry &e = header.environment;
            // The fields are listed in the order of the environment column: application, version,
            // scriptVersion, format. Another order here would compare the wrong pairs.
            QCOMPARE((QStringList{e.application, e.version, e.scriptVersion, e.format}), environment);
        } else {
            QCOMPARE(header.message,
                     QStringLiteral("Working folder may be invalid. Please set correct working folder in System."));
        }
    }

    void loadToolScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // A failed load has three distinct results: this message for a readable script that is not
        // accepted, the failure message when the name leads to no script, and an empty message for
        // a file that exists but cannot be read as a script.
        const QString wrongFolder =
            QStringLiteral("Working folder may be invalid. Please set correct working folder in System.");
        const QString failed = QStringLiteral("Failed to load the file.");
        QTest::newRow("plain") << QStringLiteral("accepted") << true << QString();
        QTest::newRow("enciphered") << QStringLiteral("newer_zep_enc") << true << QString();
        QTest::newRow("foreign") << QStringLiteral("newer") << false << wrongFolder;
        QTest::newRow("foreign enciphered") << QStringLiteral("newer_enc") << false << wrongFolder;
        QTest::newRow("unreadable") << QStringLiteral("unknown_root") << false << QString();
        QTest::newRow("missing") << QStringLiteral("absent") << false << failed;
        // The path leads back to accepted.ws, which exists, so the load fails because the name
        // contains a path and not because the file is missing.
        QTest::newRow("path in the name") << QStringLiteral("../Tool/accepted") << false << failed;
        QTest::newRow("empty name") << QString() << false << failed;
    }
    void loadToolScript()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        const CQSDataCenter::ToolScriptStatus status = m_dc->loadToolScript(name);
        QCOMPARE(status.ok, ok);
        QCOMPARE(status.message, message);
    }

    // ---- Folder listings and forwarders ----

    void entryList()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char *name : {"b.xml", "a.xml", "c.txt"}) {
            QFile f(folder.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(folder.mkdir(QStringLiteral("sub")));
        // The link matches *.xml and points to an existing file, but the listings below leave it
        // out: symbolic links are not returned.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("a.xml")), folder.filePath(QStringLiteral("link.xml"))));

        QCOMPARE(m_dc->entryList(dir.path(), QDir::Files, {QStringLiteral("*.xml")}, QDir::Name),
                 (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
        QCOMPARE(m_dc->entryList(dir.path(), QDir::Files, {QStringLiteral("*.xml")}, QDir::Name | QDir::Reversed),
                 (QStringList{QStringLiteral("b.xml"), QStringLiteral("a.xml")}));
        // QDir::Dirs on its own would make QDir list the dot and dot-dot entries as well; only the
        // real subfolder is expected.
        QCOMPARE(m_dc->entryList(dir.path(), QDir::Dirs, {}, QDir::Name), QStringList{QStringLiteral("sub")});
        QCOMPARE(m_dc->entryList(dir.filePath(QStringLiteral("missing")), QDir::Files, {}, QDir::Name), QStringList());
        // An unset folder is no folder, not the current one.
        const QString current = QDir::currentPath();
        // The current folder is moved to one that holds files, so an empty path taken for the
        // current folder would list a.xml, b.xml and c.txt. It is moved back before the
        // comparison, since a failing QCOMPARE leaves the function at once.
        QVERIFY(QDir::setCurrent(dir.path()));
        const QStringList unset = m_dc->entryList(QString(), QDir::Files, {}, QDir::Name);
        QDir::setCurrent(current);
        QCOMPARE(unset, QStringList());
    }

    void folderEntryList()
    {
        QTemporaryDir working;
        QTemporaryDir user;
        const QString savedWorking = m_dc->workingFolder;
        const QString savedUser = m_dc->userDataFolder;
        // The root folders are worked out from these two settings by buildVocabulary(), so it has
        // to run after they are changed here and once more after they are restored.
        m_dc->workingFolder = working.path();
        m_dc->userDataFolder = user.path();
        (void)m_dc->buildVocabulary(); // always 0
        // root 1 (user data), base 1 (Data), module 1 (Analyze).
        const QString folder = m_dc->rootFolders.value(1) + m_dc->baseFolders.value(1) + m_dc->moduleFolders.value(1);
        // value() gives an empty string for a missing index, so this check stops the test before
        // it creates files anywhere but in the temporary user folder.
        QVERIFY(folder.startsWith(user.path()));
        QVERIFY(QDir().mkpath(folder));
        for (const char *name : {"rule2.xml", "rule1.xml", "notes.txt"}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList found = m_dc->folderEntryList(1, 1, 1, QDir::Files, {QStringLiteral("*.xml")});
        // folderEntryList takes no sort order, so the result is sorted here before it is compared.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("rule1.xml"), QStringLiteral("rule2.xml")}));
        QCOMPARE(m_dc->folderEntryList(0, 1, 1, QDir::Files, {QStringLiteral("*.xml")}), QStringList());
        // The size of the list is one past its last valid index. This index and the -1 below must
        // give an empty list, not an access outside the list.
        QCOMPARE(m_dc->folderEntryList(1, 1, m_dc->moduleFolders.size(), QDir::Files, {QStringLiteral("*.xml")}),
                 QStringList());
        QCOMPARE(m_dc->folderEntryList(-1, 1, 1, QDir::Files, {QStringLiteral("*.xml")}), QStringList());
        m_dc->workingFolder = savedWorking;
        m_dc->userDataFolder = savedUser;
        (void)m_dc->buildVocabulary(); // always 0
    }

    void createTR015Reference_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // The marker may stand anywhere in the text but must match in case; any other text gives
        // 70021.
        QTest::newRow("marker") << QStringLiteral("Reference CGATS-TR015 (2015)") << 0;
        QTest::newRow("lower case") << QStringLiteral("cgats-tr015") << 70021;
        QTest::newRow("other") << QStringLiteral("FOGRA39") << 70021;
    }
    void createTR015Reference()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        resetData();
        m_dc->ensureSlot(1);
        // Counted after ensureSlot(1), so a difference can only come from the call. Filling slot 3
        // needs more headers than exist by then, while a refused text must leave their number
        // unchanged.
        const int headerCount = m_dc->slotHeaders.size();
        QCOMPARE(m_dc->createTR015Reference(text, 3), code);
        // Only the marker makes the analysis engine fill the slot.
        QCOMPARE(m_dc->slotHeaders.size() > headerCount, code == 0);
    }

    void failedExportKeepsTheWorkflowStatus()
    {
        QVERIFY(m_model->workflow);
        // The status is set to 7 beforehand so that a failing export that reported an outcome of
        // its own would be noticed. At the end it goes back to Done, because the workflow belongs
        // to the shared model.
        m_model->workflow->reportStepStatus(StepOutcome(7));
        QVERIFY(m_dc->exportData(QStringLiteral("/nonexistent/out.txt"), QStringLiteral("/nonexistent/setting.es"), 0,
                                 false)
                != 0);
        QCOMPARE(m_model->workflow->stepStatus(), 7);
        QVERIFY(m_dc->exportDataFile(QStringLiteral("/nonexistent/out.txt"), QStringLiteral("/nonexistent/setting.es"),
                                     0, 0)
                != 0);
        QCOMPARE(m_model->workflow->stepStatus(), 7);
        m_model->workflow->reportStepStatus(StepOutcome::Done);
    }

    // ---- Patch utilities ----

    void firstUnmeasuredPatch_data()
    {
        QTest::addColumn<QVector<QVector<float>>>("records");
        QTest::addColumn<int>("expected");
        const QVector<float> nan(152, std::nanf(""));
        QTest::newRow("all measured") << QVector<QVector<float>>{rawRecord(0.4f), rawRecord(0.5f)} << -1;
        // A value of 0.0 is a valid dark reading; only negative or NaN block starts stand for
        // missing data in these rows.
        QTest::newRow("dark patch is measured") << QVector<QVector<float>>{rawRecord(0.0f), rawRecord(0.5f)} << -1;
        QTest::newRow("second unmeasured") << QVector<QVector<float>>{rawRecord(0.4f), unmeasuredRecord()} << 1;
        QTest::newRow("NaN is no data") << QVector<QVector<float>>{nan, unmeasuredRecord()} << 0;
        QVector<float> oneBlock = unmeasuredRecord();
        // Index 78 is the start of the third block. One valid block start is enough to make the
        // patch measured, so the search moves on to patch 1.
        oneBlock[78] = 0.3f;
        QTest::newRow("one block measured") << QVector<QVector<float>>{oneBlock, unmeasuredRecord()} << 1;
        // There are two patches but a single record of 152 values. Patch 1 has no record and
        // counts as unmeasured.
        QTest::newRow("missing records") << QVector<QVector<float>>{rawRecord(0.4f)} << 1;
    }
    void firstUnmeasuredPatch()
    {
        QFETCH(QVector<QVector<float>>, records);
        QFETCH(int, expected);
        resetData();
        m_dc->ensureSlot(1);
        // The number of patches comes from the XYZ values of slot 0, three per patch, so six
        // values make two patches. The raw spectra are taken from slot 1. Without XYZ values there
        // are no patches, and the result is -1 whatever the spectra hold.
        m_dc->xyz[0] = QVector<float>(2 * 3);
        for (const QVector<float> &record : records)
            m_dc->rawSpectra[1] += record;
        QCOMPARE(m_dc->firstUnmeasuredPatch(), expected);
        m_dc->xyz.clear();
        QCOMPARE(m_dc->firstUnmeasuredPatch(), -1);
    }

    void patchesByAttributes_data()
    {
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<qint32>>("withAny");
        QTest::addColumn<QList<qint32>>("firstOfEach");
        const QStringList attributes{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("AB"),
                                     QStringLiteral("A")};
        // A patch matches when its attribute contains the key, so AB at index 3 matches both A and
        // B. patchesWithAttributes lists each matching patch once, giving 3 and 4;
        // patchesByAttribute gives the first match for each key and keeps the repetition, giving 3
        // and 3.
        QTest::newRow("one patch for two keys") << attributes << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                                << QList<qint32>{3, 4} << QList<qint32>{3, 3};
        // Q matches no patch and adds nothing to either list. The second result can therefore be
        // shorter than the list of keys, so its positions do not correspond to them.
        QTest::newRow("key without patch") << attributes << QStringList{QStringLiteral("Q"), QStringLiteral("y")}
                                           << QList<qint32>{1} << QList<qint32>{1};
        QTest::newRow("case-sensitive") << attributes << QStringList{QStringLiteral("a")} << QList<qint32>{}
                                        << QList<qint32>{};
        QTest::newRow("no keys") << attributes << QStringList{} << QList<qint32>{} << QList<qint32>{};
    }
    void patchesByAttributes()
    {
        QFETCH(QStringList, attributes);
        QFETCH(QStringList, keys);
        QFETCH(QList<qint32>, withAny);
        QFETCH(QList<qint32>, firstOfEach);
        resetData();
        m_dc->patchAttributes = {attributes.toVector()};
        QCOMPARE(m_dc->patchesWithAttributes(keys), withAny);
        QCOMPARE(m_dc->patchesByAttribute(keys), firstOfEach);
    }

    void referenceSlot()
    {
        resetData();
        m_dc->referenceSlots = {{QStringLiteral("Ref1"), 2}, {QStringLiteral("Ref2"), 3}, {QStringLiteral("Ref2"), 4}};
        // Ref2 is listed twice and the first entry wins, giving 3 and not 4. A name that is not
        // found, also one differing only in case, gives 0.
        QCOMPARE(m_dc->referenceSlot(QStringLiteral("Ref2")), 3);
        QCOMPARE(m_dc->referenceSlot(QStringLiteral("ref2")), 0);
        QCOMPARE(m_dc->referenceSlot(QString()), 0);
    }

    void singleChannelPatches_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<QVector<float>>("values");
        QTest::addColumn<QList<qint32>>("expected");
        // CMYK: 10 % cyan, paper, 15 % cyan, 20 % magenta, two channels, 100 % black.
        QTest::newRow("cmyk") << 4
                              << QVector<float>{10, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 20, 0, 0,
                                                10, 10, 0, 0, 0, 0, 0, 100}
                              << QList<qint32>{0, 1, 3, 5};
        // In three channels the patches are (0, 0, 0), (0, 30, 0) and (0, 0, 255). The last one is
        // left out because 255 is not one of the steps of ten.
        QTest::newRow("rgb") << 3 << QVector<float>{0, 0, 0, 0, 30, 0, 0, 0, 255} << QList<qint32>{0, 1};
        QTest::newRow("no channels") << 0 << QVector<float>{} << QList<qint32>{};
    }
    void singleChannelPatches()
    {
        QFETCH(int, channels);
        QFETCH(QVector<float>, values);
        QFETCH(QList<qint32>, expected);
        if (channels > 0) {
            setChart(channels, values);
        } else {
            // setChart() would divide by the channel count, so the case without channels is built
            // by hand. It still has three patch ids, which must not produce a result.
            resetData();
            m_dc->ensureSlot(4);
            m_dc->patchIds[0] = QVector<qint32>(3);
        }
        QCOMPARE(m_dc->singleChannelPatches(), expected);
    }

    void toneRampPatches()
    {
        // Paper, then ramps 10..100 for C, M, Y, K; magenta lacks its 50 % step and a
        // two-channel patch is never a candidate.
        QVector<float> values{0, 0, 0, 0, 50, 50, 0, 0};
        QHash<int, QHash<int, int>> patchOf; // channel -> step -> patch
        for (int channel = 0; channel < 4; ++channel) {
            for (int step = 10; step <= 100; step += 10) {
                if (channel == 1 && step == 50)
                    continue;
                QVector<float> patch(4, 0.0f);
                patch[channel] = float(step);
                // The index is taken before the patch is appended. Eight values are there at the
                // start, so cyan 10 % becomes patch 2 and cyan 100 % patch 11; magenta follows
                // from 12 to 20, as one step is missing.
                patchOf[channel][step] = values.size() / 4;
                values += patch;
            }
        }
        setChart(4, values);
        QList<qint32> expected;
        // The ramps are expected in the order yellow, magenta, cyan, black, not in channel order.
        // Each starts with paper, patch 0, so that index appears four times in the result.
        for (int channel : {2, 1, 0, 3}) {
            expected.append(0);
            for (int step = 10; step <= 100; step += 10)
                if (patchOf[channel].contains(step))
                    expected.append(patchOf[channel][step]);
        }
        const QList<qint32> ramps = m_dc->toneRampPatches();
        QCOMPARE(ramps, expected);
        // Paper and ten steps make 11 entries per ramp, and magenta has 10 without its 50 % step:
        // 43 in all. A missing step is left out and no placeholder takes its place.
        QCOMPARE(ramps.size(), 11 + 10 + 11 + 11);
    }

    void processColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QVector<float>>("rgb");
        // Both results describe one colour: hex 96 is 150 and hex DC is 220.
        QTest::newRow("cyan") << QStringLiteral("Cyan") << QStringLiteral("#0096DC") << QVector<float>{0, 150, 220};
        QTest::newRow("inside a text") << QStringLiteral("Light Magenta 50%") << QStringLiteral("#DC2878")
                                       << QVector<float>{220, 40, 120};
        // The order of the colour table decides, not the position in the text: Black is named
        // first, but the row for Cyan comes earlier.
        QTest::newRow("first row wins") << QStringLiteral("Black or Cyan") << QStringLiteral("#0096DC")
                                        << QVector<float>{0, 150, 220};
        QTest::newRow("case-sensitive") << QStringLiteral("cyan") << QString() << QVector<float>{0, 0, 0};
        QTest::newRow("no ink") << QStringLiteral("Pantone 123") << QString() << QVector<float>{0, 0, 0};
    }
    void processColors()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QFETCH(QVector<float>, rgb);
        QCOMPARE(m_dc->processColorHex(text), hex);
        // Starting from -1 shows that the call writes all three values even when no ink is found;
        // otherwise the expected zeros could not be told from untouched variables.
        float red = -1;
        float green = -1;
        float blue = -1;
        m_dc->processColorRgb(text, red, green, blue);
        QCOMPARE((QVector<float>{red, green, blue}), rgb);
    }

    void sortIndices_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QVector<float>>("values");
        QTest::addColumn<QVector<qint32>>("expected");
        // The result holds positions, not values: for 1, 3, 2 the largest value is at index 1,
        // then index 2, then index 0.
        QTest::newRow("descending") << QStringLiteral("Descending") << QVector<float>{1, 3, 2} << QVector<qint32>{1, 2, 0};
        QTest::newRow("ascending") << QStringLiteral("SortAscending") << QVector<float>{1, 3, 2}
                                   << QVector<qint32>{0, 2, 1};
        // Only the word Ascending with its capital A, anywhere in the option, selects ascending
        // order. Any other option sorts descending, as this one does.
        QTest::newRow("case-sensitive") << QStringLiteral("ascending") << QVector<float>{1, 3, 2}
                                        << QVector<qint32>{1, 2, 0};
        QTest::newRow("empty") << QStringLiteral("Ascending") << QVector<float>{} << QVector<qint32>{};
    }
    void sortIndices()
    {
        QFETCH(QString, option);
        QFETCH(QVector<float>, values);
        QFETCH(QVector<qint32>, expected);
        QCOMPARE(m_dc->sortIndices(option, values), expected);
    }

    void mean()
    {
        QCOMPARE(m_dc->mean({1, 2, 3, 4}), 2.5f);
        // Accumulated in double: a float sum would lose the small values.
        QVector<float> values(1, 1e8f);
        // Near 1e8 neighbouring floats are 8 apart, so adding 1.0 to a float sum would round back
        // to 1e8 each time and all thousand ones would vanish.
        values += QVector<float>(1000, 1.0f);
        QCOMPARE(m_dc->mean(values), float((1e8 + 1000.0) / 1001.0));
        // The mean of no values is NaN, so callers have to check for it before they calculate
        // further.
        QVERIFY(std::isnan(m_dc->mean({})));
    }

    void isImportedData_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("expected");
        QTest::newRow("import M0") << 11 << QString() << true;
        QTest::newRow("preview") << 14 << QString() << true;
        // A device type other than 0 decides by itself; the instrument name Preview is not looked
        // at when the type is 3.
        QTest::newRow("instrument") << 3 << QStringLiteral("Preview") << false;
        // With device type 0 the instrument name in the header of slot 1 decides instead.
        QTest::newRow("named preview") << 0 << QStringLiteral("Preview") << true;
        QTest::newRow("named import") << 0 << QStringLiteral("Import M2") << true;
        QTest::newRow("named instrument") << 0 << QStringLiteral("TZ-6") << false;
        QTest::newRow("nothing known") << 0 << QString() << false;
    }
    void isImportedData()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, instrument);
        QFETCH(bool, expected);
        resetData();
        m_dc->ensureSlot(1);
        m_dc->measurement.deviceType = deviceType;
        m_dc->slotHeaders[1].instrument = instrument;
        QCOMPARE(m_dc->isImportedData(), expected);
    }

    void keepPatches()
    {
        resetData();
        m_dc->ensureSlot(1);
        m_dc->slotHeaders[0].deviceChannelCount = 2;
        // Id 7 occurs twice. With two channels the patches own the device values 20 and 21, 70 and
        // 71, 72 and 73, so a row that ends up with the wrong patch is easy to spot.
        m_dc->patchIds[1] = {2, 7, 7};
        m_dc->deviceValues[1] = {20, 21, 70, 71, 72, 73};
        m_dc->lab[1] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
        m_dc->rawSpectra[1] = rawRecord(0.1f) + rawRecord(0.2f) + rawRecord(0.3f);
        m_dc->lch[1] = {9, 9, 9};
        // The order of the requested ids sets the new order, and each id brings all its patches in
        // their former sequence: both patches 7, then patch 2. Every filled member must move by
        // its own row length, which is 2 device values, 3 Lab values or 152 raw values per patch.
        QCOMPARE(m_dc->keepPatches({7, 2}, 0), 0);
        QCOMPARE(m_dc->patchIds[1], (QVector<qint32>{7, 7, 2}));
        QCOMPARE(m_dc->deviceValues[1], (QVector<float>{70, 71, 72, 73, 20, 21}));
        QCOMPARE(m_dc->lab[1], (QVector<float>{2, 2, 2, 3, 3, 3, 1, 1, 1}));
        QCOMPARE(m_dc->rawSpectra[1], rawRecord(0.2f) + rawRecord(0.3f) + rawRecord(0.1f));
        // Members without data in slot 1 stay empty; the others are not touched.
        QVERIFY(m_dc->xyz[1].isEmpty());
        QCOMPARE(m_dc->lch[1], (QVector<float>{9, 9, 9}));

        // An id that no patch has is not an error: the call returns 0 and empties the id list,
        // while the Lab values stay as they were.
        QCOMPARE(m_dc->keepPatches({5}, 0), 0);
        QVERIFY(m_dc->patchIds[1].isEmpty());
        QCOMPARE(m_dc->lab[1], (QVector<float>{2, 2, 2, 3, 3, 3, 1, 1, 1}));
        // The ids are empty by now, so there is nothing left to select from and the call returns
        // 3.
        QCOMPARE(m_dc->keepPatches({7}, 0), 3);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display and must not
// create widgets.
QTEST_GUILESS_MAIN(tst_DataStore)
#include "tst_datastore.moc"
