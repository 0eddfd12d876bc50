#ifndef VKPICCWRITER_H
#define VKPICCWRITER_H

#include <lcms2.h>

#include <cstdint>
#include <string>
#include <vector>

// Finishing and storing profiles: Little CMS writes its own creator into the
// header, so the creator (and, for version 4, the profile ID) is set on the
// serialised bytes. Files are written to a temporary name and renamed, so a
// failed or aborted build leaves any older file untouched and no partial one.
class VkpIccWriter
{
public:
    static cmsUInt32Number signature(const std::string& fourChars);
    static void setText(cmsHPROFILE profile, cmsTagSignature tag, const std::string& local8Bit);
    // Writes the profile sequence tag a device link must hold, laid out as ICC.1 lays it
    // out. Little CMS's own tag does not do: for version 2 it pads each text to four
    // bytes, which neither its reader nor ArgyllCMS's reads back (the texts follow one
    // another); for version 4 it writes the texts unaligned, and empty where an entry has
    // only a Description. Version 2 texts are textDescriptionType, version 4 texts one
    // English multiLocalizedUnicodeType record each. An entry without a model text is
    // described by its Description. False when the tag cannot be written.
    static bool writeProfileSequence(cmsHPROFILE profile, const cmsSEQ& sequence);
    // The ICC's n-colour spaces, "2CLR" to "FCLR".
    static bool isNColour(uint32_t space);
    // Writes a colorant table (colorantTableTag, or colorantTableOutTag of a link): a
    // name per channel and the media-relative L*a*b* of its solid (three per channel),
    // in the 16-bit encoding of version 2 whatever the profile's version, as ICC.1 has
    // it. False when it cannot be written.
    static bool writeColorantTable(cmsHPROFILE profile, cmsTagSignature tag, const std::vector<std::string>& names,
                                   const std::vector<double>& lab);
    // Writes the colorants of an n-colour space of `device` (its data colour space, or
    // with `output` a link's output space) as `tag` of `profile`: the table `device`
    // names them in where it has one, else channels named as CGATS names them ("PC6_1")
    // and solids as the profile prints them (relative colorimetric).
    static bool copyColorantTable(cmsHPROFILE device, bool output, cmsHPROFILE profile, cmsTagSignature tag);
    // A text tag of profile as a new multi-localised text (the caller frees it), a
    // version 2 description from its Unicode part where it has one; nullptr without
    // the tag.
    static cmsMLU* readText(cmsHPROFILE profile, cmsTagSignature tag);
    // The texts of a version 2 profile as ICC.1 has them: a description (and the
    // device's maker and model) in 7-bit ASCII, the letters beyond it as near as ASCII
    // has them, and whole in its Unicode part; the copyright in 7-bit ASCII. Version 4
    // texts are Unicode already. Serialising does it.
    static void finishVersion2Texts(cmsHPROFILE profile);
    // 0 or a vkpError value.
    static int serialise(cmsHPROFILE profile, const std::string& creator, std::vector<unsigned char>* bytes);
    // The file is replaced whole or not at all. When it cannot be written, why (when
    // given) names the folder or the file and the system's reason (a folder without
    // write access, a full disk).
    static int writeFile(const std::vector<unsigned char>& bytes, const std::string& utf8Path, std::string* why = nullptr);
    // Pipeline of identity curves, a 16-bit table and identity curves: the
    // one shape that both lut16 (v2) and lutAtoB/lutBtoA (v4) accept.
    static cmsPipeline* tablePipeline(int inputs, int outputs, int gridPoints, const std::vector<cmsUInt16Number>& table);
    // The same with tabulated input curves (one per input, equal lengths).
    static cmsPipeline* tablePipeline(int inputs, int outputs, int gridPoints, const std::vector<cmsUInt16Number>& table,
                                      const std::vector<std::vector<cmsUInt16Number>>& inputCurves);
};

#endif
