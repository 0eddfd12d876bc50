#pragma once

#include <QLoggingCategory>

// Result codes of the data-file and exchange engines (0 is success; callers test for
// non-zero). The values are those stored files, scripts and callers already know.
// Within the list a value names one failure only.
namespace DataFileCode {
enum : int {
    NoPatch = -99,              // no patch answers the reference keyword and value
    Ok = 0,
    RipDataUnusable = 5,        // the measurement does not fit the RIP file (channels, ramps, paper or solid)
    CorrectionNotBuilt = 201,   // the G7 correction link could not be built or sampled
    PackageCannotOpen = 4,
    PackageNotXml = 400,
    PackageHeader = 401,
    PackageVersionEmpty = 402,
    PackageFormatEmpty = 403,
    PackageChartSection = 411,
    PackageChartFormat = 412,
    PackageChartData = 413,
    PackageChartEmpty = 414,
    PackageChartRejected = 415,
    PackageSection = 421,
    CannotOpen = 70001,
    NotWellFormed = 70002,
    CannotWrite = 70003,        // a save file could not be written or committed
    UnknownXmlRoot = 70004,
    ChartStructure = 70005,
    IlluminantMode = 70009,
    IlluminantShape = 70010,
    NotANumber = 70011,
    NoData = 70021,             // nothing to read, convert or write (also: a write that failed)
    CannotRead = 80002,
    OutOfRange = 80005,
};
}

// The engines' messages: the reason of each refused read, conversion or write at debug
// level, one category per engine.
Q_DECLARE_LOGGING_CATEGORY(lcDataFile)
Q_DECLARE_LOGGING_CATEGORY(lcExchange)
