#pragma once
// Checks an exported measurement against ArgyllCMS, an independent reader: txt2ti3
// must load the CGATS file, and spec2cie's colour of its spectra (D50, CIE 1931 2°)
// must agree with the L*a*b* the file states and with the colour the program holds.
#include <lcms2.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QVector>

namespace argyllcheck {

inline QString txt2ti3()
{
    return QStandardPaths::findExecutable(QStringLiteral("txt2ti3"));
}

inline QString spec2cie()
{
    return QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
}

inline bool available()
{
    return !txt2ti3().isEmpty() && !spec2cie().isEmpty();
}

// A CGATS/ti3 file's L*a*b* per row (from XYZ under D50 where it has no L*a*b*),
// through Little CMS's IT8 parser.
inline bool readLab(const QString &file, QVector<cmsCIELab> *lab)
{
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
    if (!it8)
        return false;
    const int l = cmsIT8FindDataFormat(it8, "LAB_L"), a = cmsIT8FindDataFormat(it8, "LAB_A"),
              b = cmsIT8FindDataFormat(it8, "LAB_B");
    const int x = cmsIT8FindDataFormat(it8, "XYZ_X"), y = cmsIT8FindDataFormat(it8, "XYZ_Y"),
              z = cmsIT8FindDataFormat(it8, "XYZ_Z");
    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < rows; ++r) {
        cmsCIELab v;
        if (l >= 0 && a >= 0 && b >= 0) {
            v = {cmsIT8GetDataRowColDbl(it8, r, l), cmsIT8GetDataRowColDbl(it8, r, a), cmsIT8GetDataRowColDbl(it8, r, b)};
        } else if (x >= 0 && y >= 0 && z >= 0) {
            const cmsCIEXYZ xyz{cmsIT8GetDataRowColDbl(it8, r, x) / 100.0, cmsIT8GetDataRowColDbl(it8, r, y) / 100.0,
                                cmsIT8GetDataRowColDbl(it8, r, z) / 100.0};
            cmsXYZ2Lab(cmsD50_XYZ(), &v, &xyz);
        } else {
            cmsIT8Free(it8);
            return false;
        }
        lab->append(v);
    }
    cmsIT8Free(it8);
    return true;
}

// L*a*b* under D50 of `count` XYZ triples (0-100) as the data store keeps them.
inline QVector<cmsCIELab> labOf(const QVector<float> &xyz, int count)
{
    QVector<cmsCIELab> out;
    for (int p = 0; p < count && 3 * p + 2 < xyz.size(); ++p) {
        const cmsCIEXYZ v{xyz[3 * p] / 100.0, xyz[3 * p + 1] / 100.0, xyz[3 * p + 2] / 100.0};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &v);
        out.append(lab);
    }
    return out;
}

struct Result
{
    QString error; // empty when ArgyllCMS read the file
    int rows = 0;
    double worstAgainstFile = 0; // largest ΔE00, spec2cie against the file's own L*a*b*
    double worstAgainstHeld = 0; // largest ΔE00, spec2cie against `held`
};

// Runs txt2ti3 and spec2cie on `file` (their output goes beside it) and compares.
inline Result check(const QString &file, const QVector<cmsCIELab> &held)
{
    Result result;
    const QString stem = QFileInfo(file).absolutePath() + QLatin1Char('/') + QFileInfo(file).completeBaseName();
    const auto run = [&](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(QFileInfo(file).absolutePath());
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            result.error = QFileInfo(program).fileName() + QStringLiteral(": ")
                           + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return result.error.isEmpty();
    };
    if (!run(txt2ti3(), {file, stem})
        || !run(spec2cie(), {QStringLiteral("-i"), QStringLiteral("D50"), QStringLiteral("-o"), QStringLiteral("1931_2"),
                             stem + QStringLiteral(".ti3"), stem + QStringLiteral("_cie.ti3")}))
        return result;
    QVector<cmsCIELab> stated, argyll;
    if (!readLab(file, &stated)) {
        result.error = QStringLiteral("Little CMS cannot read %1").arg(file);
        return result;
    }
    // txt2ti3 wraps a quoted sample name in two more pairs of quotes, which Little CMS's
    // parser refuses: one pair is kept for reading.
    QFile cie(stem + QStringLiteral("_cie.ti3"));
    QFile plain(stem + QStringLiteral("_plain.ti3"));
    if (!cie.open(QIODevice::ReadOnly) || !plain.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("spec2cie's output cannot be read");
        return result;
    }
    plain.write(cie.readAll().replace("\"\"\"", "\""));
    plain.close();
    if (!readLab(plain.fileName(), &argyll)) {
        result.error = QStringLiteral("Little CMS cannot read spec2cie's output");
        return result;
    }
    result.rows = stated.size();
    if (argyll.size() != stated.size() || held.size() != stated.size()) {
        result.error = QStringLiteral("%1 rows in the file, %2 from spec2cie, %3 held")
                           .arg(stated.size())
                           .arg(argyll.size())
                           .arg(held.size());
        return result;
    }
    for (int i = 0; i < stated.size(); ++i) {
        result.worstAgainstFile = qMax(result.worstAgainstFile, cmsCIE2000DeltaE(&stated[i], &argyll[i], 1, 1, 1));
        result.worstAgainstHeld = qMax(result.worstAgainstHeld, cmsCIE2000DeltaE(&held[i], &argyll[i], 1, 1, 1));
    }
    return result;
}

} // namespace argyllcheck
