// The accounts editor and, through it, the editing-form pattern: open, type, save, the stamp,
// delete, close, the list and the failures.

#include "../core/FormFixture.h"

#include "frmConti.h"

#include <QTimer>
#include <memory>

// Tests the accounts editor frmConti through the FormTest fixture: each test opens the form with
// openForm, drives its boxes, buttons and list through the ui helpers, and then checks the
// messages logged by msg, the rows left in the Conti table through db, and the form's editMode.
// The data rows and the test's own comment give 2 as an untouched blank record, 1 as a loaded
// record with a pending change and 0 as a loaded or just-saved record, and the closing tests
// expect -1 once the form has closed. Buttons are reached by object name: cmdOk saves, cmdCancel
// closes, Command6 deletes and Command1 starts a new record. Where a test answers a question,
// msg->answer is set before the click that asks it.
class tst_frmConti : public QObject, FormTest<frmConti>
{
    Q_OBJECT

    void addAccounts()
    {
        // Account 1 has every field that the list and the date boxes show. Account 2 has only its
        // number and description, so its town, opening date and stamp are null. Tests pick these
        // two by their IdConto.
        db->exec(QStringLiteral("INSERT INTO Conti (IdConto, NConto, ComuConto, Descrizione, DataApertura, DataUpdate) "
                                "VALUES (1, '1001', 'Roma', 'Conto casa', '2020-01-15', '2021-01-01');"
                                "INSERT INTO Conti (IdConto, NConto, Descrizione) VALUES (2, '2002', 'Risparmi');"));
    }
    // This title is expected on the form's own messages: the save result, the empty-field warning,
    // the conflict and the list warning. The delete and close questions carry titles of their own.
    static const QString kTitle;

private slots:
    // QtTest calls init before each test function and cleanup after it, once per data row, so
    // every test runs between start and stop.
    void init() { start(); }
    void cleanup() { stop(); }

    void opensOnBlankRecordWithTheList()
    {
        addAccounts();
        auto form = openForm();
        QCOMPARE(form->editMode(), 2);
        QCOMPARE(ui::field(form.get(), "txtConto")->text(), QString());
        ListGrid *g = ui::grid(form.get());
        // The list has four columns. Column 2 has the key "size", which is also the search column.
        // Cells are addressed by row and column counted from 1.
        QCOMPARE(g->columns(), 4);
        QCOMPARE(g->columnKey(2), QStringLiteral("size"));
        QCOMPARE(g->searchColumn(), QStringLiteral("size"));
        QCOMPARE(g->rows(), 2);
        // Each cell's text begins with a blank, and dates appear as dd/MM/yyyy, so the stored
        // 2020-01-15 reads " 15/01/2020".
        QCOMPARE(g->cellText(1, 1), QStringLiteral(" 1001"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral(" 15/01/2020"));
        QCOMPARE(g->cellText(2, 2), QStringLiteral(" "));   // Null town: the blank alone
        // Each cell's item data holds the row's IdConto: the third cell of row 2 holds account 2's
        // id.
        QCOMPARE(g->cellItemData(2, 3), 2);
        // Two different cells are checked for two different background colours.
        QCOMPARE(g->cellBackColor(1, 1), QColor(102, 153, 204));
        QCOMPARE(g->cellBackColor(2, 4), QColor(153, 204, 238));
        QCOMPARE(msg->count(), 0);
        ui::shoot(form.get(), QStringLiteral("frmConti"));
    }

    // The accounts' list traps its own failures: a warning, once while painting, and after a save
    // that went through.
    void listFailureIsAWarningOfItsOwn()
    {
        addAccounts();
        // With DataApertura gone the list query fails. Saving a record whose opening date is left
        // empty still goes through, as the save further down shows.
        db->exec(QStringLiteral("ALTER TABLE Conti DROP COLUMN DataApertura;"));
        auto form = openForm();
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last().kind, MsgKind::Warning);
        QCOMPARE(msg->last().title, kTitle);
        // The list warning does not carry the " Operazione Annullata" ending that refused saves
        // have.
        QVERIFY(!msg->last().text.endsWith(QStringLiteral(" Operazione Annullata")));
        form->repaint();
        ui::settle();
        // Repainting and settling the event queue must not repeat the warning, so the count stays
        // at 1.
        QCOMPARE(msg->count(), 1);
        ui::type(form.get(), "txtConto", QStringLiteral("3003"));
        ui::type(form.get(), "txtDescr", QStringLiteral("Nuovo"));
        ui::click(form.get(), "cmdOk");
        // Three messages in order: the warning from opening, the save confirmation, and the
        // warning again when the list is rebuilt after the save, with the same text as the first.
        QCOMPARE(msg->count(), 3);
        QCOMPARE(msg->shown().at(1).text, QStringLiteral("Registrazione completata."));
        QCOMPARE(msg->last().kind, MsgKind::Warning);
        QCOMPARE(msg->last().text, msg->shown().first().text);
        QCOMPARE(form->editMode(), 0);
    }

