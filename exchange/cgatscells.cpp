#include "exchange/cgatscells.h"

#include "platform/files/cgatstext.h"

#include <lcms2.h>

#include <cstring>

bool CgatsCells::number(int row, int column, float *value)
{
    const char *text = cmsIT8GetDataRowCol(it8, row, column);
    double v = 0;
    if (CgatsText::number(text, &v)) {
        *value = float(v);
        return true;
    }
    if (firstProblem.isEmpty()) {
        // An empty cell reaches Little CMS as one blank.
        const QString written = QString::fromUtf8(text && strcmp(text, " ") != 0 ? text : "").left(40);
        firstProblem = tr("row %1, field %2: \"%3\" is not a number.").arg(row + 1).arg(fields.value(column), written);
    }
    return false;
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
