// Every picture a window loads from the Resources folder ships there: the names are
// collected from the program's own sources (literal names and the ones composed from
// a pattern), so a picture added to a window without its drawing fails here.
#include "core/cqsdatacenter.h"

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QStringList productFolders{QStringLiteral("platform"),  QStringLiteral("core"),      QStringLiteral("colour"),
                                 QStringLiteral("datafile"),  QStringLiteral("exchange"),  QStringLiteral("widgets"),
                                 QStringLiteral("instruments"), QStringLiteral("datawindow"), QStringLiteral("profiler"),
                                 QStringLiteral("communication"), QStringLiteral("workflow"), QStringLiteral("appengine"),
                                 QStringLiteral("model"),     QStringLiteral("app"),       QStringLiteral("configtool")};

// Pictures the program writes itself (chart pictures of a report, a label) rather
// than reads from the Resources folder.
// Pictures the suite writes itself, and a chart's thumbnails, which lie beside the chart
// (`<thumbnail>_<sheets>p-<sheet>.png`), not in Resources.
const QStringList writtenAtRunTime{QStringLiteral("abChart.png"),        QStringLiteral("LCChart.png"),
                                   QStringLiteral("deltaCChart.png"),    QStringLiteral("deltaEChart.png"),
                                   QStringLiteral("linearLeftChart.png"), QStringLiteral("linearRightChart.png"),
                                   QStringLiteral("Label.jpg"),          QStringLiteral("_%1p-%2.png")};

QStringList expand(const QString &pattern, const QStringList &first, const QStringList &second = {QString()})
{
    QStringList names;
    for (const QString &a : first)
        for (const QString &b : second)
            names << (second.first().isNull() ? pattern.arg(a) : pattern.arg(a, b));
    return names;
}