    void emptyTableListsHeadersOnly()
    {
        // No accounts are added, so the list still shows its four headers but has no rows.
        auto form = openForm();
        QCOMPARE(ui::grid(form.get())->columns(), 4);
        QCOMPARE(ui::grid(form.get())->rows(), 0);
    }

    void newAccountIsSavedWithoutStamp()
    {
        auto form = openForm();
        ui::type(form.get(), "txtConto", QStringLiteral("IT60X"));
        ui::type(form.get(), "txtComune", QStringLiteral("Milano"));
        ui::type(form.get(), "txtDescr", QStringLiteral("Conto corrente"));
        // The date typed as 01/02/2023 is stored as 2023-02-01. DataChiusura, never typed, stays
        // null, and a first insert writes no DataUpdate.
        ui::type(form.get(), "txtApertura", QStringLiteral("01/02/2023"));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last(), (MsgRecord{"Registrazione completata.", MsgKind::Information, kTitle}));
        const auto rows = db->rows(QStringLiteral("SELECT NConto, ComuConto, Descrizione, DataApertura, DataChiusura, DataUpdate FROM Conti"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("IT60X"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Conto corrente"));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("2023-02-01"));
        QVERIFY(rows[0][4].isNull());
        QVERIFY(rows[0][5].isNull());
        QCOMPARE(form->editMode(), 0);
        QCOMPARE(ui::grid(form.get())->rows(), 1);
        // The new row appears in the rebuilt list, with its town preceded by the blank.
        QCOMPARE(ui::grid(form.get())->cellText(1, 2), QStringLiteral(" Milano"));
        // Saving it again stamps today's date.
        ui::click(form.get(), "cmdOk");
        // The record is now saved (mode 0), so a second OK updates it and writes the date the test
        // treats as today into DataUpdate.
        QCOMPARE(db->value(QStringLiteral("SELECT DataUpdate FROM Conti")).toString(), QStringLiteral("2024-03-05"));
    }

    void requiredFields_data()
    {
        // A description of blanks alone is refused like an empty one, as is an empty number.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("blanks as description") << "1001" << "   ";
        QTest::newRow("no number") << "" << "Conto";
        QTest::newRow("both empty") << "" << "";
    }
    void requiredFields()
    {
        QFETCH(QString, number);
        QFETCH(QString, description);
        auto form = openForm();
        ui::type(form.get(), "txtConto", number);
        ui::type(form.get(), "txtDescr", description);
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last(), (MsgRecord{"Campo N° o descrizione vuoto impossibile effettuare la registrazione.",
                                         MsgKind::Warning, kTitle}));
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Conti")).toInt(), 0);
        // After the warning nothing has been inserted, and the form stays on its blank record:
        // typing into a new record does not leave mode 2.
        QCOMPARE(form->editMode(), 2);
    }

    void unchangedLoadedRecordIsStampedToday()
    {
        addAccounts();
        auto form = openForm();
        // ui::pick is given the IdConto of the row to load (1, 2, 3 or 40000 in these tests).
        QVERIFY(ui::pick(form.get(), 1));
        QCOMPARE(ui::field(form.get(), "txtDescr")->text(), QStringLiteral("Conto casa"));
        QCOMPARE(ui::field(form.get(), "txtApertura")->text(), QStringLiteral("15/01/2020"));
        QCOMPARE(form->editMode(), 0);
        // An OK with nothing changed still writes the record: only DataUpdate changes, and the
        // loaded description and opening date are written back unchanged.
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        const auto row = db->rows(QStringLiteral("SELECT DataUpdate, Descrizione, DataApertura FROM Conti WHERE IdConto = 1")).first();
        QCOMPARE(row[0].toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(row[1].toString(), QStringLiteral("Conto casa"));
        QCOMPARE(row[2].toString(), QStringLiteral("2020-01-15"));
    }

    void typingPutsTheRecordInEdit()
    {
        addAccounts();
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 2));
        ui::type(form.get(), "txtInfo", QStringLiteral("note"));
        // Typing into a loaded record moves it from mode 0 to 1.
        QCOMPARE(form->editMode(), 1);
        ui::type(form.get(), "txtChiusura", QStringLiteral("31/12/2023"));
        // The closing date typed as 31/12/2023 is stored as 2023-12-31, along with the info note
        // and today's stamp.
        ui::click(form.get(), "cmdOk");
        // The rebuilt list does not move the form off the saved record.
        QCOMPARE(form->editMode(), 0);
        QCOMPARE(ui::field(form.get(), "txtDescr")->text(), QStringLiteral("Risparmi"));
        QCOMPARE(ui::field(form.get(), "txtChiusura")->text(), QStringLiteral("31/12/2023"));
        const auto row = db->rows(QStringLiteral("SELECT info, DataChiusura, DataUpdate FROM Conti WHERE IdConto = 2")).first();
        QCOMPARE(row[0].toString(), QStringLiteral("note"));
        QCOMPARE(row[1].toString(), QStringLiteral("2023-12-31"));
        QCOMPARE(row[2].toString(), QStringLiteral("2024-03-05"));
    }

