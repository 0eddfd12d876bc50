#pragma once

#include "exchange/cgatsheadercondition.h"

#include <QString>

// What a CGATS-type text file says about the condition its values were measured
// under (read as readCgatsHeaderCondition reads it), and whether it is CGATS-type text
// with a data table at all.
struct CgatsMeasurementCondition : CgatsHeaderCondition
{
    // The file is CGATS-type text with a data table: Little CMS reads it and it states
    // its data format and number of sets.
    bool cgats = false;
};

// Reads the file at path. A file that is no CGATS-type text (or no regular file) gives
// cgats false and empty texts.
CgatsMeasurementCondition cgatsMeasurementCondition(const QString &path);
