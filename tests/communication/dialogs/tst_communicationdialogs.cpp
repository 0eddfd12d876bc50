// The printer dialogs on their real widgets, against peers on loopback addresses:
// Add Printer, Chart Printing (file and network mode), Machine Calibration and Data
// Transfer, the update check, and the facade that opens them.
#include "../../settle.h"
#include "../../uselanguage.h"
#include "../protocols/fakepeers.h"
#include "lab_cmyk_chart.h"

#include "appengine/cqssettings.h"
#include "communication/cdirectprinting.h"
#include "communication/cmeasuredataupload.h"
#include "communication/cqscommunication.h"
#include "communication/communicationsettings.h"
#include "communication/cqsprinteradd.h"
#include "communication/cupdateinfo.h"
#include "communication/jmfcatalog.h"
#include "communication/printerlist.h"
#include "communication/printersecrets.h"
#include "communication/replylimits.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datafile/ciodatafile.h"
#include "ui_directprintingdialog.h"
#include "ui_printeradddialog.h"
#include "ui_uploaddialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <memory>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class tst_CommunicationDialogs : public QObject
{
    Q_OBJECT

    QStringList arguments;
    std::unique_ptr<CModel> model;
    QTemporaryDir dir;
    UseLanguage shown;

    // Each row of a picture test in each shipped language: English under the row's own
    // name, the others with the language after it.
    static QList<std::pair<QString, QByteArray>> languages()
    {
        return {{QStringLiteral("en"), QByteArray()}, {QStringLiteral("de"), " de"}, {QStringLiteral("jp"), " jp"}};
    }

    SettingsStore *store() { return model->settings; }
    void addPrinter(const QString &name, const QString &password, const QString &ip, const QString &port)
    {
        QCOMPARE(appendPrinter(store(), {name, password, ip, port}), int(PrinterListOk));
    }
    // Answers the next modal box with the button of that text: as the box is shown, once
    // it runs its own loop.
    class NextBox : public QObject
    {
    public:
        NextBox(const QString &buttonText, QObject *parent)
            : QObject(parent), m_text(buttonText)
        {
            QCoreApplication::instance()->installEventFilter(this);
        }
        ~NextBox() override { QCoreApplication::instance()->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *shown = event->type() == QEvent::Show && watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
            if (!shown || !shown->isWindow() || !shown->isModal())
                return false;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(shown)] {
                deleteLater();
                if (!modal)
                    return;
                for (QAbstractButton *b : modal->findChildren<QAbstractButton *>()) {
                    if (b->text().remove(QLatin1Char('&')) == m_text) {
                        b->click();
                        return;
                    }
                }
                modal->close();
            });
            return false;
        }

    private:
        QString m_text;
    };
    void answerNextBox(const QString &buttonText) { new NextBox(buttonText, this); }
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QByteArray readFile(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void writeTemplate(const QString &name, const QString &extension)
    {
        const QString folder = model->dataCenter->workingFolder + QStringLiteral("/System/Templates/DataExport/");
        QDir().mkpath(folder);
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header/><DataExportSetting>"
                               "<Info><EN><Name>%1</Name></EN></Info><DataExportParameters>"
                               "<FileType><FileFormat>cgats, ASCII</FileFormat><FileExtension>%2</FileExtension></FileType>"
                               "<DataFormat>ID,LAB</DataFormat><MeasurementCondition>M1</MeasurementCondition>"
                               "<ObserverIlluminant>D50</ObserverIlluminant><Observer>2</Observer>"
                               "<DensityStatus>T</DensityStatus><DensityMode>Absolute</DensityMode><Sorting>sequence</Sorting>"
                               "</DataExportParameters></DataExportSetting></Data>\n")
                    .arg(name, extension)
                    .toUtf8());
    }
    // The CMYK chart of lab_cmyk.txt on two sheets of two patches, measured in slot 1.
    void loadMeasurement(int sheets)
    {
        QCOMPARE(loadLabCmykChart(model->dataCenter, sheets, QStringLiteral(QS_TEST_DATA "/lab_cmyk.txt")), 0);
    }

    // A measured chart of as many CMYK patches as asked for, on one sheet, in slot 1: its
    // export makes a form far larger than the network library sends in one piece.
    void loadLargeMeasurement(int patches)
    {
        QByteArray cgats = "CGATS.17\nORIGINATOR\t\"test\"\nMEASUREMENT_SOURCE\t\"M1\"\nNUMBER_OF_FIELDS\t9\n"
                           "BEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\n"
                           "END_DATA_FORMAT\nNUMBER_OF_SETS\t"
            + QByteArray::number(patches) + "\nBEGIN_DATA\n";
        CQSDataCenter *s = model->dataCenter;
        s->clearMeasurementData();
        s->measurement = MeasurementDefinition();
        s->chart = ChartDefinition();
        s->slotHeaders[0].deviceChannelCount = 4;
        s->patchIds = {{}};
        s->deviceValues = {{}};
        for (int i = 1; i <= patches; ++i) {
            const int c = i % 101;
            cgats += QByteArray::number(i) + "\t\"P" + QByteArray::number(i) + "\"\t" + QByteArray::number(c)
                + "\t0\t0\t0\t" + QByteArray::number(95.0 - c * 0.4, 'f', 2) + "\t0.00\t0.00\n";
            s->patchIds[0] << i;
            s->deviceValues[0] << float(c) << 0 << 0 << 0;
        }
        cgats += "END_DATA\n";
        s->chart.chartPatchCount = patches;
        s->chartPatchCounts = {patches};
        s->areaPatchCounts = {{patches}};
        s->channelNames.clear();
        QCOMPARE(s->dataFile->importCgatsFile(writeFile(QStringLiteral("large.txt"), cgats), 1), 0);
        s->sheetCount = 1;
        s->dataFilePath = QStringLiteral("/charts/Calibration_Chart.cds");
        s->measurementFilePath = QStringLiteral("/data/Plate_A_000123.txt");
    }

    // The upload dialogs as each door opens them: Data Transfer and Machine Calibration
    // in a window, and Data Transfer as the unattended run's upload step; the measurement
    // the lab_cmyk chart's, or one of that many patches.
    std::unique_ptr<CMeasureDataUpload> openUploadDoor(const QString &door, int patches = 0)
    {
        const bool calibration = door == QLatin1String("Machine Calibration");
        if (patches > 0)
            loadLargeMeasurement(patches);
        else
            loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{calibration ? "ABCDEFGHIJKLM1" : "P77"};
        const QString setting = calibration ? QStringLiteral("Machine Calibration spectral.es")
                                            : QStringLiteral("Data Transfer spectral.es");
        writeTemplate(setting, QStringLiteral(".txt"));
        if (door == QLatin1String("unattended upload")) {
            model->commandLineMode = true;
            model->dataCenter->workflowRunning = true;
            WorkflowSetting record;
            record.definition = QStringLiteral("DataExportSetting");
            record.setting = setting;
            model->dataCenter->workflowSettings = {record};
        }
        std::unique_ptr<CMeasureDataUpload> upload;
        if (calibration)
            upload = std::make_unique<CMeasureDataPrinterSave>(model.get());
        else
            upload = std::make_unique<CMeasureDataTransfer>(model.get());
        upload->resultBoxMs = 60000;
        upload->showDialog(false);
        return upload;
    }
    static QWidget *shownResultBox()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("resultBox") && w->isVisible())
                return w;
        return nullptr;
    }


