#include "platform/profiler/vkpiccwriter.h"

#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/files/savefile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>

cmsUInt32Number VkpIccWriter::signature(const std::string& fourChars)
{
    std::string s = fourChars;
    s.resize(4, ' ');
    return (cmsUInt32Number(static_cast<unsigned char>(s[0])) << 24) | (cmsUInt32Number(static_cast<unsigned char>(s[1])) << 16)
        | (cmsUInt32Number(static_cast<unsigned char>(s[2])) << 8) | cmsUInt32Number(static_cast<unsigned char>(s[3]));
}

void VkpIccWriter::setText(cmsHPROFILE profile, cmsTagSignature tag, const std::string& local8Bit)
{
    cmsMLU* mlu = cmsMLUalloc(VkpColour::context(), 1);
    const std::wstring wide = QString::fromLocal8Bit(local8Bit.c_str()).toStdWString();
    cmsMLUsetWide(mlu, "en", "US", wide.c_str());
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

namespace {

void putUInt32(std::vector<unsigned char>& out, cmsUInt32Number v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A text as UTF-16 units. Little CMS reads the text of a version 2 profile as signed
// bytes: a byte beyond ASCII (a Latin-1 letter) comes as a negative character. A code
// that is no character at all would make the text unreadable.
std::vector<cmsUInt16Number> utf16(const cmsMLU* text)
{
    std::wstring wide;
    if (text) {
        const cmsUInt32Number bytes = cmsMLUgetWide(text, "en", "US", nullptr, 0);
        if (bytes > sizeof(wchar_t)) {
            std::vector<wchar_t> buffer(bytes / sizeof(wchar_t), L'\0');
            cmsMLUgetWide(text, "en", "US", buffer.data(), bytes);
            wide.assign(buffer.data());
        }
    }
    std::vector<cmsUInt16Number> units;
    for (wchar_t c : wide) {
        auto code = static_cast<cmsUInt32Number>(c);
        if (code >= 0xFFFFFF80u)
            code &= 0xFF;
        else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code > 0xFFFF) {
            units.push_back(static_cast<cmsUInt16Number>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<cmsUInt16Number>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<cmsUInt16Number>(code));
        }
    }
    return units;
}

// The 7-bit text a version 2 reader shows: each letter beyond ASCII as the ASCII letter
// it is made from ("u" for "ü"), else "?".
std::string asciiOf(const std::vector<cmsUInt16Number>& units)
{
    const QString text = QString::fromUtf16(units.data(), static_cast<int>(units.size()));
    std::string ascii;
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString letter = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        const QString base = letter.normalized(QString::NormalizationForm_KD);
        std::string kept;
        for (QChar c : base)
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                kept += static_cast<char>(c.unicode());
        ascii += kept.empty() ? std::string(letter.at(0).unicode() < 0x20 ? " " : "?") : kept;
    }
    return ascii;
}

// A textDescriptionType element: the text as 7-bit ASCII and whole in its Unicode part
// (UTF-16, language 0), each with its closing NUL; no ScriptCode text, its 67 bytes
// left blank. A reader of 7-bit text shows the letters as near as ASCII has them, a
// Unicode reader the text itself.
void putTextDescription(std::vector<unsigned char>& out, const cmsMLU* text)
{
    std::vector<cmsUInt16Number> units = utf16(text);
    const std::string ascii = asciiOf(units);
    units.push_back(0);
    putUInt32(out, cmsSigTextDescriptionType);
    putUInt32(out, 0);
    putUInt32(out, static_cast<cmsUInt32Number>(ascii.size() + 1));
    out.insert(out.end(), ascii.begin(), ascii.end());
    out.push_back(0);
    putUInt32(out, 0); // Unicode language
    putUInt32(out, static_cast<cmsUInt32Number>(units.size()));
    for (cmsUInt16Number u : units) {
        out.push_back(static_cast<unsigned char>(u >> 8));
        out.push_back(static_cast<unsigned char>(u));
    }
    out.insert(out.end(), 2 + 1 + 67, 0); // ScriptCode code, count and text
}

// An entry without a model text of its own is described by its Description.
const cmsMLU* modelText(const cmsPSEQDESC& entry)
{
    if (entry.Model && cmsMLUgetASCII(entry.Model, "en", "US", nullptr, 0) > 1)
        return entry.Model;
    return entry.Description;
}

// A multiLocalizedUnicodeType element of one English record. The elements of a sequence
// follow one another with nothing between them (a reader takes the next one where the
// last text ends), yet each must end on a four-byte boundary: a text of an odd number
// of characters carries a closing NUL inside its record.
void putMultiLocalized(std::vector<unsigned char>& out, const cmsMLU* text)
{
    std::vector<cmsUInt16Number> units = utf16(text);
    if (units.size() % 2 != 0)
        units.push_back(0);
    putUInt32(out, cmsSigMultiLocalizedUnicodeType);
    putUInt32(out, 0);
    putUInt32(out, 1);  // records
    putUInt32(out, 12); // record size
    out.insert(out.end(), {'e', 'n', 'U', 'S'});
    putUInt32(out, static_cast<cmsUInt32Number>(2 * units.size()));
    putUInt32(out, 28); // the text follows the one record
    for (cmsUInt16Number u : units) {
        out.push_back(static_cast<unsigned char>(u >> 8));
        out.push_back(static_cast<unsigned char>(u));
    }
}

} // namespace

