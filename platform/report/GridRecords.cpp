#include "GridRecords.h"

#include "ListGrid.h"
#include "db/Recordset.h"

std::unique_ptr<Recordset> textRecords(const QStringList &fields)
{
    auto records = std::make_unique<Recordset>();
    for (const QString &name : fields)
        records->appendField(name, Recordset::LongVarWChar, 0);
    records->setCursorType(Recordset::OpenDynamic);
    records->open();
    return records;
}

void copyGridRows(ListGrid &grid, Recordset &records)
{
    const int rows = grid.rows();
    const int columns = grid.columns();
    // The cells are read by position: selecting each row in turn would scroll and repaint the list
    // once per row. The selection ends on the last row, where walking down would have left it.
    for (int r = 1; r <= rows; ++r) {
        records.addNew();
        for (int c = 1; c <= columns; ++c)
            records.setValue(c - 1, grid.cellText(r, c));
    }
    if (rows > 0)
        grid.setSelectedRow(rows);
}

std::unique_ptr<Recordset> gridRecords(ListGrid &grid, const QStringList &fields)
{
    std::unique_ptr<Recordset> records = textRecords(fields);
    copyGridRows(grid, *records);
    return records;
}

GridReport::GridReport(const QString &caption) : Report(caption) {}

GridReport::~GridReport() = default;

void GridReport::showGrid(ListGrid &grid, const QStringList &fields)
{
    m_records = gridRecords(grid, fields);
    dataSource = m_records.get();
    show(grid.window());
}
