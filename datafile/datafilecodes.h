#pragma once

// Result codes of the data-file engine (0 is success; callers test for non-zero).
namespace DataFileCode {
enum : int {
    Ok = 0,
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
    UnknownXmlRoot = 70004,
    ChartStructure = 70005,
    IlluminantMode = 70009,
    IlluminantShape = 70010,
    NotANumber = 70011,
    NoData = 70021,
    CannotRead = 80002,
    OutOfRange = 80005,
};
}
