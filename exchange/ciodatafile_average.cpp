// A data slot filled through an ICC profile, and the averaging of measurement files.
#include "datafile/ciodatafile.h"

#include "core/cqsdatacenter.h"
#include "exchange/exchangeinternal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace exchangeinternal;

// Copies the patch IDs and device values of slot 0 into the given slot and converts each patch's
// device values to L*a*b* through the profile. Of the measured data only the slot's L*a*b* is
// written. The result is 0 on every path: a profile that cannot be set up shows as a device
// channel count of 0 and as rows of -1.
int CIODataFile::computeSlotFromProfile(const QString &profileFile, int slot)
{
    CQSDataCenter *store = dataCenter();
    if (!store || slot < 0)
        return 0;
    SlotHeader fresh;
    fresh.measurementCondition = 1;
    fresh.illuminant = 20;
    store->ensureSlot(slot, fresh);
    const QVector<qint32> ids = store->patchIds.value(0);
    const QVector<float> device = store->deviceValues.value(0);
    store->patchIds[slot] = ids;
    store->deviceValues[slot] = device;

    // The data window's display condition (the store gives M1, D50, 2 degrees, Status T
    // until the window exists).
    CalculationCondition condition;
    condition.measurementCondition = store->displayConditionValue(0);
    condition.illuminant = store->displayConditionValue(1);
    condition.observer = store->displayConditionValue(2);
    condition.densityKind = store->displayConditionValue(3);
    std::fill(std::begin(condition.paperDensity), std::end(condition.paperDensity), 0.0f);
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
    condition.renderingIntent = 3;
    condition.transformFlags = 0;
    const int n = channelCount(*store, 0);
    // Beyond RGB and CMYK the type is counted on from ColorDataCMYK, so six channels give
    // ColorDataCMYK + 6.
    const int inputType = n == 3 ? ColorDataRGB : n == 4 ? ColorDataCMYK : ColorDataCMYK + n;
    CQSColorCalculator &engine = colorEngine(*this);
    const bool prepared =
        n > 0 && engine.setupConversion(inputType, ColorDataLab, condition, profileFile, QString()) == 0;
    store->slotHeaders[slot].deviceChannelCount = prepared ? n : 0;
    QVector<float> lab;
    lab.reserve(3 * ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        // A patch without device values or without a prepared conversion keeps these -1 marks, so
        // the L*a*b* list still has three numbers for each ID.
        float out[3] = {-1.0f, -1.0f, -1.0f};
        const float *values = prepared ? slotValues(store->deviceValues, 0, n * i, n) : nullptr;
        // Whatever a failed conversion left in out is replaced by the marks.
        if (values && engine.convert(values, out) != 0)
            std::fill(out, out + 3, -1.0f);
        lab << out[0] << out[1] << out[2];
    }
    store->lab[slot] = lab;
    return 0;
}

