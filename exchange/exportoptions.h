#pragma once

// What the exchange writers emit.
struct ExportOptions
{
};
