#pragma once

#include <functional>

class QObject;

// The program has been asked to end from outside (a termination signal): long work
// that lets events through stops as if its progress display had been closed
// (ProgressTask::aborted), and an unattended run ends with the status given here
// instead of the status of the step it was in. Set on the application's thread; read
// from any thread.
namespace ProgramEnd {

// Records the request; the first status stays.
void request(int status);
bool requested();
// The status the program ends with; 0 while nothing was requested.
int status();

// Runs `keep` on the application's thread once the event loop has ended on a request:
// the windows are not closed then, so each keeps what its close would have kept (its
// place, what was measured) before the settings are saved. Nothing runs after `context`
// is gone, nor when the loop ended otherwise.
void onEnd(QObject *context, std::function<void()> keep);

} // namespace ProgramEnd
