#pragma once

// SIGTERM (the session ending, a service stopping, kill), SIGINT (Ctrl+C) and SIGHUP
// (the terminal closing) end the run as Quit does: the event loop ends and the normal
// shutdown saves the settings and takes away the run's private files (the preference
// stores' private copies, the temporary folder), which the signal's default action
// would leave behind. Long work under way stops first (core/programend.h). The handler
// itself only writes the signal's number into a pipe; the application's thread reads
// it and ends its event loops (once one runs, when the signal came during the start).
// The run ends with 128 + the signal's number, as a shell reports a process ended by
// it. A second signal ends the process at once, as the default action does. A signal
// that was ignored when the program started (nohup) stays ignored.
namespace TerminationSignal {

// Installs the handler. Call once, on the application's thread, after the application
// object exists. False when the pipe or a handler cannot be set up (that signal then
// keeps its default action).
bool install();

} // namespace TerminationSignal
