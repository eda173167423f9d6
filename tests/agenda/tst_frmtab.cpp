// The shifts and workstations grids: their data source's moves and traps, the buttons' states,
// the keys, and records typed in the grid.

#include "../core/FormFixture.h"

#include "DataGrid.h"
#include "Shell.h"
#include "clsTab.h"
#include "db/Recordset.h"
#include "frmTab.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWindow>
#include <memory>

// Tests the shifts and workstations forms through the FormTest fixture, which supplies db for
// direct SQL, msg for recorded message boxes, and openForm, start and stop as used below.
class tst_frmTab : public QObject, FormTest<frmTurni>
{
    Q_OBJECT

    int beeps = 0;

    void addShifts(int n)
    {
        // Hours start at 08:00 and go up by one per row, zero-padded to two digits: n = 3 gives
        // 08:00, 09:00 and 10:00, and n = 0 inserts nothing. The refused-row test depends on the
        // first shift being 08:00.
        for (int i = 1; i <= n; ++i)
            db->exec(QStringLiteral("INSERT INTO Turni (Ora) VALUES ('%1:00');").arg(7 + i, 2, 10, QLatin1Char('0')));
    }
    static DataGrid *grid(QWidget *form) { return ui::field<DataGrid>(form, "grdDataGrid"); }
    static QString status(QWidget *form) { return ui::field<QLabel>(form, "lblStatus")->text(); }
    // isVisible is also false while the form itself is hidden, so this checks the button only on
    // an open form.
    static bool shown(QWidget *form, const char *button) { return ui::field<QPushButton>(form, button)->isVisible(); }