bool VkpIccWriter::writeProfileSequence(cmsHPROFILE profile, const cmsSEQ& sequence)
{
    const bool v4 = cmsGetEncodedICCversion(profile) >= 0x4000000;
    const auto putText = v4 ? putMultiLocalized : putTextDescription;
    std::vector<unsigned char> out;
    putUInt32(out, cmsSigProfileSequenceDescType);
    putUInt32(out, 0);
    putUInt32(out, sequence.n);
    for (cmsUInt32Number i = 0; i < sequence.n; ++i) {
        const cmsPSEQDESC& entry = sequence.seq[i];
        putUInt32(out, entry.deviceMfg);
        putUInt32(out, entry.deviceModel);
        putUInt32(out, static_cast<cmsUInt32Number>(entry.attributes >> 32));
        putUInt32(out, static_cast<cmsUInt32Number>(entry.attributes));
        putUInt32(out, entry.technology);
        putText(out, entry.Manufacturer);
        putText(out, modelText(entry));
    }
    // A tag of Little CMS's own is taken away first: written over raw, it would be freed
    // as the object it no longer is when the profile closes.
    if (cmsIsTag(profile, cmsSigProfileSequenceDescTag))
        cmsWriteTag(profile, cmsSigProfileSequenceDescTag, nullptr);
    return cmsWriteRawTag(profile, cmsSigProfileSequenceDescTag, out.data(), static_cast<cmsUInt32Number>(out.size()));
}

bool VkpIccWriter::isNColour(uint32_t space)
{
    const char count = static_cast<char>(space >> 24);
    return (space & 0xFFFFFFu) == 0x434C52u // "xCLR"
        && ((count >= '2' && count <= '9') || (count >= 'A' && count <= 'F'));
}

bool VkpIccWriter::writeColorantTable(cmsHPROFILE profile, cmsTagSignature tag, const std::vector<std::string>& names,
                                      const std::vector<double>& lab)
{
    if (names.empty() || lab.size() != 3 * names.size())
        return false;
    cmsNAMEDCOLORLIST* list = cmsAllocNamedColorList(VkpColour::context(), static_cast<cmsUInt32Number>(names.size()), 0, "", "");
    bool ok = list != nullptr;
    for (size_t i = 0; ok && i < names.size(); ++i) {
        const cmsCIELab solid = {lab[3 * i], lab[3 * i + 1], lab[3 * i + 2]};
        cmsUInt16Number pcs[3];
        cmsFloat2LabEncodedV2(pcs, &solid);
        // The table holds 32 bytes per name, its closing NUL among them.
        ok = cmsAppendNamedColor(list, names[i].substr(0, 31).c_str(), pcs, nullptr);
    }
    ok = ok && cmsWriteTag(profile, tag, list);
    if (list)
        cmsFreeNamedColorList(list);
    return ok;
}

