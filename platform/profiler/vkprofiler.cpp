/*
 * Gives C callers opaque handles for parameter sets, texts, profiles, links and file tools, and
 * builds ICC profiles and device links from them. Creating a handle enters its address in one
 * mutex-guarded set that the other entry points consult before they dereference it, and freeing
 * takes it out again. A caller fills a parameter set key by key, from a file or by attaching a
 * link, then starts a build. The build picks a link, a source and destination profile pair, or
 * measurement data, runs the matching builder on a worker thread, and writes the output only after
 * the last progress call. Messages and copy notes stay on the parameter object for later queries.
 */
#include "platform/profiler/vkprofiler.h"
#include "platform/files/regularfile.h"

#include "platform/profiler/vkpbuildcontext.h"
#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpcopies.h"
#include "platform/profiler/vkpfiletool.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/profiler/vkplinearizationbuilder.h"
#include "platform/profiler/vkplinkbuilder.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkpparameterset.h"
#include "platform/profiler/vkpprinterprofilebuilder.h"
#include "platform/files/savefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <set>

// State behind one parameter handle. The set holds the texts as given and also the attached link,
// while dcs and pcs hold what was parsed from two of those texts. Code that changes either data
// key has to change both the text and the parsed form, since builds read only the latter.
struct vkpParametersObject {
    VkpParameterSet set;
    // Parsed forms of "DCSData" and "PCSData", kept with the texts.
    std::shared_ptr<VkpMeasurementData> dcs;
    // May point to the same object as dcs when both keys were set to the same text; measurementOf
    // tests for that. Neither object is changed after parsing, because builds work on a copy.
    std::shared_ptr<VkpMeasurementData> pcs;
    // Why the last refused data key or failed build was refused (vkpParametersMessage).
    std::string message;
    // What the last build that succeeded made of copies of repeated patches.
    std::vector<VkpCopyNote> copyNotes;
};

struct vkpTextObject {
    std::string text;
};

struct vkpProfileObject {
    // Empty until a profile has been opened successfully, which is how vkpCreateProfileInfo
    // recognises a handle with nothing in it.
    std::vector<unsigned char> bytes;
    uint32_t dataSpace = 0;
    uint32_t connectionSpace = 0;
};

// Serves two purposes: a link that can be attached to parameters, or a plain record of a profile's
// two colour spaces. The chain pointer tells them apart, and vkpFreeLink frees both.
struct vkpLinkObject {
    uint32_t dataSpace = 0;
    uint32_t connectionSpace = 0;
    std::shared_ptr<const VkpProfileChain> chain;  // empty for profile information
};

struct vkpFileToolObject {
    VkpFileTool tool;
};

namespace {

// Live handles, so that a stale or foreign handle gives an error code
// instead of a crash.
std::mutex handleMutex;
// A function-local static is constructed on first use, so the set exists whenever the first handle
// is made. Callers must hold handleMutex while they touch the returned set.
std::set<const void*>& liveHandles()
{
    static std::set<const void*> handles;
    return handles;
}

// Registers a new object and passes the pointer through. A null from a nothrow new is not
// registered, so a failed allocation reaches the caller as a null handle.
template <typename T>
T* track(T* object)
{
    if (object) {
        std::lock_guard<std::mutex> lock(handleMutex);
        liveHandles().insert(object);
    }
    return object;
}

// Compares the address only and never dereferences it, so a pointer to an object that has already
// been freed can be checked. Null counts as not alive.
bool alive(const void* handle)
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(handleMutex);
    return liveHandles().count(handle) != 0;
}

// Looks up and removes the handle under a single lock, so of two calls that free the same handle
// only one gets true and goes on to delete. Null gives false.
bool release(const void* handle)
{
    std::lock_guard<std::mutex> lock(handleMutex);
    return handle && liveHandles().erase(handle) != 0;
}

std::atomic<int> maxThreads{0};

