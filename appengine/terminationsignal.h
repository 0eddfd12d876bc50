#pragma once

// SIGTERM (the session ending, a service stopping, kill) ends the run as Quit does: the
// event loop ends and the normal shutdown saves the settings and takes away the run's
// private files (the preference stores' private copies, the temporary folder), which
// the signal's default action would leave behind. The handler itself only writes a
// byte into a pipe; the application's thread reads it and ends its event loops (once
// one runs, when the signal came during the start). A second SIGTERM ends the process
// at once, as the default action does.
namespace TerminationSignal {

// Installs the handler; the run then ends with exitCode. Call once, on the
// application's thread, after the application object exists. False when the pipe or
// the handler cannot be set up (the signal then keeps its default action).
bool install(int exitCode);

} // namespace TerminationSignal
