#pragma once

// SIGTERM (the session ending, a service stopping, kill), SIGINT (Ctrl+C) and SIGHUP
// (the terminal closing) end the run as Quit does: the event loop ends and the normal
// shutdown saves the settings and takes away the run's private files (the preference
// stores' private copies, the temporary folder), which the signal's default action
// would leave behind. Long work under way stops first (core/programend.h). The handler
// itself only writes the signal's number into a pipe; the application's thread reads
// it and ends its event loops (once one runs, when the signal came during the start).
// The run ends with 128 + the signal's number, as a shell reports a process ended by
// it, whichever and however many signals follow the first. Those that come before what
// was measured has been kept change nothing (one request reaches a program several
// times: `timeout` and service managers signal the process and its group); one that
// comes after that ends the process at once (with the same status), for a shutdown
// that hangs. A signal that was ignored when the program started (nohup)
// stays ignored.
namespace TerminationSignal {

// Installs the handler. Call once, on the application's thread, after the application
// object exists. False when the pipe or a handler cannot be set up (that signal then
// keeps its default action).
bool install();

// What the run measured has been kept (the keepers given to ProgramEnd::onEnd have run,
// the event loop is over): from now on a further signal ends the process at once.
// Async-signal-safe.
void allowCutShort();

} // namespace TerminationSignal
