#pragma once

// Shows the standard "Failed to save the file." warning, with no parent window.
void showSaveFailedMessage();
