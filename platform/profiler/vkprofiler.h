#ifndef VKPROFILER_H
#define VKPROFILER_H

// Profile-building library: printer profiles, device links, direct links and
// linearisation links from measurement data, and a measurement-file tool.
// A C interface with opaque handles so that a vendor build of the same
// library can take its place. Every path crosses as UTF-8. Int results are 0
// for success and one of the vkpError values otherwise.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vkpParametersObject* vkpParameters;
typedef struct vkpTextObject* vkpText;
typedef struct vkpProfileObject* vkpProfile;
// Profile information and profile links share one handle type (both are
// released with vkpFreeLink).
typedef struct vkpLinkObject* vkpLink;
typedef struct vkpFileToolObject* vkpFileTool;

// Called on the thread that runs vkpBuildProfile, at least every 100 ms,
// with done rising to total. Returning vkpAbortRequest stops the build.
typedef int (*vkpProgressCallback)(int done, int total, void* context);

enum {
    vkpAnswerSize = 1040,   // bytes of the answer buffer of vkpGetParameter
    vkpAbortRequest = 20    // progress callback result that stops a build
};

enum vkpError {
    vkpOk = 0,
    vkpErrorInvalidHandle = 1001,
    vkpErrorInvalidArgument = 1002,
    vkpErrorFileRead = 1003,
    vkpErrorFileWrite = 1004,
    vkpErrorParameterFile = 1005,
    vkpErrorMeasurementData = 1006,   // unreadable CGATS text or missing columns
    vkpErrorTooFewPatches = 1007,
    vkpErrorProfile = 1008,           // profile cannot be opened or does not fit
    vkpErrorBuild = 1009,             // Little CMS refused to make a table or transform
    vkpErrorUnknownCommand = 1010,
    vkpErrorUnsupportedFormat = 1011,
    vkpErrorNothingToBuild = 1012,
    vkpErrorAnswerTooLong = 1013,
    vkpErrorImplausibleCorrection = 1014,  // a linearisation that would move a tone too far
    vkpErrorParameterValue = 1015,  // a numeric key holds no finite number within its range
    vkpErrorNoToneValueAims = 1016,        // a tone value linearisation without aims for its inks
    vkpErrorMeasurementValue = 1017,  // a measurement value that is no number or lies outside its physical range
    vkpErrorMeasurementSpan = 1018,   // patches that cannot describe a printer (all alike, an ink never printed, paper not the lightest, copies of a patch that disagree with none told right)
    vkpErrorIncompleteRamp = 1019,  // a linearised ink without paper, a ramp reaching its solid, or a rise
    vkpErrorAborted = 1020
};

vkpParameters vkpCreateParameters(void);
int vkpFreeParameters(vkpParameters parameters);

vkpText vkpCreateText(void);
int vkpSetText(vkpText text, const char* value);
int vkpFreeText(vkpText text);

int vkpLoadParameters(vkpParameters parameters, vkpText file);
int vkpSaveParameters(vkpParameters parameters, vkpText file);
int vkpSetParameter(vkpParameters parameters, const char* key, const char* value);
// answer must hold vkpAnswerSize bytes; it always receives a NUL-terminated text.
int vkpGetParameter(vkpParameters parameters, const char* key, char* answer);

// 0 when every numeric key holds a number the build can take; otherwise
// vkpErrorParameterValue, and answer (vkpAnswerSize bytes) receives the first refused
// key as "key=value (why)", the why naming the bound that was passed. Grid keys are
// bounded by the inks of the measurement data (or the channels of a link's source)
// once those are set. vkpBuildProfile makes the same check before it starts.
int vkpCheckParameters(vkpParameters parameters, char* answer);

// Why the last refused "DCSData" or "PCSData" of vkpSetParameter, or the last failed
// vkpBuildProfile, was refused, where it can say more than the number: the patch and
// field of an unusable measurement value, what the patches fail to span, the refused
// key with its bound, the profile that cannot be read, the folder or file that cannot
// be written. After a build that succeeded, what it made of copies of a patch: each copy
// set aside as misread, with its own value and the copy used, and each copy averaged in
// although it moves its patch by more than 1 Delta E00, with how far, a line each (one
// line for each kind where many are).
// answer must hold vkpAnswerSize bytes; empty when there is nothing to add.
int vkpParametersMessage(vkpParameters parameters, char* answer);