// The names a composed pattern stands for, as the code that fills it in uses them.
QHash<QString, QStringList> composedNames()
{
    const QStringList dataWindowTools{QStringLiteral("Measure"), QStringLiteral("Analyze"), QStringLiteral("2D"),
                                      QStringLiteral("LIN"), QStringLiteral("Profiler")};
    const QStringList states{QStringLiteral("ON"), QStringLiteral("OFF")};
    QStringList gcrSteps;
    for (int n = 0; n <= 100; n += 5)
        gcrSteps << QString::number(n);
    QHash<QString, QStringList> names;
    // The data window's tool bar (with its separators) and the 2D/LIN toggles.
    names.insert(QStringLiteral("%1_Header_%2.png"), expand(QStringLiteral("%1_Header_%2.png"), dataWindowTools, states)
                                                         << QStringLiteral("Separator_Header_OFF.png"));
    // The profiler's tool bar and the switched-off toggles.
    names.insert(QStringLiteral("%1_Header_OFF.png"),
                 expand(QStringLiteral("%1_Header_OFF.png"),
                        {QStringLiteral("Measure"), QStringLiteral("Visualize"), QStringLiteral("2D"), QStringLiteral("LIN")}));
    names.insert(QStringLiteral("%1_Header_ON.png"),
                 expand(QStringLiteral("%1_Header_ON.png"), {QStringLiteral("2D"), QStringLiteral("LIN")}));
    names.insert(QStringLiteral("BlackGen_GCRstrength_%1.png"), expand(QStringLiteral("BlackGen_GCRstrength_%1.png"), gcrSteps));
    return names;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

    // Every literal picture name of the product's sources, with the file naming it.
    QMap<QString, QString> loadedNames()
    {
        static const QRegularExpression literal(
            QStringLiteral("[\">]([^\"<>\\\\\\s]*\\.(?:png|ico|icns|jpg|svg))[\"<]"));
        QMap<QString, QString> names;
        for (const QString &folder : productFolders) {
            QDirIterator it(QStringLiteral(QS_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                                        QStringLiteral("*.ui")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // The generators draw pictures; they do not load them.
                if (path.contains(QStringLiteral("/tools/")))
                    continue;
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QString text = QString::fromUtf8(file.readAll());
                auto matches = literal.globalMatch(text);
                while (matches.hasNext()) {
                    QString name = matches.next().captured(1);
                    if (name.startsWith(QLatin1Char('/')))
                        name.remove(0, 1);
                    // A bare extension is the tail of a name made from a list (tools,
                    // file kinds) or of a user's own picture; those are checked below.
                    if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')))
                        continue;
                    names.insert(name, QDir(QStringLiteral(QS_SOURCE_DIR)).relativeFilePath(path));
                }
            }
        }
        // Templates name pictures of the Resources folder through $Resources.
        static const QRegularExpression templated(QStringLiteral("\\$Resources/([\\w.-]+\\.(?:png|jpg))"));
        QDirIterator it(QStringLiteral(QS_SOURCE_DIR "/resources/files"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            auto matches = templated.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                names.insert(matches.next().captured(1), QDir(QStringLiteral(QS_SOURCE_DIR)).relativeFilePath(file.fileName()));
        }
        return names;
    }

    static QString missing(const QStringList &names, const QString &from)
    {
        QStringList absent;
        for (const QString &name : names) {
            const QString path = QStringLiteral(QS_RESOURCES_DIR "/") + name;
            if (!QFileInfo::exists(path) || (name.endsWith(QLatin1String(".png")) && QImage(path).isNull()))
                absent << name + QStringLiteral(" (") + from + QLatin1Char(')');
        }
        return absent.join(QStringLiteral(", "));
    }

private slots:
    void everyLoadedPictureShips()
    {
        const QMap<QString, QString> names = loadedNames();
        // The collection itself works: it finds the tool bar's pattern and a page picture.
        QVERIFY(names.contains(QStringLiteral("%1_Header_%2.png")));
        QVERIFY(names.contains(QStringLiteral("Backward.png")));
        const QHash<QString, QStringList> composed = composedNames();
        QStringList absent;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (writtenAtRunTime.contains(it.key()))
                continue;
            QStringList expanded{it.key()};
            if (it.key().contains(QLatin1Char('%'))) {
                QVERIFY2(composed.contains(it.key()),
                         qPrintable(QStringLiteral("%1 in %2 composes picture names this test does not know; add them")
                                        .arg(it.key(), it.value())));
                expanded = composed.value(it.key());
            }
            const QString gap = missing(expanded, it.value());
            if (!gap.isEmpty())
                absent << gap;
        }
        QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("Missing from Resources: ") + absent.join(QStringLiteral(", "))));
    }

    // The tool-bar buttons carry the tool's glyph only: their names are the buttons'
    // translated texts. A row of letters drawn into a picture ("Measure") stays English
    // in every language.
    void toolBarPicturesCarryNoWords_data()
    {
        QTest::addColumn<QString>("picture");
        for (const char *tool : {"Measure", "Analyze", "2D", "LIN", "Profiler", "Visualize"})
            for (const char *state : {"ON", "OFF"})
                QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(QLatin1String(tool), QLatin1String(state))))
                    << QStringLiteral("%1_Header_%2.png").arg(QLatin1String(tool), QLatin1String(state));
    }
    void toolBarPicturesCarryNoWords()
    {
        QFETCH(QString, picture);
        const QImage image = QImage(QStringLiteral(QS_RESOURCES_DIR "/") + picture).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        // The light ink of glyph and letters, on the dark bar or the tool's colour.
        const auto ink = [&image](int x, int y) {
            const QRgb p = image.pixel(x, y);
            return qAlpha(p) > 150 && qMin(qRed(p), qMin(qGreen(p), qBlue(p))) >= 200;
        };
        // The separate marks of ink, by the rows they span.
        QVector<int> mark(image.width() * image.height(), -1);
        QVector<QPair<int, int>> rows;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!ink(x, y) || mark[y * image.width() + x] >= 0)
                    continue;
                QVector<QPoint> todo{QPoint(x, y)};
                mark[y * image.width() + x] = rows.size();
                QPair<int, int> span(y, y);
                while (!todo.isEmpty()) {
                    const QPoint at = todo.takeLast();
                    span.first = qMin(span.first, at.y());
                    span.second = qMax(span.second, at.y());
                    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint next = at + step;
                        if (!image.rect().contains(next) || !ink(next.x(), next.y())
                            || mark[next.y() * image.width() + next.x()] >= 0)
                            continue;
                        mark[next.y() * image.width() + next.x()] = rows.size();
                        todo.append(next);
                    }
                }
                rows.append(span);
            }
        }
        // Letters are small marks side by side on one line; a glyph has at most a few
        // on any line (the three patches of a row, two points of the a*b* plane).
        int mostOnALine = 0;
        for (int y = 0; y < image.height(); ++y) {
            int onLine = 0;
            for (const auto &span : qAsConst(rows))
                onLine += span.first <= y && y <= span.second && span.second - span.first <= 12 ? 1 : 0;
            mostOnALine = qMax(mostOnALine, onLine);
        }
        QVERIFY2(mostOnALine < 4, qPrintable(QStringLiteral("%1 marks on one line of %2: a word in the picture")
                                                 .arg(mostOnALine)
                                                 .arg(picture)));
    }

    void listIconsShip()
    {
        // The Commander tab shows each tool by its name's picture, the Data tab each
        // file by its suffix's picture.
        CQSDataCenter center(nullptr);
        (void)center.buildVocabulary(); // always 0
        QStringList names;
        for (const QString &tool : qAsConst(center.toolNames))
            names << tool + QStringLiteral(".png");
        for (const char *kind : {"xml", "q4chart", "q4meas", "icc", "txt", "csv", "cxf", "ws", "md", "ini", "cdx", "mdl"})
            names << QString::fromLatin1(kind) + QStringLiteral(".png");
        QVERIFY(names.size() > 12);
        const QString gap = missing(names, QStringLiteral("list icons"));
        QVERIFY2(gap.isEmpty(), qPrintable(gap));
    }
};

QTEST_GUILESS_MAIN(tst_Pictures)
#include "tst_pictures.moc"