bool VkpIccWriter::copyColorantTable(cmsHPROFILE device, bool output, cmsHPROFILE profile, cmsTagSignature tag)
{
    const bool link = cmsGetDeviceClass(device) == cmsSigLinkClass;
    const bool linkOutput = link && output;
    const cmsColorSpaceSignature space = linkOutput ? cmsGetPCS(device) : cmsGetColorSpace(device);
    const int channels = static_cast<int>(cmsChannelsOf(space));
    const cmsTagSignature own = linkOutput ? cmsSigColorantTableOutTag : cmsSigColorantTableTag;
    if (const auto* listed = static_cast<const cmsNAMEDCOLORLIST*>(cmsReadTag(device, own)))
        if (cmsNamedColorCount(listed) == static_cast<cmsUInt32Number>(channels))
            return cmsWriteTag(profile, tag, listed);
    // A link that names no colorants of its output gives nothing to name them by: the
    // new profile goes without rather than with made-up colours.
    if (link)
        return true;
    std::vector<std::string> names;
    std::vector<double> solids;
    cmsContext ctx = VkpColour::context();
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
    const cmsUInt32Number format = FLOAT_SH(1) | COLORSPACE_SH(_cmsLCMScolorSpace(space)) | CHANNELS_SH(channels) | BYTES_SH(0);
    cmsHTRANSFORM toLab = lab ? cmsCreateTransformTHR(ctx, device, format, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                              : nullptr;
    const bool printed = toLab != nullptr;
    for (int c = 0; printed && c < channels; ++c) {
        names.push_back("PC" + std::to_string(channels) + "_" + std::to_string(c + 1));
        std::vector<double> solid(static_cast<size_t>(channels), 0.0);
        solid[static_cast<size_t>(c)] = 100.0;
        double solidLab[3];
        cmsDoTransform(toLab, solid.data(), solidLab, 1);
        solids.insert(solids.end(), solidLab, solidLab + 3);
    }
    if (toLab)
        cmsDeleteTransform(toLab);
    if (lab)
        cmsCloseProfile(lab);
    return printed && writeColorantTable(profile, tag, names, solids);
}

cmsMLU* VkpIccWriter::readText(cmsHPROFILE profile, cmsTagSignature tag)
{
    if (!cmsIsTag(profile, tag))
        return nullptr;
    // Little CMS reads the 7-bit part of a version 2 description alone. Its bytes are
    // read before the tag is: once read, Little CMS gives back the text it wrote itself.
    const cmsUInt32Number size = cmsReadRawTag(profile, tag, nullptr, 0);
    std::vector<unsigned char> raw(size);
    if (size >= 12 && cmsReadRawTag(profile, tag, raw.data(), size) == size) {
        const auto uint32At = [&raw](size_t at) {
            return at + 4 <= raw.size() ? (cmsUInt32Number(raw[at]) << 24) | (cmsUInt32Number(raw[at + 1]) << 16)
                    | (cmsUInt32Number(raw[at + 2]) << 8) | cmsUInt32Number(raw[at + 3])
                                        : 0u;
        };
        const size_t unicodeAt = 12 + size_t(uint32At(8)) + 8;
        const size_t count = unicodeAt <= raw.size() ? uint32At(unicodeAt - 4) : 0;
        if (uint32At(0) == cmsSigTextDescriptionType && count > 0 && count <= (raw.size() - unicodeAt) / 2) {
            QString text;
            for (size_t i = 0; i < count; ++i)
                text += QChar(static_cast<ushort>((raw[unicodeAt + 2 * i] << 8) | raw[unicodeAt + 2 * i + 1]));
            const int end = text.indexOf(QChar(0));
            const std::wstring wide = (end < 0 ? text : text.left(end)).toStdWString();
            if (!wide.empty()) {
                cmsMLU* whole = cmsMLUalloc(VkpColour::context(), 1);
                if (whole && cmsMLUsetWide(whole, "en", "US", wide.c_str()))
                    return whole;
                cmsMLUfree(whole);
            }
        }
    }
    const auto* cooked = static_cast<const cmsMLU*>(cmsReadTag(profile, tag));
    return cooked ? cmsMLUdup(cooked) : nullptr;
}

void VkpIccWriter::finishVersion2Texts(cmsHPROFILE profile)
{
    if (cmsGetEncodedICCversion(profile) >= 0x4000000)
        return;
    // Little CMS writes the 7-bit part of a version 2 text byte by byte from its Unicode
    // text ("ü" as the byte 0xFC, which readers show as "\374" or a negative character)
    // and a description's Unicode part in no language.
    for (const cmsTagSignature tag : {cmsSigProfileDescriptionTag, cmsSigDeviceMfgDescTag, cmsSigDeviceModelDescTag}) {
        const auto* text = cmsIsTag(profile, tag) ? static_cast<const cmsMLU*>(cmsReadTag(profile, tag)) : nullptr;
        if (!text)
            continue;
        std::vector<unsigned char> out;
        putTextDescription(out, text);
        // Written over raw, a tag of Little CMS's own would be freed as the object it no
        // longer is when the profile closes.
        cmsWriteTag(profile, tag, nullptr);
        cmsWriteRawTag(profile, tag, out.data(), static_cast<cmsUInt32Number>(out.size()));
    }
    // A version 2 copyright is 7-bit text alone.
    if (const auto* text = cmsIsTag(profile, cmsSigCopyrightTag) ? static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigCopyrightTag)) : nullptr) {
        const std::string ascii = asciiOf(utf16(text));
        cmsMLU* plain = cmsMLUalloc(VkpColour::context(), 1);
        cmsMLUsetASCII(plain, "en", "US", ascii.c_str());
        cmsWriteTag(profile, cmsSigCopyrightTag, plain);
        cmsMLUfree(plain);
    }
}