// Imports the files one after the other into the same slot, gathers sums and spectra, then writes
// the means back there and exports them. Patches are matched by row position alone, so the files
// must list them in the same order. Files left out are named in averageSkippedFiles.
int CIODataFile::averageMeasurementFiles(const QStringList &files, const QString &outputFile,
                                         const QString &exportSetting)
{
    averageSkippedFiles.clear();
    CQSDataCenter *store = dataCenter();
    if (!store || files.isEmpty()) {
        qCDebug(lcExchange, "No data store or no files to average");
        return DataFileCode::NoData;
    }

    struct Accumulator
    {
        QVector<double> sum;
        int count = 0;
    };
    // Importing into slot 1 would also change slot 0's file name, the device type and the chart
    // view; slot 2 leaves these alone.
    const int slot = 2;
    int patches = -1;
    SlotHeader header;
    QVector<qint32> ids;
    QVector<float> device;
    QVector<float> raw;
    QVector<QString> names;
    bool haveNames = false;
    Accumulator xyz, lab, yxy, lch, density;
    QVector<QVector<float>> spectraFiles;

    // A file lacking a quantity adds neither to its sum nor to its count: with XYZ in two of three
    // files, the XYZ sums are divided by 2.
    auto add = [](Accumulator &acc, const QVector<float> &values, int expected) {
        if (values.size() != expected || expected == 0)
            return;
        if (acc.sum.isEmpty())
            acc.sum.fill(0.0, expected);
        for (int i = 0; i < expected; ++i)
            acc.sum[i] += double(values.at(i));
        ++acc.count;
    };
    for (const QString &file : files) {
        if (importCgatsFile(file, slot) != 0) {
            averageSkippedFiles.append(file);
            continue;
        }
        const int p = store->patchIds.value(slot).size();
        // The first file that imports fixes the patch count and supplies the header, IDs and
        // device values of the result.
        if (patches < 0) {
            patches = p;
            header = store->slotHeaders.at(slot);
            ids = store->patchIds.value(slot);
            device = store->deviceValues.value(slot);
            raw = store->rawSpectra.value(slot);
        } else if (p != patches) {
            // This file's data already sits in the slot, but the next import or the final writes
            // replace the values.
            averageSkippedFiles.append(file);
            continue;
        }
        add(xyz, store->xyz.value(slot), 3 * patches);
        add(lab, store->lab.value(slot), 3 * patches);
        add(yxy, store->yxy.value(slot), 3 * patches);
        add(lch, store->lch.value(slot), 3 * patches);
        add(density, store->density.value(slot), 4 * patches);
        // Spectra are kept per file, since the root taken below depends on how many files have
        // them.
        if (store->spectra.value(slot).size() == 36 * patches)
            spectraFiles.append(store->spectra.value(slot));
        if (!store->patchNames.value(slot).isEmpty()) {
            names = store->patchNames.value(slot);
            haveNames = true;
        }
    }
    if (patches < 0) {
        qCDebug(lcExchange, "None of the %d files can be averaged", int(files.size()));
        return DataFileCode::NoData;
    }

    // A quantity no file had has an empty sum, so nothing is divided by its zero count and the
    // slot's list becomes empty.
    auto mean = [](const Accumulator &acc) {
        QVector<float> out;
        out.reserve(acc.sum.size());
        for (double v : acc.sum)
            out.append(float(v / acc.count));
        return out;
    };
    QVector<float> spectra;
    if (!spectraFiles.isEmpty()) {
        const int k = spectraFiles.size();
        spectra.resize(36 * patches);
        for (int i = 0; i < spectra.size(); ++i) {
            double product = 1.0;
            double sum = 0.0;
            bool positive = true;
            for (const QVector<float> &values : qAsConst(spectraFiles)) {
                const double v = values.at(i);
                positive = positive && v > 0;
                // The root is taken of each factor before multiplying: 0.4 and 0.9 from two files
                // give 0.6, where the plain mean is 0.65. The 1.0 keeps pow from a negative base;
                // that product is then not used.
                product *= std::pow(v > 0 ? v : 1.0, 1.0 / k);
                sum += v;
            }
            // A band with zero or negative values has no geometric mean; take the plain mean there.
            spectra[i] = float(positive ? product : sum / k);
        }
    }
    // The slot still holds the last imported file, so the first file's header and IDs are put back
    // along with the means before the export reads it.
    store->slotHeaders[slot] = header;
    store->patchIds[slot] = ids;
    store->deviceValues[slot] = device;
    store->rawSpectra[slot] = raw;
    store->xyz[slot] = mean(xyz);
    store->lab[slot] = mean(lab);
    store->yxy[slot] = mean(yxy);
    store->lch[slot] = mean(lch);
    store->density[slot] = mean(density);
    store->spectra[slot] = spectra;
    if (haveNames)
        store->patchNames[slot] = names;
    return exportDataFile(outputFile, exportSetting, 0, slot);
}
