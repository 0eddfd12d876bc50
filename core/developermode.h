#pragma once

// Process-wide developer mode: false at start, switched on by the main window's
// developer shortcut. The device search, the measure window and the data window read it.
bool developerMode();
void setDeveloperMode(bool on);