    void deleteAnswered_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // With Yes, account 1 is deleted, a second message confirms it, and the form falls back to a
    // blank record with one list row left. With No, the row and the loaded fields stay and the
    // mode stays 0.
    void deleteAnswered()
    {
        QFETCH(bool, yes);
        addAccounts();
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        msg->answer(yes ? MsgAnswer::Yes : MsgAnswer::No);
        ui::click(form.get(), "Command6");
        QCOMPARE(msg->shown().first(), (MsgRecord{"Si è sicuri di voler cancellare il record:", MsgKind::Question,
                                                  "Delete record!"}));
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Conti WHERE IdConto = 1")).toInt(), yes ? 0 : 1);
        if (yes) {
            QCOMPARE(msg->count(), 2);
            QCOMPARE(msg->last().text, QStringLiteral("Record Cancellato!"));
            QCOMPARE(msg->last().title, QStringLiteral("Delete Successfull!"));
            QCOMPARE(form->editMode(), 2);
            QCOMPARE(ui::field(form.get(), "txtConto")->text(), QString());
            QCOMPARE(ui::grid(form.get())->rows(), 1);
        } else {
            QCOMPARE(msg->count(), 1);
            QCOMPARE(form->editMode(), 0);
            QCOMPARE(ui::field(form.get(), "txtConto")->text(), QStringLiteral("1001"));
        }
    }

