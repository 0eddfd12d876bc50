#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace CgatsText {
struct RowProblem;
}

// The numbers of a CGATS table loaded by Little CMS from CgatsText, read from each
// cell's text as the file writes it; the first cell that is no number is kept as the
// reason, with its row and field.
class CgatsCells
{
    Q_DECLARE_TR_FUNCTIONS(CgatsCells)

public:
    CgatsCells(void *it8, const QStringList &fields) : it8(it8), fields(fields) {}

    // False (and *value untouched) when the cell at row, column is no number.
    bool number(int row, int column, float *value);
    // The cell's text as the file writes it; empty for an empty cell.
    QString text(int row, int column) const;
    // Why a cell was refused; empty while every cell read was a number.
    const QString &problem() const { return firstProblem; }

    // Why a row does not hold one cell per field, naming its row and line.
    static QString rowProblem(const CgatsText::RowProblem &row);

private:
    void *it8;
    QStringList fields;
    QString firstProblem;
};
