// Computation mode: the preview printer profile and the simulated print.
#include "colour/analysismath.h"
#include "core/analysisrule.h"
#include "core/calculationcondition.h"
#include "core/progresstask.h"
#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "platform/profiler/vkprofiler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <new>

namespace {

const QString kPreviewProfileName = QStringLiteral("PreviewProfile.icc");
const QString kMeasurementFileName = QStringLiteral("Measurement.txt");
const QString kDefaultReferenceProfile = QStringLiteral("PrinterProfile.icc");
const QString kReferenceProfileFolder = QStringLiteral("/System/Templates/Profiler/ReferenceProfiles/");

} // namespace

int profileBuildProgress(int done, int total, void *user)
{
    auto *task = static_cast<ProgressTask *>(user);
    if (task) {
        const int percent = total > 0 ? int(float(done) * 100.0f / float(total)) : 0;
        task->setProgress(percent);
    }
    // The user may close the progress display here, which deletes it: the task
    // notices, and the build stops.
    QCoreApplication::processEvents();
    return task && task->aborted() ? vkpAbortRequest : 0;
}

std::unique_ptr<char[]> readWholeFile(const QByteArray &path, qint64 *length)
{
    // A folder opens like a file here but has no length to read.
    if (!QFileInfo(QFile::decodeName(path)).isFile())
        return nullptr;
    std::FILE *file = std::fopen(path.constData(), "rb");
    if (!file)
        return nullptr;
    std::unique_ptr<char[]> buffer;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        buffer.reset(new (std::nothrow) char[size_t(size) + 1]);
        if (buffer && std::fread(buffer.get(), 1, size_t(size), file) == size_t(size)) {
            buffer[size_t(size)] = '\0';
            if (length)
                *length = size;
        } else {
            buffer.reset();
        }
    }
    std::fclose(file);
    return buffer;
}

