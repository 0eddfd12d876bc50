#include "colour/greyramps.h"

#include <QtTest>

namespace {

using Patch = std::array<float, 4>;

QVector<float> deviceOf(const QVector<Patch> &patches)
{
    QVector<float> device;
    for (const Patch &p : patches)
        device << p[0] << p[1] << p[2] << p[3];
    return device;
}

// Each ramp as kind letter and patch indices: "K:1,2,3 C:6,5,7".
QString text(const QVector<GreyRamp> &ramps)
{
    QStringList parts;
    for (const GreyRamp &r : ramps) {
        QStringList indices;
        for (int p : r.patches)
            indices << QString::number(p);
        parts << (r.kind == GreyRamp::Black ? QStringLiteral("K:") : QStringLiteral("C:")) + indices.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(QVector<Patch>)

class TestGreyRamps : public QObject
{
    Q_OBJECT
private slots:
    void find_data()
    {
        QTest::addColumn<QVector<Patch>>("patches");
        QTest::addColumn<QString>("ramps");
        // The IT8.7/4's ramps in its order: black from 100 down to paper, then the
        // three-colour greys from the CMY solid down; steps by rising tone value.
        QTest::newRow("IT8.7/4 order") << QVector<Patch>{{0, 0, 0, 100}, {0, 0, 0, 80}, {0, 0, 0, 50}, {0, 0, 0, 20},
                                                         {0, 0, 0, 0},   {100, 85, 85, 0}, {80, 65, 65, 0},
                                                         {40, 27, 27, 0}, {5, 3, 3, 0}, {40, 27, 27, 10}}
                                       << "K:3,2,1 C:8,7,6";
        // Tints and greys standing alone, two in a row, or broken by another colour,
        // are no ramp; nor are greys with unequal magenta and yellow or above cyan.
        QTest::newRow("no ramps") << QVector<Patch>{{0, 0, 0, 20}, {50, 0, 0, 0}, {0, 0, 0, 40}, {0, 0, 0, 60},
                                                    {20, 0, 0, 0}, {50, 40, 40, 0}, {20, 12, 12, 0}, {0, 10, 0, 0},
                                                    {30, 20, 21, 0}, {30, 20, 20, 0}, {10, 12, 12, 0}, {60, 45, 45, 0}}
                                  << "";
        // Two black ramps, each a curve; equal greys count as three-colour greys, and
        // the chart's 1/100 % balance values too.
        QTest::newRow("two ramps of a kind") << QVector<Patch>{{0, 0, 0, 10}, {0, 0, 0, 30}, {0, 0, 0, 50}, {100, 0, 0, 0},
                                                               {0, 0, 0, 60}, {0, 0, 0, 40}, {0, 0, 0, 20},
                                                               {25, 18.88f, 18.88f, 0}, {50, 50, 50, 0}, {75, 66.12f, 66.12f, 0}}
                                             << "K:0,1,2 K:6,5,4 C:7,8,9";
    }
    void find()
    {
        QFETCH(QVector<Patch>, patches);
        QFETCH(QString, ramps);
        QCOMPARE(text(GreyRamps::find(deviceOf(patches), 4, patches.size())), ramps);
    }

    // Other channel counts and short device lists have no ramps.
    void otherCharts()
    {
        const QVector<float> rgb(3 * 5, 128.0f);
        QVERIFY(GreyRamps::find(rgb, 3, 5).isEmpty());
        const QVector<float> cmyk = deviceOf({{0, 0, 0, 10}, {0, 0, 0, 20}, {0, 0, 0, 30}});
        QVERIFY(GreyRamps::find(cmyk, 4, 4).isEmpty());
        QCOMPARE(GreyRamps::patchesOf(GreyRamps::find(cmyk, 4, 3), GreyRamp::Black), (QVector<int>{0, 1, 2}));
        QVERIFY(GreyRamps::patchesOf(GreyRamps::find(cmyk, 4, 3), GreyRamp::ThreeColour).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGreyRamps)
#include "tst_greyramps.moc"
