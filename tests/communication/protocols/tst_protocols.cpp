// The wire formats of the printer functions, each against a peer on a loopback
// address: the raw PJL job, the JMF tray catalogue, the web-form upload and the
// version file of the update check.
#include "communication/cupdateinfo.h"
#include "communication/jmfcatalog.h"
#include "communication/pjlprintjob.h"
#include "communication/replylimits.h"
#include "communication/webformupload.h"

#include <QAuthenticator>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

#include "fakepeers.h"
#include "../../entitybomb.h"

// What the DOM parser reads past while the stream reader stops: an undeclared entity, a
// control character, a name with two colons, a repeated attribute, an unknown encoding
// (the last goes before the document).
static QList<QByteArray> brokenXmlPrefixes()
{
    // The control character is given with an explicit length of 1. The entry starting with "<?xml"
    // is recognised by that start in brokenXmlDocument, so a new prefix that belongs in front of
    // the document has to begin the same way.
    return {"&undeclared;", QByteArray("\x01", 1), "<a:b:c>", "<a x=\"1\" x=\"2\">",
            "<?xml version=\"1.0\" encoding=\"x-unknown\"?>"};
}

// The document opened by head, the broken part, then 40,000 levels left open (120 KB).
static QByteArray brokenXmlDocument(const QByteArray &head, const QByteArray &broken)
{
    // Each level takes 3 bytes, which makes 120,000 in all. An XML declaration is allowed only at
    // the very start of a document, so that prefix goes before head and the others go after it.
    const QByteArray deep = QByteArray("<a>").repeated(40000);
    return broken.startsWith("<?xml") ? broken + head + deep : head + broken + deep;
}

// The temporary folder is shared by all the tests of this class and lasts as long as the test
// object, so tests that need different contents use different file names. Peers made from
// QTcpServer on this thread answer only while the event loop runs, which is why the tests wait
// with signal spies. The raw-port peer has a thread of its own because the sender it faces blocks.
class tst_Protocols : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Ending the painter completes the document, so the file at the returned path can be read at
    // once.
    QString makePdf(const QString &name)
    {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 2000, 2000), Qt::cyan);
        painter.drawText(300, 300, QStringLiteral("chart"));
        painter.end();
        return path;
    }