// Turns the MaxThreads option into a thread count of at least 1. With 8 hardware threads, -1 gives
// 8, the default 0 gives 1, 4 gives 4 and 16 is capped to 8.
int workerCount()
{
    // hardware_concurrency may return 0 when the count cannot be determined; the lower bound of 1
    // keeps the result usable.
    const int hardware = std::max(1u, std::thread::hardware_concurrency());
    const int option = maxThreads.load();
    if (option < 0)
        return hardware;
    if (option == 0)
        return 1;
    return std::min(option, hardware);
}

// Reads the text, then checks the values, and returns data only if both steps succeed. The result
// code is written in every case, and the error text goes to why when the caller asks for it, so a
// null return comes with its reason.
std::shared_ptr<VkpMeasurementData> parseData(const std::string& text, int* result, std::string* why = nullptr)
{
    auto data = std::make_shared<VkpMeasurementData>();
    *result = data->read(text);
    // What a build reads must be measurements an instrument can give.
    if (*result == vkpOk)
        *result = data->checkValues();
    if (why)
        *why = data->error;
    return *result == vkpOk ? data : nullptr;
}

// Device values from "DCSData", colorimetry from "PCSData".
int measurementOf(const vkpParametersObject* p, VkpMeasurementData* out)
{
    // Both keys are needed, even when one text holds device values and colorimetry together; such
    // a text is then set under both keys.
    if (!p->dcs || !p->pcs)
        return vkpErrorMeasurementData;
    *out = *p->dcs;
    // The same object on both sides means one text supplied both halves, so there is nothing to
    // merge and only the presence of colorimetry has to be checked. Different objects go through
    // takeColorimetryFrom, which merges into the copy in out and leaves the parsed originals as
    // they were.
    if (p->dcs == p->pcs)
        return out->hasColorimetry() ? vkpOk : vkpErrorMeasurementData;
    return out->takeColorimetryFrom(*p->pcs);
}

// An explicit ProfileType decides alone: the two linearization names give true and any other
// non-empty value gives false, whatever other keys are present. Only when the type is empty does a
// key starting with "Linearization" decide.
bool isLinearization(const VkpParameterSet& set)
{
    const std::string type = set.value("ProfileType");
    if (type == "LinearizationDeviceLink" || type == "Linearization")
        return true;
    if (!type.empty())
        return false;
    // 13 is the length of "Linearization", so this is a prefix test; the two numbers must change
    // together if the prefix does.
    for (const auto& kv : set.all())
        if (kv.first.compare(0, 13, "Linearization") == 0)
            return true;
    return false;
}

// Reads the two colour space signatures from a profile in memory. The outputs are written only
// when the bytes open as a profile, and vkpOpenProfile relies on this to keep its earlier values
// after a failure.
int profileSpaces(const std::vector<unsigned char>& bytes, uint32_t* data, uint32_t* connection)
{
    cmsHPROFILE h = cmsOpenProfileFromMemTHR(VkpColour::context(), bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!h)
        return vkpErrorProfile;
    *data = cmsGetColorSpace(h);
    *connection = cmsGetPCS(h);
    cmsCloseProfile(h);
    return vkpOk;
}

// The inputs of the tables a build makes: the inks of the measurement data, else the
// channels of the link's source; 0 while neither is known.
int tableInputs(const vkpParametersObject* p)
{
    // Parsed measurement data decide first, then an attached chain, and only then is the
    // SrcProfile file read from disk. The result feeds numberProblem both in a build and in
    // vkpCheckParameters.
    if (p->dcs)
        return p->dcs->channels();
    if (p->set.link)
        return VkpLinkBuilder::channelsOf(p->set.link->inputSpace);
    std::vector<unsigned char> bytes;
    uint32_t data = 0, connection = 0;
    if (VkpLinkBuilder::readFile(p->set.value("SrcProfile"), &bytes) && profileSpaces(bytes, &data, &connection) == vkpOk)
        return VkpLinkBuilder::channelsOf(data);
    return 0;
}

