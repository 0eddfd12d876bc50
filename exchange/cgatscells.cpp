/*
 * Reads table cells as numbers or text and words the messages for those that fail. number()
 * records only the first failure, so a caller can go on reading and ask for the reason afterwards.
 */
#include "exchange/cgatscells.h"

#include "platform/files/cgatstext.h"

#include <lcms2.h>

#include <cstring>

bool CgatsCells::number(int row, int column, float *value)
{
    const char *cell = cmsIT8GetDataRowCol(it8, row, column);
    double v = 0;
    if (CgatsText::number(cell, &v)) {
        *value = float(v);
        return true;
    }
    // Rows count from 0 here and from 1 in the message. Long cell texts are cut to 40 characters.
    if (firstProblem.isEmpty())
        firstProblem = tr("row %1, field %2: \"%3\" is not a number.")
                           .arg(row + 1)
                           .arg(fields.value(column), text(row, column).left(40));
    return false;
}

QString CgatsCells::text(int row, int column) const
{
    // An empty cell reaches Little CMS as one blank.
    const char *cell = cmsIT8GetDataRowCol(it8, row, column);
    // A null cell also gives an empty text.
    return QString::fromUtf8(cell && strcmp(cell, " ") != 0 ? cell : "");
}

QString CgatsCells::rowProblem(const CgatsText::RowProblem &row)
{
    if (row.field.isEmpty())
        return tr("row %1 (line %2) holds %3 cells for %4 fields.").arg(row.row).arg(row.line).arg(row.cells).arg(row.fields);
    return tr("row %1 (line %2) holds %3 of its %4 cells and ends before field %5.")
        .arg(row.row)
        .arg(row.line)
        .arg(row.cells)
        .arg(row.fields)
        .arg(QString::fromUtf8(row.field));
}
