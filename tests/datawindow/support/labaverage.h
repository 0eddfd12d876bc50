#pragma once
// The outside judges of an Analyze run's average: Little CMS's CIEDE2000 over the
// patches of two CGATS files paired by their device values, and ArgyllCMS's colverify.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QVector>

#include <lcms2.h>

#include <algorithm>
#include <functional>

namespace labaverage {

// One patch of a CGATS file: its sample id, CMYK and L*a*b*.
struct Row
{
    int id = 0;
    float cmyk[4] = {};
    float lab[3] = {};
};

// The patches of a CGATS file with SAMPLE_ID, CMYK and L*a*b* columns, as Little CMS's
// IT8 parser reads them; none when a column is missing.
inline QVector<Row> readPatches(const QString &path)
{
    QVector<Row> rows;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
    if (!it8)
        return rows;
    const char *cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
    int cmykColumn[4], labColumn[3];
    bool complete = cmsIT8FindDataFormat(it8, "SAMPLE_ID") >= 0;
    for (int c = 0; c < 4; ++c)
        complete = (cmykColumn[c] = cmsIT8FindDataFormat(it8, cmyk[c])) >= 0 && complete;
    for (int c = 0; c < 3; ++c)
        complete = (labColumn[c] = cmsIT8FindDataFormat(it8, lab[c])) >= 0 && complete;
    const int count = complete ? static_cast<int>(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")) : 0;
    for (int n = 0; n < count; ++n) {
        Row r;
        r.id = QByteArray(cmsIT8GetPatchName(it8, n, nullptr)).toInt();
        for (int c = 0; c < 4; ++c)
            r.cmyk[c] = static_cast<float>(cmsIT8GetDataRowColDbl(it8, n, cmykColumn[c]));
        for (int c = 0; c < 3; ++c)
            r.lab[c] = static_cast<float>(cmsIT8GetDataRowColDbl(it8, n, labColumn[c]));
        rows.append(r);
    }
    cmsIT8Free(it8);
    return rows;
}

// The average CIEDE2000 of each measured patch against the reference patch of equal
// device values, as Little CMS computes it; negative when nothing pairs. With `adapt`,
// each reference L*a*b* is first passed through it.
inline double averageDeltaE00(const QVector<Row> &measured, const QVector<Row> &reference,
                              const std::function<cmsCIELab(const cmsCIELab &)> &adapt = nullptr)
{
    double sum = 0;
    int n = 0;
    for (const Row &m : measured) {
        for (const Row &r : reference) {
            if (!std::equal(m.cmyk, m.cmyk + 4, r.cmyk))
                continue;
            const cmsCIELab x{m.lab[0], m.lab[1], m.lab[2]};
            cmsCIELab y{r.lab[0], r.lab[1], r.lab[2]};
            if (adapt)
                y = adapt(y);
            sum += cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
            ++n;
            break;
        }
    }
    return n ? sum / n : -1;
}

// ArgyllCMS's average CIEDE2000 of `measured` against `reference`; negative when
// colverify is not installed or says nothing.
inline double colverifyAverage(const QString &reference, const QString &measured)
{
    const QString colverify = QStandardPaths::findExecutable(QStringLiteral("colverify"));
    if (colverify.isEmpty())
        return -1;
    QProcess run;
    run.start(colverify, {QStringLiteral("-k"), QStringLiteral("-D"), reference, measured});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("Total errors \\(CIEDE2000\\):\\s+peak = [0-9.]+, avg = ([0-9.]+)"))
            .match(QString::fromLocal8Bit(run.readAllStandardOutput()));
    return found.hasMatch() ? found.captured(1).toDouble() : -1;
}

} // namespace labaverage