int CQSAnalyze::simulateComputation(const AnalysisInputs &inputs)
{
    CQSDataCenter *d = store();
    if (!d || d->lab.size() < 4)
        return SettingRejected;

    // The simulation reads the profile that the preview build just wrote; without
    // it the run must fail rather than judge an empty simulation.
    const QString path = d->tempPath() + QLatin1Char('/') + kPreviewProfileName;
    if (!QFileInfo(path).isFile())
        return SettingRejected;
    CQSColorCalculator *calc = model->colorCalculator;
    if (!calc)
        return ConversionFailed;

    CalculationCondition condition;
    condition.measurementCondition = inputs.measurementCondition;
    condition.illuminant = inputs.illuminant;
    condition.observer = inputs.observer;
    condition.densityKind = inputs.densityKind;
    for (float &density : condition.paperDensity)
        density = 0.0f;
    for (float &white : condition.whitePoint)
        white = 0.0f;
    condition.renderingIntent = 3;
    condition.transformFlags = 0;

    const int patchCount = d->patchIds.isEmpty() ? 0 : d->patchIds.first().size();
    const QVector<float> reference = d->lab.at(3);
    QVector<float> cmyk;
    cmyk.reserve(patchCount * 4);
    if (calc->setupConversion(ColorDataLab, ColorDataCMYK, condition, QString(), path) != 0)
        return ConversionFailed;
    for (int p = 0; p < patchCount; ++p) {
        float device[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        const qint64 start = qint64(p) * 3;
        if (start + 3 <= reference.size() && !AnalysisMath::isNoData(reference.constData() + start, 3))
            // a value that does not convert stays without data (-1)
            (void)calc->convert(reference.constData() + start, device);
        for (float v : device)
            cmyk.append(v);
    }

    QVector<float> simulated;
    simulated.reserve(patchCount * 3);
    if (calc->setupConversion(ColorDataCMYK, ColorDataLab, condition, path, QString()) != 0)
        return ConversionFailed;
    for (int p = 0; p < patchCount; ++p) {
        float result[3] = {-1.0f, -1.0f, -1.0f};
        const float *device = cmyk.constData() + qint64(p) * 4;
        if (!AnalysisMath::isNoData(device, 4))
            (void)calc->convert(device, result); // a value that does not convert stays without data (-1)
        for (float v : result)
            simulated.append(v);
    }

    // Slot 4 holds the simulation; appending to a shorter lab would have put it in
    // whichever slot came next.
    d->ensureSlot(4);
    d->deviceValues[4] = cmyk;
    d->lab[4] = simulated;
    return Ok;
}

int CQSAnalyze::createPreviewProfile(const QString &referenceProfileName, const AnalysisInputs &given)
{
    CQSDataCenter *d = store();
    if (!d)
        return PreviewFailed;
    const QString temp = d->tempPath();
    const QString measurementPath = temp + QLatin1Char('/') + kMeasurementFileName;
    const QString resultPath = temp + QLatin1Char('/') + kPreviewProfileName;
    // The name comes from a setting file (blank: none given): only a bare file name inside the
    // reference-profile folder is accepted.
    QString name = QFileInfo(referenceProfileName).fileName();
    if (referenceProfileName.trimmed().isEmpty())
        name = kDefaultReferenceProfile;
    const bool nameOk = FileNames::isBareName(name);
    const QString referencePath = d->workingFolder + kReferenceProfileFolder + name;

    ProgressTask progress(given.openProgress ? given.openProgress(tr("Calculating values...")) : nullptr);

    qint64 measurementLength = 0;
    const std::unique_ptr<char[]> data =
        nameOk ? readWholeFile(QFile::encodeName(measurementPath), &measurementLength) : nullptr;
    const bool referenceUsed = nameOk && QFileInfo(referencePath).isFile();

    // Everything the build reads: the same measurement with the same reference profile
    // gives the same preview, so an unchanged one is kept instead of built again.
    QByteArray inputs;
    if (data) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The export stamps its time in CREATED; the builder reads only the data.
        const QByteArray text = QByteArray::fromRawData(data.get(), int(measurementLength));
        for (const QByteArray &line : text.split('\n')) {
            if (!line.startsWith("CREATED"))
                hash.addData(line + '\n');
        }
        if (referenceUsed) {
            hash.addData(QFile::encodeName(referencePath));
            QFile reference(referencePath);
            if (reference.open(QIODevice::ReadOnly))
                hash.addData(&reference);
        }
        inputs = hash.result();
    }
    const QFileInfo written(resultPath);
    if (!inputs.isEmpty() && inputs == previewBuilt.inputs && previewBuilt.path == resultPath && written.isFile()
        && written.size() == previewBuilt.size && written.lastModified() == previewBuilt.written) {
        progress.finish();
        return Ok;
    }
    previewBuilt = PreviewBuilt();

    // An earlier preview must not stand in for one that failed now.
    QFile::remove(resultPath);

    vkpParameters parameters = vkpCreateParameters();
    vkpText unused = vkpCreateText();
    // The reference profile only lends the builder the gamut its rendering tables
    // compress from; the preview is judged colorimetrically, so a reference that is
    // not there (the default one does not ship) leaves the builder's own gamut
    // instead of failing the preview.
    if (referenceUsed)
        vkpSetParameter(parameters, "RefProfile", QFile::encodeName(referencePath).constData());
    vkpText output = vkpCreateText();
    vkpSetText(output, resultPath.toUtf8().constData());

    int code = 0;
    if (!nameOk) {
        code = ReadFailed;
    } else if (!data) {
        code = ReadFailed;
    } else {
        vkpSetParameter(parameters, "DCSData", data.get());
        code = vkpSetParameter(parameters, "PCSData", data.get());
    }
    if (code == 0) {
        vkpSetGlobalOption("MaxThreads", "-1");
        code = vkpBuildProfile(parameters, output, profileBuildProgress, &progress);
        vkpSetGlobalOption("MaxThreads", "0");
    }

    vkpFreeText(unused);
    vkpFreeText(output);
    vkpFreeParameters(parameters);

    if (progress.aborted()) {
        // Closed by the user: no preview, and nothing more to show.
        QFile::remove(resultPath);
        return PreviewFailed;
    }
    if (code != 0) {
        progress.showFailure(tr("Error while calculating Preview Profile. Error code - ") + QString::number(code));
        return PreviewFailed;
    }
    const QFileInfo built(resultPath);
    previewBuilt = {inputs, resultPath, built.size(), built.lastModified()};
    progress.finish();
    return Ok;
}
