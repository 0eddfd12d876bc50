/*
 * Builds ICC device links by evaluating a Little CMS transform at the nodes of a regular grid and
 * storing the results as one lookup table. VkpProfileChain collects profile bytes and checks that
 * neighbouring colour spaces meet; VkpLinkBuilder opens either a source and destination pair or
 * such a chain, creates the transform, and hands it to sampleAndWrite, which both routes share.
 * The callers own the profile handles and the transform, and sampleAndWrite only borrows them. For
 * CMYK to CMYK links, nodes with no ink, one ink or two chromatic inks can be replaced by purer
 * ink values before the table is written.
 */
#include "platform/profiler/vkplinkbuilder.h"
#include "platform/files/regularfile.h"

#include "platform/profiler/vkpbuildcontext.h"
#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpgridsize.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/profiler/vkpparameterset.h"
#include "platform/profiler/vkprofiler.h"

#include <QFile>
#include <QString>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The grids shrink as inputs are added because the node count is the grid to the power of the
// inputs: 33 points on three channels make 35937 nodes, 17 points on four already 83521. Above six
// inputs sampleAndWrite works out the grid itself.
constexpr VkpGridSize linkGrids[] = {
    {1, 256, 256, 256},
    {2, 33, 65, 129},
    {3, 17, 33, 45},
    {4, 9, 17, 33},
    {5, 7, 11, 13},
    {6, 5, 9, 11},
};

// Describes interleaved 16-bit pixels, so that a CMYK pixel is four cmsUInt16Number in a row. The
// buffers in sampleAndWrite rely on this layout.
cmsUInt32Number format16(cmsHPROFILE profile, bool output)
{
    const cmsColorSpaceSignature space = output ? cmsGetPCS(profile) : cmsGetColorSpace(profile);
    const int ch = cmsChannelsOf(space);
    return COLORSPACE_SH(_cmsLCMScolorSpace(space)) | CHANNELS_SH(ch) | BYTES_SH(2);
}

cmsUInt32Number format16ForSpace(uint32_t space)
{
    const cmsColorSpaceSignature s = static_cast<cmsColorSpaceSignature>(space);
    return COLORSPACE_SH(_cmsLCMScolorSpace(s)) | CHANNELS_SH(cmsChannelsOf(s)) | BYTES_SH(2);
}

// The header of such a profile names both ends of its conversion, so it cannot be turned round or
// joined through the PCS the way a device profile can.
bool isLinkLike(cmsHPROFILE profile)
{
    const cmsProfileClassSignature c = cmsGetDeviceClass(profile);
    return c == cmsSigLinkClass || c == cmsSigAbstractClass;
}

// The square root is left out because the results are only compared with each other; on Lab values
// this is the squared Delta E*ab.
double distance2(const double a[3], const double b[3])
{
    const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// Closes the handles on every way out of a build. Null entries are skipped, so a failed open may
// be pushed first and tested afterwards.
struct Profiles {
    std::vector<cmsHPROFILE> handles;
    ~Profiles()
    {
        for (cmsHPROFILE h : handles)
            if (h)
                cmsCloseProfile(h);
    }
};

} // namespace

// Appends one profile if it fits the end of the chain. On an error the chain stays as it was, and
// profiles and intents grow together, so that the same index belongs to the same step in both.
int VkpProfileChain::add(const std::string& utf8Path, int intent)
{
    std::vector<unsigned char> bytes;
    if (!VkpLinkBuilder::readFile(utf8Path, &bytes))
        return vkpErrorFileRead;
    cmsHPROFILE h = cmsOpenProfileFromMemTHR(VkpColour::context(), bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!h)
        return vkpErrorProfile;
    const uint32_t in = cmsGetColorSpace(h);
    const uint32_t pcs = cmsGetPCS(h);
    const bool link = isLinkLike(h);
    cmsCloseProfile(h);
    if (!profiles.empty()) {
        // The previous step's output must be this profile's input; device
        // profiles meet through the PCS.
        const bool pcsMeets = !link && (outputSpace == cmsSigLabData || outputSpace == cmsSigXYZData);
        if (!pcsMeets && outputSpace != in)
            return vkpErrorProfile;
    } else {
        // Set by the first profile alone; later steps move only outputSpace.
        inputSpace = in;
    }
    profiles.push_back(std::move(bytes));
    intents.push_back(intent);
    // A link ends in the space of its PCS field. A device profile that opens the chain ends in its
    // PCS, and one that follows a PCS ends in its own colour space: RGB and then CMYK gives Lab or
    // XYZ after the first step and CMYK after the second.
    outputSpace = link ? pcs : (profiles.size() == 1 ? pcs : in);
    return vkpOk;
}