private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        PrinterSecrets::setSecretStoreEnabled(false);
    }
    void init()
    {
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
    }
    void cleanup()
    {
        QVERIFY(shown.use(model.get(), QStringLiteral("en")));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        model.reset();
    }

    void addPrinterDialog()
    {
        addPrinter("A", "a", "10.0.0.1", "80");
        addPrinter("B", "b", "10.0.0.2", "80");
        model->dataCenter->slotHeaders[1].barcodeExtra = QStringLiteral("192.168.0.7");
        {
            // The printers' factory password is a setting, not part of the program.
            setCommunicationSetting(model.get(), QStringLiteral("Communication/DefaultPrinterPassword"),
                                    QStringLiteral("11112222"));
            CQSPrinterAdd changed(model.get());
            QCOMPARE(changed.ui->editPassword->text(), QStringLiteral("11112222"));
            setCommunicationSetting(model.get(), QStringLiteral("Communication/DefaultPrinterPassword"), QString());
        }
        CQSPrinterAdd dialog(model.get());
        Ui::PrinterAddDialog *ui = dialog.ui.get();
        QVERIFY(!ui->pushOK->isEnabled());
        QCOMPARE(ui->editPassword->text(), QStringLiteral("73519246"));
        QCOMPARE(ui->editPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(ui->editPort->text(), QStringLiteral("30091"));
        QCOMPARE(ui->ip0Edit->text() + ui->ip1Edit->text() + ui->ip2Edit->text() + ui->ip3Edit->text(),
                 QStringLiteral("19216807"));
        ui->ip3Edit->clear();
        QTest::keyClicks(ui->ip3Edit, QStringLiteral("256"));
        QCOMPARE(ui->ip3Edit->text(), QStringLiteral("25"));
        QTest::keyClicks(ui->ip3Edit, QStringLiteral("x"));
        QCOMPARE(ui->ip3Edit->text(), QStringLiteral("25"));
        QTest::keyClicks(ui->editPrinterName, QStringLiteral("P1"));
        // The pre-filled password counts as filled in; the test types its own.
        ui->editPassword->clear();
        QVERIFY(!ui->pushOK->isEnabled());
        QTest::keyClicks(ui->editPassword, QStringLiteral("pw"));
        QVERIFY(ui->pushOK->isEnabled());
        ui->editPort->setText(QStringLiteral("80"));
        QTest::mouseClick(ui->pushOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(storedPrinterCount(store()), 3);
        const PrinterEntry entry = readPrinter(store(), 3);
        QCOMPARE(entry.ipAddress, QStringLiteral("192.168.0.25"));
        QCOMPARE(entry.port, QStringLiteral("80"));
        QCOMPARE(entry.password, QStringLiteral("pw"));

        // The stored file reads in Python's configparser, printer 3 under its escaped group.
        QCOMPARE(model->settings->sync(), 0);
        if (haveTool(QStringLiteral("python3"))) {
            QProcess python;
            python.start(QStringLiteral("python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import configparser,sys\nc=configparser.RawConfigParser(strict=False)\n"
                                         "c.read(sys.argv[1])\nprint(c['Communication']['printerCount'],"
                                         "c['Communication_%03']['Name'])"),
                          model->settings->fileName()});
            QVERIFY(python.waitForFinished(20000));
            QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("3 P1"));
        }
    }

    void addPrinterAddressFromBarcode_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("fields");
        QTest::newRow("three parts") << "192.168.0" << "";
        QTest::newRow("octet too large") << "192.168.0.300" << "";
        QTest::newRow("injected text") << "1.2.3.4\n5" << "";
        QTest::newRow("leading zeros") << "010.0.0.9" << "010009";
    }
    void addPrinterAddressFromBarcode()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, fields);
        model->dataCenter->slotHeaders[1].barcodeExtra = barcode;
        CQSPrinterAdd dialog(model.get());
        QCOMPARE(dialog.ui->ip0Edit->text() + dialog.ui->ip1Edit->text() + dialog.ui->ip2Edit->text()
                     + dialog.ui->ip3Edit->text(),
                 fields);
    }

    void addPrinterRefusesThe47th()
    {
        for (int k = 1; k <= maximumPrinterCount; ++k)
            addPrinter(QStringLiteral("P%1").arg(k), "x", QStringLiteral("10.0.0.%1").arg(k), "80");
        CQSPrinterAdd dialog(model.get());
        dialog.show();
        dialog.ui->editPrinterName->setText("one more");
        dialog.ui->editPassword->setText("pw");
        for (QLineEdit *e : {dialog.ui->ip0Edit, dialog.ui->ip1Edit, dialog.ui->ip2Edit, dialog.ui->ip3Edit})
            e->setText("1");
        answerNextBox(QStringLiteral("OK"));
        QTest::mouseClick(dialog.ui->pushOK, Qt::LeftButton);
        QCOMPARE(storedPrinterCount(store()), maximumPrinterCount);
        QVERIFY(dialog.isVisible());
    }

    void chartPrintingFileMode()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString pdf = writeFile(QStringLiteral("chart.pdf"), "%PDF-1.4 new");
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        QFile::remove(target + "/chart.pdf");
        writeFile(QStringLiteral("out/chart.pdf"), "old");
        model->settings->setValue("Communication/PreferredLocation", target);
        CDirectPrinting printing(model.get(), pdf, false);
        printing.dialog->show();
        Ui::DirectPrintingDialog *ui = printing.ui.get();
        QVERIFY(ui->groupBoxNetwork->isHidden());
        QVERIFY(ui->networkRadioButton->isHidden());
        QCOMPARE(ui->okButton->text(), QStringLiteral("Save"));
        QCOMPARE(ui->locationLineEdit->text(), target);
        QDir().mkpath(QStringLiteral(QS_SOURCE_DIR "/build/screens"));

        answerNextBox(QStringLiteral("No"));
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QCOMPARE(readFile(target + "/chart.pdf"), QByteArray("old"));
        QVERIFY(!printing.savedDialog);

        answerNextBox(QStringLiteral("Yes"));
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QCOMPARE(readFile(target + "/chart.pdf"), QByteArray("%PDF-1.4 new"));
        QVERIFY(printing.savedDialog);
        QVERIFY(printing.openPrintFileRadio->isEnabled());
        printing.openPrintFileRadio->setChecked(true);
        QTest::mouseClick(printing.savedOkButton, Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        // An invalid location is refused before anything is written.
        ui->locationLineEdit->setText(dir.filePath(QStringLiteral("nowhere")));
        answerNextBox(QStringLiteral("OK"));
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void chartPrintingOpensOnlyPdf()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString script = writeFile(QStringLiteral("chart.sh"), "#!/bin/sh\n");
        const QString target = dir.filePath(QStringLiteral("out2"));
        QDir().mkpath(target);
        model->settings->setValue("Communication/PreferredLocation", target);
        CDirectPrinting printing(model.get(), script, false);
        printing.dialog->show();
        QTest::mouseClick(printing.ui->okButton, Qt::LeftButton);
        QVERIFY(printing.savedDialog);
        QVERIFY(!printing.openPrintFileRadio->isEnabled());
        printing.openPrintFileRadio->setChecked(true);
        QTest::mouseClick(printing.savedOkButton, Qt::LeftButton);
        QVERIFY(catcher.urls.isEmpty());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Network mode: the tray query with the printer's own password, the job to port
    // 9100, and a redirected query that lists nothing.
    void chartPrintingNetworkMode()
    {
        const QByteArray catalogue =
            "<?xml version=\"1.0\"?><JMF><Response>"
            "<ResourceInfo Location=\"Tray1\"><Media DescriptiveName=\"Plain\" qrts:PaperSizeName=\"A4\"/></ResourceInfo>"
            "<ResourceInfo Location=\"Tray2\"><Media/></ResourceInfo>"
            "<ResourceInfo Location=\"Tray3\"><Media qrts:PaperSizeName=\"A3&#10;@PJL RESET\"/></ResourceInfo>"
            "</Response></JMF>";
        HttpPeer jmf;
        if (!jmf.listen(QHostAddress(QStringLiteral("127.0.7.1")), 30081))
            QSKIP("port 30081 on 127.0.7.1 is taken");
        jmf.answerBody = catalogue;
        jmf.expectedAuthorization = basic("admin", "printer-one");
        HttpPeer redirecting;
        QVERIFY(redirecting.listen(QHostAddress(QStringLiteral("127.0.7.2")), 30081));
        redirecting.answerStatus = 302;
        addPrinter("P1", "printer-one", "127.0.7.1", "30091");
        addPrinter("P2", "printer-two", "127.0.7.2", "30091");
        const QString pdf = writeFile(QStringLiteral("job.pdf"), "%PDF-1.4\n%%EOF\n");

        CDirectPrinting printing(model.get(), pdf, false);
        Ui::DirectPrintingDialog *ui = printing.ui.get();
        printing.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(printing.dialog));
        settlePostedEvents();
        // File mode asks the printer nothing.
        QVERIFY(jmf.requests.isEmpty());
        printing.networkRadioClicked(true);
        QTRY_COMPARE_WITH_TIMEOUT(ui->trayComboBox->count(), 3, 15000);
        QCOMPARE(ui->progressLabel->text(), QStringLiteral("Request succeeded."));
        QCOMPARE(ui->trayComboBox->itemText(1), QStringLiteral("Tray2 (No name, size: Unknown)"));
        QCOMPARE(jmf.authorizedTries, 1);
        const QByteArray request = jmf.requests.last();
        QVERIFY(request.startsWith("POST /jdf-fum/jmf HTTP/1.1"));
        QVERIFY(request.contains("Content-type: application/vnd.cip4-jmf+xml"));
        QVERIFY(request.contains("User-Agent: Dravenline ColorManager"));
        QVERIFY(request.endsWith(Jmf::queryBody()));
        QVERIFY(!request.contains("73519246"));
        QCOMPARE(readFile(model->dataCenter->tempPath() + "/PaperCatalog.xml"), catalogue);

        RawSink sink(QStringLiteral("127.0.7.1"), false, 9100);
        sink.startAndWait();
        ui->trayComboBox->setCurrentIndex(0);
        ui->screeningComboBox->setCurrentIndex(1);
        ui->resolutionComboBox->setCurrentIndex(0);
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QCOMPARE(ui->progressLabel->text(), QStringLiteral("Sending print succesful."));
        QVERIFY(sink.wait(15000));
        QVERIFY(sink.received.contains("@PJL SET JOBNAME=\"job.pdf\"\n"));
        QVERIFY(sink.received.contains("@PJL SET MEDIASOURCE=TRAY1\n@PJL SET OUTPUTPAPER=A4\n"));
        QVERIFY(sink.received.contains("@PJL SET SCREEN2=DOT2\n@PJL SET RESOLUTION=600\n"));

        // A paper name that would end the PJL line is refused.
        ui->trayComboBox->setCurrentIndex(2);
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QCOMPARE(ui->progressLabel->text(), QStringLiteral("The tray's paper size cannot be sent to the printer."));

        // The other printer redirects: its trays are not those of the first.
        ui->printerListTableWidget->selectRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(ui->progressLabel->text(), QStringLiteral("Request was redirected."), 15000);
        QCOMPARE(ui->trayComboBox->count(), 0);
        QVERIFY(printing.trays.isEmpty());
        QCOMPARE(model->settings->value("Communication/PreferredPrinter").toString(), QStringLiteral("P2"));
        QTest::mouseClick(ui->okButton, Qt::LeftButton); // nothing to send: no change
        QCOMPARE(ui->progressLabel->text(), QStringLiteral("Request was redirected."));

        // A raw port that refuses.
        ui->printerListTableWidget->selectRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(ui->trayComboBox->count(), 3, 15000);
        printing.connectTimeoutMs = 2000;
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QCOMPARE(ui->progressLabel->text(), QStringLiteral("Can't connect or can't open file for transfer"));
    }

    // Another program renumbers the list while Chart Printing has a printer chosen: the
    // password the printer is asked for is its own, never the one of the printer that
    // now stands at its former place.
    void chartPrintingSendsTheChosenPrintersPassword()
    {
        HttpPeer chosen;
        if (!chosen.listen(QHostAddress(QStringLiteral("127.0.7.5")), 30081))
            QSKIP("port 30081 on 127.0.7.5 is taken");
        chosen.expectedAuthorization = basic("admin", "pw-two");
        addPrinter("P1", "pw-one", "127.0.7.6", "30091");
        addPrinter("P2", "pw-two", "127.0.7.5", "30091");
        const QString pdf = writeFile(QStringLiteral("job.pdf"), "%PDF-1.4\n%%EOF\n");
        CDirectPrinting printing(model.get(), pdf, false);
        printing.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(printing.dialog));
        printing.ui->printerListTableWidget->selectRow(1);
        {
            CQSSettings other(nullptr);
            QCOMPARE(other.applyUserDataPath(), 0);
            QCOMPARE(removePrinter(&other, readPrinter(&other, 1)), int(PrinterListOk));
            QCOMPARE(appendPrinter(&other, {"P3", "pw-three", "127.0.7.7", "30091"}), int(PrinterListOk));
            QCOMPARE(other.sync(), 0);
        }
        QCOMPARE(model->settings->sync(), 0); // as this program's next save reads the file again
        printing.networkRadioClicked(true);
        QTRY_VERIFY_WITH_TIMEOUT(chosen.authorizedTries > 0 && !printing.ui->progressLabel->text().isEmpty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(printing.ui->progressLabel->text(), QStringLiteral("Request succeeded."), 15000);
        for (const QByteArray &request : qAsConst(chosen.requests))
            QVERIFY(!request.contains(basic("admin", "pw-three")));
    }

    // Two printers at one address, each with its own password: each tray query answers
    // the challenge with the chosen printer's password, not the one taken there before.
    void chartPrintingAnswersWithEachPrintersPassword()
    {
        HttpPeer jmf;
        if (!jmf.listen(QHostAddress(QStringLiteral("127.0.7.10")), 30081))
            QSKIP("port 30081 on 127.0.7.10 is taken");
        jmf.challengeAnyone = true;
        jmf.answerBody = "<?xml version=\"1.0\"?><JMF><Response><ResourceInfo Location=\"Tray1\"><Media/></ResourceInfo>"
                         "</Response></JMF>";
        addPrinter("P1", "pw-one", "127.0.7.10", "30091");
        addPrinter("P2", "pw-two", "127.0.7.10", "30091");
        CDirectPrinting printing(model.get(), writeFile(QStringLiteral("job.pdf"), "%PDF-1.4\n%%EOF\n"), false);
        printing.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(printing.dialog));
        printing.ui->printerListTableWidget->selectRow(0);
        printing.networkRadioClicked(true);
        for (int row : {0, 1}) {
            printing.ui->printerListTableWidget->selectRow(row);
            QTRY_COMPARE_WITH_TIMEOUT(jmf.authorizedTries, row + 1, 15000);
        }
        QList<QByteArray> sent;
        for (const QByteArray &request : qAsConst(jmf.requests)) {
            for (const QByteArray &line : request.split('\n'))
                if (line.startsWith("Authorization:"))
                    sent << line.mid(14).trimmed();
        }
        QCOMPARE(sent, (QList<QByteArray>{basic("admin", "pw-one"), basic("admin", "pw-two")}));
    }

    // A printer that never answers: choosing another one drops its query, and the
    // trays listed are the second printer's only.
    void trayQueryReplacesSlowQuery()
    {
        QTcpServer silent;
        if (!silent.listen(QHostAddress(QStringLiteral("127.0.7.3")), 30081))
            QSKIP("port 30081 on 127.0.7.3 is taken");
        HttpPeer answering;
        QVERIFY(answering.listen(QHostAddress(QStringLiteral("127.0.7.4")), 30081));
        answering.answerBody = "<JMF><Response><ResourceInfo Location=\"Tray5\"><Media/></ResourceInfo></Response></JMF>";
        addPrinter("Slow", "s", "127.0.7.3", "30091");
        addPrinter("Quick", "q", "127.0.7.4", "30091");
        CDirectPrinting printing(model.get(), writeFile(QStringLiteral("t.pdf"), "%PDF"), false);
        printing.dialog->show();
        printing.networkRadioClicked(true);
        QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 10000);
        QTcpSocket *slowQuery = silent.nextPendingConnection();
        QCOMPARE(printing.ui->progressLabel->text(), QStringLiteral("Fetching tray information..."));
        printing.ui->printerListTableWidget->selectRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(printing.ui->trayComboBox->count(), 1, 15000);
        // The slow printer's query is dropped, not left to answer or time out later.
        QTRY_COMPARE_WITH_TIMEOUT(slowQuery->state(), QAbstractSocket::UnconnectedState, 15000);
        settlePostedEvents();
        QCOMPARE(printing.ui->trayComboBox->count(), 1);
        QCOMPARE(printing.trays.size(), 1);
        QCOMPARE(printing.ui->progressLabel->text(), QStringLiteral("Request succeeded."));
    }

    void chartPrintingScreens()
    {
        addPrinter("Press 1", "x", "127.0.9.1", "30091");
        const QString pdf = writeFile(QStringLiteral("chart.pdf"), "%PDF-1.4\n");
        QDir().mkpath(QStringLiteral(QS_SOURCE_DIR "/build/screens"));
        CDirectPrinting printing(model.get(), pdf, false);
        printing.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(printing.dialog));
        settlePostedEvents();
        printing.dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/chart_printing_file.png"));
        printing.networkRadioClicked(true);
        printing.ui->progressLabel->setText(QStringLiteral("Request succeeded."));
        printing.ui->trayComboBox->addItem(QStringLiteral("Tray1 (Plain, size: A4)"));
        settlePostedEvents();
        printing.dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/chart_printing_network.png"));
        CQSPrinterAdd add(model.get());
        add.show();
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        settlePostedEvents();
        add.grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/add_printer.png"));
    }

    // Printers that accept the connection and never answer: the tray query and the
    // web-form upload end with their timeout texts once the set silence has passed.
    void silentPrintersTimeOut()
    {
        model->settings->setValue(ReplyLimits::idleTimeoutKey(), QStringLiteral("300"));
        model->settings->setValue(ReplyLimits::totalTimeoutKey(), QStringLiteral("3000"));
        QTcpServer silentJmf;
        if (!silentJmf.listen(QHostAddress(QStringLiteral("127.0.7.9")), 30081))
            QSKIP("port 30081 on 127.0.7.9 is taken");
        QTcpServer silentForm;
        QVERIFY(silentForm.listen(QHostAddress(QStringLiteral("127.0.7.9")), 0));
        addPrinter("Silent", "pw", "127.0.7.9", QString::number(silentForm.serverPort()));

        const QString pdf = writeFile(QStringLiteral("job.pdf"), "%PDF-1.4\n%%EOF\n");
        {
            CDirectPrinting printing(model.get(), pdf, false);
            printing.dialog->show();
            printing.networkRadioClicked(true);
            QTRY_COMPARE_WITH_TIMEOUT(printing.ui->progressLabel->text(), QStringLiteral("Connection timed out."), 10000);
        }

        model->commandLineMode = true;
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"ABCDEFGHIJKLM1"};
        writeTemplate(QStringLiteral("Machine Calibration spectral.es"), QStringLiteral(".cgats"));
        auto *upload = new CMeasureDataPrinterSave(model.get());
        upload->showDialog(false);
        QSignalSpy ended(upload, &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
        QCOMPARE(upload->ui->errorLabel->text(), QStringLiteral("Timeout Error"));
        QVERIFY(upload->ui->okButton->isEnabled());
        delete upload;
    }

    // Machine Calibration over the network, sheet by sheet, on the printer's stored port.
    void machineCalibrationChain()
    {
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.1")), 0));
        form.expectedAuthorization = basic("admin", "web-pw");
        addPrinter("Press", "web-pw", "127.0.8.1", QString::number(form.serverPort()));
        // A failed export reports on stderr instead of waiting in a message box.
        model->commandLineMode = true;
        loadMeasurement(2);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"ABCDEFGHIJKLM1", "ABCDEFGHIJKLM2"};
        writeTemplate(QStringLiteral("Machine Calibration spectral.es"), QStringLiteral(".cgats"));

        // A refusal on the first sheet stops the chain there.
        form.answerQueue = {"x FAILURE. Data were't written to the machine."};
        form.answerBody = "x SUCCESS. Data were written to the machine.";
        auto *upload = new CMeasureDataPrinterSave(model.get());
        upload->showDialog(false);
        Ui::UploadDialog *ui = upload->ui.get();
        QVERIFY(ui->okButton->isEnabled());
        QCOMPARE(ui->editPrintID->text(), QStringLiteral("ABCDEFGHIJKLM1"));
        upload->dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/machine_calibration.png"));
        QSignalSpy ended(upload, &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        settlePostedEvents(); // a next sheet would be sent from a queued call
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ui->errorLabel->text(), QStringLiteral("Failed to write data."));
        QCOMPARE(upload->sendIndex, 0);
        QVERIFY(upload->dialog->isVisible());
        QVERIFY(ui->okButton->isEnabled());

        // Both sheets accepted: two posts with the printer's credentials (each upload
        // answers the printer's challenge anew), each the file the export wrote (".cgats").
        const int before = form.requests.size();
        QTest::mouseClick(ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 15000);
        QStringList names;
        for (int i = before; i < form.requests.size(); ++i) {
            const QByteArray r = form.requests.at(i);
            const int at = r.indexOf("filename=\"");
            if (at > 0 && r.contains("Authorization: " + basic("admin", "web-pw")))
                names << QString::fromUtf8(r.mid(at + 10, r.indexOf('"', at + 10) - at - 10));
        }
        QCOMPARE(names, (QStringList{"ABCDEFGHIJKLM1.cgats", "ABCDEFGHIJKLM2.cgats"}));
        QCOMPARE(model->workflowState->stepStatus(), 0);
        QVERIFY(!upload->dialog->isVisible());
        QCOMPARE(upload->dialog->result(), int(QDialog::Accepted));
        delete upload;
    }

    // What a printer says reaches the person as the text it is: a refusal whose reason
    // phrase holds markup is not drawn as a green "Success to write data." in the status
    // line or the result box, and an answer cut off at its size limit says so rather
    // than "Operation canceled". In each shipped language.
    void printerAnswersShownAsText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        // The program's own words around it, in the chosen language.
        QTest::addColumn<QString>("worded");
        const QByteArray markup = "<h1 style=\"color:green\">Success to write data.</h1><img src=\"file://"
            + QFile::encodeName(QStringLiteral(QS_TEST_DATA "/lab_cmyk.txt")) + "\">";
        const QByteArray over = QByteArray("x SUCCESS. Data were written to the machine.").leftJustified(5 << 20, ' ');
        const QHash<QString, QString> cutOff{{QStringLiteral("en"), QStringLiteral("was larger than 4 MB and was cut off")},
                                             {QStringLiteral("de"), QStringLiteral("größer als 4 MB und wurde abgeschnitten")},
                                             {QStringLiteral("jp"), QStringLiteral("4 MB を超えたため打ち切りました")}};
        const QHash<QString, QString> refused{{QStringLiteral("en"), QStringLiteral("The printer refused the data: it answered 403 ")},
                                              {QStringLiteral("de"), QStringLiteral("Der Drucker hat die Daten abgelehnt: Er antwortete 403 ")},
                                              {QStringLiteral("jp"), QStringLiteral("プリンターがデータを拒否しました。応答: 403 ")}};
        for (const auto &[language, suffix] : languages()) {
            QTest::newRow("refusal with markup" + suffix) << language << 403 << markup << QByteArray("x") << QString::fromLatin1(markup)
                                                 << refused.value(language);
            // The success marker comes first: the rest of the page must not make it count.
            QTest::newRow("answer over the limit" + suffix) << language << 200 << QByteArray("OK") << over << cutOff.value(language)
                                                   << cutOff.value(language);
        }
    }
    void printerAnswersShownAsText()
    {
        QFETCH(QString, language);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        QFETCH(QString, worded);
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.3")), 0));
        form.answerStatus = status;
        form.answerReason = reason;
        form.answerBody = body;
        addPrinter("Press", "pw", "127.0.8.3", QString::number(form.serverPort()));
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"P77"};
        writeTemplate(QStringLiteral("Data Transfer spectral.es"), QStringLiteral(".txt"));
        CMeasureDataTransfer upload(model.get());
        upload.showDialog(false);
        QSignalSpy ended(&upload, &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(upload.ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QVERIFY(!upload.lastOutcome.succeeded());
        // A label or box draws its text as markup when told to, or when left to guess and
        // the text looks like markup (Qt::mightBeRichText).
        const auto drawnAsMarkup = [](Qt::TextFormat format, const QString &text) {
            return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
        };
        const QLabel *status_ = upload.ui->errorLabel;
        QVERIFY2(status_->text().contains(said), qPrintable(status_->text()));
        QVERIFY2(status_->text().contains(worded), qPrintable(status_->text()));
        QVERIFY(!drawnAsMarkup(status_->textFormat(), status_->text()));
        QMessageBox *box = nullptr;
        QTRY_VERIFY(box = qobject_cast<QMessageBox *>(
                        [] {
                            for (QWidget *w : QApplication::topLevelWidgets())
                                if (w->objectName() == QLatin1String("resultBox") && w->isVisible())
                                    return w;
                            return static_cast<QWidget *>(nullptr);
                        }()));
        QVERIFY2(box->text().contains(said), qPrintable(box->text()));
        QVERIFY(!drawnAsMarkup(box->textFormat(), box->text()));
        const QString picture = QStringLiteral(QS_SOURCE_DIR "/build/screens/data_transfer_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        upload.dialog->grab().save(picture + QStringLiteral(".png"));
        box->grab().save(picture + QStringLiteral("_box.png"));
        box->close();
    }

    // A printer that answers 200 on the request's head with the length of its whole page,
    // sends the start of it (the success marker among it) and closes, also while a large
    // form is still on its way: every door says that the answer broke off, in the chosen
    // language, and the program goes on (the upload's file and form live as long as the
    // request that reads them); nothing of the form was sent again, let alone without
    // its body, and the next Send goes out whole.
    void printerClosesMidAnswer_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<int>("patches"); // 0: the lab_cmyk chart's four
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("worded");
        const QHash<QString, QString> closed{
            {QStringLiteral("en"), QStringLiteral("closed the connection before its answer was complete")},
            {QStringLiteral("de"), QStringLiteral("hat die Verbindung geschlossen, bevor seine Antwort vollständig war")},
            {QStringLiteral("jp"), QStringLiteral("応答の途中で接続を閉じました")}};
        for (const auto &[language, suffix] : languages())
            QTest::newRow("Data Transfer" + suffix) << "Data Transfer" << 0 << language << closed.value(language);
        QTest::newRow("Machine Calibration") << "Machine Calibration" << 0 << "en" << closed.value("en");
        QTest::newRow("unattended upload") << "unattended upload" << 0 << "en" << closed.value("en");
        // The printer answers while the form is still on its way.
        QTest::newRow("Data Transfer, large form") << "Data Transfer" << 20000 << "en" << closed.value("en");
    }
    void printerClosesMidAnswer()
    {
        QFETCH(QString, door);
        QFETCH(int, patches);
        QFETCH(QString, language);
        QFETCH(QString, worded);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.5")), 0));
        form.answerBody = QByteArray("<html>x SUCCESS. Data were written to the machine.").leftJustified(5000, ' ');
        form.cutAnswerAt = 1000;
        addPrinter("Press", "pw", "127.0.8.5", QString::number(form.serverPort()));
        std::unique_ptr<CMeasureDataUpload> upload = openUploadDoor(door, patches);
        QSignalSpy ended(upload.get(), &CMeasureDataUpload::uploadEnded);
        QVERIFY(upload->ui->okButton->isEnabled());
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        // Whatever the network library still does with the request (the reply it
        // handed back is freed by now) runs before the checks.
        settlePostedEvents();
        const UploadOutcome first = upload->lastOutcome;
        const QString said = upload->ui->errorLabel->text();
        QString boxSaid = said;
        if (door == QLatin1String("Data Transfer")) {
            QWidget *box = nullptr;
            QTRY_VERIFY(box = shownResultBox());
            boxSaid = static_cast<QMessageBox *>(box)->text();
            const QString picture = QStringLiteral(QS_SOURCE_DIR "/build/screens/upload_answer_broke_off_%1")
                                        .arg(QTest::currentDataTag())
                                        .replace(QLatin1Char(' '), QLatin1Char('_'));
            upload->dialog->grab().save(picture + QStringLiteral(".png"));
            box->grab().save(picture + QStringLiteral("_box.png"));
            box->close();
        }
        QVERIFY(upload->ui->okButton->isEnabled());
        // The dialog can send again: the second answer arrives whole.
        form.cutAnswerAt = -1;
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 15000);
        QVERIFY2(upload->lastOutcome.succeeded(), qPrintable(upload->lastOutcome.message));
        // Only the person's second Send went out again, with its whole form: nothing of
        // the first was sent anew meanwhile.
        QCOMPARE(form.heads.size(), 2);
        QCOMPARE(form.requests.size(), 1);
        const QByteArray second = form.requests.first();
        QVERIFY2(second.contains("filename=\"") && second.contains("\nBEGIN_DATA\n"), second.constData());
        const auto announced = [](const QByteArray &head) {
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    return line.mid(15).trimmed().toInt();
            return -1;
        };
        QVERIFY(announced(form.heads.at(1)) > 0);
        QCOMPARE(announced(form.heads.at(0)), announced(form.heads.at(1)));
        // The person reads that the answer broke off, and nothing claims success.
        QVERIFY(!first.succeeded());
        QVERIFY(first.networkFailed);
        QVERIFY2(said.contains(worded), qPrintable(said));
        QVERIFY2(boxSaid.contains(worded), qPrintable(boxSaid));
    }

    // A printer that compresses its page although asked for it as it stands: the page is
    // read for what it says when it unpacks within the answer's limit, and one that would
    // unpack beyond it is refused as the compressed answer it is, in each language.
    void compressedPrinterAnswer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("worded");
        const QByteArray page = "<html>x SUCCESS. Data were written to the machine.</html>";
        // 16 MB that pack into some 16 KB: within the limit on the wire, far beyond it unpacked.
        const QByteArray bomb = gzipped(QByteArray("<html>x SUCCESS. Data were written to the machine.").leftJustified(16 << 20, ' '));
        const QHash<QString, QString> tooLarge{
            {QStringLiteral("en"), QStringLiteral("compressed answer unpacks to more than 4 MB")},
            {QStringLiteral("de"), QStringLiteral("ist entpackt größer als 4 MB")},
            {QStringLiteral("jp"), QStringLiteral("圧縮された応答は展開すると 4 MB を超えるため")}};
        const QHash<QString, QString> unreadable{
            {QStringLiteral("en"), QStringLiteral("compressed as \"br\"")},
            {QStringLiteral("de"), QStringLiteral("als \"br\" komprimiert")},
            {QStringLiteral("jp"), QStringLiteral("\"br\" で圧縮")}};
        QTest::newRow("small gzip page") << "en" << QByteArray("gzip") << gzipped(page) << true << "Success to write data.";
        QTest::newRow("small deflate page") << "en" << QByteArray("deflate") << qCompress(page).mid(4) << true
                                            << "Success to write data.";
        for (const auto &[language, suffix] : languages()) {
            QTest::newRow("gzip beyond the limit" + suffix) << language << QByteArray("gzip") << bomb << false
                                                            << tooLarge.value(language);
            QTest::newRow("unknown encoding" + suffix) << language << QByteArray("br") << page << false
                                                       << unreadable.value(language);
        }
    }
    void compressedPrinterAnswer()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeded);
        QFETCH(QString, worded);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.6")), 0));
        form.answerHeaders = "Content-Encoding: " + encoding + "\r\n";
        form.answerBody = body;
        addPrinter("Press", "pw", "127.0.8.6", QString::number(form.serverPort()));
        std::unique_ptr<CMeasureDataUpload> upload = openUploadDoor(QStringLiteral("Data Transfer"));
        QSignalSpy ended(upload.get(), &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QCOMPARE(upload->lastOutcome.succeeded(), succeeded);
        const QString said = upload->ui->errorLabel->text();
        QVERIFY2(said.contains(worded), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("larger than")), qPrintable(said));
        QTRY_VERIFY(shownResultBox());
        if (!succeeded) {
            const QString picture = QStringLiteral(QS_SOURCE_DIR "/build/screens/data_transfer_%1")
                                        .arg(QTest::currentDataTag())
                                        .replace(QLatin1Char(' '), QLatin1Char('_'));
            upload->dialog->grab().save(picture + QStringLiteral(".png"));
            shownResultBox()->grab().save(picture + QStringLiteral("_box.png"));
        }
        shownResultBox()->close();
    }

    // A password that went to the desktop keyring in a session that had one cannot be
    // read in one without it: Send says so, in both upload dialogs and in each shipped
    // language, and sends nothing.
    void sendWithoutReadablePassword_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("machineCalibration");
        QTest::addColumn<QString>("keyring");
        const QHash<QString, QString> keyring{{QStringLiteral("en"), QStringLiteral("keyring")},
                                              {QStringLiteral("de"), QStringLiteral("Schlüsselbund")},
                                              {QStringLiteral("jp"), QStringLiteral("キーリング")}};
        for (const auto &[language, suffix] : languages()) {
            QTest::newRow("Machine Calibration" + suffix) << language << true << keyring.value(language);
            QTest::newRow("Data Transfer" + suffix) << language << false << keyring.value(language);
        }
    }
    void sendWithoutReadablePassword()
    {
        QFETCH(QString, language);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        QFETCH(bool, machineCalibration);
        QFETCH(QString, keyring);
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.4")), 0));
        addPrinter("Press", "pw", "127.0.8.4", QString::number(form.serverPort()));
        // The settings file as a session with a keyring leaves it.
        store()->remove(printerGroup(1) + QStringLiteral("/Password"));
        store()->setValue(printerGroup(1) + QStringLiteral("/PasswordInKeyring"), true);
        model->commandLineMode = true;
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{machineCalibration ? "ABCDEFGHIJKLM1" : "P77"};
        writeTemplate(machineCalibration ? QStringLiteral("Machine Calibration spectral.es")
                                         : QStringLiteral("Data Transfer spectral.es"),
                      QStringLiteral(".txt"));
        std::unique_ptr<CMeasureDataUpload> upload;
        if (machineCalibration)
            upload = std::make_unique<CMeasureDataPrinterSave>(model.get());
        else
            upload = std::make_unique<CMeasureDataTransfer>(model.get());
        upload->showDialog(false);
        QVERIFY(upload->ui->okButton->isEnabled());
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        const QString said = upload->ui->errorLabel->text();
        QVERIFY2(said.contains(keyring) && said.contains(QStringLiteral("Press")), qPrintable(said));
        settlePostedEvents();
        upload->dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/upload_password_out_of_reach_%1.png")
                                        .arg(QTest::currentDataTag())
                                        .replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(!upload->reply);
        QVERIFY(form.requests.isEmpty());
    }

    // Three sessions on one working folder: the first, with the keyring, adds A and B;
    // the second, without it, deletes B and adds C at B's address; the third, with the
    // keyring again, sends to C. C's password reaches C and B's reaches no one, and C's
    // moves from the file into the keyring. Keyed by the printer's place, B's entry
    // outlived B and was sent to C, preferred over the password typed for C.
    // Runs inside run_keyring.sh's session, which holds a gnome-keyring of its own.
    void eachPasswordGoesToItsOwnPrinter()
    {
        if (qEnvironmentVariableIsEmpty("QS_KEYRING_SESSION"))
            QSKIP("runs inside run_keyring.sh's session with its own gnome-keyring");
        const auto restore = qScopeGuard([] { PrinterSecrets::setSecretStoreEnabled(false); });
        HttpPeer atA, atC;
        QVERIFY(atA.listen(QHostAddress(QStringLiteral("127.0.8.5")), 0));
        QVERIFY(atC.listen(QHostAddress(QStringLiteral("127.0.8.6")), 0));
        atC.expectedAuthorization = basic("admin", "cccccccc");
        const auto session = [this](bool keyring) {
            PrinterSecrets::setSecretStoreEnabled(keyring);
            model.reset();
            model = std::make_unique<CModel>(&arguments);
            return model->loadSettings() == 0;
        };

        QVERIFY(session(true));
        addPrinter("A", "aaaaaaa1", "127.0.8.5", QString::number(atA.serverPort()));
        addPrinter("B", "aaaaaaa2", "127.0.8.6", QString::number(atC.serverPort()));
        QVERIFY(PrinterSecrets::secretStoreAvailable());
        QVERIFY(!readFile(store()->fileName()).contains("aaaaaaa2"));

        QVERIFY(session(false));
        {
            QTableWidget table;
            setUpPrinterTable(&table, {"Name", "IP", "Port"});
            QCOMPARE(fillPrinterTable(store(), &table), int(PrinterListOk));
            QCOMPARE(printerRowNamed(&table, QStringLiteral("B")), 1);
            table.setCurrentCell(1, 0);
            CQSPrinterAdd::removeCurrentPrinter(model.get(), &table);
            QCOMPARE(table.rowCount(), 1);
        }
        addPrinter("C", "cccccccc", "127.0.8.6", QString::number(atC.serverPort()));
        QCOMPARE(model->settings->sync(), 0);

        QVERIFY(session(true));
        model->commandLineMode = true;
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"P77"};
        writeTemplate(QStringLiteral("Data Transfer spectral.es"), QStringLiteral(".txt"));
        CMeasureDataTransfer upload(model.get());
        upload.showDialog(false);
        QTableWidget *table = upload.ui->printerListTableWidget;
        const int row = printerRowNamed(table, QStringLiteral("C"));
        QVERIFY(row >= 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
        QCOMPARE(table->currentRow(), row);
        QSignalSpy ended(&upload, &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(upload.ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QVERIFY(!atC.requests.isEmpty());
        QVERIFY(atC.requests.last().contains("Authorization: " + basic("admin", "cccccccc")));
        for (const QByteArray &request : atA.requests + atC.requests)
            QVERIFY(!request.contains(basic("admin", "aaaaaaa2")));
        QVERIFY(atA.requests.isEmpty());
        // In the keyring now, out of the file.
        QCOMPARE(model->settings->sync(), 0);
        QVERIFY(!readFile(store()->fileName()).contains("cccccccc"));
        QCOMPARE(readPrinter(store(), printerRowNamed(table, QStringLiteral("C")) + 1).password, QStringLiteral("cccccccc"));
    }

    // A list an earlier version wrote, without ids: A at place 1 and B at place 2, each
    // password in the keyring under its place and no mark in the file. Deleting A in a
    // session without the keyring left B at place 1 with an empty password in the file
    // and A's entry under place 1. B's Send must not carry A's password: the person is
    // told that none is stored, also once the list has changed, and A's entry is gone.
    // A list that was never renumbered keeps its passwords without retyping.
    // Runs inside run_keyring.sh's session, which holds a gnome-keyring of its own.
    void earlierVersionsEntryGoesOnlyToItsPrinter_data()
    {
        QTest::addColumn<bool>("renumbered");
        QTest::newRow("deleted before, without the keyring") << true;
        QTest::newRow("never renumbered") << false;
    }
    void earlierVersionsEntryGoesOnlyToItsPrinter()
    {
        if (qEnvironmentVariableIsEmpty("QS_KEYRING_SESSION"))
            QSKIP("runs inside run_keyring.sh's session with its own gnome-keyring");
        QFETCH(bool, renumbered);
        const auto restore = qScopeGuard([] { PrinterSecrets::setSecretStoreEnabled(false); });
        PrinterSecrets::setSecretStoreEnabled(true);
        model.reset();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        HttpPeer atB;
        QVERIFY(atB.listen(QHostAddress(QStringLiteral("127.0.8.9")), 0));
        atB.challengeAnyone = true;
        const QString port = QString::number(atB.serverPort());
        const auto group = [](int k, const char *key) { return printerGroup(k) + QLatin1Char('/') + QLatin1String(key); };
        QVERIFY(PrinterSecrets::keepInSecretStore(store(), QStringLiteral("1"), QStringLiteral("secret-A")));
        QVERIFY(PrinterSecrets::keepInSecretStore(store(), QStringLiteral("2"), QStringLiteral("secret-B")));
        int placeOfB = 2;
        if (renumbered) {
            placeOfB = 1;
            store()->setValue(QStringLiteral("Communication/printerCount"), 1);
            store()->setValue(group(1, "Password"), QString());
        } else {
            store()->setValue(QStringLiteral("Communication/printerCount"), 2);
            store()->setValue(group(1, "Name"), QStringLiteral("A"));
            store()->setValue(group(1, "IPAddress"), QStringLiteral("127.0.8.10"));
            store()->setValue(group(1, "Port"), port);
        }
        store()->setValue(group(placeOfB, "Name"), QStringLiteral("B"));
        store()->setValue(group(placeOfB, "IPAddress"), QStringLiteral("127.0.8.9"));
        store()->setValue(group(placeOfB, "Port"), port);
        QCOMPARE(store()->sync(), 0);

        model->commandLineMode = true;
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"P77"};
        writeTemplate(QStringLiteral("Data Transfer spectral.es"), QStringLiteral(".txt"));
        const auto sendToB = [&](CMeasureDataUpload &upload) {
            QTableWidget *table = upload.ui->printerListTableWidget;
            const int row = printerRowNamed(table, QStringLiteral("B"));
            if (row < 0)
                return false;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
            QSignalSpy ended(&upload, &CMeasureDataUpload::uploadEnded);
            QTest::mouseClick(upload.ui->okButton, Qt::LeftButton);
            if (renumbered)
                return !upload.reply && ended.isEmpty();
            return ended.wait(15000) || ended.count() == 1;
        };
        {
            CMeasureDataTransfer upload(model.get());
            upload.showDialog(false);
            QVERIFY(sendToB(upload));
            const QString said = upload.ui->errorLabel->text();
            if (renumbered)
                QVERIFY2(said.contains(QStringLiteral("No password is stored for printer B")), qPrintable(said));
        }
        if (renumbered) {
            // Once the list changes, B gets an id of its own: still without A's password.
            addPrinter("C", "secret-C", "127.0.8.11", port);
            CMeasureDataTransfer upload(model.get());
            upload.showDialog(false);
            QVERIFY(sendToB(upload));
            QVERIFY(atB.requests.isEmpty());
            // A's entry went: a printer marked under place 1 finds nothing there.
            store()->setValue(group(2, "Id"), QStringLiteral("1"));
            store()->setValue(group(2, "PasswordInKeyring"), true);
            QCOMPARE(int(PrinterSecrets::readPassword(store(), 2).state), int(PrinterSecrets::PasswordState::Unreadable));
        } else {
            QVERIFY(!atB.requests.isEmpty());
            QVERIFY(atB.requests.last().contains("Authorization: " + basic("admin", "secret-B")));
        }
        for (const QByteArray &request : qAsConst(atB.requests))
            QVERIFY(!request.contains(basic("admin", "secret-A")));
    }

    // Printers at one address and port, each with its own password: every Send answers
    // the challenge with the chosen printer's password, after another printer's was taken
    // there, and after a printer was deleted and its replacement added at that address.
    void eachSendAnswersWithTheChosenPrintersPassword_data()
    {
        QTest::addColumn<QString>("door");
        for (const char *door : {"Data Transfer", "Machine Calibration", "unattended upload"})
            QTest::newRow(door) << QString::fromLatin1(door);
    }
    void eachSendAnswersWithTheChosenPrintersPassword()
    {
        QFETCH(QString, door);
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.7")), 0));
        form.challengeAnyone = true;
        // A refusal keeps the dialog open for the next Send.
        form.answerBody = "<html>x FAILURE. Data were't written to the machine.</html>";
        const QString port = QString::number(form.serverPort());
        addPrinter("P1", "p1-pass", "127.0.8.7", port);
        addPrinter("P2", "p2-pass", "127.0.8.7", port);
        std::unique_ptr<CMeasureDataUpload> upload = openUploadDoor(door);
        QTableWidget *table = upload->ui->printerListTableWidget;
        QSignalSpy ended(upload.get(), &CMeasureDataUpload::uploadEnded);
        for (const char *name : {"P1", "P2", "P2 deleted", "P3"}) {
            if (QByteArray(name) == "P2 deleted") {
                QTest::mouseClick(upload->ui->deleteButton, Qt::LeftButton);
                addPrinter("P3", "p3-pass", "127.0.8.7", port);
                QCOMPARE(fillPrinterTable(store(), table), int(PrinterListOk));
                continue;
            }
            const int row = printerRowNamed(table, QString::fromLatin1(name));
            QVERIFY2(row >= 0, name);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
            QCOMPARE(table->currentRow(), row);
            const int before = ended.count();
            QVERIFY(upload->ui->okButton->isEnabled());
            QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), before + 1, 15000);
            QVERIFY2(upload->lastOutcome.refused, qPrintable(upload->lastOutcome.message));
            if (door == QLatin1String("Data Transfer")) {
                QTRY_VERIFY(shownResultBox());
                shownResultBox()->close();
            }
        }
        QList<QByteArray> sent;
        for (const QByteArray &request : qAsConst(form.requests)) {
            for (const QByteArray &line : request.split('\n'))
                if (line.startsWith("Authorization:"))
                    sent << line.mid(14).trimmed();
        }
        const QList<QByteArray> own{basic("admin", "p1-pass"), basic("admin", "p2-pass"), basic("admin", "p3-pass")};
        QCOMPARE(sent, own);
    }

    // A printer that reads the whole form with its credentials and then closes or resets
    // the connection without a word: the form went out once for the one Send, and the
    // person reads that the upload is not known to have arrived.
    void sendGoesOutOnce_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<int>("drop");
        for (const char *door : {"Data Transfer", "Machine Calibration", "unattended upload"}) {
            QTest::newRow(QByteArray(door) + ", closed") << QString::fromLatin1(door) << int(HttpPeer::Drop::Close);
            QTest::newRow(QByteArray(door) + ", reset") << QString::fromLatin1(door) << int(HttpPeer::Drop::Reset);
        }
    }
    void sendGoesOutOnce()
    {
        QFETCH(QString, door);
        QFETCH(int, drop);
        HttpPeer form;
        QVERIFY(form.listen(QHostAddress(QStringLiteral("127.0.8.8")), 0));
        form.expectedAuthorization = basic("admin", "pw");
        form.dropAuthorized = HttpPeer::Drop(drop);
        addPrinter("Press", "pw", "127.0.8.8", QString::number(form.serverPort()));
        std::unique_ptr<CMeasureDataUpload> upload = openUploadDoor(door);
        QSignalSpy ended(upload.get(), &CMeasureDataUpload::uploadEnded);
        QTest::mouseClick(upload->ui->okButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        settlePostedEvents();
        int authorised = 0;
        for (const QByteArray &request : qAsConst(form.requests))
            authorised += request.contains("Authorization: " + basic("admin", "pw")) ? 1 : 0;
        QCOMPARE(authorised, 1);
        QVERIFY(upload->lastOutcome.networkFailed);
        const QString said = upload->ui->errorLabel->text();
        QVERIFY2(said.contains(QStringLiteral("not known to have arrived")), qPrintable(said));
        if (door == QLatin1String("Data Transfer")) {
            QTRY_VERIFY(shownResultBox());
            shownResultBox()->close();
        }
    }

    // Print IDs and the printer address of the barcode enter only when they are valid.
    void machineCalibrationBarcode()
    {
        addPrinter("A", "a", "10.0.0.9", "30091");
        addPrinter("B", "b", "10.0.0.5", "30091");
        addPrinter("C", "c", "10.0.0.5", "30091");
        loadMeasurement(2);
        model->commandLineMode = true;
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"SHORT\n@PJL", "ABCDEFGHIJKLM2"};
        model->dataCenter->slotHeaders[1].barcodeExtra = QStringLiteral("10.0.0.5");
        CMeasureDataPrinterSave upload(model.get());
        upload.showDialog(false);
        QVERIFY(upload.ui->editPrintID->text().isEmpty());
        QVERIFY(!upload.ui->okButton->isEnabled());
        QCOMPARE(upload.printIds, (QStringList{"Nil", "ABCDEFGHIJKLM2"}));
        // The address is in the list twice: the later printer is chosen.
        QCOMPARE(upload.ui->printerListTableWidget->currentRow(), 2);
        QCOMPARE(upload.password, QStringLiteral("c"));
        QTest::keyClicks(upload.ui->editPrintID, QStringLiteral("abcdefghijklm1"));
        QCOMPARE(upload.ui->editPrintID->text(), QStringLiteral("ABCDEFGHIJKLM1"));
        QVERIFY(upload.ui->okButton->isEnabled());
    }

    void uploadOfUnopenableFile()
    {
        addPrinter("Press", "pw", "127.0.8.2", "30091");
        loadMeasurement(1);
        CMeasureDataTransfer upload(model.get());
        upload.showDialog(false);
        QVERIFY(!upload.uploadToPrinter("127.0.8.2", "30091", "pw", dir.filePath("missing.txt")));
        QVERIFY(upload.ui->okButton->isEnabled());
        QVERIFY(upload.ui->errorLabel->text().contains("missing.txt"));
    }

    void dataTransferDialog()
    {
        loadMeasurement(1);
        model->dataCenter->slotHeaders[1].sheetBarcodes = QStringList{"P77"};
        writeTemplate(QStringLiteral("Data Transfer spectral.es"), QStringLiteral(".txt"));
        model->commandLineMode = true;
        CMeasureDataTransfer upload(model.get());
        upload.showDialog(false);
        QCOMPARE(upload.dialog->windowTitle(), QStringLiteral("Data Transfer"));
        QCOMPARE(upload.ui->editAddFileName->text(), QStringLiteral("000123"));
        QCOMPARE(upload.ui->labelSaveFileName->text(), QStringLiteral("P77_000123"));
        // The shipped setting is offered beside the one made here; the person picks this one.
        QVERIFY(upload.ui->settingCB->findText(QStringLiteral("DataTransfer - spectral.es")) >= 0);
        upload.ui->settingCB->setCurrentIndex(upload.ui->settingCB->findText(QStringLiteral("Data Transfer spectral.es")));
        QCOMPARE(upload.ui->settingCB->currentText(), QStringLiteral("Data Transfer spectral.es"));
        upload.dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/data_transfer.png"));

        // File mode writes the file and ends the step as done.
        const QString folder = dir.filePath(QStringLiteral("transfer"));
        QDir().mkpath(folder);
        upload.ui->saveRadioButton->click();
        upload.ui->editLocation->setText(folder);
        QSignalSpy closed(model->communication, &CQSCommunication::CloseModuleWindow);
        QTest::mouseClick(upload.ui->okButton, Qt::LeftButton);
        QVERIFY(QFile::exists(folder + "/P77_000123.txt"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(model->workflowState->stepStatus(), 0);
    }

    void dataTransferWithoutWorkflowRecord()
    {
        model->dataCenter->workflowRunning = true;
        model->dataCenter->workflowSettings.clear();
        QSignalSpy closed(model->communication, &CQSCommunication::CloseModuleWindow);
        QCOMPARE(model->communication->DataTransfer(), 0);
        QCOMPARE(model->workflowState->stepStatus(), -2);
        QCOMPARE(closed.count(), 1);
        model->dataCenter->workflowRunning = false;
    }
};

QTEST_MAIN(tst_CommunicationDialogs)
#include "tst_communicationdialogs.moc"
