#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct ChartPatch;
struct MeasuredPatch;

// The name given to one user illuminant (slots 0 to 4).
struct UserIlluminantEntry
{
    qint32 slot = 0;
    QString name;
};

// Names of vocabulary codes; an unknown code gives an empty text.
QString notationName(qint32 notation);
QString observerName(qint32 observer);
QString densityStatusName(qint32 status);
QString densityModeName(qint32 mode);
// "TZ-2 BT/TZ2" for 4 and 5; "no device" outside 1 to 17.
QString instrumentModelName(qint32 deviceType);
QString conditionDisplayName(qint32 condition, const QVector<UserIlluminantEntry> &users);
QString conditionLightSourceName(qint32 condition, const QVector<UserIlluminantEntry> &users);
// Illuminant 20 (Auto) stands for the default illuminant of the condition.
QString illuminantName(qint32 illuminant, qint32 condition, const QVector<UserIlluminantEntry> &users);

// The illuminant that Auto stands for under a condition; 2 (D50) for an unknown one.
qint32 defaultIlluminantOfCondition(qint32 condition);

// The five user-illuminant names of this process (a copy); empty names until
// loadUserIlluminantNames has read a folder.
QVector<UserIlluminantEntry> userIlluminantNames();
// Names the user illuminants after the .uid2 files of the folder (file base names,
// in name order, at most five); returns how many were found.
int loadUserIlluminantNames(const QString &folder);

bool isUserIlluminantCondition(qint32 condition);
bool isAutoIlluminant(qint32 illuminant);
// True when any of the 152 values is not 0 (a NaN counts as not 0).
bool hasRawSpectrum(const float *raw);
bool isSameGridPosition(const ChartPatch &chartPatch, const MeasuredPatch &measuredPatch);
bool isSamePatchLocation(const ChartPatch &chartPatch, qint32 chartSheet, const MeasuredPatch &measuredPatch,
                         qint32 measuredSheet);
// The whole first match of a Perl-like pattern; empty when none (or the pattern is invalid).
QString regexFirstMatch(const QString &text, const QString &pattern);
QStringList emptyStringList();
// Last-modified local time as yyyy-MM-dd, two blanks, hh:mm:ss.
QString fileModifiedTimeText(const QString &path);
// Indexes ordered by value, largest first; equal values keep index order.
QVector<qint32> sortedIndicesDescending(const QVector<float> &values);
// The nearest multiple of b (an exact half goes down); b must not be 0.
qint32 roundToMultiple(qint32 a, qint32 b);
// Shared one-liners of the list-view delegates.
qint32 zeroLength();
bool alwaysFalse();