// What a build or merge made of one copy of a patch printed more than once, as values
// for the caller to word: the same copies vkpParametersMessage and vkpFileToolMessage
// name, one note per copy.
enum vkpCopyNoteKind {
    vkpCopySetAside = 1,        // judged misread by the other copies or by its neighbours
    vkpCopyKeptUndecided = 2,   // averaged in although it moves its patch: nothing tells which copy is right
    vkpCopyKeptWithinSpread = 3 // averaged in although it moves its patch: the copies lie within the file's usual spread
};
typedef struct vkpCopyNote {
    int kind;
    int row;                    // 1-based row of the copy
    char id[48];                // its patch id (or name) as the file gives it; empty where none
    char device[160];           // "CMYK 100 0 0 0"
    double lab[3];              // what the copy reads
    // Set aside: the copy used. Kept: the copy it is averaged with; otherRow 0 where there
    // are several others, otherLab then their middle.
    int otherRow;
    char otherId[48];
    int others;
    double otherLab[3];
    int byNeighbours;           // set aside: told by the neighbours rather than by the other copies
    int copies;                 // the patch's copies
    double deltaE00;            // how far the copy moves (set aside: would move) its patch's mean
} vkpCopyNote;
// The notes of the last build that succeeded; 0 after any other call that sets the
// message. index from 0; vkpErrorInvalidArgument beyond the count.
int vkpCopyNoteCount(vkpParameters parameters);
int vkpGetCopyNote(vkpParameters parameters, int index, vkpCopyNote* note);

// "MaxThreads": "0" one worker, "-1" every core, n > 0 at most n workers.
int vkpSetGlobalOption(const char* name, const char* value);

// After a linearisation link is written, the parameter "InksLeftAsPrinted" holds the
// channels (1-based, separated by spaces; empty for none) that the method has no aim
// for and that the link leaves as they print, and "GreyBalance" how a G7 link balanced
// the grey: "measured" (from the chart's overprints), "estimated" (from single-ink ramps
// alone, where the inks' tone reproduction differs enough to unbalance it clearly),
// "as printed" (ramps alone otherwise: cyan, magenta and yellow only meet the grey's
// lightness), empty for other links.
int vkpBuildProfile(vkpParameters parameters, vkpText output, vkpProgressCallback callback, void* context);

vkpProfile vkpCreateProfile(void);
int vkpOpenProfile(vkpProfile profile, vkpText path);
int vkpFreeProfile(vkpProfile profile);

int vkpCreateProfileInfo(vkpLink* info, vkpProfile profile, int detail, int flags);
uint32_t vkpDataColorSpace(vkpLink info);
uint32_t vkpConnectionSpace(vkpLink info);

// count profiles chained in order with one rendering intent per step.
int vkpCreateLink(vkpLink* link, int count, const vkpText* profiles, const int* intents);
int vkpAttachLink(vkpParameters parameters, vkpLink link);
int vkpFreeLink(vkpLink link);

vkpFileTool vkpCreateFileTool(void);
int vkpFileToolCommand(vkpFileTool tool, const char* key, const char* value, int reserved1, int reserved2);
int vkpFreeFileTool(vkpFileTool tool);
// Why the tool's last command was refused, where it can say more than the number (a
// CxF object with an unusable value is named), or after a "Merge" that succeeded the
// copies it set aside or kept as a build names them; answer must hold vkpAnswerSize
// bytes and receives an empty text when there is nothing to add.
int vkpFileToolMessage(vkpFileTool tool, char* answer);
// The notes of the tool's last "Merge" that succeeded, as vkpCopyNoteCount and
// vkpGetCopyNote give a build's.
int vkpFileToolCopyNoteCount(vkpFileTool tool);
int vkpFileToolGetCopyNote(vkpFileTool tool, int index, vkpCopyNote* note);

#ifdef __cplusplus
}
#endif

#endif
