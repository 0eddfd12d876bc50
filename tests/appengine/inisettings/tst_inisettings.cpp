// The preference files are written from bytes made here and read by QSettings elsewhere
// (and were written by QSettings before): both sides must agree on every value.
#include "appengine/inisettings.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

class TestIniSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int reads = 0;

    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    // QSettings keeps what it read or wrote per file name for the whole process: a file
    // of a new name is parsed from its bytes.
    QVariantMap readBySettings(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("read%1.ini").arg(++reads));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {{QStringLiteral("(unwritable)"), path}};
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

private slots:
    // Values of every kind the settings hold or could hold, under keys that need escaping:
    // QSettings writes the same bytes for them, and each side reads the other's file back
    // to the same values.
    void sameFileAsQSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("geometry bytes") << "MainWindowPosition" << QVariant(QByteArray("\x01\xd9\xd0\xcb\0\x03\0\0\x7f\n\r\"\\ ,;=", 20));
        QTest::newRow("path with blanks") << "UserDataPath" << QVariant(QStringLiteral(" /home/a b/Daten äöü 日本 "));
        QTest::newRow("quote, comma, semicolon, equals") << "Communication_\x01/Name" << QVariant(QStringLiteral("a \"b\", c; d=e\\f"));
        QTest::newRow("control characters and hex after escape") << "Text" << QVariant(QString::fromUtf8("\t\a\b\f\v\x01""abc\xc3\xbf""f0"));
        QTest::newRow("text with a zero") << "Zero" << QVariant(QString::fromLatin1("a\0b", 3));
        QTest::newRow("starts with @") << "At" << QVariant(QStringLiteral("@ByteArray(x)"));
        QTest::newRow("integer") << "Communication/printerCount" << QVariant(3);
        QTest::newRow("double") << "Scale" << QVariant(0.1);
        QTest::newRow("bool") << "Flag" << QVariant(true);
        QTest::newRow("empty text") << "Empty" << QVariant(QString());
        QTest::newRow("invalid") << "Nothing" << QVariant();
        QTest::newRow("list") << "List" << QVariant(QStringList{QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("@c"), QString()});
        QTest::newRow("empty list") << "NoList" << QVariant(QStringList());
        QTest::newRow("list of one") << "One" << QVariant(QStringList{QStringLiteral("x")});
        QTest::newRow("mixed list") << "Mixed" << QVariant(QVariantList{1, QByteArray("b"), QPoint(1, 2)});
        QTest::newRow("point, size, rect") << "Geometry/Rect" << QVariant(QRect(-1, 2, 30, 40));
        QTest::newRow("size") << "Geometry/Size" << QVariant(QSize(5, 6));
        QTest::newRow("point") << "Geometry/Point" << QVariant(QPoint(-7, 8));
        QTest::newRow("colour") << "Colour" << QVariant(QColor(10, 20, 30));
        QTest::newRow("date and time") << "When" << QVariant(QDateTime(QDate(2024, 5, 2), QTime(14, 3, 11), Qt::UTC));
        QTest::newRow("map") << "Map" << QVariant(QVariantMap{{QStringLiteral("k"), 1}});
        QTest::newRow("group named General") << "General/Inside" << QVariant(QStringLiteral("g"));
        QTest::newRow("deep key, odd names") << "A b/C%d/é/日" << QVariant(QStringLiteral("deep"));
    }
    void sameFileAsQSettings()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".ini"));
        const QVariantMap values{{QStringLiteral("Plain"), QStringLiteral("p")}, {key, value}};
        {
            QSettings settings(path, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        const QByteArray written = fileBytes(path);
        QCOMPARE(IniSettings::serialise(values), written);
        QCOMPARE(IniSettings::parse(written), readBySettings(written));
    }

    // Files written by hand or by other versions: comments, quoting, continued lines,
    // a BOM, repeated keys and sections, lines that are no key.
    void readsAsQSettingsReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("comments and blanks") << QByteArray("; first\n\n[General]\n  a = 1 ; note\nb=\"x ; y\"\n;c=3\n");
        QTest::newRow("sections") << QByteArray("top=1\n[%General]\nx=2\n[general]\ny=3\n[g%20h]\nz\\w=4\n[broken\nq=5\n");
        QTest::newRow("escapes") << QByteArray("a=\\x41\\101\\q\\\"\\?\\'\\\nb=\"  padded  \"  \nc=one,  two ,\"th,ree\"\nd=\\x\ne=x  \\\n");
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xef\xbb\xbf\nname=\xc3\xa4\xe6\x97\xa5\n");
        QTest::newRow("Latin-1 without BOM") << QByteArray("name=\xe4\xf6\n");
        QTest::newRow("repeated") << QByteArray("[s]\nk=1\n[t]\nk=2\n[s]\nk=3\nk=4\n");
        QTest::newRow("no key") << QByteArray("just words\nk==v\n\"q=r\"=s\n");
        QTest::newRow("typed forms") << QByteArray("r=@Rect(1 2 3)\np=@Point(1 2)\ns=@String(a)\nb=@ByteArray()\ni=@Invalid()\nl=@@a, @Invalid()\n");
        QTest::newRow("CR line ends") << QByteArray("a=1\r\nb=2\rc=3\n\r");
    }
    void readsAsQSettingsReads()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(IniSettings::parse(text), readBySettings(text));
    }
};

QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