    void deleteInTheWrongModeDoesNothing_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("new record") << false;
        QTest::newRow("pending change") << true;
    }
    // Command6 asks nothing and deletes nothing, whether on the blank record (mode 2) or on a
    // record with a pending change (mode 1).
    void deleteInTheWrongModeDoesNothing()
    {
        QFETCH(bool, changed);
        addAccounts();
        auto form = openForm();
        if (changed) {
            QVERIFY(ui::pick(form.get(), 1));
            ui::type(form.get(), "txtComune", QStringLiteral("Bari"));
        }
        ui::click(form.get(), "Command6");
        QCOMPARE(msg->count(), 0);
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Conti")).toInt(), 2);
    }

    void closeAsksOnlyWithPendingChanges_data()
    {
        QTest::addColumn<int>("mode");          // 2 fresh blank record, 1 changed, 0 saved
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("closes");
        // Even an untouched blank record asks before closing; only a saved record (mode 0) closes
        // without asking.
        QTest::newRow("untouched blank, No") << 2 << false << true << false;
        QTest::newRow("untouched blank, Yes") << 2 << true << true << true;
        QTest::newRow("changed, No") << 1 << false << true << false;
        QTest::newRow("saved") << 0 << true << false << true;
    }
    void closeAsksOnlyWithPendingChanges()
    {
        QFETCH(int, mode);
        QFETCH(bool, answerYes);
        QFETCH(bool, asks);
        QFETCH(bool, closes);
        addAccounts();
        auto form = openForm();
        if (mode < 2)
            QVERIFY(ui::pick(form.get(), 1));
        if (mode == 1)
            ui::type(form.get(), "txtComune", QStringLiteral("Bari"));
        msg->answer(answerYes ? MsgAnswer::Yes : MsgAnswer::No);
        ui::click(form.get(), "cmdCancel");
        QCOMPARE(msg->count(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(msg->last(), (MsgRecord{"Uscire senza salvare le modifiche?", MsgKind::WarningQuestion,
                                             "Salvataggio modifiche"}));
        }
        QCOMPARE(form->isVisible(), !closes);
        // A closed form is hidden with editMode -1. One left open keeps the mode it had.
        QCOMPARE(form->editMode(), closes ? -1 : mode);
        // Cancel never writes: the town changed to Bari in mode 1 is not saved, whatever the
        // answer.
        QCOMPARE(db->value(QStringLiteral("SELECT ComuConto FROM Conti WHERE IdConto = 1")).toString(), QStringLiteral("Roma"));
    }

    void escReleaseClosesLikeCancel()
    {
        auto form = openForm();
        msg->answer(MsgAnswer::No);
        // The key press alone does nothing; the release runs the same path as cmdCancel, whose
        // question, answered No, keeps the form open.
        QTest::keyPress(ui::field(form.get(), "txtConto"), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QTest::keyRelease(ui::field(form.get(), "txtConto"), Qt::Key_Escape);
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last().text, QStringLiteral("Uscire senza salvare le modifiche?"));
        QVERIFY(form->isVisible());
        QTest::keyClick(ui::field(form.get(), "txtConto"), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    void pickingAnotherRowDropsThePendingRecord()
    {
        addAccounts();
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        ui::type(form.get(), "txtDescr", QStringLiteral("Cambiato"));
        // Picking another row drops the pending description without asking and without writing,
        // then loads account 2 in mode 0.
        QVERIFY(ui::pick(form.get(), 2));
        QCOMPARE(msg->count(), 0);
        QCOMPARE(ui::field(form.get(), "txtDescr")->text(), QStringLiteral("Risparmi"));
        QCOMPARE(form->editMode(), 0);
        QCOMPARE(db->value(QStringLiteral("SELECT Descrizione FROM Conti WHERE IdConto = 1")).toString(), QStringLiteral("Conto casa"));
    }

    // As the save writes it, stamp included, without its message.
    void newWritesThePendingChangeAsTheSave()
    {
        addAccounts();
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 2));
        ui::type(form.get(), "txtComune", QStringLiteral("Pisa"));
        // Command1 writes the pending town and stamp without the save message, then clears the
        // boxes for a new record in mode 2.
        ui::click(form.get(), "Command1");
        QCOMPARE(msg->count(), 0);
        QCOMPARE(form->editMode(), 2);
        QCOMPARE(ui::field(form.get(), "txtComune")->text(), QString());
        const auto row = db->rows(QStringLiteral("SELECT ComuConto, DataUpdate FROM Conti WHERE IdConto = 2")).first();
        QCOMPARE(row[0].toString(), QStringLiteral("Pisa"));
        QCOMPARE(row[1].toString(), QStringLiteral("2024-03-05"));
    }

    void idAbove16BitsLoadsItsRecord()
    {
        // 40000 is past 32767, the largest signed 16-bit value, and the record still loads with no
        // message.
        db->exec(QStringLiteral("INSERT INTO Conti (IdConto, NConto, Descrizione) VALUES (40000, '4', 'Grande');"));
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 40000));
        QCOMPARE(msg->count(), 0);
        QCOMPARE(ui::field(form.get(), "txtDescr")->text(), QStringLiteral("Grande"));
    }

    // A value longer than its box shows from its start, as it is read.
    void longValueShowsItsStart()
    {
        const QString longText = QStringLiteral("Conto corrente cointestato presso la banca di credito cooperativo "
                                                "della provincia, filiale di via Roma");
        db->exec(QStringLiteral("INSERT INTO Conti (IdConto, NConto, Descrizione) VALUES (3, '3', '%1');").arg(longText));
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 3));
        QLineEdit *box = ui::field(form.get(), "txtDescr");
        QCOMPARE(box->text(), longText);
        // The text is checked to be wider than its box, so the cursor at 0 means its start is what
        // shows.
        QVERIFY(box->fontMetrics().horizontalAdvance(longText) > box->width());
        QCOMPARE(box->cursorPosition(), 0);
    }

    void listCellWithoutIdLoadsNothing()
    {
        addAccounts();
        auto form = openForm();
        // With the first row's first cell holding 0 as its id, selecting that row loads nothing:
        // the typed X stays and the form stays in mode 2.
        ui::grid(form.get())->setCellItemData(1, 1, 0);
        ui::type(form.get(), "txtConto", QStringLiteral("X"));
        ui::grid(form.get())->setSelectedRow(1);
        QCOMPARE(ui::field(form.get(), "txtConto")->text(), QStringLiteral("X"));
        QCOMPARE(form->editMode(), 2);
    }

    // Another user's change, even of letter case only, stops the save.
    void conflictingSaveKeepsTheRecordInEdit_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::newRow("another text") << QStringLiteral("Suo");
        QTest::newRow("letter case only") << QStringLiteral("CONTO CASA");
    }
    void conflictingSaveKeepsTheRecordInEdit()
    {
        QFETCH(QString, theirs);
        addAccounts();
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        ui::type(form.get(), "txtComune", QStringLiteral("Bari"));
        // The direct update stands in for another user between the pick and the save. Changing
        // only the letter case of the description must be enough to refuse the save.
        db->exec(QStringLiteral("UPDATE Conti SET Descrizione = '%1' WHERE IdConto = 1").arg(theirs));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Un' altro utente sta utilizzando lo stesso set di record: chiudere e riprovare."
                                                  " Operazione Annullata"));
        QCOMPARE(msg->last().kind, MsgKind::Warning);
        QCOMPARE(msg->last().title, kTitle);
        // The refused save leaves the form in mode 1 and the table as the other user left it, so
        // the cancel that follows still asks before closing.
        QCOMPARE(form->editMode(), 1);
        QCOMPARE(db->value(QStringLiteral("SELECT Descrizione FROM Conti WHERE IdConto = 1")).toString(), theirs);
        QCOMPARE(db->value(QStringLiteral("SELECT ComuConto FROM Conti WHERE IdConto = 1")).toString(), QStringLiteral("Roma"));
        msg->answer(MsgAnswer::No);
        ui::click(form.get(), "cmdCancel");
        QCOMPARE(msg->last().text, QStringLiteral("Uscire senza salvare le modifiche?"));
        QVERIFY(form->isVisible());
    }

    void lockedUserCannotWrite()
    {
        addAccounts();
        // The lock is set before the form opens, so it applies to the load too.
        DataBase::UserLockType = 1;
        auto form = openForm();
        QCOMPARE(msg->count(), 1);   // the load cannot start a new record
        QCOMPARE(msg->last().kind, MsgKind::Information);
        QCOMPARE(msg->last().title, kTitle);
        QVERIFY(!msg->last().text.isEmpty());
        // The list still loads and a row can be picked and edited, but OK is refused with a
        // warning ending in " Operazione Annullata", and the town stays Roma.
        QCOMPARE(ui::grid(form.get())->rows(), 2);
        QVERIFY(ui::pick(form.get(), 1));
        ui::type(form.get(), "txtComune", QStringLiteral("Bari"));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().kind, MsgKind::Warning);
        QVERIFY(msg->last().text.endsWith(QStringLiteral(" Operazione Annullata")));
        QCOMPARE(db->value(QStringLiteral("SELECT ComuConto FROM Conti WHERE IdConto = 1")).toString(), QStringLiteral("Roma"));
    }

    void modalShowingLoadsOnce()
    {
        addAccounts();
        DataBase::UserLockType = 1;   // the load shows one message each time it runs
        frmConti form;
        int rows = -1;
        // After 100 ms, while exec runs the modal loop, the timer reads the list and closes the
        // form. Exec then returns Rejected, and the single lock message shows that the load ran
        // only once.
        QTimer::singleShot(100, &form, [&] {
            rows = ui::grid(&form)->rows();
            form.close();
        });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(msg->count(), 1);
        QCOMPARE(rows, 2);
        QCOMPARE(form.editMode(), -1);
    }

    void dateBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // Six digits are read as day, month and two-digit year, so 010224 shows 01/02/2024. Dashes
        // are accepted as separators, and single-digit parts are padded.
        QTest::newRow("six digits") << "010224" << "01/02/2024" << false;
        QTest::newRow("dashes") << "1-2-2024" << "01/02/2024" << false;
        // 31/02/2024 is no date: the text stays as typed, a Data Error message is shown, and focus
        // stays in the box. An empty box is accepted silently.
        QTest::newRow("no date") << "31/02/2024" << "31/02/2024" << true;
        QTest::newRow("empty") << "" << "" << false;
    }
    void dateBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        auto form = openForm();
        ui::type(form.get(), "txtApertura", typed);
        QTest::keyClick(ui::field(form.get(), "txtApertura"), Qt::Key_Tab);
        QCOMPARE(ui::field(form.get(), "txtApertura")->text(), shown);
        QCOMPARE(msg->count(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(msg->last().text, QStringLiteral("Correggere la sintassi della data"));
            QCOMPARE(msg->last().title, QStringLiteral("Data Error"));
            QCOMPARE(QApplication::focusWidget(), ui::field(form.get(), "txtApertura"));
        }
    }
};

const QString tst_frmConti::kTitle = QStringLiteral("Edit Conti/correnti");

QTEST_MAIN(tst_frmConti)
#include "tst_frmconti.moc"