int VkpIccWriter::serialise(cmsHPROFILE profile, const std::string& creator, std::vector<unsigned char>* bytes)
{
    finishVersion2Texts(profile);
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size) || size < 128)
        return vkpErrorBuild;
    bytes->assign(size, 0);
    if (!cmsSaveProfileToMem(profile, bytes->data(), &size))
        return vkpErrorBuild;
    bytes->resize(size);
    if (!creator.empty()) {
        const cmsUInt32Number sig = signature(creator);
        unsigned char* p = bytes->data() + 80;
        p[0] = static_cast<unsigned char>(sig >> 24);
        p[1] = static_cast<unsigned char>(sig >> 16);
        p[2] = static_cast<unsigned char>(sig >> 8);
        p[3] = static_cast<unsigned char>(sig);
    }
    std::memset(bytes->data() + 84, 0, 16);
    if (cmsGetEncodedICCversion(profile) >= 0x4000000) {
        // Profile ID: MD5 over the profile with flags, intent and ID zeroed.
        QByteArray copy(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()));
        std::memset(copy.data() + 44, 0, 4);
        std::memset(copy.data() + 64, 0, 4);
        const QByteArray id = QCryptographicHash::hash(copy, QCryptographicHash::Md5);
        std::memcpy(bytes->data() + 84, id.constData(), 16);
    }
    return vkpOk;
}

int VkpIccWriter::writeFile(const std::vector<unsigned char>& bytes, const std::string& utf8Path, std::string* why)
{
    if (utf8Path.empty())
        return vkpErrorInvalidArgument;
    const QString path = QString::fromStdString(utf8Path);
    QSaveFile file(path);
    const auto refuse = [&](const QString& text) {
        if (why)
            *why = text.toStdString();
        return vkpErrorFileWrite;
    };
    // The new profile is written beside the old one first: a folder that takes no new
    // file is named as the folder, a write that fails (a full disk) as the file.
    if (!file.open(QIODevice::WriteOnly))
        return refuse(QStringLiteral("cannot create a file in the folder \"%1\" (%2)")
                          .arg(QFileInfo(path).absolutePath(), file.errorString()));
    errno = 0;
    if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // A write cut short (a full disk) is no error to Qt: the system says why.
        const int cause = errno;
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
            : cause != 0                                            ? qt_error_string(cause)
                                                                    : QStringLiteral("written only in part");
        file.cancelWriting();
        return refuse(QStringLiteral("cannot write \"%1\" (%2)").arg(path, reason));
    }
    QString reason;
    if (!SaveFile::commit(file, &reason))
        return refuse(QStringLiteral("cannot write \"%1\" (%2)").arg(path, reason));
    return vkpOk;
}

cmsPipeline* VkpIccWriter::tablePipeline(int inputs, int outputs, int gridPoints, const std::vector<cmsUInt16Number>& table)
{
    return tablePipeline(inputs, outputs, gridPoints, table, {});
}

cmsPipeline* VkpIccWriter::tablePipeline(int inputs, int outputs, int gridPoints, const std::vector<cmsUInt16Number>& table,
                                         const std::vector<std::vector<cmsUInt16Number>>& inputCurves)
{
    cmsContext ctx = VkpColour::context();
    cmsPipeline* pipe = cmsPipelineAlloc(ctx, inputs, outputs);
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, gridPoints, inputs, outputs, table.data());
    cmsStage* pre = nullptr;
    if (static_cast<int>(inputCurves.size()) == inputs) {
        std::vector<cmsToneCurve*> curves;
        for (const auto& c : inputCurves)
            curves.push_back(cmsBuildTabulatedToneCurve16(ctx, static_cast<cmsUInt32Number>(c.size()), c.data()));
        if (std::find(curves.begin(), curves.end(), nullptr) == curves.end())
            pre = cmsStageAllocToneCurves(ctx, inputs, curves.data());
        for (cmsToneCurve* c : curves)
            if (c)
                cmsFreeToneCurve(c);
    } else {
        pre = cmsStageAllocToneCurves(ctx, inputs, nullptr);
    }
    cmsStage* post = cmsStageAllocToneCurves(ctx, outputs, nullptr);
    if (!pipe || !clut || !pre || !post || !cmsPipelineInsertStage(pipe, cmsAT_END, pre)) {
        if (clut)
            cmsStageFree(clut);
        if (pre)
            cmsStageFree(pre);
        if (post)
            cmsStageFree(post);
        if (pipe)
            cmsPipelineFree(pipe);
        return nullptr;
    }
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    cmsPipelineInsertStage(pipe, cmsAT_END, post);
    return pipe;
}
