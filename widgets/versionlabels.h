#pragma once

class QWidget;

// Puts the version line, the notice line and the legal warning on the start-up
// screen or the about box, at fixed places, with font sizes that follow the screen's
// resolution (96 dpi is the design size).
void addVersionLabels(QWidget *widget);

// "Ver. 1.50.0011" for version 1.5.0.11.
class QString;
QString versionText();