private slots:
    void pjlHeaderDefaults()
    {
        PjlJobParameters p;
        // Only the last part of the path may appear in the job name; the folders are dropped.
        p.jobName = QStringLiteral("/some/folder/chart.pdf");
        const QByteArray header = Pjl::jobHeader(p);
        const QList<QByteArray> lines = header.split('\n');
        QCOMPARE(lines.size(), 29); // 28 lines and the empty rest after the last LF
        QCOMPARE(lines.at(0), QByteArray("@PJL SET USERNAME=\"COLORMANAGER\""));
        QCOMPARE(lines.at(1), QByteArray("@PJL SET JOBNAME=\"chart.pdf\""));
        QCOMPARE(lines.at(3), QByteArray("@PJL SET PAPER=A3"));
        QCOMPARE(lines.at(4), QByteArray("@PJL SET MEDIASOURCE=TRAY1"));
        QCOMPARE(lines.at(5), QByteArray("@PJL SET OUTPUTPAPER=A3"));
        QCOMPARE(lines.at(24), QByteArray("@PJL SET SCREEN2=DOT1"));
        QCOMPARE(lines.at(25), QByteArray("@PJL SET RESOLUTION=1200"));
        QCOMPARE(lines.at(27), QByteArray("@PJL ENTER LANGUAGE=PDF"));
        // Lines end with a bare line feed, so a carriage return could only come from a changed
        // line ending or from an unfiltered value.
        QVERIFY(!header.contains('\r'));
        QCOMPARE(Pjl::universalExit(), QByteArray("\x1b%-12345X"));
    }

    void pjlParameters_data()
    {
        // The first three columns are texts as the user chooses them, the last three the PJL
        // values expected for them.
        QTest::addColumn<QString>("screening");
        QTest::addColumn<QString>("resolutionText");
        QTest::addColumn<QString>("tray");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("source");
        QTest::newRow("screen 1") << "Screen 1" << "1200 dpi" << "Tray3" << "DOT1" << "1200" << "TRAY3";
        // Two digits, so a conversion that takes just the last character of the tray name would
        // fail here.
        QTest::newRow("screen 2") << "Screen 2" << "600 dpi" << "Tray12" << "DOT2" << "600" << "TRAY12";
        // A tray without a number of its own falls back to TRAY1.
        QTest::newRow("stochastic") << "Stochastic" << "1200 dpi" << "Bypass Tray" << "STOCHASTIC" << "1200" << "TRAY1";
    }
    void pjlParameters()
    {
        QFETCH(QString, screening);
        QFETCH(QString, resolutionText);
        QFETCH(QString, tray);
        QFETCH(QString, screen);
        QFETCH(QString, resolution);
        QFETCH(QString, source);
        // The second argument is the label that stands for stochastic screening. The third row
        // passes that same text as the choice and gets STOCHASTIC.
        QCOMPARE(Pjl::screenFor(screening, QStringLiteral("Stochastic")), screen);
        QCOMPARE(Pjl::resolutionFor(resolutionText), resolution);
        QCOMPARE(Pjl::mediaSourceFor(tray), source);
    }

    void pjlUnsafeValues_data()
    {
        // Two treatments are covered. A job name is made harmless by replacing characters, while a
        // paper value with something unusable in it refuses the whole job. An empty jobLine marks
        // the refused rows.
        QTest::addColumn<QString>("jobName");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QByteArray>("jobLine");
        // The quote and both percent signs each become an underscore, so the quoted value in the
        // PJL line cannot be ended early.
        QTest::newRow("quote and markers") << "a\"b%1%6.pdf" << "A3" << QByteArray("@PJL SET JOBNAME=\"a_b_1_6.pdf\"");
        // Carriage return, line feed and at sign are replaced one for one, which gives the three
        // underscores before PJL.
        QTest::newRow("line break in name") << "x\r\n@PJL RESET.pdf" << "A4" << QByteArray("@PJL SET JOBNAME=\"x___PJL RESET.pdf\"");
        QTest::newRow("paper with line break") << "c.pdf" << "A3\n@PJL RESET" << QByteArray();
        QTest::newRow("paper with marker") << "c.pdf" << "%6" << QByteArray();
        QTest::newRow("empty paper") << "c.pdf" << "" << QByteArray();
    }
    void pjlUnsafeValues()
    {
        QFETCH(QString, jobName);
        QFETCH(QString, paper);
        QFETCH(QByteArray, jobLine);
        PjlJobParameters p;
        p.jobName = jobName;
        p.outputPaper = paper;
        const QByteArray header = Pjl::jobHeader(p);
        if (jobLine.isEmpty()) {
            QVERIFY(header.isEmpty());
            // The file does not exist and nothing is expected to listen on the port, yet the
            // answer is BadParameters: the parameters are judged before the file is opened or a
            // connection tried.
            QCOMPARE(Pjl::send(QStringLiteral("127.0.0.1"), 1, QStringLiteral("/nonexistent"), p), Pjl::BadParameters);
        } else {
            QCOMPARE(header.split('\n').at(1), jobLine);
            // Still the 28 line feeds of the default header, so the name has added no line of its
            // own.
            QCOMPARE(header.count('\n'), 28);
        }
    }

    // The job on the wire: envelope, header, the PDF unchanged, LF, envelope.
    void rawJobToSink_data()
    {
        QTest::addColumn<int>("pdfKind");
        QTest::newRow("pdf") << 0;
        QTest::newRow("empty file") << 1;
        QTest::newRow("several chunks") << 2;
    }
    void rawJobToSink()
    {
        QFETCH(int, pdfKind);
        QString path;
        if (pdfKind == 0) {
            path = makePdf(QStringLiteral("chart.pdf"));
        } else {
            path = dir.filePath(pdfKind == 1 ? QStringLiteral("empty.pdf") : QStringLiteral("big.pdf"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (pdfKind == 2) {
                // Six blocks of 1 MiB, each starting with its own digit from 0 to 5, so blocks
                // that are swapped, lost or sent twice change the content.
                QByteArray block(1 << 20, 'x');
                for (int i = 0; i < 6; ++i) {
                    block[0] = char('0' + i);
                    f.write(block);
                }
            }
        }
        RawSink sink(QStringLiteral("127.0.4.1"));
        // The port is picked by the system inside the peer's thread, so startAndWait has to return
        // before sink.port is read.
        sink.startAndWait();
        PjlJobParameters p;
        p.jobName = path;
        bool connected = false;
        Pjl::SendOptions options;
        // With chunks of 64 KiB the 6 MiB file takes 96 of them, while the empty one has no
        // content to send at all.
        options.chunkSize = 64 * 1024;
        options.connected = [&connected] { connected = true; };
        QCOMPARE(Pjl::send(QStringLiteral("127.0.4.1"), sink.port, path, p, options), Pjl::Sent);
        QVERIFY(connected);
        // Waiting for the thread to end makes received complete and lets this thread read it
        // without a lock. The peer ends once the sender has closed the connection.
        QVERIFY(sink.wait(20000));
        const QByteArray job = sink.received;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        const QByteArray head = Pjl::universalExit() + Pjl::jobHeader(p);
        const QByteArray tail = "\n" + Pjl::universalExit();
        QVERIFY(job.startsWith(head));
        QVERIFY(job.endsWith(tail));
        // What lies between envelope and header in front and the closing part behind. For the
        // empty file nothing is left, and the job is head followed directly by tail.
        const QByteArray inner = job.mid(head.size(), job.size() - head.size() - tail.size());
        // The size goes first, so a missing or repeated chunk is reported as two numbers before
        // the bytes themselves are compared.
        QCOMPARE(inner.size(), pdf.size());
        QVERIFY(inner == pdf);
        if (pdfKind == 0) {
            // The cut-out PDF is the input byte for byte and still a sound PDF.
            const QString cut = dir.filePath(QStringLiteral("cut.pdf"));
            QFile out(cut);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(inner);
            // Closed before the tools run, because buffered bytes would otherwise be missing from
            // what they read. A tool that is not installed is passed over and the test still
            // counts.
            out.close();
            if (haveTool(QStringLiteral("cmp")))
                QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {cut, path}), 0);
            if (haveTool(QStringLiteral("pdfinfo")))
                QCOMPARE(QProcess::execute(QStringLiteral("pdfinfo"), {cut}), 0);
            if (haveTool(QStringLiteral("qpdf")))
                QCOMPARE(QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--check"), cut}), 0);
        }
    }

    void rawJobFailures()
    {
        PjlJobParameters p;
        p.jobName = QStringLiteral("x.pdf");
        // A file that cannot be opened is refused before any connection.
        QCOMPARE(Pjl::send(QStringLiteral("127.0.4.2"), 9100, dir.filePath(QStringLiteral("missing.pdf")), p),
                 Pjl::FileUnreadable);
        // A port where nothing listens refuses at once.
        const QString small = dir.filePath(QStringLiteral("small.pdf"));
        {
            QFile f(small);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        quint16 freePort = 0;
        {
            // Lets the system pick a free port and gives it up at the end of the block, so the
            // connection attempt below finds nobody listening.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress(QStringLiteral("127.0.4.2")), 0));
            freePort = probe.serverPort();
        }
        Pjl::SendOptions options;
        options.connectTimeoutMs = 3000;
        QCOMPARE(Pjl::send(QStringLiteral("127.0.4.2"), freePort, small, p, options), Pjl::NoConnection);

        // A peer that drops the connection: the big job cannot all be written, and the
        // sender says so instead of reporting success.
        const QString big = dir.filePath(QStringLiteral("drop.pdf"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 64 MiB is meant to exceed what the socket buffers on both sides can take in. A small
            // job could vanish into them whole, and the sender would not notice the drop.
            const QByteArray block(1 << 20, 'y');
            for (int i = 0; i < 64; ++i)
                f.write(block);
        }
        RawSink dropper(QStringLiteral("127.0.4.3"), true);
        dropper.startAndWait();
        options.writeTimeoutMs = 5000;
        QCOMPARE(Pjl::send(QStringLiteral("127.0.4.3"), dropper.port, big, p, options), Pjl::WriteFailed);
        // The thread has to be finished before dropper goes out of scope, since destroying a
        // running QThread aborts the program.
        QVERIFY(dropper.wait(20000));
    }

    void jmfBody()
    {
        const QByteArray body = Jmf::queryBody();
        QCOMPARE(body.count('\n'), 8);
        QVERIFY(body.contains("xmlns=\"http://www.CIP4.org/JDFSchema_1_1\""));
        QVERIFY(body.contains("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
        // Skips only the check of well-formedness; the comparisons above have already counted.
        if (!haveTool(QStringLiteral("xmllint")))
            QSKIP("xmllint is not installed");
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
        QVERIFY(lint.waitForStarted());
        lint.write(body);
        // xmllint reads standard input until it ends, so without this it would go on waiting.
        lint.closeWriteChannel();
        QVERIFY(lint.waitForFinished());
        QCOMPARE(lint.exitCode(), 0);
    }

    void jmfCatalogue_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("entries");
        const QByteArray head = "<?xml version=\"1.0\"?><JMF xmlns=\"http://www.CIP4.org/JDFSchema_1_1\"><Response>";
        const QByteArray foot = "</Response></JMF>";
        // Shows three rules at once. The Bypass entry is left out, a Media without attributes gets
        // the two fallback texts, and the paper size is taken from the attribute with the qrts
        // prefix although no namespace is declared for it.
        QTest::newRow("two trays of three")
            << head + "<ResourceInfo Location=\"Tray1\" Level=\"80\"><Media DescriptiveName=\"Plain\" qrts:PaperSizeName=\"A4\" Dimension=\"595 842\"/></ResourceInfo>"
                      "<ResourceInfo Location=\"Tray2\"><Media/></ResourceInfo>"
                      "<ResourceInfo Location=\"Bypass\"><Media DescriptiveName=\"X\"/></ResourceInfo>" + foot
            << int(Jmf::CatalogueRead) << QStringList{"Tray1|Plain|A4", "Tray2|No name|Unknown"};
        // The same attribute under another prefix does not count, so the paper size falls back to
        // Unknown while the name is still read.
        QTest::newRow("other prefix")
            << head + "<ResourceInfo Location=\"Tray3\"><Media DescriptiveName=\"Gloss\" abc:PaperSizeName=\"A3\"/></ResourceInfo>" + foot
            << int(Jmf::CatalogueRead) << QStringList{"Tray3|Gloss|Unknown"};
        // Location is matched with its case. A message without a usable tray still counts as read
        // and gives an empty list.
        QTest::newRow("lower case") << head + "<ResourceInfo Location=\"tray1\"><Media/></ResourceInfo>" + foot
                                    << int(Jmf::CatalogueRead) << QStringList{};
        // Well-formed XML that is no JMF message, such as a login page, gets a result of its own,
        // apart from text that cannot be parsed.
        QTest::newRow("html page") << QByteArray("<html><body>Login</body></html>") << int(Jmf::CatalogueNotJmf)
                                   << QStringList{};
        QTest::newRow("no response") << QByteArray("<JMF><Signal/></JMF>") << int(Jmf::CatalogueNotJmf) << QStringList{};
        QTest::newRow("empty") << QByteArray() << int(Jmf::CatalogueNotXml) << QStringList{};
        // The length is passed because the text starts with a zero byte, where a plain C string
        // would end: two control bytes and seven letters make 9.
        QTest::newRow("not xml") << QByteArray("\x00\x01garbage", 9) << int(Jmf::CatalogueNotXml) << QStringList{};
        QTest::newRow("deep") << QByteArray("<JMF><Response>") + QByteArray("<a>").repeated(100000) << int(Jmf::CatalogueNotXml)
                              << QStringList{};
        // Well-formed throughout, but the padding alone is as long as the size limit, so head and
        // foot push it over.
        QTest::newRow("huge") << head + QByteArray(int(Jmf::kMaxCatalogueSize), ' ') + foot << int(Jmf::CatalogueNotXml)
                              << QStringList{};
        // The DOM parser reads on through what the stream reader, which counts the levels,
        // calls broken; 40,000 open levels after it overflowed the DOM parser's stack.
        for (const QByteArray &broken : brokenXmlPrefixes())
            QTest::newRow(("deep after " + broken.toPercentEncoding()).constData())
                << brokenXmlDocument(QByteArray("<JMF><Response>"), broken) << int(Jmf::CatalogueNotXml) << QStringList{};
        // A JMF root with a Response would pass the checks of the rows above, so in this row and
        // the next it is the entities that cause the refusal.
        QTest::newRow("entities nested") << entityNestedDocument("<JMF><Response/>", "JMF") << int(Jmf::CatalogueNotXml)
                                         << QStringList{};
        QTest::newRow("entity declared") << entityDeclaringDocument("<JMF><Response/>", "JMF") << int(Jmf::CatalogueNotXml)
                                         << QStringList{};
    }
    void jmfCatalogue()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, result);
        QFETCH(QStringList, entries);
        // Starts with an old entry, so a read that appended to the list instead of replacing it
        // would return one tray too many. In the "lower case" row the list even has to end up
        // empty.
        QVector<TrayInfo> trays{TrayInfo{QStringLiteral("old"), {}, {}, {}, {}}};
        QCOMPARE(int(Jmf::readCatalogue(xml, &trays, QStringLiteral("No name"), QStringLiteral("Unknown"))), result);
        if (result != Jmf::CatalogueRead)
            return;
        QStringList got;
        for (const TrayInfo &t : trays)
            got << t.location + '|' + t.descriptiveName + '|' + t.paperSizeName;
        QCOMPARE(got, entries);
    }

    // QUrl reports -1 when no port is set, and that is how an unusable port text shows. A blank
    // after the number is tolerated, one inside it is not, and 70000 is above the highest port,
    // 65535.
    void uploadUrl_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("expected");
        QTest::newRow("30091") << "30091" << 30091;
        QTest::newRow("8080") << "8080" << 8080;
        QTest::newRow("80") << "80" << 80;
        QTest::newRow("blank after") << "30091 " << 30091;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("too large") << "70000" << -1;
        QTest::newRow("not a number") << "3 0" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void uploadUrl()
    {
        QFETCH(QString, port);
        QFETCH(int, expected);
        const QUrl url = WebForm::uploadUrl(QStringLiteral("192.168.1.20"), port);
        QCOMPARE(url.port(), expected);
        // Host, path and scheme are filled in even when the port text is unusable, so only the
        // port tells the two cases apart.
        QCOMPARE(url.host(), QStringLiteral("192.168.1.20"));
        QCOMPARE(url.path(), QStringLiteral("/goform/ColorMeasuring_en.html"));
        QCOMPARE(url.scheme(), QStringLiteral("http"));
    }

    void replyMarkers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        QTest::newRow("success") << QByteArray("<p>SUCCESS. Data were written to the machine.</p>") << "Success to write data." << false;
        // The body holds two markers. FAILURE decides although the text about the size comes
        // before it, so the order of the checks matters and not the order in the reply.
        QTest::newRow("failure first") << QByteArray("<p>Data size is too large. FAILURE. Data were't written to the machine.")
                                       << "Failed to write data." << true;
        // The leading "x " in this row and the next two keeps the marker away from the first byte,
        // where it would not be recognised.
        QTest::newRow("too large") << QByteArray("x Data size is too large.") << "Data size is too large." << true;
        QTest::newRow("characters") << QByteArray("x Characters can't be inserted.") << "Cannot insert characters." << true;
        QTest::newRow("limit") << QByteArray("x Registration data limit exceeds") << "Exceeded the limit of registration data." << true;
        // The same sentence as in the success row, but at the very start of the body: it is not
        // taken as a marker, and the upload counts as refused.
        QTest::newRow("marker at start") << QByteArray("SUCCESS. Data were written to the machine.") << "Access Error" << true;
        // A reply without any known marker is never reported as a success.
        QTest::newRow("nothing") << QByteArray("<html></html>") << "Access Error" << true;
        QTest::newRow("empty") << QByteArray() << "Access Error" << true;
    }
    void replyMarkers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        const UploadOutcome outcome = WebForm::interpretReply(QNetworkReply::NoError, QString(), body);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.refused, refused);
        QVERIFY(!outcome.networkFailed);
        // These three checks do not depend on the row. Timeouts and failed logins get fixed texts,
        // and another network error passes on the library's own text. The marker search is not
        // reached, as the body is empty.
        QCOMPARE(WebForm::interpretReply(QNetworkReply::TimeoutError, "x", {}).message, QStringLiteral("Timeout Error"));
        QCOMPARE(WebForm::interpretReply(QNetworkReply::AuthenticationRequiredError, "x", {}).message,
                 QStringLiteral("Authenticator Error"));
        QCOMPARE(WebForm::interpretReply(QNetworkReply::ConnectionRefusedError, "own text", {}).message,
                 QStringLiteral("own text"));
    }

    // Four numeric parts from 0 to 255 are wanted, with leading zeros allowed. A host name is
    // turned down, and so is an address with anything after it.
    void dottedIpv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "192.168.0.7" << true;
        QTest::newRow("leading zeros") << "010.001.000.007" << true;
        QTest::newRow("three parts") << "192.168.0" << false;
        QTest::newRow("256") << "192.168.0.256" << false;
        QTest::newRow("name") << "printer.local" << false;
        QTest::newRow("empty part") << "1..2.3" << false;
        QTest::newRow("with path") << "1.2.3.4/x" << false;
    }
    void dottedIpv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(WebForm::isDottedIpv4(text), ok);
    }

    // The form as the printer receives it, parsed by Python's email package; a retry
    // with the stored password answers the printer's Basic challenge at most 3 times.
    void multipartUpload()
    {
        HttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.5.1")), 0));
        peer.expectedAuthorization = basic("admin", "secret1");
        // The "x " matters: a marker at the first byte of the body would be read as Access Error.
        peer.answerBody = "<html>x SUCCESS. Data were written to the machine.</html>";
        const QString path = dir.filePath(QStringLiteral("P0001_Plate.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("CGATS.17\nBEGIN_DATA\n1 2 3\nEND_DATA\n");
        }
        // Each run has its own manager, because a manager remembers credentials that worked. With
        // a shared one the later run with the wrong password might never be challenged.
        auto run = [&](const QString &password) {
            QNetworkAccessManager manager;
            int answered = 0;
            connect(&manager, &QNetworkAccessManager::authenticationRequired, this,
                    [&](QNetworkReply *, QAuthenticator *a) {
                        // Answers while the counter is 0, 1 or 2, so three times at most. After
                        // that the authenticator is left untouched, which makes the library end
                        // the request with an authentication error.
                        if (answered > 2)
                            return;
                        ++answered;
                        a->setUser(QStringLiteral("admin"));
                        a->setPassword(password);
                    });
            // The form reads from this device while the request is sent, so the file has to stay
            // open until the reply is finished. The reply, which owns the form, is deleted before
            // the file goes out of scope.
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QHttpMultiPart *form = WebForm::formFor(path, &file);
            QNetworkReply *reply = manager.post(
                QNetworkRequest(WebForm::uploadUrl(QStringLiteral("127.0.5.1"), QString::number(peer.serverPort()))), form);
            form->setParent(reply);
            QSignalSpy done(reply, &QNetworkReply::finished);
            done.wait(15000);
            // The body is read before the reply is deleted, and the outcome is a value that
            // outlives both.
            const UploadOutcome outcome = WebForm::interpretReply(reply->error(), reply->errorString(), reply->readAll());
            delete reply;
            return outcome;
        };
        UploadOutcome outcome = run(QStringLiteral("secret1"));
        QCOMPARE(outcome.message, QStringLiteral("Success to write data."));
        QVERIFY(outcome.succeeded());
        // The last request is the one that carried credentials; the one before it was turned away
        // with 401 and is recorded as well.
        const QByteArray request = peer.requests.last();
        QVERIFY(request.startsWith("POST /goform/ColorMeasuring_en.html HTTP/1.1"));

        if (haveTool(QStringLiteral("python3"))) {
            const QString captured = dir.filePath(QStringLiteral("request.bin"));
            QFile f(captured);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(request);
            f.close();
            QProcess python;
            // The email package wants a message, so the script puts the request's own Content-Type
            // line, with its boundary, in front of the body and then lists the name, headers and
            // content of each part.
            python.start(QStringLiteral("python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral(
                              "import sys,email,email.policy\n"
                              "raw=open(sys.argv[1],'rb').read()\n"
                              "head,body=raw.split(b'\\r\\n\\r\\n',1)\n"
                              "ct=[l for l in head.split(b'\\r\\n') if l.lower().startswith(b'content-type:')][0]\n"
                              "m=email.message_from_bytes(ct+b'\\r\\nMIME-Version: 1.0\\r\\n\\r\\n'+body,policy=email.policy.HTTP)\n"
                              "parts=list(m.iter_parts())\n"
                              "print(len(parts))\n"
                              "for p in parts: print(p.get_param('name',header='content-disposition'),'|',list(p.keys()),'|',p.get_payload(decode=True))\n"),
                          captured});
            QVERIFY(python.waitForFinished(20000));
            const QString out = QString::fromUtf8(python.readAllStandardOutput());
            const QStringList lines = out.trimmed().split('\n');
            // The form has exactly two parts, first the plain file name and then the file itself.
            // The checks below also fix the order of the headers within a part.
            QCOMPARE(lines.value(0), QStringLiteral("2"));
            QVERIFY2(lines.value(1).startsWith("filename | ['Content-Disposition'] | b'P0001_Plate.txt'"), qPrintable(out));
            QVERIFY2(lines.value(2).startsWith("fname | ['Content-Type', 'Content-Disposition'] | b'CGATS.17"),
                     qPrintable(out));
            QVERIFY(request.contains("Content-Type: text/plain\r\nContent-Disposition: form-data; name=\"fname\"; filename=\"P0001_Plate.txt\""));
        }
        // curl's form of the same upload is accepted alike.
        if (haveTool(QStringLiteral("curl"))) {
            const int before = peer.requests.size();
            QProcess curl;
            curl.start(QStringLiteral("curl"),
                       {QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("admin:secret1"), QStringLiteral("-F"),
                        QStringLiteral("filename=P0001_Plate.txt"), QStringLiteral("-F"),
                        QStringLiteral("fname=@%1;type=text/plain").arg(path),
                        QStringLiteral("http://127.0.5.1:%1/goform/ColorMeasuring_en.html").arg(peer.serverPort())});
            // The peer lives on this thread. QTRY_VERIFY keeps the event loop running so that it
            // can answer curl, while a blocking waitForFinished would leave both waiting for each
            // other.
            QTRY_VERIFY_WITH_TIMEOUT(curl.state() == QProcess::NotRunning, 20000);
            QVERIFY(peer.requests.size() > before);
            QVERIFY(curl.readAllStandardOutput().contains("SUCCESS."));
        }

        // A wrong password: the network library gives up once the same credentials were
        // refused, so the printer sees one attempt, never more than three.
        peer.authorizedTries = 0;
        outcome = run(QStringLiteral("wrong"));
        QCOMPARE(outcome.message, QStringLiteral("Authenticator Error"));
        QVERIFY(outcome.networkFailed);
        // At least one try is required as well, since otherwise a login that was never attempted
        // would pass.
        QVERIFY(peer.authorizedTries >= 1 && peer.authorizedTries <= 3);
    }

    // Peers that accept and then never answer, answer one byte at a time for ever, or
    // answer too much: each exchange ends, and says why.
    void replyLimits_data()
    {
        // Two different limits end the first two rows: the silent peer trips the limit on silence,
        // the trickling one only the limit on the whole exchange. The last row shows that an
        // ordinary answer is left alone.
        QTest::addColumn<QString>("peerKind");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("silent") << "silent" << true << false;
        QTest::newRow("trickling") << "trickle" << true << false;
        QTest::newRow("too large") << "large" << false << true;
        QTest::newRow("small answer") << "small" << false << false;
    }
    void replyLimits()
    {
        QFETCH(QString, peerKind);
        QFETCH(bool, timedOut);
        QFETCH(bool, tooLarge);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.5.9")), 0));
        QTimer trickle;
        QList<QTcpSocket *> sockets;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = peer.nextPendingConnection()) {
                sockets << socket;
                // The connection is accepted but no handler is attached, so the request is never
                // answered and the socket stays open.
                if (peerKind == QLatin1String("silent"))
                    continue;
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    // Marks the connection as answered, so further incoming data cannot start a
                    // second answer.
                    socket->setProperty("answered", true);
                    if (peerKind == QLatin1String("large")) {
                        // 3,000,000 bytes against a bound of 1,048,576.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 3000000\r\n\r\n" + QByteArray(3000000, 'x'));
                    } else if (peerKind == QLatin1String("small")) {
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                    } else {
                        // Promises 100,000 bytes and then sends one every 50 ms. At most about 30
                        // can arrive within the 1.5 seconds allowed, so the body never becomes
                        // complete.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                        connect(&trickle, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                        trickle.start(50);
                    }
                });
            }
        });
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.5.9:%1/x").arg(peer.serverPort()))));
        // Silence of 300 ms, 1.5 s in all, 1 MB: the trickle is never silent long enough.
        // Peers that answer at once get time enough on a busy machine.
        const bool waits = timedOut;
        ReplyLimits::bound(reply, 1024 * 1024, waits ? 300 : 20000, waits ? 1500 : 30000);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        // The reasons are read from the reply after it has finished, and so before it is deleted.
        QCOMPARE(ReplyLimits::timedOut(reply), timedOut);
        QCOMPARE(ReplyLimits::tooLarge(reply), tooLarge);
        if (!timedOut && !tooLarge)
            QCOMPARE(reply->readAll(), QByteArray("ok"));
        delete reply;
    }

    // A peer that compresses although asked not to. Its small body that unpacks far
    // beyond the size bound is cut as too large before it is unpacked, whether the
    // request asked for the body as it stands (and the peer ignored that) or left the
    // encoding to the network library. A caller that unpacks itself gets a gzip or
    // deflate body as it came and unpacks it within the bound; an encoding it cannot
    // unpack is cut as such.
    void compressedReplies_data()
    {
        // askUnencoded makes the request ask for an unpacked body; unpack tells bound that the
        // caller will unpack what comes. The last three columns are separate outcomes: cut while
        // loading, cut for an encoding that cannot be unpacked, and found too large only when
        // readBody unpacks it.
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("askUnencoded");
        QTest::addColumn<bool>("unpack");
        QTest::addColumn<bool>("bomb"); // 16 MiB of zeros, else "ok"
        QTest::addColumn<bool>("tooLarge");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("unpackedTooLarge");
        QTest::newRow("gzip, library's default request") << QByteArray("gzip") << false << false << true << true << false << false;
        QTest::newRow("gzip, asked for none") << QByteArray("gzip") << true << false << true << true << false << false;
        QTest::newRow("deflate, library's default request") << QByteArray("deflate") << false << false << true << true << false << false;
        QTest::newRow("deflate, asked for none") << QByteArray("deflate") << true << false << true << true << false << false;
        QTest::newRow("plain body, asked for none") << QByteArray() << true << false << false << false << false << false;
        // An encoding of that name means no packing, so the reply must pass even where packed
        // bodies are refused.
        QTest::newRow("identity named, asked for none") << QByteArray("identity") << true << false << false << false << false << false;
        QTest::newRow("gzip bomb, unpacked by the caller") << QByteArray("gzip") << true << true << true << false << false << true;
        QTest::newRow("deflate bomb, unpacked by the caller") << QByteArray("deflate") << true << true << true << false << false << true;
        QTest::newRow("small gzip, unpacked by the caller") << QByteArray("gzip") << true << true << false << false << false << false;
        QTest::newRow("small deflate, unpacked by the caller") << QByteArray("deflate") << true << true << false << false << false << false;
        // Deflate data without the zlib header and checksum, which some servers send under the
        // name deflate. The caller has to cope with both forms.
        QTest::newRow("raw deflate, unpacked by the caller") << QByteArray("raw") << true << true << false << false << false << false;
        // The body is really the two plain bytes "ok". The name in the header alone leads to the
        // refusal.
        QTest::newRow("br, unpacked by the caller") << QByteArray("br") << true << true << false << false << true << false;
        // The library would unpack it before the caller could: cut as before.
        QTest::newRow("gzip, library's default request, unpacked by the caller") << QByteArray("gzip") << false << true << false << true << false << false;
    }
    void compressedReplies()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, askUnencoded);
        QFETCH(bool, unpack);
        QFETCH(bool, bomb);
        QFETCH(bool, tooLarge);
        QFETCH(bool, unreadable);
        QFETCH(bool, unpackedTooLarge);
        constexpr qint64 cap = 1024 * 1024;
        // 16 MiB of zeros pack into about 16 KiB: far below the bound on the wire.
        static const QByteArray zeros(16 * 1024 * 1024, '\0');
        const QByteArray plain = bomb ? zeros : QByteArray("ok");
        QByteArray body = plain;
        // qCompress puts 4 bytes of length before a zlib stream. Dropping those gives what deflate
        // means in HTTP; dropping the 2 header bytes as well, and the 4 checksum bytes at the end,
        // gives the raw form.
        if (encoding == "deflate")
            body = qCompress(plain, 9).mid(4);
        else if (encoding == "raw")
            body = qCompress(plain, 9).mid(6).chopped(4);
        else if (encoding == "gzip")
            body = gzipped(plain);
        // Renamed only after the body has been built, because the choice above needs the
        // distinction while the header must say deflate for both forms.
        if (encoding == "raw")
            encoding = "deflate";
        // Below 128 KiB in every row. The packed bytes therefore cannot reach the 1 MiB bound, and
        // a reply cut as too large was judged by its encoding or its unpacked size.
        QVERIFY(body.size() < cap / 8);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.5.11")), 0));
        QByteArray request;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = peer.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    // The length counts the packed bytes, as HTTP requires.
                    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
                    if (!encoding.isEmpty())
                        head += "Content-Encoding: " + encoding + "\r\n";
                    socket->write(head + "\r\n" + body);
                });
            }
        });
        QNetworkAccessManager manager;
        QNetworkRequest get(QUrl(QStringLiteral("http://127.0.5.11:%1/x").arg(peer.serverPort())));
        if (askUnencoded)
            ReplyLimits::askUnencoded(get);
        QNetworkReply *reply = manager.get(get);
        // Set directly after the request starts and before the event loop runs again, so the bound
        // is in place when the first byte of the reply is handled.
        ReplyLimits::bound(reply, cap, 20000, 30000, unpack ? ReplyLimits::Encoded::Unpack : ReplyLimits::Encoded::Refuse);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(20000));
        // The line breaks on both sides pin the whole header line, so a longer list of encodings
        // that contains identity would not pass.
        if (askUnencoded)
            QVERIFY2(request.toLower().contains("\r\naccept-encoding: identity\r\n"), request.constData());
        QCOMPARE(ReplyLimits::tooLarge(reply), tooLarge);
        QCOMPARE(ReplyLimits::unreadableEncoding(reply), unreadable);
        QVERIFY(!ReplyLimits::timedOut(reply));
        // What the caller can read stays within the bound, unpacked or not.
        const ReplyLimits::Body received = ReplyLimits::readBody(reply, cap);
        QVERIFY2(received.data.size() <= cap, QByteArray::number(received.data.size()).constData());
        QCOMPARE(received.unpackedTooLarge, unpackedTooLarge);
        QVERIFY(!received.corrupt);
        // A reply cut by the bound itself must not be mistaken for one that the peer broke off.
        QVERIFY(!ReplyLimits::endedEarly(reply, received.received));
        if (!tooLarge && !unreadable && !unpackedTooLarge)
            QCOMPARE(received.data, QByteArray("ok"));
        delete reply;
    }

    // A peer that answers on the request's head, names the length of its whole answer,
    // sends part of it and closes: the answer ended early, and the form (its file owned
    // by the form, the form by the reply, as the upload dialogs hold them) is not sent
    // again. The whole answer did not end early.
    void answerEndsEarly_data()
    {
        // The number of body bytes the peer sends before it closes. 0 means that it closes right
        // after the head, and -1 switches the cutting off.
        QTest::addColumn<int>("cutAt");
        QTest::addColumn<bool>("early");
        QTest::newRow("closed within the body") << 1000 << true;
        QTest::newRow("closed before the body") << 0 << true;
        QTest::newRow("whole answer") << -1 << false;
    }
    void answerEndsEarly()
    {
        QFETCH(int, cutAt);
        QFETCH(bool, early);
        HttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.5.12")), 0));
        // Padded to 5000 bytes with the success sentence at the front. A cut at 1000 bytes still
        // contains that sentence, so the text of the reply alone would pass for a success and only
        // endedEarly tells the difference.
        peer.answerBody = QByteArray("<html>x SUCCESS. Data were written to the machine.").leftJustified(5000, ' ');
        peer.cutAnswerAt = cutAt;
        const QString path = dir.filePath(QStringLiteral("early.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("CGATS.17\nBEGIN_DATA\n1 2 3\nEND_DATA\n").repeated(100));
        }
        QNetworkAccessManager manager;
        // The smart pointer owns the file until the form exists. After that the form owns the file
        // and the reply owns the form, so deleting the reply frees all three in the right order.
        auto file = std::make_unique<QFile>(path);
        QVERIFY(file->open(QIODevice::ReadOnly));
        QHttpMultiPart *form = WebForm::formFor(path, file.get());
        file.release()->setParent(form);
        QNetworkRequest post(WebForm::uploadUrl(QStringLiteral("127.0.5.12"), QString::number(peer.serverPort())));
        ReplyLimits::askUnencoded(post);
        QNetworkReply *reply = manager.post(post, form);
        form->setParent(reply);
        ReplyLimits::bound(reply, 4 * 1024 * 1024, 20000, 30000, ReplyLimits::Encoded::Unpack);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(20000));
        const ReplyLimits::Body body = ReplyLimits::readBody(reply, 4 * 1024 * 1024);
        QCOMPARE(ReplyLimits::endedEarly(reply, body.received), early);
        // A cut at 1000 gives 1000 and a cut at 0 gives 0. The uncut answer gives the full 5000.
        QCOMPARE(body.received, early ? qint64(qMax(cutAt, 0)) : qint64(5000));
        // Deleted later by the event loop, which runs while the next request is awaited, so the
        // first reply, its form and its file go away in the middle of that exchange.
        reply->deleteLater();
        // The next request goes out by itself: nothing of the first was sent anew.
        peer.cutAnswerAt = -1;
        std::unique_ptr<QNetworkReply> next(manager.get(QNetworkRequest(post.url())));
        QSignalSpy nextDone(next.get(), &QNetworkReply::finished);
        QVERIFY(nextDone.wait(20000));
        // Heads are counted rather than whole requests, because a peer that cuts its answer does
        // not record the first request as whole. A form sent again would appear here as an
        // additional POST.
        QCOMPARE(peer.heads.size(), 2);
        QVERIFY(peer.heads.at(1).startsWith("GET "));
    }

    // A file name with a quote or a line break cannot end the header value or start a
    // header of its own.
    void uploadFileNameInHeader()
    {
        // Quote, carriage return and line feed are legal in a Unix file name. Copied as they are,
        // they would close the quoted value and begin a line that reads like a header.
        const QString path = dir.filePath(QStringLiteral("a\"\r\nX-Injected: 1.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // This form is not handed to the reply, so it has to outlive it. The reply is therefore
        // deleted by hand below, before the form and the file go out of scope.
        std::unique_ptr<QHttpMultiPart> form(WebForm::formFor(path, &file));
        QNetworkAccessManager manager;
        HttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.5.10")), 0));
        QNetworkReply *reply = manager.post(QNetworkRequest(QUrl(QStringLiteral("http://127.0.5.10:%1/").arg(peer.serverPort()))),
                                            form.get());
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        delete reply;
        QCOMPARE(peer.requests.size(), 1);
        const QByteArray request = peer.requests.first();
        QVERIFY(!request.contains("\r\nX-Injected"));
        // The three characters appear as %22, %0D and %0A. The colon and the blank stay as they
        // are, since they do no harm inside the quotes.
        QVERIFY2(request.contains("filename=\"a%22%0D%0AX-Injected: 1.txt\""), request.constData());
    }

    void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("kind"); // 0 not newer, 1 newer, 2 malformed
        QTest::addColumn<QString>("label");
        QTest::newRow("same") << "1.5.0.11" << 0 << "";
        // The label joins the second and third numbers and pads the fourth to four digits: 1, 5, 0
        // and 12 become 1.50.0012.
        QTest::newRow("next build") << "1.5.0.12" << 1 << "Ver. 1.50.0012";
        QTest::newRow("minor") << "1.5.1.2" << 1 << "Ver. 1.51.0002";
        QTest::newRow("1.6.0.0") << "1.6.0.0" << 1 << "Ver. 1.60.0000";
        QTest::newRow("2.0.0.0") << "2.0.0.0" << 1 << "Ver. 2.00.0000";
        // The numbers are compared from the left. 4 is below 5, so the larger 9 and 99 after it no
        // longer matter.
        QTest::newRow("older") << "1.4.9.99" << 0 << "";
        QTest::newRow("0.9") << "0.9.0.0" << 0 << "";
        QTest::newRow("two parts") << "1.6" << 2 << "";
        QTest::newRow("five parts") << "1.5.0.11.1" << 2 << "";
        // Four parts are enough to count as well formed. The part that is no number is not an
        // error, but it does not make the version newer either.
        QTest::newRow("letters") << "1.x.0.12" << 0 << "";
    }
    void versions()
    {
        QFETCH(QString, version);
        QFETCH(int, kind);
        QFETCH(QString, label);
        int n[4];
        QCOMPARE(UpdateCheck::versionNumbers(version, n), kind != 2);
        // n holds nothing usable after a malformed version, so the comparison and the label are
        // left out.
        if (kind == 2)
            return;
        QCOMPARE(UpdateCheck::isNewer(n), kind == 1);
        if (kind == 1)
            QCOMPARE(UpdateCheck::versionLabel(n), label);
    }

    void versionFile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("version");
        // The version is found below another element, and the Header element is there too. The
        // next rows take away one of the two and make the file unreadable.
        QTest::newRow("nested anywhere") << QByteArray("<R><Header/><A><Version>1.5.1.2</Version></A><Win>https://x.example/s.exe</Win></R>")
                                         << true << "1.5.1.2";
        QTest::newRow("no header") << QByteArray("<R><Version>1.5.1.2</Version></R>") << false << "";
        QTest::newRow("not xml") << QByteArray("Version=1.5.1.2") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
        QTest::newRow("no version") << QByteArray("<R><Header/></R>") << false << "";
        // Header and version both come before the broken spot, so a reader that kept what it had
        // gathered up to the error would wrongly report 1.5.1.2.
        for (const QByteArray &broken : brokenXmlPrefixes())
            QTest::newRow(("deep after " + broken.toPercentEncoding()).constData())
                << brokenXmlDocument(QByteArray("<R><Header/><Version>1.5.1.2</Version>"), broken) << false << "";
        QTest::newRow("entities nested") << entityNestedDocument("<R><Header/><Version>1.5.1.2</Version>", "R") << false << "";
        QTest::newRow("entity declared") << entityDeclaringDocument("<R><Header/><Version>1.5.1.2</Version>", "R") << false
                                         << "";
    }
    void versionFile()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(QString, version);
        const UpdateCheck::VersionFile file = UpdateCheck::readVersionFile(body);
        QCOMPARE(file.readable, readable);
        // An unreadable file must also leave the version empty, so a caller that looks only at the
        // version does not act on half a file.
        QCOMPARE(file.version, version);
    }

    void versionFileUrl()
    {
        QCOMPARE(UpdateCheck::versionFileUrl(QStringLiteral("https://u.example")).toString(),
                 QStringLiteral("https://u.example/installer/QUORINtools_Version.xml"));
        // A server address without encryption gives an invalid URL instead of a request.
        QVERIFY(!UpdateCheck::versionFileUrl(QStringLiteral("http://u.example")).isValid());
        QVERIFY(UpdateCheck::defaultServer().startsWith(QLatin1String("https://")));
    }
};

// Provides the application object and event loop that the network manager and the peers on this
// thread depend on.
QTEST_MAIN(tst_Protocols)
#include "tst_protocols.moc"
