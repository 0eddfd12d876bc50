// A file's kind and a suffix swap look at the file name's last suffix only: folder
// names and texts inside the name never count.
#include "core/filekinds.h"
#include "core/filenames.h"

#include <QtTest>

// Checks FileKinds and FileNames as plain string functions: paths go in, and suffixes, kinds,
// swapped names or faults come out, without a file being opened. Each test takes its cases from
// the slot of the same name ending in _data, which Qt Test runs first; QFETCH and QTEST then look
// columns up by name, so a column renamed in one slot must be renamed in the other. Kinds compare
// the suffix exactly, while written names also recognise an extension in another case.
class TestFileKinds : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("measurement");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("package");
        QTest::addColumn<bool>("profile");
        // The flags narrow step by step: .qn2 is a measurement, editable and a package, .mdl in
        // the next row loses the package flag, and .q4meas after it is a measurement only.
        QTest::newRow("package") << "/w/Chart_00001.qn2" << ".qn2" << true << true << true << false;
        QTest::newRow("binary") << "/w/Chart_0001.mdl" << ".mdl" << true << true << false << false;
        QTest::newRow("q4meas") << "/w/Chart.q4meas" << ".q4meas" << true << false << false << false;
        QTest::newRow("chart in my.qn2 files") << "/h/my.qn2 files/Chart.cdx" << ".cdx" << false << false << false
                                               << false;
        QTest::newRow("text in a folder mdl") << "/h/mdl/FOGRA39L.ti3" << ".ti3" << false << false << false << false;
        // The only dot belongs to the folder, so the suffix must come out empty. Cutting at the
        // last dot of the whole path would give ".qn2/Chart".
        QTest::newRow("file without suffix in a.qn2") << "/h/a.qn2/Chart" << "" << false << false << false << false;
        QTest::newRow("kind inside the name") << "/h/Run.mdl copy.txt" << ".txt" << false << false << false << false;
        QTest::newRow("profile in icc folder") << "/h/x.icc/Proof.icm" << ".icm" << false << false << false << true;
        // suffixOf returns the suffix in its own case, and no kind accepts ".QN2", so kinds are
        // matched case-sensitively.
        QTest::newRow("upper case") << "/h/Chart.QN2" << ".QN2" << false << false << false << false;
        QTest::newRow("only a suffix") << "/h/.qn2" << ".qn2" << true << true << true << false;
        QTest::newRow("bare name") << "Proof.icc" << ".icc" << false << false << false << true;
    }
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(QString, suffix);
        QCOMPARE(FileKinds::suffixOf(path), suffix);
        QTEST(FileKinds::isMeasurement(path), "measurement");
        QTEST(FileKinds::isEditableMeasurement(path), "editable");
        QTEST(FileKinds::isPackage(path), "package");
        QTEST(FileKinds::isProfile(path), "profile");
        // Binary needs no column of its own, as it follows from two others: true for .mdl and
        // .q4meas, false for .qn2 and for whatever is no measurement.
        QCOMPARE(FileKinds::isBinaryMeasurement(path), FileKinds::isMeasurement(path) && !FileKinds::isPackage(path));
    }

    void swaps_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("withQn2");
        QTest::addColumn<QString>("bare");
        QTest::addColumn<QString>("withoutMeasurementSuffix");
        QTest::newRow("binary") << "/w/Run.mdl" << "/w/Run.qn2" << "/w/Run" << "/w/Run";
        QTest::newRow("folder a.mdl") << "/w/a.mdl/Run.mdl" << "/w/a.mdl/Run.qn2" << "/w/a.mdl/Run" << "/w/a.mdl/Run";
        // The last suffix here is ".txt". The unrestricted calls replace or cut it, but the call
        // with a list leaves the name whole because ".txt" is not in that list.
        QTest::newRow("mdl inside the name") << "/w/Run.mdl copy.txt" << "/w/Run.mdl copy.qn2" << "/w/Run.mdl copy"
                                             << "/w/Run.mdl copy.txt";
        // With no suffix to replace, withSuffix appends one, and the dot in the folder name is
        // left alone.
        QTest::newRow("no suffix in my.qn2 files") << "/h/my.qn2 files/Run" << "/h/my.qn2 files/Run.qn2"
                                                   << "/h/my.qn2 files/Run" << "/h/my.qn2 files/Run";
        // One call removes one suffix, even when the suffix then exposed is in the list too:
        // "Run.qn2.mdl" ends as "Run.qn2", not "Run".
        QTest::newRow("two suffixes") << "/w/Run.qn2.mdl" << "/w/Run.qn2.qn2" << "/w/Run.qn2" << "/w/Run.qn2";
    }
    void swaps()
    {
        QFETCH(QString, path);
        QTEST(FileKinds::withSuffix(path, QLatin1String(".qn2")), "withQn2");
        QTEST(FileKinds::withoutSuffix(path), "bare");
        QTEST(FileKinds::withoutSuffix(path, {QLatin1String(".mdl"), QLatin1String(".qn2")}),
              "withoutMeasurementSuffix");
    }

    // The names files are written under: a dot inside a person's name stays, only an
    // extension the suite knows is replaced.
    void writtenNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stem");
        QTest::newRow("dotted chart name") << "/o/IT8.7-4_QUORIN-3_A4_00001" << ".txt" << "/o/IT8.7-4_QUORIN-3_A4_00001.txt"
                                           << "/o/IT8.7-4_QUORIN-3_A4_00001";
        // The extension may be passed without its dot. ".2" is no known extension, so it stays in
        // the stem and ".txt" is added behind it.
        QTest::newRow("dotted run") << "press.run.2" << "txt" << "press.run.2.txt" << "press.run.2";
        QTest::newRow("own extension") << "/o/a.b.txt" << ".txt" << "/o/a.b.txt" << "/o/a.b";
        // The asked extension is found in any case and the name keeps its own spelling. The ".QN2"
        // row below differs: there the result is rewritten in lower case, the form the kind checks
        // accept.
        QTest::newRow("upper case") << "/o/report.CXF" << ".cxf" << "/o/report.CXF" << "/o/report";
        QTest::newRow("known replaced") << "/o/press.qn2" << ".csv" << "/o/press.csv" << "/o/press";
        QTest::newRow("known upper case replaced") << "/o/press.PDF" << ".icc" << "/o/press.icc" << "/o/press";
        QTest::newRow("extension inside the name") << "/o/my.cxf.v2" << ".cxf" << "/o/my.cxf.v2.cxf" << "/o/my.cxf.v2";
        QTest::newRow("dot in the folder") << "/o/g7.run/lin" << ".icc" << "/o/g7.run/lin.icc" << "/o/g7.run/lin";
        // A name that is only ".txt" counts as a stem, so the extension is added once more.
        // Completing "/o/.txt.txt" again adds nothing, since it now has a stem before its
        // extension.
        QTest::newRow("only an extension") << "/o/.txt" << ".txt" << "/o/.txt.txt" << "/o/.txt";
        QTest::newRow("own measurement in another case") << "/o/run.QN2" << ".qn2" << "/o/run.qn2" << "/o/run";
        QTest::newRow("no extension asked") << "/o/run.2" << "" << "/o/run.2" << "/o/run.2";
    }
    void writtenNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QTEST(FileNames::withExtension(path, extension), "written");
        QTEST(FileNames::stem(path, extension), "stem");
        // Completing twice changes nothing.
        QCOMPARE(FileNames::withExtension(FileNames::withExtension(path, extension), extension),
                 FileNames::withExtension(path, extension));
    }

    void filterExtensions_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::newRow("named") << "ICC profiles (*.icc)" << ".icc";
        QTest::newRow("bare") << "*.pdf" << ".pdf";
        // Two parts stand in brackets; the extension has to come from the "*.txt" pattern and not
        // from "(CGATS)".
        QTest::newRow("export setting") << "Colormanagement M1 (CGATS) (*.txt)" << ".txt";
        // A wildcard extension names none, so the result is empty and not ".*".
        QTest::newRow("every file") << "all Files (*.*)" << "";
        QTest::newRow("none") << "Measurement" << "";
    }
    void filterExtensions()
    {
        QFETCH(QString, filter);
        QTEST(FileNames::filterExtension(filter), "extension");
    }

    // A name joined to a folder names one file in it and nothing else.
    void bareNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        using F = FileNames::BareNameFault;
        QTest::newRow("plain") << "ref2" << int(F::None);
        QTest::newRow("dots inside") << "IT8.7-4_QUORIN-3_A4_00001.qn2" << int(F::None);
        QTest::newRow("blanks inside") << " two words " << int(F::None);
        QTest::newRow("leading dot") << ".hidden" << int(F::None);
        QTest::newRow("three dots") << "..." << int(F::None);
        QTest::newRow("empty") << "" << int(F::Empty);
        QTest::newRow("only blanks") << "   " << int(F::Blank);
        QTest::newRow("only a tab and a line break") << "\t\n" << int(F::Blank);
        QTest::newRow("this folder") << "." << int(F::Folder);
        QTest::newRow("parent folder") << ".." << int(F::Folder);
        QTest::newRow("into the parent") << "../ref.txt" << int(F::Separator);
        QTest::newRow("absolute") << "/etc/passwd" << int(F::Separator);
        // Without the slash this name would be blank, yet the separator is what gets reported.
        // "../ref.txt" above likewise reports the separator and not the parent folder.
        QTest::newRow("blanks around a slash") << " / " << int(F::Separator);
        QTest::newRow("backslash") << "a\\b" << int(F::Separator);
        // The text is joined from pieces because a QString built from a plain C string ends at its
        // first NUL, which would leave just "a" to test.
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << int(F::Nul);
    }
    void bareNames()
    {
        QFETCH(QString, name);
        QFETCH(int, fault);
        QCOMPARE(int(FileNames::bareNameFault(name)), fault);
        // Ties the two functions together: a name is bare exactly when bareNameFault finds
        // nothing, so a new fault must also make isBareName false.
        QCOMPARE(FileNames::isBareName(name), fault == int(FileNames::BareNameFault::None));
    }
};

QTEST_GUILESS_MAIN(TestFileKinds)
#include "tst_filekinds.moc"