    // Types a cell's new text in the grid and, unless told otherwise, confirms it with Enter.
    static void typeCell(DataGrid *g, int row, int column, const QString &text, bool confirm = true)
    {
        // Focus comes first so that the keys below reach the grid and not whatever control had it.
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, column));
        QTest::keyClicks(g, text.left(1));   // the first key opens the cell's editor
        // After the first key the editor has the focus, so the rest of the text goes to the editor
        // rather than the grid.
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        // Without confirmation the editor stays open and the text is not yet committed to the row.
        // Several tests need this to check what moving or closing does with an open cell.
        if (confirm)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }

    // Types into whatever has the focus, one key at a time, as the user does.
    static void typeKeys(const QString &text)
    {
        // toLatin1 turns a character outside Latin-1 into 0. Every text typed in this file is
        // plain ASCII.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private slots:
    void init()
    {
        start();
        // start() runs before the counter is reset and the handler is installed, so beeps during
        // start are not counted.
        beeps = 0;
        Shell::setBeepHandler([this] { ++beeps; });
    }
    void cleanup()
    {
        // The handler is cleared before stop() so that nothing beeping afterwards still increments
        // this test's counter.
        Shell::setBeepHandler({});
        stop();
    }

    void dataSourceMoves_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("beeped");
        // Position -1 means an empty source. A move past either end stays put and beeps once.
        // Deleting the last record moves back to the new last record and beeps. Deleting the first
        // leaves position 1, now held by the next record.
        QTest::newRow("next") << 3 << 1 << "MoveNext" << 2 << 0;
        QTest::newRow("next on the last") << 3 << 3 << "MoveNext" << 3 << 1;
        QTest::newRow("previous on the first") << 3 << 1 << "MovePrevious" << 1 << 1;
        QTest::newRow("next on none") << 0 << 0 << "MoveNext" << -1 << 0;
        QTest::newRow("previous on none") << 0 << 0 << "MovePrevious" << -1 << 0;
        QTest::newRow("delete the last") << 3 << 3 << "Delete" << 2 << 1;
        QTest::newRow("delete the first") << 3 << 1 << "Delete" << 1 << 0;
    }
    void dataSourceMoves()
    {
        QFETCH(int, records);
        QFETCH(int, from);
        QFETCH(QString, operation);
        addShifts(records);
        clsTab_Turni source;
        // from = 0 stands for the empty table, where no position is set.
        if (from > 0)
            source.adoPrimaryRS().setAbsolutePosition(from);
        // The spy is created after positioning, so only the operation's own MoveComplete signals
        // are counted.
        QSignalSpy moved(&source, &clsTab::MoveComplete);
        if (operation == QLatin1String("MoveNext"))
            source.MoveNext();
        else if (operation == QLatin1String("MovePrevious"))
            source.MovePrevious();
        else
            source.Delete();
        QTEST(source.AbsolutePosition(), "position");
        QTEST(beeps, "beeped");
        // MoveComplete fires whenever there are records, including the boundary moves that only
        // beep, such as next on the last of 3. It never fires on an empty source.
        QCOMPARE(moved.count() > 0, records > 0);
        // No case shows a message box; a boundary is signalled only by the beep.
        QCOMPARE(msg->count(), 0);
        // Delete writes through to the table, so the row count drops by one.
        if (operation == QLatin1String("Delete"))
            QCOMPARE(db->value(QStringLiteral("SELECT COUNT(*) FROM Turni")).toInt(), records - 1);
    }

    void dataMemberIsPrimaryWrittenExactly()
    {
        clsTab_Postazione source;
        QCOMPARE(source.DataMembers(), QStringList{QStringLiteral("Primary")});
        // The data member lookup is case-sensitive: "primary" finds nothing.
        QCOMPARE(source.GetDataMember(QStringLiteral("Primary")), &source.adoPrimaryRS());
        QCOMPARE(source.GetDataMember(QStringLiteral("primary")), nullptr);
        // The recordset names its second field Descrizione_Breve, not DescrBreve as the SQL in
        // this file names the column.
        QCOMPARE(source.adoPrimaryRS().fieldName(1), QStringLiteral("Descrizione_Breve"));
    }

    // A read-only user browses; every write is refused by the recordset and told under the title.
    void readOnlyUserIsToldOnWrites_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "AddNew";
        QTest::newRow("delete") << "Delete";
    }
    void readOnlyUserIsToldOnWrites()
    {
        QFETCH(QString, operation);
        addShifts(2);
        // The lock is set before the source is constructed.
        DataBase::UserLockType = 1;
        clsTab_Turni source;
        // Moving to record 2 first lets the test see that the refused write leaves the position
        // where it was.
        source.MoveNext();
        if (operation == QLatin1String("AddNew"))
            source.AddNew();
        else
            source.Delete();
        // Exactly one Information box appears, titled with the shifts form's caption, and the
        // table still holds both rows.
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last().kind, MsgKind::Information);
        QCOMPARE(msg->last().title, QStringLiteral("Gestione turni"));
        QCOMPARE(source.AbsolutePosition(), 2);
        QCOMPARE(db->value(QStringLiteral("SELECT COUNT(*) FROM Turni")).toInt(), 2);
    }

    // Edit shows Update and Cancel in place of Add and Edit's neighbours and stops the keys; Update
    // keeps what was typed, Cancel drops it; either way the form browses again.
    void editThenUpdateOrCancel_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("stored");
        // Update stores the typed 07:45 in the first shift. Cancel leaves the 08:00 that addShifts
        // wrote.
        QTest::newRow("update") << true << "07:45";
        QTest::newRow("cancel") << false << "08:00";
    }
    void editThenUpdateOrCancel()
    {
        QFETCH(bool, update);
        addShifts(2);
        auto form = openForm();
        // The status label reads "Record: 1" on opening and changes to the edit prompt while
        // editing.
        QCOMPARE(status(form.get()), QStringLiteral("Record: 1"));
        QVERIFY(!shown(form.get(), "cmdUpdate") && !shown(form.get(), "cmdCancel"));
        ui::click(form.get(), "cmdEdit");
        QCOMPARE(status(form.get()), QStringLiteral("Modifica il record"));
        for (const char *b : {"cmdUpdate", "cmdCancel", "cmdEdit"})
            QVERIFY2(shown(form.get(), b), b);
        for (const char *b : {"cmdAdd", "cmdDelete", "cmdRefresh", "cmdClose"})
            QVERIFY2(!shown(form.get(), b), b);
        // Navigation buttons are disabled while editing.
        QVERIFY(!ui::field<QPushButton>(form.get(), "cmdNext")->isEnabled());

        // Still in the cell: Enter would move off the record and write it.
        typeCell(grid(form.get()), 0, 0, QStringLiteral("07:45"), false);
        QTest::keyClick(grid(form.get()), Qt::Key_Escape);
        QVERIFY(form->isVisible());

        ui::click(form.get(), update ? "cmdUpdate" : "cmdCancel");
        // The query's first row is the first shift by IdTurno, the row edited in cell (0, 0).
        QTEST(db->value(QStringLiteral("SELECT Ora FROM Turni ORDER BY IdTurno")).toString(), "stored");
        // The grid must show what the table now holds, so a cancelled edit does not linger on
        // screen.
        QCOMPARE(grid(form.get())->model()->index(0, 0).data().toString(), db->value(
            QStringLiteral("SELECT Ora FROM Turni ORDER BY IdTurno")).toString());
        QVERIFY(shown(form.get(), "cmdAdd") && !shown(form.get(), "cmdUpdate") && !shown(form.get(), "cmdCancel"));
        QCOMPARE(status(form.get()), QStringLiteral("Record: 1"));
        QVERIFY(ui::field<QPushButton>(form.get(), "cmdNext")->isEnabled());
        QCOMPARE(msg->count(), 0);

        // Down moves the data source to record 2, which shows the keys work again once editing has
        // ended.
        QTest::keyClick(grid(form.get()), Qt::Key_Down);
        QCOMPARE(form->primaryCLS()->AbsolutePosition(), 2);
        QTest::keyClick(grid(form.get()), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    void keysMoveOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("position");
        // Every case starts on record 3 of 5. Page Down, Shift+Down and Up move a single record.
        // Ctrl+Page Down and End go to record 5, and Ctrl+Page Up and Ctrl+Home go to record 1.
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 4;
        QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 5;
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 4;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 2;
        QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 1;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 5;
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1;
    }
    void keysMoveOnce()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, position);
        addShifts(5);
        auto form = openForm();
        ui::click(form.get(), "cmdNext");
        ui::click(form.get(), "cmdNext");
        QCOMPARE(status(form.get()), QStringLiteral("Record: 3"));
        grid(form.get())->setFocus();
        QTest::keyClick(grid(form.get()), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(status(form.get()), QStringLiteral("Record: %1").arg(position));
        // The grid's current row follows the source; rows count from 0 and positions from 1, so
        // position 4 is row 3.
        QCOMPARE(grid(form.get())->currentIndex().row(), position - 1);
    }

    // A record is typed in the grid's last row; moving off it writes it. Refresh shows what others
    // wrote meanwhile.
    void recordsTypedInTheGrid()
    {
        frmPostazioni form;
        QVERIFY(ui::open(&form));
        DataGrid *g = grid(&form);
        // An empty table still shows one row, headed "*", where a new record is typed.
        QCOMPARE(g->model()->rowCount(), 1);
        QCOMPARE(g->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
        typeCell(g, 0, 0, QStringLiteral("Cassa"));
        typeCell(g, 0, 1, QStringLiteral("C1"));
        // Once both cells are confirmed, the grid has the typed record plus a fresh "*" row.
        QCOMPARE(g->model()->rowCount(), 2);
        ui::click(&form, "cmdAdd");
        typeCell(g, 1, 0, QStringLiteral("Banco"), false);
        // Home goes to the open editor, not the grid, so the cell is committed by the move itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);   // moving writes the cell typed
        QCOMPARE(grid(&form)->currentIndex().row(), 0);
        const auto rows = db->rows(QStringLiteral("SELECT Nominativo, DescrBreve FROM Postazioni ORDER BY IdPosto"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("C1"));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("Banco"));

        // This row is written behind the form's back, so the grid does not show it until Refresh.
        db->exec(QStringLiteral("INSERT INTO Postazioni (Nominativo, DescrBreve) VALUES ('Sportello', 'S');"));
        ui::click(&form, "cmdRefresh");
        // Refresh gives 3 records plus the "*" row; the outside record is third, at row index 2.
        QCOMPARE(g->model()->rowCount(), 4);
        QCOMPARE(g->model()->index(2, 0).data().toString(), QStringLiteral("Sportello"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Postazioni di lavoro"));
        QCOMPARE(msg->count(), 0);
        // Saves a screenshot of the form under the given name.
        ui::shoot(&form, QStringLiteral("frmPostazioni"));
    }

    // Closing writes the row being typed or changed, as moving off it does, whichever way the form
    // is closed; a row the table refuses keeps the form open with the row, after the source's box.
    void closingWritesTheRowTyped_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("refused");
        // Each way of closing is tried with a new row, a changed row and a refused new row. The
        // last row leaves the new row's cell still open when the close box is used.
        for (const char *how : {"cmdClose", "Esc", "close box"}) {
            QTest::addRow("new row, %s", how) << how << true << true << false;
            QTest::addRow("changed row, %s", how) << how << false << true << false;
            QTest::addRow("refused row, %s", how) << how << true << true << true;
        }
        QTest::newRow("new row still typed, close box") << "close box" << true << false << false;
    }
    void closingWritesTheRowTyped()
    {
        QFETCH(QString, how);
        QFETCH(bool, added);
        QFETCH(bool, confirmed);
        QFETCH(bool, refused);
        addShifts(1);
        // The unique index makes typing 08:00 a duplicate of the one shift inserted above, so the
        // table refuses it.
        db->exec(QStringLiteral("CREATE UNIQUE INDEX Turni_Ora ON Turni (Ora);"));
        auto form = openForm();
        // A new row follows the existing record and so sits at row 1; a changed row edits row 0 in
        // place.
        const int row = added ? 1 : 0;
        if (added)
            ui::click(form.get(), "cmdAdd");
        const QString typed = refused ? QStringLiteral("08:00") : QStringLiteral("18:30");
        typeCell(grid(form.get()), row, 0, typed, confirmed);

        if (how == QLatin1String("cmdClose"))
            ui::click(form.get(), "cmdClose");
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            form->windowHandle()->close();
        ui::settle();

        // The form stays open only when the row was refused.
        QCOMPARE(form->isVisible(), refused);
        // The grid keeps the typed text in every case, including the refused one.
        QCOMPARE(grid(form.get())->model()->index(row, 0).data().toString(), typed);
        QStringList stored;
        for (const auto &r : db->rows(QStringLiteral("SELECT Ora FROM Turni ORDER BY IdTurno")))
            stored << r[0].toString();
        if (refused) {
            // After a refusal the table holds only the original shift, and the source has shown
            // one Information box with the shifts caption.
            QCOMPARE(stored, QStringList{QStringLiteral("08:00")});
            QCOMPARE(msg->count(), 1);
            QCOMPARE(msg->last().kind, MsgKind::Information);
            QCOMPARE(msg->last().title, QStringLiteral("Gestione turni"));
        } else {
            // An added row is stored after 08:00. A changed row replaces it, because row 0 held
            // 08:00.
            const QStringList expected = added ? QStringList{QStringLiteral("08:00"), typed} : QStringList{typed};
            QCOMPARE(stored, expected);
            QCOMPARE(msg->count(), 0);
        }
    }

    // Add starts the new row in its first column, whichever column was used last; Tab off the new
    // row's last column starts no further row, and a row added but left blank is not written.
    void addStartsAtTheFirstColumn()
    {
        auto form = std::make_unique<frmPostazioni>();
        QVERIFY(ui::open(form.get()));
        DataGrid *g = grid(form.get());
        // Types the name, Tab to the short-name cell, the short name, then the given key from the
        // last column.
        const auto typeRow = [](const char *name, const char *shortName, Qt::Key last) {
            for (const QString &text : {QString::fromLatin1(name), QString::fromLatin1(shortName)}) {
                typeKeys(text);
                QTest::keyClick(QApplication::focusWidget(), text == QLatin1String(name) ? Qt::Key_Tab : last);
            }
            ui::settle();
        };
        ui::click(form.get(), "cmdAdd");
        // This row ends with Tab from the last column, which starts no new row.
        typeRow("Cassa", "C1", Qt::Key_Tab);
        ui::click(form.get(), "cmdAdd");
        // Add still lands on column 0 of the next row, although the cursor was left past the last
        // column.
        QCOMPARE(g->currentIndex(), g->model()->index(1, 0));
        typeRow("Banco", "B2", Qt::Key_Return);
        ui::click(form.get(), "cmdAdd");
        // Add also gives the grid the focus, so typing can begin at once.
        QVERIFY(g->hasFocus());
        QCOMPARE(g->currentIndex(), g->model()->index(2, 0));
        ui::click(form.get(), "cmdClose");
        QVERIFY(!form->isVisible());
        QStringList stored;
        for (const auto &r : db->rows(QStringLiteral("SELECT Nominativo, DescrBreve FROM Postazioni ORDER BY IdPosto")))
            stored << r[0].toString() + QLatin1Char(' ') + r[1].toString();
        // Only two records are stored: the third row was added and left blank, so closing writes
        // nothing for it.
        QCOMPARE(stored, (QStringList{QStringLiteral("Cassa C1"), QStringLiteral("Banco B2")}));
        QCOMPARE(msg->count(), 0);
    }

    // New rows typed one after the other, each cell closed with Tab or Enter, keep every cell: the
    // row typed in becomes the new record and the grid goes on to the next cell, whether the row
    // was reached by a click on "*" or by Add.
    void everyTypedCellIsStored_data()
    {
        QTest::addColumn<bool>("workstations");
        QTest::addColumn<bool>("byAdd");
        QTest::addColumn<int>("key");
        // 2 forms × 2 ways to reach the new row × 2 closing keys give 8 cases.
        for (const bool workstations : {false, true})
            for (const bool byAdd : {false, true})
                for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return})
                    QTest::addRow("%s, %s, %s", workstations ? "Postazioni" : "Turni",
                                  byAdd ? "Aggiungi" : "click on *", key == Qt::Key_Tab ? "Tab" : "Enter")
                        << workstations << byAdd << int(key);
    }
    void everyTypedCellIsStored()
    {
        QFETCH(bool, workstations);
        QFETCH(bool, byAdd);
        QFETCH(int, key);
        // Any warning starting with QAbstractItemView fails the test, so index errors during the
        // moves are caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QAbstractItemView")));
        db->exec(workstations ? QStringLiteral("INSERT INTO Postazioni (Nominativo, DescrBreve) VALUES ('Studio 1', 'Cardiologia');")
                              : QStringLiteral("INSERT INTO Turni (Ora) VALUES ('07:00');"));
        // Workstations have two columns, so four texts make two records. Shifts have one column,
        // so three texts make three records.
        const QStringList typed = workstations
            ? QStringList{QStringLiteral("Studio 4"), QStringLiteral("Ecografia"), QStringLiteral("Studio 5"),
                          QStringLiteral("Radiologia")}
            : QStringList{QStringLiteral("08:00"), QStringLiteral("14:00"), QStringLiteral("20:00")};
        std::unique_ptr<frmTab> form;
        if (workstations)
            form = std::make_unique<frmPostazioni>();
        else
            form = std::make_unique<frmTurni>();
        QVERIFY(ui::open(form.get()));
        DataGrid *g = grid(form.get());
        if (byAdd) {
            ui::click(form.get(), "cmdAdd");
        } else {
            // The last row is the "*" row for a new record, so the click starts typing there.
            const QRect cell = g->visualRect(g->model()->index(g->model()->rowCount() - 1, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        }
        for (const QString &text : typed) {
            typeKeys(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
        ui::settle();
        ui::click(form.get(), "cmdClose");
        QVERIFY(!form->isVisible());

        const QString query = workstations
            ? QStringLiteral("SELECT Nominativo || '/' || DescrBreve FROM Postazioni ORDER BY IdPosto")
            : QStringLiteral("SELECT Ora FROM Turni ORDER BY IdTurno");
        QStringList stored;
        for (const auto &r : db->rows(query))
            stored << r[0].toString();
        QStringList expected{workstations ? QStringLiteral("Studio 1/Cardiologia") : QStringLiteral("07:00")};
        // Steps by the column count, 2 or 1, and joins each pair with '/' as the query does. With
        // workstations, expected is "Studio 1/Cardiologia", "Studio 4/Ecografia", "Studio
        // 5/Radiologia".
        for (int i = 0; i < typed.size(); i += workstations ? 2 : 1)
            expected << (workstations ? typed[i] + QLatin1Char('/') + typed[i + 1] : typed[i]);
        QCOMPARE(stored, expected);
        QCOMPARE(msg->count(), 0);
    }

    // Tab moves from cell to cell; Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the form's next
    // and previous control, also from a cell being typed, which keeps what was typed.
    void ctrlTabLeavesTheGrid_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("focus");   // "": still in the grid, one cell to the right
        // Ctrl+Tab reaches cmdAdd. Ctrl+Shift+Tab reaches cmdLast, whether the key arrives as
        // Backtab or as Tab with Shift held.
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << false << "cmdAdd";
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << false << "cmdLast";
        QTest::newRow("Ctrl+Shift+Tab, unshifted key") << int(Qt::Key_Tab) << ctrlShift << false << "cmdLast";
        QTest::newRow("Ctrl+Tab, typing a cell") << int(Qt::Key_Tab) << ctrl << true << "cmdAdd";
        QTest::newRow("Ctrl+Shift+Tab, typing a cell") << int(Qt::Key_Backtab) << ctrlShift << true << "cmdLast";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << false << "";
    }
    void ctrlTabLeavesTheGrid()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        QFETCH(QString, focus);
        db->exec(QStringLiteral("INSERT INTO Postazioni (Nominativo, DescrBreve) VALUES ('Cassa', 'C1');"));
        frmPostazioni form;
        QVERIFY(ui::open(&form));
        DataGrid *g = grid(&form);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, 0));
        // Typing "B" opens the editor on the cell and replaces its text.
        if (typing)
            QTest::keyClicks(g, QStringLiteral("B"));
        // The key goes to the focused widget, which is the editor when typing and the grid
        // otherwise.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        ui::settle();
        if (focus.isEmpty()) {
            QVERIFY(g->hasFocus());
            QCOMPARE(g->currentIndex(), g->model()->index(0, 1));
        } else {
            // The focus must be on the named control of the same form.
            QCOMPARE(QApplication::focusWidget(), ui::field<QWidget>(&form, focus.toLatin1().constData()));
        }
        // The grid cell keeps the typed "B" after the focus leaves.
        QCOMPARE(g->model()->index(0, 0).data().toString(), typing ? QStringLiteral("B") : QStringLiteral("Cassa"));
    }

    void aSourceThatCannotOpenLeavesTheFormClosed()
    {
        // Without the table the source cannot open, so showing the form must leave it hidden after
        // one Plain message box.
        db->exec(QStringLiteral("DROP TABLE Turni;"));
        frmTurni form;
        form.show();
        QVERIFY(!form.isVisible());
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last().kind, MsgKind::Plain);
    }

    void shot()
    {
        addShifts(4);
        auto form = openForm();
        // Moves to record 2 before the screenshot.
        ui::click(form.get(), "cmdNext");
        ui::shoot(form.get(), QStringLiteral("frmTurni"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Turni"));
    }
};

// QTEST_MAIN builds main() to run every private slot. The moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(tst_frmTab)
#include "tst_frmtab.moc"