VkpLinkBuilder::VkpLinkBuilder(const VkpParameterSet& p)
    : parameters(p)
{
}

// An empty path, a failed open and an empty file all count as failure, so callers never open a
// profile from zero bytes.
bool VkpLinkBuilder::readFile(const std::string& utf8Path, std::vector<unsigned char>* bytes)
{
    QFile file(QString::fromStdString(utf8Path));
    if (utf8Path.empty() || !RegularFile::open(file, QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    bytes->assign(all.begin(), all.end());
    return !bytes->empty();
}

int VkpLinkBuilder::channelsOf(uint32_t space)
{
    return static_cast<int>(cmsChannelsOf(static_cast<cmsColorSpaceSignature>(space)));
}

int VkpLinkBuilder::buildDeviceLink(VkpBuildContext& context, std::vector<unsigned char>* bytes)
{
    // Declared before the handles and therefore destroyed after them, so the bytes outlive the
    // open profiles.
    std::vector<unsigned char> srcBytes, dstBytes;
    if (!readFile(parameters.value("SrcProfile"), &srcBytes) || !readFile(parameters.value("DstProfile"), &dstBytes))
        return vkpErrorFileRead;
    cmsContext ctx = VkpColour::context();
    Profiles open;
    open.handles.push_back(cmsOpenProfileFromMemTHR(ctx, srcBytes.data(), static_cast<cmsUInt32Number>(srcBytes.size())));
    open.handles.push_back(cmsOpenProfileFromMemTHR(ctx, dstBytes.data(), static_cast<cmsUInt32Number>(dstBytes.size())));
    cmsHPROFILE src = open.handles[0];
    cmsHPROFILE dst = open.handles[1];
    // Only device profiles are accepted here; links and abstract profiles go through a chain and
    // buildDirectLink.
    if (!src || !dst || isLinkLike(src) || isLinkLike(dst))
        return vkpErrorProfile;
    const int intent = std::clamp(static_cast<int>(parameters.number("RenderingIntent", INTENT_RELATIVE_COLORIMETRIC)), 0, 3);
    // Without optimisation the samples come from the profiles' own tables and curves, not from a
    // resampled shortcut. The one-pixel cache is off because the lines of the grid share this
    // transform in parallel.
    cmsUInt32Number flags = cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE;
    if (parameters.number("BlackPointCompensation", 1) != 0)
        flags |= cmsFLAGS_BLACKPOINTCOMPENSATION;
    cmsHTRANSFORM transform = cmsCreateTransformTHR(ctx, src, format16(src, false), dst, format16(dst, false), intent, flags);
    if (!transform)
        return vkpErrorBuild;
    // The exception code in sampleAndWrite indexes four inputs and four outputs, so the flags must
    // stay zero unless both ends are CMYK.
    uint32_t exceptions = 0;
    if (cmsGetColorSpace(src) == cmsSigCmykData && cmsGetColorSpace(dst) == cmsSigCmykData)
        exceptions = static_cast<uint32_t>(parameters.number("DLOptimizeExceptions", 0));
    const int result = sampleAndWrite(transform, cmsGetColorSpace(src), cmsGetColorSpace(dst), {src, dst}, exceptions, src, dst,
                                      context, bytes);
    // sampleAndWrite does not free the transform, so it is deleted here whatever the result.
    cmsDeleteTransform(transform);
    return result;
}

int VkpLinkBuilder::buildDirectLink(const VkpProfileChain& chain, VkpBuildContext& context, std::vector<unsigned char>* bytes)
{
    if (chain.profiles.empty())
        return vkpErrorNothingToBuild;
    cmsContext ctx = VkpColour::context();
    Profiles open;
    for (const auto& p : chain.profiles) {
        open.handles.push_back(cmsOpenProfileFromMemTHR(ctx, p.data(), static_cast<cmsUInt32Number>(p.size())));
        if (!open.handles.back())
            return vkpErrorProfile;
    }
    const cmsUInt32Number count = static_cast<cmsUInt32Number>(open.handles.size());
    std::vector<cmsUInt32Number> intents(chain.intents.begin(), chain.intents.end());
    // Black point compensation is off for each step of a chain, unlike in buildDeviceLink, where a
    // parameter decides. The adaptation state of 1.0 means full adaptation to the white point,
    // which matters for absolute colorimetric steps.
    std::vector<cmsBool> bpc(count, FALSE);
    std::vector<cmsFloat64Number> adaptation(count, 1.0);
    cmsHTRANSFORM transform = cmsCreateExtendedTransform(ctx, count, open.handles.data(), bpc.data(), intents.data(), adaptation.data(),
                                                         nullptr, 0, format16ForSpace(chain.inputSpace),
                                                         format16ForSpace(chain.outputSpace), cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    if (!transform)
        return vkpErrorBuild;
    std::vector<void*> sequence(open.handles.begin(), open.handles.end());
    // Zero exceptions go with the null handles: no destination Lab transform is made, and none is
    // used.
    const int result = sampleAndWrite(transform, chain.inputSpace, chain.outputSpace, sequence, 0, nullptr, nullptr, context, bytes);
    cmsDeleteTransform(transform);
    return result;
}

// Samples the transform over the grid, corrects the pure-ink nodes if asked, and writes the link
// profile into bytes. Non-zero exceptions require a CMYK transform on both sides and a destination
// handle, since the corrections measure ink through that profile.
int VkpLinkBuilder::sampleAndWrite(void* transformHandle, uint32_t inSpace, uint32_t outSpace, const std::vector<void*>& sequence,
                                   uint32_t exceptions, void* sourceHandle, void* destinationHandle, VkpBuildContext& context,
                                   std::vector<unsigned char>* bytes)
{
    cmsContext ctx = VkpColour::context();
    cmsHTRANSFORM transform = static_cast<cmsHTRANSFORM>(transformHandle);
    const int inputs = channelsOf(inSpace);
    const int outputs = channelsOf(outSpace);
    // ICC colour spaces end at 15 channels, and at least one input is needed for the root and the
    // strides below.
    if (inputs < 1 || inputs > 15 || outputs < 1 || outputs > 15)
        return vkpErrorProfile;
    const int size = static_cast<int>(parameters.number("ProfileSize", 2));
    int grid = VkpGridSize::pick(linkGrids, inputs, size, 3);
    // Keeps the table near or below 200000 nodes: seven inputs give a root of 5.7, so 5 points and
    // 78125 nodes; eight give 4 points and 65536 nodes.
    if (inputs > 6)
        grid = std::max(2, static_cast<int>(std::floor(std::pow(200000.0, 1.0 / inputs))));
    // Replaces the chosen grid at any input count. Values below 2 are ignored, because the node
    // positions are divided by grid - 1.
    const int explicitGrid = static_cast<int>(parameters.number("GridLink", 0));
    if (explicitGrid >= 2)
        grid = std::min(explicitGrid, 255);

    size_t nodes = 1;
    for (int i = 0; i < inputs; ++i)
        nodes *= grid;
    // Output channels lie side by side for each node, and the last input runs fastest. With four
    // inputs, four outputs and 17 points this is 83521 * 4 = 334084 entries.
    std::vector<cmsUInt16Number> table(nodes * outputs);

    // The colour each pure-ink output must come near, measured through the
    // destination profile.
    cmsHTRANSFORM dstToLab = nullptr;
    std::array<std::vector<std::array<double, 3>>, 4> ramps;
    std::array<std::vector<std::array<double, 3>>, 3> pairs;  // red = M+Y, green = C+Y, blue = C+M
    constexpr int rampSteps = 256;
    constexpr int pairSteps = 65;
    // Channel indices of each pair, in the same order as pairs and as the PureRed, PureGreen and
    // PureBlue flags tested later.
    static const int pairChannels[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    if (exceptions && destinationHandle) {
        cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
        // Relative colorimetric puts the destination's paper at L* 100. Ramps, pairs and targets
        // all pass through this one transform, so their Lab values compare directly.
        dstToLab = cmsCreateTransformTHR(ctx, static_cast<cmsHPROFILE>(destinationHandle), TYPE_CMYK_16, lab, TYPE_Lab_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        cmsCloseProfile(lab);
        if (!dstToLab)
            return vkpErrorBuild;
        // Measured once, before the parallel part, which then only reads them. With 256 steps one
        // step is exactly 257 in 16 bits.
        for (int c = 0; c < 4; ++c) {
            ramps[c].resize(rampSteps);
            for (int s = 0; s < rampSteps; ++s) {
                cmsUInt16Number in[4] = {0, 0, 0, 0};
                in[c] = static_cast<cmsUInt16Number>(std::lround(s * 65535.0 / (rampSteps - 1)));
                cmsDoTransform(dstToLab, in, ramps[c][s].data(), 1);
            }
        }
        for (int p = 0; p < 3; ++p) {
            pairs[p].resize(pairSteps * pairSteps);
            for (int a = 0; a < pairSteps; ++a)
                for (int b = 0; b < pairSteps; ++b) {
                    cmsUInt16Number in[4] = {0, 0, 0, 0};
                    in[pairChannels[p][0]] = static_cast<cmsUInt16Number>(std::lround(a * 65535.0 / (pairSteps - 1)));
                    in[pairChannels[p][1]] = static_cast<cmsUInt16Number>(std::lround(b * 65535.0 / (pairSteps - 1)));
                    // The index a * pairSteps + b is taken apart again when the best pair is
                    // turned into ink values, so both places must agree.
                    cmsDoTransform(dstToLab, in, pairs[p][a * pairSteps + b].data(), 1);
                }
        }
    }

    // How many nodes one step of each input skips. For four inputs and 17 points: 4913, 289, 17,
    // 1.
    std::vector<int> strides(inputs, 1);
    for (int d = inputs - 2; d >= 0; --d)
        strides[d] = strides[d + 1] * grid;
    // A line is a run of nodes in which only the last input changes; with a single input the whole
    // table is one line.
    const int lines = static_cast<int>(nodes / grid);
    std::atomic<int> done{0};
    // Each line has its own buffers and fills its own slice of the table, so the lines need no
    // lock.
    const bool ok = context.parallelFor(lines, [&](int line) {
        std::vector<cmsUInt16Number> in(static_cast<size_t>(grid) * inputs);
        std::vector<cmsUInt16Number> out(static_cast<size_t>(grid) * outputs);
        const size_t first = static_cast<size_t>(line) * grid;
        for (int k = 0; k < grid; ++k) {
            size_t rest = first + k;
            for (int d = 0; d < inputs; ++d) {
                // Splits the node number into grid positions, first input first. With 17 points
                // and four inputs node 5000 is 1, 0, 5, 2, which gives the device values 4096, 0,
                // 20480, 8192.
                in[static_cast<size_t>(k) * inputs + d] = static_cast<cmsUInt16Number>(std::lround(double(rest / strides[d]) * 65535.0 / (grid - 1)));
                rest %= strides[d];
            }
        }
        cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(grid));
        for (int k = 0; k < grid && exceptions; ++k) {
            const cmsUInt16Number* v = &in[static_cast<size_t>(k) * inputs];
            cmsUInt16Number* o = &out[static_cast<size_t>(k) * outputs];
            // Tests the inputs, not the outputs: what counts is which inks the source asks for.
            // Nodes with three or more inks, or with black and another ink, keep the transform's
            // result.
            int nonZero = 0;
            for (int d = 0; d < 4; ++d)
                nonZero += v[d] != 0;
            double target[3];
            // The colour the uncorrected link would print here. It must be read before o is
            // overwritten, because the searches below aim at it.
            cmsDoTransform(dstToLab, o, target, 1);
            if (nonZero == 0) {
                if (exceptions & KeepPaper)
                    std::fill(o, o + 4, 0);
                continue;
            }
            if (nonZero == 1) {
                // Exactly one input is non-zero, so the search stops within the four channels.
                int c = 0;
                while (v[c] == 0)
                    ++c;
                static const uint32_t pure[4] = {PureCyan, PureMagenta, PureYellow, PureBlack};
                // A full solid is kept as a solid without any colour match, and this goes before
                // the pure-ink search when both flags are set.
                const bool solid = v[c] == 65535 && ((c == 3 && (exceptions & BlackSolid)) || (c < 3 && (exceptions & CmySolids)));
                if (solid) {
                    std::fill(o, o + 4, 0);
                    o[c] = 65535;
                } else if (exceptions & pure[c]) {
                    // Black matches lightness; a chromatic ink the whole colour.
                    int best = 0;
                    double bestCost = 1e300;
                    for (int s = 0; s < rampSteps; ++s) {
                        const double cost = c == 3 ? std::pow(ramps[c][s][0] - target[0], 2) : distance2(ramps[c][s].data(), target);
                        // The strict comparison keeps the lower step on a tie, so the smaller
                        // amount of ink wins.
                        if (cost < bestCost) {
                            bestCost = cost;
                            best = s;
                        }
                    }
                    std::fill(o, o + 4, 0);
                    // Turns the step back into a device value: step 128 becomes 128 * 257 = 32896.
                    o[c] = static_cast<cmsUInt16Number>(std::lround(best * 65535.0 / (rampSteps - 1)));
                }
                continue;
            }
            if (nonZero == 2 && v[3] == 0) {
                static const uint32_t pure[3] = {PureRed, PureGreen, PureBlue};
                // With two chromatic inks present, just one of the three pairs has both of its
                // channels non-zero; the others are skipped.
                for (int p = 0; p < 3; ++p) {
                    const int a = pairChannels[p][0], b = pairChannels[p][1];
                    if (v[a] == 0 || v[b] == 0)
                        continue;
                    if (v[a] == 65535 && v[b] == 65535 && (exceptions & RgbSolids)) {
                        std::fill(o, o + 4, 0);
                        o[a] = o[b] = 65535;
                    } else if (exceptions & pure[p]) {
                        int best = 0;
                        double bestCost = 1e300;
                        // Searches both inks together over 65 * 65 = 4225 combinations, since the
                        // colour of an overprint cannot be found from each ink alone.
                        for (int s = 0; s < pairSteps * pairSteps; ++s) {
                            const double cost = distance2(pairs[p][s].data(), target);
                            if (cost < bestCost) {
                                bestCost = cost;
                                best = s;
                            }
                        }
                        std::fill(o, o + 4, 0);
                        // Whole-number division gives the step of the first ink and the remainder
                        // that of the second: 2000 is 30 and 50, hence 30720 and 51199.
                        o[a] = static_cast<cmsUInt16Number>(std::lround((best / pairSteps) * 65535.0 / (pairSteps - 1)));
                        o[b] = static_cast<cmsUInt16Number>(std::lround((best % pairSteps) * 65535.0 / (pairSteps - 1)));
                    }
                }
            }
        }
        std::copy(out.begin(), out.end(), table.begin() + static_cast<std::ptrdiff_t>(first * outputs));
        // Lines may finish in any order, so progress follows the atomic count and not the line
        // number. The last twentieth is left for writing the profile.
        context.progress(0.95 * double(++done) / lines);
    });
    // Freed before the result is looked at, so an aborted run releases it too.
    if (dstToLab)
        cmsDeleteTransform(dstToLab);
    if (!ok)
        return vkpErrorAborted;

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(ctx);
    if (!profile)
        return vkpErrorBuild;
    // Only the exact text "4" selects version 4; a missing or different value gives 2.4.
    const bool v4 = parameters.value("ProfileFormat") == "4";
    cmsSetProfileVersion(profile, v4 ? 4.3 : 2.4);
    cmsSetDeviceClass(profile, cmsSigLinkClass);
    cmsSetColorSpace(profile, static_cast<cmsColorSpaceSignature>(inSpace));
    // In a device link the PCS field holds the output space, so it may be CMYK here.
    // VkpProfileChain::add reads the field in the same way.
    cmsSetPCS(profile, static_cast<cmsColorSpaceSignature>(outSpace));
    // Comes from the parameters for chains too; the separate intents of a chain's steps do not
    // reach the header.
    cmsSetHeaderRenderingIntent(profile, static_cast<cmsUInt32Number>(std::clamp(static_cast<int>(parameters.number("RenderingIntent", 1)), 0, 3)));
    const std::string manufacturer = parameters.value("Manufacturer");
    if (!manufacturer.empty())
        cmsSetHeaderManufacturer(profile, VkpIccWriter::signature(manufacturer));
    const std::string description = parameters.value("Description");
    VkpIccWriter::setText(profile, cmsSigProfileDescriptionTag, description.empty() ? "Device link" : description);
    const std::string copyright = parameters.value("Copyright");
    VkpIccWriter::setText(profile, cmsSigCopyrightTag, copyright.empty() ? "No copyright" : copyright);

    // The profile sequence names the profiles the link was made from.
    cmsSEQ* seq = cmsAllocProfileSequenceDescription(ctx, static_cast<cmsUInt32Number>(sequence.size()));
    // If the allocation failed the loop does not run, and the build ends at the sequenced test
    // below.
    for (size_t i = 0; seq && i < sequence.size(); ++i) {
        cmsHPROFILE h = static_cast<cmsHPROFILE>(sequence[i]);
        seq->seq[i].deviceMfg = cmsGetHeaderManufacturer(h);
        seq->seq[i].deviceModel = cmsGetHeaderModel(h);
        cmsGetHeaderAttributes(h, &seq->seq[i].attributes);
        // The returned tag belongs to the profile h and must not be freed; without the tag the
        // technology is written as 0.
        const auto* technology = static_cast<const cmsTechnologySignature*>(cmsReadTag(h, cmsSigTechnologyTag));
        seq->seq[i].technology = technology ? *technology : static_cast<cmsTechnologySignature>(0);
        cmsGetHeaderProfileID(h, seq->seq[i].ProfileID.ID8);
        // The maker's and the model's texts where the profile has them; a profile
        // without a model text is named by its description.
        seq->seq[i].Manufacturer = VkpIccWriter::readText(h, cmsSigDeviceMfgDescTag);
        seq->seq[i].Model = VkpIccWriter::readText(h, cmsSigDeviceModelDescTag);
        seq->seq[i].Description = VkpIccWriter::readText(h, cmsSigProfileDescriptionTag);
    }
    const bool sequenced = seq && VkpIccWriter::writeProfileSequence(profile, *seq);
    // This also releases the three texts of each entry, so it has to wait until the sequence has
    // been written.
    if (seq)
        cmsFreeProfileSequenceDescription(seq);
    if (!sequenced) {
        cmsCloseProfile(profile);
        return vkpErrorBuild;
    }

    // A link into or out of n colours names them (ICC.1 requires it from version 4 on).
    const bool named = sequence.empty()
        || ((!VkpIccWriter::isNColour(inSpace)
             || VkpIccWriter::copyColorantTable(static_cast<cmsHPROFILE>(sequence.front()), false, profile, cmsSigColorantTableTag))
            && (!VkpIccWriter::isNColour(outSpace)
                || VkpIccWriter::copyColorantTable(static_cast<cmsHPROFILE>(sequence.back()), true, profile, cmsSigColorantTableOutTag)));
    // Input names come from the first profile and output names from the last. If an n-colour end
    // cannot supply them, the build fails; ends in other colour spaces need no names.
    if (!named) {
        cmsCloseProfile(profile);
        return vkpErrorBuild;
    }

    cmsPipeline* pipe = VkpIccWriter::tablePipeline(inputs, outputs, grid, table);
    // AToB0 is the tag in which a device link holds its transform. Little CMS stores its own copy,
    // so the pipeline is freed here whether or not the write succeeded.
    const bool written = pipe && cmsWriteTag(profile, cmsSigAToB0Tag, pipe);
    if (pipe)
        cmsPipelineFree(pipe);
    int result = written ? VkpIccWriter::serialise(profile, parameters.value("Creator"), bytes) : vkpErrorBuild;
    cmsCloseProfile(profile);
    (void)sourceHandle;
    context.progress(1.0);
    return result;
}
