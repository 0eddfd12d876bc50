#pragma once

#include <QString>

// What a CGATS-type text file (CGATS.17, IT8.7, ArgyllCMS .ti3, whatever its suffix)
// says about the condition its values were measured under. The texts are the suite's
// own names, so they can be looked up as the condition lists show them; a keyword that
// is missing, empty or names nothing the suite knows leaves its text empty.
struct CgatsMeasurementCondition
{
    // The file is CGATS-type text with a data table: Little CMS reads it and it states
    // its data format and number of sets.
    bool cgats = false;
    // "M0", "M1", "M2", "C", "D65", ...: from MEASUREMENT_CONDITION, else from
    // MEASUREMENT_SOURCE (which may also name the light of M0, M1 or M2: A, D50, UVCUT).
    QString measurementCondition;
    // "A", "C", "D50", "D65", ...: from ILLUMINANT, else from the ILLUMINANT of
    // WEIGHTING_FUNCTION.
    QString illuminant;
    // "2°" or "10°": from OBSERVER, else from the OBSERVER of WEIGHTING_FUNCTION
    // ("2", "2°", "2 degree" all name the 2° observer).
    QString observer;

    // The illuminant and observer as one entry of the illuminant lists ("D50/2°");
    // empty unless both are named.
    QString illuminantEntry() const;
};

// Reads the header of the file at path. A file that is no CGATS-type text (or no
// regular file) gives cgats false and empty texts.
CgatsMeasurementCondition cgatsMeasurementCondition(const QString &path);