// A profile a printer build reads its source gamut from ("RefProfile", "RefGamutProfile")
// must be one: a name that leads to anything else is refused with its name, not built
// around.
int referenceProblem(const VkpParameterSet& set, std::string* why)
{
    // The order of the keys matters: the loop returns at the first non-empty path, so RefProfile
    // is looked at only when RefGamutProfile is empty. With both empty there is nothing to check
    // and the result is vkpOk.
    for (const char* key : {"RefGamutProfile", "RefProfile"}) {
        const std::string path = set.value(key);
        if (path.empty())
            continue;
        std::vector<unsigned char> bytes;
        uint32_t data = 0, connection = 0;
        if (!VkpLinkBuilder::readFile(path, &bytes)) {
            *why = std::string(key) + " \"" + path + "\" cannot be read";
            return vkpErrorProfile;
        }
        if (profileSpaces(bytes, &data, &connection) != vkpOk) {
            *why = std::string(key) + " \"" + path + "\" is not an ICC profile";
            return vkpErrorProfile;
        }
        // Only the first that the build reads counts: a gamut profile stands in for the
        // reference profile.
        return vkpOk;
    }
    return vkpOk;
}

// Runs one build from checks to written file. Jobs are tried in a fixed order: an attached link,
// then SrcProfile with DstProfile, then measurement data. Any failure or abort before the write
// leaves the output path untouched, since the builders fill only the bytes vector.
int runBuild(vkpParameters parameters, const std::string& output, vkpProgressCallback callback, void* context)
{
    // A reference to the caller's own set, not a copy, so keys stored after the build through
    // parameters->set are also seen through this name.
    const VkpParameterSet& set = parameters->set;
    // A number no builder could take ends the build before any arithmetic sees it.
    parameters->copyNotes.clear();
    parameters->message = set.numberProblem(tableInputs(parameters));
    if (!parameters->message.empty())
        return vkpErrorParameterValue;
    VkpBuildContext build;
    build.threads = workerCount();
    std::vector<unsigned char> bytes;
    VkpMeasurementData data;

    // The job captures the locals of this function by reference, so it must end before they are
    // destroyed. The future is declared after them and is destroyed first; the destructor of a
    // future from std::async waits for the task, which keeps this true even if the callback
    // throws.
    std::function<int()> job;
    // Kept local until the file is written, so a build that fails or is stopped does not leave
    // copy notes on the parameters.
    std::vector<VkpCopyNote> notes;
    bool linearization = false;
    std::vector<int> asPrinted;
    VkpLinearizationBuilder::GreyBalance greyBalance = VkpLinearizationBuilder::GreyBalance::None;
    if (set.link) {
        // Copies the shared pointer, and the lambda captures that copy, so the job holds its own
        // share of the chain.
        const auto chain = set.link;
        job = [&build, &bytes, &set, chain] { return VkpLinkBuilder(set).buildDirectLink(*chain, build, &bytes); };
    } else if (set.has("SrcProfile") && set.has("DstProfile")) {
        job = [&build, &bytes, &set] { return VkpLinkBuilder(set).buildDeviceLink(build, &bytes); };
    } else {
        const int m = measurementOf(parameters, &data);
        // With neither data key parsed there is no source of any kind, which is reported as
        // nothing to build. With only one of them, or with data that do not fit together, the code
        // from measurementOf is passed on.
        if (m != vkpOk)
            return parameters->dcs || parameters->pcs ? m : vkpErrorNothingToBuild;
        // Data that cannot describe the printer (every patch alike) are refused with the
        // reason, not fitted into a profile that maps everything to one colour.
        // A linearisation reads ramps, not the whole device space: its builder names the
        // ink whose ramp is missing or incomplete.
        if (isLinearization(set)) {
            // The ramps leave out copies set aside; where none can be told right there is
            // no ramp to read.
            const VkpCopies copies = vkpJudgeCopies(data);
            if (!copies.allDecided()) {
                parameters->message = copies.refusal(data);
                return vkpErrorMeasurementSpan;
            }
            notes = copies.notes(data);
            job = [&build, &bytes, &set, &data, &asPrinted, &greyBalance] {
                VkpLinearizationBuilder builder(set, data);
                const int built = builder.build(build, &bytes);
                // The builder exists only inside the job, so its findings are copied out here.
                // They are read after work.get(), once the worker is done with them.
                asPrinted = builder.asPrinted;
                greyBalance = builder.greyBalance;
                return built;
            };
            linearization = true;
        } else {
            // The condition takes any non-zero code as a refusal, so it depends on vkpOk being
            // zero; the reference check below does the same.
            if (const int span = data.checkSpan(&parameters->message))
                return span;
            // Said after a build that succeeds: a misread copy is left out, not hidden.
            notes = vkpJudgeCopies(data).notes(data);
            if (const int reference = referenceProblem(set, &parameters->message))
                return reference;
            job = [&build, &bytes, &set, &data] { return VkpPrinterProfileBuilder(set, data).build(build, &bytes); };
        }
    }

    // The work runs on a worker thread so that this (the caller's) thread
    // can call the progress callback at a steady pace.
    constexpr int total = 1000;
    // Exceptions are turned into vkpErrorBuild inside the task, so work.get() yields a plain code.
    // The casts give every return the same type, which a lambda without a declared return type
    // needs.
    std::future<int> work = std::async(std::launch::async, [&job] {
        try {
            return job();
        } catch (const std::bad_alloc&) {
            return static_cast<int>(vkpErrorBuild);
        } catch (...) {
            return static_cast<int>(vkpErrorBuild);
        }
    });
    // Polls every 50 ms until the worker is done. A job that ends within the first wait gets no
    // intermediate call, only the final one. After an abort request the loop goes on waiting,
    // without further callbacks, until the job itself returns.
    while (work.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // Progress is held to 999 of 1000 here, so the full value is reported only once the job
        // has succeeded: a worker already at 1000 still shows as 999.
        if (callback && !build.aborted() && callback(std::min(build.progressPermille.load(), total - 1), total, context) == vkpAbortRequest)
            build.abort = true;
    }
    int result = work.get();
    // Tested before the result, so a stopped build reports the abort whatever code the builder
    // returned.
    if (build.aborted())
        return vkpErrorAborted;
    if (result != vkpOk) {
        parameters->message = build.message;
        return result;
    }
    // A stop requested on the very last call still leaves no file.
    if (callback && callback(total, total, context) == vkpAbortRequest)
        return vkpErrorAborted;
    result = VkpIccWriter::writeFile(bytes, output, &parameters->message);
    // The message now describes a success: it carries the text of the copy notes, replacing
    // whatever was there. If the write failed, the message from writeFile stays instead.
    if (result == vkpOk) {
        parameters->message = vkpCopyNotesText(notes);
        parameters->copyNotes = notes;
    }
    // Linearization findings go back into the caller's set as ordinary keys, readable with
    // vkpGetParameter. Channel indices count from 0 and are stored from 1, separated by spaces:
    // {0, 3} becomes "1 4".
    if (result == vkpOk && linearization) {
        std::string channels;
        for (int c : asPrinted)
            channels += (channels.empty() ? "" : " ") + std::to_string(c + 1);
        parameters->set.set("InksLeftAsPrinted", channels);
        using Grey = VkpLinearizationBuilder::GreyBalance;
        parameters->set.set("GreyBalance", greyBalance == Grey::Measured    ? "measured"
                                           : greyBalance == Grey::Estimated ? "estimated"
                                           : greyBalance == Grey::AsPrinted ? "as printed"
                                                                            : "");
    }
    if (result == vkpOk && set.value("SaveProfilerInfo") == "1") {
        // Developer aid: the keys of the build beside the profile.
        VkpParameterSet info = set;
        info.set("DCSData", "");
        info.set("PCSData", "");
        // An aid that cannot be written leaves the profile as built.
        (void)SaveFile::write(QString::fromStdString(output + ".parameters.txt"), QByteArray::fromStdString(info.toText()));
    }
    return result;
}

