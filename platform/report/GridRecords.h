#pragma once
// The list reports print what a list grid shows: an in-memory recordset of long-text fields
// receives the grid's cells by position.

#include "Report.h"

#include <QStringList>
#include <memory>

class ListGrid;
class Recordset;

// An open in-memory recordset (dynamic cursor) of long-text fields. The fields take a text of any
// length: the report wraps every text, so nothing is cut to a defined size.
std::unique_ptr<Recordset> textRecords(const QStringList &fields);

// textRecords of the given fields, filled by copyGridRows.
std::unique_ptr<Recordset> gridRecords(ListGrid &grid, const QStringList &fields);

// For each grid row in order: adds a record and sets field c - 1 to the text of column c; then
// selects the last row.
void copyGridRows(ListGrid &grid, Recordset &records);

// A report of what a list grid shows: the grid's rows become its data source.
class GridReport : public Report
{
public:
    explicit GridReport(const QString &caption);
    ~GridReport() override;

protected:
    // Copies the grid's rows into the given fields (the grid's selection ends on the last row) and
    // shows the preview; returns when the preview closes.
    void showGrid(ListGrid &grid, const QStringList &fields);

private:
    std::unique_ptr<Recordset> m_records;
};
