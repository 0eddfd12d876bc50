#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The measurement condition a CGATS-type file (CGATS.17, IT8.7, ArgyllCMS .ti3, whatever
// its suffix) names in its header. The values are the suite's own names, ready for the
// condition lists and CQSDataCenter::parameterIndex: condition "M0", "M1", "M2", "C",
// "D65", ...; illuminant "A", "C", "D50", "D65", ...; observer "2°" or "10°". A keyword
// that is missing, empty or names nothing the suite knows leaves its text empty.
//
// MEASUREMENT_CONDITION names the condition, else MEASUREMENT_SOURCE (which may also
// name the light of M0, M1 or M2: A, D50, UVCUT, also as "ILLUMINANT, A"). ILLUMINANT
// and OBSERVER name the illuminant and observer, else the ILLUMINANT and OBSERVER of
// WEIGHTING_FUNCTION ("ILLUMINANT, D50", "OBSERVER, 2 degree"). Only the header counts:
// keywords after BEGIN_DATA_FORMAT or BEGIN_DATA are not read.
struct CgatsHeaderCondition
{
    QString condition;
    QString illuminant;
    QString observer;
    // The keywords looked for and not found, as a person would write them into the file.
    QStringList missing;

    bool complete() const { return missing.isEmpty(); }
    // The illuminant and observer as one entry of the illuminant lists ("D50/2°");
    // empty unless both are named.
    QString illuminantEntry() const;
};

// Reads the header of the file at path (the data table after it is not needed). A file
// that cannot be read names nothing.
CgatsHeaderCondition readCgatsHeaderCondition(const QString &path);

// The same from header text already read, in UTF-8 or Latin-1.
CgatsHeaderCondition cgatsHeaderCondition(const QByteArray &header);
