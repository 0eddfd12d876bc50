#pragma once

#include <QString>

// The manual page (path and optional fragment) of a widget object name; empty when unknown.
QString helpAnchorFor(const QString &objectName);
