/*
 * Lays out the reminder report: a bold title, a grey header band over three captions split by two
 * rules, a detail row of three text boxes, and a footer that labels a record count. Riempi binds
 * the boxes to the grid's Oggetto, Data and Eseguito columns and leaves the orientation unchanged.
 */
#include "RptPromemoria.h"

RptPromemoria::RptPromemoria() : GridReport(QStringLiteral("Promemoria"))
{
    width = 9071;

    reportHeader.height = 350;
    reportHeader.addLabel(QStringLiteral("Promemoria"), QRect(120, 0, 3405, 345)).font = fontOf(14.25, true);

    pageHeader.height = 270;
    pageHeader.addShape(QRect(105, 0, 8966, 270), QColor(0xC0, 0xC0, 0xC0));
    pageHeader.addLabel(QStringLiteral("Oggetto"), QRect(567, 0, 4300, 255));
    pageHeader.addLabel(QStringLiteral("Data"), QRect(5200, 0, 2200, 255));
    pageHeader.addLabel(QStringLiteral("Eseguito"), QRect(7700, 0, 1300, 255));
    for (int x : {5000, 7500})
        pageHeader.addLine(QRect(x, 0, 0, 270));

    detail.height = 300;
    // The detail boxes sit 30 down in a row 300 high, so 30 + 255 leaves 15 free below each box.
    detail.addTextBox(QStringLiteral("Oggetto"), QRect(200, 30, 4700, 255));
    detail.addTextBox(QStringLiteral("Data"), QRect(5200, 30, 2000, 255));
    detail.addTextBox(QStringLiteral("Eseguito"), QRect(7700, 30, 1200, 255));

    pageFooter.height = 435;
    pageFooter.addPageOfPages(3741, 90);

    reportFooter.height = 500;
    reportFooter.addLabel(QStringLiteral("Totale promemoria selezionati"), QRect(350, 150, 2805, 255));
    reportFooter.addRecordCount(QRect(3200, 150, 1005, 255));
}

void RptPromemoria::Riempi(ListGrid &grid)
{
    showGrid(grid, {QStringLiteral("Oggetto"), QStringLiteral("Data"), QStringLiteral("Eseguito")});
}
