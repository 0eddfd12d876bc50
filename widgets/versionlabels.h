#pragma once

class QWidget;

// Puts the version line, the notice line and the legal warning on the start-up
// screen or the about box, at fixed places, with font sizes that follow the screen's
// resolution (96 dpi is the design size).
void addVersionLabels(QWidget *widget);

// "Ver. 5.00.0" for version 5.0.0.
class QString;
QString versionText();