// answer holds vkpAnswerSize bytes; a longer text is cut and says so.
int copyAnswer(const std::string& text, char* answer)
{
    // One byte is kept for the terminator. A text of exactly vkpAnswerSize - 1 bytes still fits
    // and gives vkpOk; one byte more is cut and gives vkpErrorAnswerTooLong, with the answer still
    // terminated.
    const size_t n = std::min(text.size(), static_cast<size_t>(vkpAnswerSize - 1));
    std::memcpy(answer, text.data(), n);
    answer[n] = '\0';
    return n < text.size() ? vkpErrorAnswerTooLong : vkpOk;
}

} // namespace

extern "C" {

vkpParameters vkpCreateParameters(void)
{
    return track(new (std::nothrow) vkpParametersObject);
}

int vkpFreeParameters(vkpParameters parameters)
{
    // Removal from the live set comes before the delete, so a second call with the same pointer
    // stops here and does not reach the object.
    if (!release(parameters))
        return vkpErrorInvalidHandle;
    delete parameters;
    return vkpOk;
}

vkpText vkpCreateText(void)
{
    return track(new (std::nothrow) vkpTextObject);
}

int vkpSetText(vkpText text, const char* value)
{
    if (!alive(text))
        return vkpErrorInvalidHandle;
    // A null value is stored as an empty text, which the functions that take a file or output name
    // handle as no name given.
    text->text = value ? value : "";
    return vkpOk;
}

int vkpFreeText(vkpText text)
{
    if (!release(text))
        return vkpErrorInvalidHandle;
    delete text;
    return vkpOk;
}

int vkpLoadParameters(vkpParameters parameters, vkpText file)
{
    if (!alive(parameters) || !alive(file))
        return vkpErrorInvalidHandle;
    QFile in(QString::fromStdString(file->text));
    if (file->text.empty() || !RegularFile::open(in, QIODevice::ReadOnly))
        return vkpErrorFileRead;
    // Reads into a separate set, so a file that does not parse leaves the caller's keys and parsed
    // data as they were; only the message and copy notes have changed by then.
    VkpParameterSet loaded;
    parameters->message.clear();
    parameters->copyNotes.clear();
    if (!loaded.fromText(in.readAll().toStdString(), &parameters->message))
        return vkpErrorParameterFile;
    // The attached link belongs to the handle and not to the file, so it is carried over before
    // the set is replaced.
    loaded.link = parameters->set.link;
    parameters->set = loaded;
    // The parse result is not reported. Data that fail to parse leave their text in the set with a
    // null parsed form, and a build that needs measurements then ends with an error. The two texts
    // are parsed separately here, so dcs and pcs are distinct objects even when the texts are
    // equal.
    int ignored = 0;
    parameters->dcs = loaded.has("DCSData") ? parseData(loaded.value("DCSData"), &ignored) : nullptr;
    parameters->pcs = loaded.has("PCSData") ? parseData(loaded.value("PCSData"), &ignored) : nullptr;
    return vkpOk;
}

int vkpSaveParameters(vkpParameters parameters, vkpText file)
{
    if (!alive(parameters) || !alive(file))
        return vkpErrorInvalidHandle;
    if (file->text.empty())
        return vkpErrorFileWrite;
    const QByteArray bytes = QByteArray::fromStdString(parameters->set.toText());
    return SaveFile::write(QString::fromStdString(file->text), bytes) ? vkpOk : vkpErrorFileWrite;
}

// Stores one key, with extra work for the two data keys: their text is parsed and checked first,
// and a refusal returns before anything is stored, so the previous text and its parsed form stay a
// matching pair. An empty or null value drops the parsed form.
int vkpSetParameter(vkpParameters parameters, const char* key, const char* value)
{
    if (!alive(parameters))
        return vkpErrorInvalidHandle;
    if (!key || !*key)
        return vkpErrorInvalidArgument;
    const std::string k = key;
    const std::string v = value ? value : "";
    try {
        if ((k == "DCSData" || k == "PCSData") && !v.empty()) {
            int result = vkpOk;
            std::shared_ptr<VkpMeasurementData> parsed;
            parameters->message.clear();
            parameters->copyNotes.clear();
            // The same text for both keys is parsed once.
            const std::shared_ptr<VkpMeasurementData>& other = k == "DCSData" ? parameters->pcs : parameters->dcs;
            // Sharing needs both a parsed form and an equal text under the other key. The checks
            // below still run on the shared object, because the other key was accepted for a
            // different content: data taken as DCSData had to have device channels, not
            // colorimetry.
            if (other && parameters->set.value(k == "DCSData" ? "PCSData" : "DCSData") == v)
                parsed = other;
            else
                parsed = parseData(v, &result, &parameters->message);
            if (!parsed)
                return result;
            if (k == "DCSData" && parsed->channels() == 0) {
                parameters->message = "the data hold no device values";
                return vkpErrorMeasurementData;
            }
            if (k == "PCSData" && !parsed->hasColorimetry()) {
                parameters->message = "the data hold no L*a*b*, XYZ or spectral values";
                return vkpErrorMeasurementData;
            }
            (k == "DCSData" ? parameters->dcs : parameters->pcs) = parsed;
        } else if (k == "DCSData" || k == "PCSData") {
            (k == "DCSData" ? parameters->dcs : parameters->pcs).reset();
        }
        parameters->set.set(k, v);
    } catch (const std::bad_alloc&) {
        return vkpErrorBuild;
    }
    return vkpOk;
}

int vkpGetParameter(vkpParameters parameters, const char* key, char* answer)
{
    if (!answer)
        return vkpErrorInvalidArgument;
    // The buffer is emptied before the handle is checked, so the caller finds a terminated string
    // even after an error.
    answer[0] = '\0';
    if (!alive(parameters))
        return vkpErrorInvalidHandle;
    if (!key)
        return vkpErrorInvalidArgument;
    std::string text;
    // A computed answer rather than a stored key: it needs both data keys and reports the paper
    // white found in them. The six numbers are separated by single spaces, L*a*b* with two
    // decimals and XYZ with four. QByteArray::number writes a decimal point in every locale.
    if (std::strcmp(key, "GetDataWhitePoint") == 0) {
        VkpMeasurementData data;
        const int m = measurementOf(parameters, &data);
        if (m != vkpOk)
            return m;
        double lab[3], xyz[3];
        if (!VkpPrinterProfileBuilder::paperWhite(data, lab, xyz))
            return vkpErrorMeasurementData;
        // "L a b X Y Z", D50 absolute.
        for (double v : {lab[0], lab[1], lab[2]})
            text += QByteArray::number(v, 'f', 2).toStdString() + " ";
        text += QByteArray::number(xyz[0], 'f', 4).toStdString() + " " + QByteArray::number(xyz[1], 'f', 4).toStdString() + " "
            + QByteArray::number(xyz[2], 'f', 4).toStdString();
    } else {
        text = parameters->set.value(key);
    }
    return copyAnswer(text, answer);
}

// Runs the same number check that starts a build, so a caller can see a problem without building.
// The handle's own message is left alone; the text goes only into answer.
int vkpCheckParameters(vkpParameters parameters, char* answer)
{
    if (!answer)
        return vkpErrorInvalidArgument;
    answer[0] = '\0';
    if (!alive(parameters))
        return vkpErrorInvalidHandle;
    const std::string problem = parameters->set.numberProblem(tableInputs(parameters));
    if (problem.empty())
        return vkpOk;
    // The return value is dropped on purpose of the code below: a bad number is reported as such
    // even if its description had to be cut.
    copyAnswer(problem, answer);
    return vkpErrorParameterValue;
}

int vkpParametersMessage(vkpParameters parameters, char* answer)
{
    if (!answer)
        return vkpErrorInvalidArgument;
    answer[0] = '\0';
    if (!alive(parameters))
        return vkpErrorInvalidHandle;
    return copyAnswer(parameters->message, answer);
}

int vkpSetGlobalOption(const char* name, const char* value)
{
    if (!name || !value)
        return vkpErrorInvalidArgument;
    if (std::strcmp(name, "MaxThreads") != 0)
        return vkpErrorInvalidArgument;
    bool ok = false;
    // Surrounding blanks are ignored, so " 4 " sets 4, while "four" is refused and the earlier
    // value stays. Negative numbers are accepted and mean all hardware threads. A build reads the
    // option once at its start, so a change affects later builds.
    const int v = QByteArray(value).trimmed().toInt(&ok);
    if (!ok)
        return vkpErrorInvalidArgument;
    maxThreads = v;
    return vkpOk;
}

int vkpBuildProfile(vkpParameters parameters, vkpText output, vkpProgressCallback callback, void* context)
{
    if (!alive(parameters) || !alive(output))
        return vkpErrorInvalidHandle;
    if (output->text.empty())
        return vkpErrorInvalidArgument;
    parameters->message.clear();
    parameters->copyNotes.clear();
    // Exceptions must not cross into a C caller. This also covers what runBuild does outside its
    // worker, such as std::async failing to start a thread.
    try {
        return runBuild(parameters, output->text, callback, context);
    } catch (...) {
        return vkpErrorBuild;
    }
}

vkpProfile vkpCreateProfile(void)
{
    return track(new (std::nothrow) vkpProfileObject);
}

int vkpOpenProfile(vkpProfile profile, vkpText path)
{
    if (!alive(profile) || !alive(path))
        return vkpErrorInvalidHandle;
    std::vector<unsigned char> bytes;
    if (!VkpLinkBuilder::readFile(path->text, &bytes))
        return vkpErrorFileRead;
    // The new bytes are swapped in only after they open as a profile. On failure the handle keeps
    // its earlier bytes and colour spaces, which therefore still match each other.
    const int result = profileSpaces(bytes, &profile->dataSpace, &profile->connectionSpace);
    if (result == vkpOk)
        profile->bytes.swap(bytes);
    return result;
}

int vkpFreeProfile(vkpProfile profile)
{
    if (!release(profile))
        return vkpErrorInvalidHandle;
    delete profile;
    return vkpOk;
}

int vkpCreateProfileInfo(vkpLink* info, vkpProfile profile, int, int)
{
    if (!info)
        return vkpErrorInvalidArgument;
    *info = nullptr;
    if (!alive(profile))
        return vkpErrorInvalidHandle;
    if (profile->bytes.empty())
        return vkpErrorProfile;
    vkpLinkObject* object = track(new (std::nothrow) vkpLinkObject);
    if (!object)
        return vkpErrorBuild;
    // The spaces are copied, so the information stays valid after the profile handle is freed. The
    // chain stays empty, which makes vkpAttachLink refuse this object.
    object->dataSpace = profile->dataSpace;
    object->connectionSpace = profile->connectionSpace;
    *info = object;
    return vkpOk;
}

uint32_t vkpDataColorSpace(vkpLink info)
{
    return alive(info) ? info->dataSpace : 0;
}

uint32_t vkpConnectionSpace(vkpLink info)
{
    return alive(info) ? info->connectionSpace : 0;
}

// Builds a chain from count profile paths in the given order. The output handle is set to null
// first and assigned only at the end, so an error at any step leaves null, and the partly built
// chain is released by its shared pointer.
int vkpCreateLink(vkpLink* link, int count, const vkpText* profiles, const int* intents)
{
    if (!link)
        return vkpErrorInvalidArgument;
    *link = nullptr;
    if (count < 1 || count > 255 || !profiles)
        return vkpErrorInvalidArgument;
    try {
        auto chain = std::make_shared<VkpProfileChain>();
        for (int i = 0; i < count; ++i) {
            if (!alive(profiles[i]))
                return vkpErrorInvalidHandle;
            // Without an intents array every step uses relative colorimetric. The accepted range 0
            // to 3 covers the four ICC rendering intents.
            const int intent = intents ? intents[i] : INTENT_RELATIVE_COLORIMETRIC;
            if (intent < 0 || intent > 3)
                return vkpErrorInvalidArgument;
            const int result = chain->add(profiles[i]->text, intent);
            if (result != vkpOk)
                return result;
        }
        vkpLinkObject* object = track(new vkpLinkObject);
        object->dataSpace = chain->inputSpace;
        object->connectionSpace = chain->outputSpace;
        object->chain = chain;
        *link = object;
    } catch (const std::bad_alloc&) {
        return vkpErrorBuild;
    }
    return vkpOk;
}

int vkpAttachLink(vkpParameters parameters, vkpLink link)
{
    if (!alive(parameters) || !alive(link))
        return vkpErrorInvalidHandle;
    if (!link->chain)
        return vkpErrorInvalidArgument;
    // Shares the chain rather than the link object, so the caller may free the link handle right
    // after attaching it. A second attach replaces the first.
    parameters->set.link = link->chain;
    return vkpOk;
}

int vkpFreeLink(vkpLink link)
{
    if (!release(link))
        return vkpErrorInvalidHandle;
    delete link;
    return vkpOk;
}

vkpFileTool vkpCreateFileTool(void)
{
    return track(new (std::nothrow) vkpFileToolObject);
}

int vkpFileToolCommand(vkpFileTool tool, const char* key, const char* value, int, int)
{
    if (!alive(tool))
        return vkpErrorInvalidHandle;
    if (!key)
        return vkpErrorInvalidArgument;
    try {
        return tool->tool.command(key, value ? value : "");
    } catch (...) {
        return vkpErrorBuild;
    }
}

int vkpFileToolMessage(vkpFileTool tool, char* answer)
{
    if (!answer)
        return vkpErrorInvalidArgument;
    answer[0] = '\0';
    if (!alive(tool))
        return vkpErrorInvalidHandle;
    return copyAnswer(tool->tool.message(), answer);
}

namespace {

// Copies one note into the caller's plain struct, for both parameter and file tool handles. A null
// note or an index outside 0 to size - 1 is refused and nothing is written.
int copyNote(const std::vector<VkpCopyNote>& notes, int index, vkpCopyNote* note)
{
    if (!note || index < 0 || static_cast<size_t>(index) >= notes.size())
        return vkpErrorInvalidArgument;
    const VkpCopyNote& n = notes[static_cast<size_t>(index)];
    // Fills a fixed-size character field: a longer text is cut to size - 1 bytes, and unlike
    // copyAnswer this gives no error code.
    const auto text = [](char* to, size_t size, const std::string& from) {
        const size_t length = std::min(size - 1, from.size());
        std::memcpy(to, from.data(), length);
        to[length] = '\0';
    };
    *note = vkpCopyNote();
    note->kind = n.kind == VkpCopyNote::SetAside ? vkpCopySetAside
        : n.kind == VkpCopyNote::KeptWithinSpread ? vkpCopyKeptWithinSpread
                                                   : vkpCopyKeptUndecided;
    note->row = n.row;
    text(note->id, sizeof note->id, n.id);
    text(note->device, sizeof note->device, n.device);
    note->otherRow = n.otherRow;
    text(note->otherId, sizeof note->otherId, n.otherId);
    note->others = n.others;
    for (int o = 0; o < 3; ++o) {
        note->lab[o] = n.lab[o];
        note->otherLab[o] = n.otherLab[o];
    }
    note->byNeighbours = n.byNeighbours ? 1 : 0;
    note->copies = n.copies;
    note->deltaE00 = n.deltaE00;
    return vkpOk;
}

} // namespace

int vkpCopyNoteCount(vkpParameters parameters)
{
    // A dead handle gives 0, the same as a build without notes; vkpGetCopyNote tells the two apart
    // by its error code.
    return alive(parameters) ? static_cast<int>(parameters->copyNotes.size()) : 0;
}

int vkpGetCopyNote(vkpParameters parameters, int index, vkpCopyNote* note)
{
    if (!alive(parameters))
        return vkpErrorInvalidHandle;
    return copyNote(parameters->copyNotes, index, note);
}

int vkpFileToolCopyNoteCount(vkpFileTool tool)
{
    return alive(tool) ? static_cast<int>(tool->tool.copyNotes().size()) : 0;
}

int vkpFileToolGetCopyNote(vkpFileTool tool, int index, vkpCopyNote* note)
{
    if (!alive(tool))
        return vkpErrorInvalidHandle;
    return copyNote(tool->tool.copyNotes(), index, note);
}

int vkpFreeFileTool(vkpFileTool tool)
{
    if (!release(tool))
        return vkpErrorInvalidHandle;
    delete tool;
    return vkpOk;
}

} // extern "C"
