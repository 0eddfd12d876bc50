#pragma once

// Switched on once per run by the main window's hidden shortcut; never switched off.
// The measuring, profiling and data windows read it to show their developer tools.
extern bool developerMode;
