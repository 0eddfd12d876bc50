#pragma once

#include <QString>
#include <QStringList>

// The measurement condition a CGATS-type file (.txt, .cgats, .ti3, ...) names in its
// header. The values are given in the data store's vocabulary, ready for
// CQSDataCenter::parameterIndex: condition "M0" to "M3", illuminant "D50", "D65", ...,
// observer "2°" or "10°". Empty where the header names nothing.
struct CgatsHeaderCondition
{
    QString condition;
    QString illuminant;
    QString observer;
    // The keywords looked for and not found, as a person would write them into the file.
    QStringList missing;

    bool complete() const { return missing.isEmpty(); }
};

// Reads the header (up to the data table) of the file at path. MEASUREMENT_SOURCE or
// MEASUREMENT_CONDITION names the condition, ILLUMINANT and OBSERVER the illuminant and
// observer, also when written as WEIGHTING_FUNCTION "ILLUMINANT, D50" and
// WEIGHTING_FUNCTION "OBSERVER, 2 degree". A file that cannot be read names nothing.
CgatsHeaderCondition readCgatsHeaderCondition(const QString &path);

// The same from header text already read.
CgatsHeaderCondition cgatsHeaderCondition(const QByteArray &header);
