#include "exchange/cgatsmeasurementcondition.h"

#include "exchange/exchangeinternal.h"
#include "platform/files/cgatstext.h"
#include "platform/files/regularfile.h"

#include <lcms2.h>

#include <QFile>

#include <memory>

namespace {

// CGATS-type text with a data table: Little CMS reads it and it states its data
// format and number of sets.
bool isCgats(const QString &path)
{
    // Little CMS reports what it cannot parse through its error handler; a file that
    // is no CGATS text is an answer here, not an error.
    std::unique_ptr<_cmsContext_struct, void (*)(cmsContext)> context(cmsCreateContext(nullptr, nullptr),
                                                                       cmsDeleteContext);
    if (context)
        cmsSetLogErrorHandlerTHR(context.get(), [](cmsContext, cmsUInt32Number, const char *) {});
    CgatsText::Text cgats;
    if (!CgatsText::read(path, &cgats))
        return false;
    const exchangeinternal::It8Handle it8(exchangeinternal::loadIt8(context.get(), cgats));
    if (!it8)
        return false;
    char **fields = nullptr;
    return cmsIT8GetProperty(it8.get(), "NUMBER_OF_SETS") && cmsIT8EnumDataFormat(it8.get(), &fields) > 0;
}

} // namespace

CgatsMeasurementCondition cgatsMeasurementCondition(const QString &path)
{
    CgatsMeasurementCondition found;
    if (path.isEmpty() || !RegularFile::isRegular(path))
        return found;
    found.cgats = isCgats(path);
    if (found.cgats)
        static_cast<CgatsHeaderCondition &>(found) = readCgatsHeaderCondition(path);
    return found;
}
