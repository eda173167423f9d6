// The users administration: the role check, its controls, the protected Administrator row, the
// stamp and a locked administrator.

#include "FormFixture.h"

#include "MemoBox.h"
#include "frmUtenti.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <memory>

// init and cleanup wrap every test function and data row in start and stop, so each one opens the
// form against fresh data.
class tst_frmUtenti : public QObject, FormTest<frmUtenti>
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // Any role other than exactly "Admin" is refused, whatever its case, with a trailing blank or
    // left empty.
    void onlyTheExactRoleAdminOpensIt_data()
    {
        QTest::addColumn<QString>("role");
        QTest::newRow("lower case") << "admin";
        QTest::newRow("trailing blank") << "Admin ";
        QTest::newRow("user") << "Utente";
        QTest::newRow("none") << "";
    }
    // show alone does not open the form: it stays hidden and exec returns Rejected. Two messages
    // are recorded, the last being the refusal, and editMode stays -1.
    void onlyTheExactRoleAdminOpensIt()
    {
        QFETCH(QString, role);
        DataBase::UserRole = role;
        frmUtenti form;
        form.show();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(msg->count(), 2);
        QCOMPARE(msg->last(), (MsgRecord{"Non si dispone di Autorizzazioni per la richiesta", MsgKind::Information,
                                         "Accesso negato alla risorsa"}));
        QCOMPARE(form.editMode(), -1);   // nothing opened
    }

    void controlsAndTheirLimits()
    {
        auto form = openForm();
        QCOMPARE(msg->count(), 0);
        auto *password = ui::field(form.get(), "txtPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int('*'));
        // Fifty-one characters are typed and fifty kept.
        QTest::keyClicks(password, QString(51, QLatin1Char('x')));
        QCOMPARE(password->text().size(), 50);
        auto *notes = ui::field<MemoBox>(form.get(), "txtnote");
        // 256 characters are typed and 255 kept in the note.
        QTest::keyClicks(notes, QString(256, QLatin1Char('n')));
        QCOMPARE(notes->toPlainText().size(), 255);
        auto *role = ui::field<QComboBox>(form.get(), "cboRuolo");
        QVERIFY(!role->isEditable());
        QCOMPARE(role->count(), 2);
        QCOMPARE(role->itemText(0), QStringLiteral("Utente"));
        QCOMPARE(role->itemText(1), QStringLiteral("Admin"));
        QCOMPARE(role->currentIndex(), -1);
        QVERIFY(!ui::field(form.get(), "txtUserId")->isEnabled());
        ListGrid *g = ui::grid(form.get());
        QCOMPARE(g->columns(), 5);
        QCOMPARE(g->rows(), 1);
        // Grid cells carry a leading blank before their text.
        QCOMPARE(g->cellText(1, 1), QStringLiteral(" Admin"));
        QCOMPARE(g->cellText(1, 3), QStringLiteral(" Admin"));
        ui::shoot(form.get(), QStringLiteral("frmUtenti"));
    }

    // A box's limit never splits a character: one that does not fit whole, typed or pasted into a
    // box one short of full, is left out, and a letter already there keeps its place.
    void limitKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("room");      // what is left free before the text comes
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");  // what of the text is stored
        // The first string is a single character stored as a surrogate pair, two UTF-16 units. The
        // second is a letter followed by a combining accent.
        const QString emoji = QString::fromUtf8("\U0001F600");
        const QString accented = QStringLiteral("e\u0301");
        for (const char *box : {"txtnote", "txtPassword"}) {
            auto row = [box](const char *what) -> QTestData & { return QTest::addRow("%s, %s", box, what) << QString(box); };
            // With one unit free the pair cannot fit and is dropped. With two free, "x" takes one
            // and leaves the pair no room, while a leading pair fits and the 'y' after it is
            // dropped. A pasted letter-and-accent needs two units and is dropped whole; typed one
            // at a time, the letter is kept and the accent dropped.
            row("emoji typed") << false << 1 << emoji << QString();
            row("emoji pasted") << true << 2 << (QStringLiteral("x") + emoji) << QStringLiteral("x");
            row("emoji that fits") << true << 2 << (emoji + QStringLiteral("y")) << emoji;
            row("accent pasted") << true << 1 << accented << QString();
            row("accent typed after its letter") << false << 1 << accented << QStringLiteral("e");
        }
    }
    void limitKeepsWholeCharacters()
    {
        QFETCH(QString, box);
        QFETCH(bool, paste);
        QFETCH(int, room);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        auto form = openForm();
        ui::type(form.get(), "txtNome", QStringLiteral("Anna"));
        auto *field = form->findChild<QWidget *>(box);
        const int limit = box == QLatin1String("txtnote") ? 255 : 50;
        // Filling to limit - room leaves exactly room units free; room 2 in the password box means
        // 48 'a's first.
        const QString letters(limit - room, QLatin1Char('a'));
        field->setFocus();
        QTest::keyClicks(field, letters);
        if (paste) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            // One key a character, as an input method hands them: a surrogate pair comes whole.
            for (qsizetype i = 0, n = 0; i < text.size(); i += n) {
                n = text.at(i).isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            }
        }
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        const auto row = db->rows(QStringLiteral("SELECT Commento, Pwd FROM Utenti WHERE Nome = 'Anna'")).first();
        // Commento holds the note and Pwd the password; each must hold the filler plus only the
        // kept part of the text.
        QCOMPARE(row[box == QLatin1String("txtnote") ? 0 : 1].toString(), letters + kept);
    }

    // Undo takes back a paste the limit trimmed, trim and all, in one step.
    void undoTakesBackATrimmedPaste()
    {
        // 253 letters leave two units free, so the pasted "xyz" is trimmed to "xy". A single
        // Ctrl+Z must then leave just the 253 letters.
        auto form = openForm();
        auto *note = ui::field<MemoBox>(form.get(), "txtnote");
        const QString letters(253, QLatin1Char('a'));
        note->setFocus();
        QTest::keyClicks(note, letters);
        QApplication::clipboard()->setText(QStringLiteral("xyz"));
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(note->toPlainText(), letters + QStringLiteral("xy"));
        QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(note->toPlainText(), letters);
    }

    // A stored text longer than its box's limit (an older file, another tool) is shown whole and
    // saved whole: the user may shorten it and type back up to its length, but not grow it.
    void overLimitTextIsShownAndKeptWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        QTest::addColumn<Qt::KeyboardModifiers>("toEnd");   // with End
        QTest::newRow("memo box") << "txtnote" << "Commento" << 255 << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("one-line box") << "txtPassword" << "Pwd" << 50 << Qt::KeyboardModifiers();
    }
    void overLimitTextIsShownAndKeptWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(int, limit);
        QFETCH(Qt::KeyboardModifiers, toEnd);
        // The result is 305 characters for the note and 105 for the password, both over their
        // limits. It is written straight to the table, past the boxes.
        const QString stored = QStringLiteral("0123456789").repeated(limit / 10 + 5) + QStringLiteral("fine.");
        db->exec(QStringLiteral("UPDATE Utenti SET %1 = '%2' WHERE IdUtente = 1").arg(column, stored));
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        auto *field = form->findChild<QWidget *>(box);
        QCOMPARE(field->property(box == QLatin1String("txtnote") ? "plainText" : "text").toString(), stored);

        field->setFocus();
        QTest::keyClick(field, Qt::Key_End, toEnd);
        // At the stored length, 'x' is refused. Backspace removes the final '.', then 'y' restores
        // the length and 'z' is refused again, so the saved text ends in "y".
        QTest::keyClicks(field, QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("yz"));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        QCOMPARE(db->value(QStringLiteral("SELECT %1 FROM Utenti WHERE IdUtente = 1").arg(column)).toString(),
                 stored.chopped(1) + QStringLiteral("y"));
    }

    // Tab reads the fields as they stand on screen, column by column, then the buttons left to right.
    void tabFollowsTheScreen()
    {
        auto form = openForm();
        QWidget *at = ui::field(form.get(), "txtNome");
        at->setFocus();
        QStringList order;
        // Fifteen Tabs from the name field, each new focus widget's name recorded in turn.
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            QVERIFY(at);
            order << at->objectName();
        }
        QCOMPARE(order, (QStringList{"txtCognome", "txtData", "txtComuNascita", "txtTel", "txtCell", "txtMail", "txtWeb",
                                     "txtPassword", "cboRuolo", "ckeBlocca", "txtnote",
                                     "Command1", "Command6", "cmdOk", "cmdCancel"}));
    }

    // On the first save the user is stored with no role chosen, so Ruolo is null, and with the
    // lock box ticked, so LockAccess is nonzero. The day/month/year date is stored year-month-day,
    // and DataUpdate stays empty. The second save of the same record is stamped with a date.
    void newUserFirstSaveUnstampedThenStamped()
    {
        auto form = openForm();
        ui::type(form.get(), "txtNome", QStringLiteral("Anna"));
        ui::type(form.get(), "txtPassword", QStringLiteral("Segreta"));
        ui::type(form.get(), "txtData", QStringLiteral("12/05/1990"));
        ui::field<QCheckBox>(form.get(), "ckeBlocca")->click();
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        QCOMPARE(msg->last().title, QStringLiteral("Gestione utenze"));
        auto row = db->rows(QStringLiteral("SELECT Pwd, Ruolo, LockAccess, DataNascita, DataUpdate FROM Utenti WHERE Nome = 'Anna'")).first();
        QCOMPARE(row[0].toString(), QStringLiteral("Segreta"));
        QVERIFY(row[1].isNull());           // saved without a role
        QVERIFY(row[2].toInt() != 0);
        QCOMPARE(row[3].toString(), QStringLiteral("1990-05-12"));
        QVERIFY(row[4].isNull());
        QCOMPARE(ui::field(form.get(), "txtUserId")->text(), QStringLiteral("Anna"));
        QCOMPARE(ui::grid(form.get())->rows(), 2);

        // The second save edits the same record. It is found again by its password because the
        // name has changed.
        ui::field<QComboBox>(form.get(), "cboRuolo")->setCurrentIndex(0);
        ui::type(form.get(), "txtNome", QStringLiteral("Annina"));
        ui::click(form.get(), "cmdOk");
        row = db->rows(QStringLiteral("SELECT Nome, Ruolo, DataUpdate FROM Utenti WHERE Pwd = 'Segreta'")).first();
        QCOMPARE(row[0].toString(), QStringLiteral("Annina"));
        QCOMPARE(row[1].toString(), QStringLiteral("Utente"));
        QCOMPARE(row[2].toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(ui::field(form.get(), "txtUserId")->text(), QStringLiteral("Annina"));
    }

    // A name of blanks counts as empty. The stored Admin name is untouched, and editMode stays 1,
    // as after picking a row.
    void nameOfBlanksIsRefused()
    {
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        ui::type(form.get(), "txtNome", QStringLiteral("  "));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last(), (MsgRecord{"Campo Nome vuoto: impossibile effettuare la registrazione.", MsgKind::Warning,
                                         "Gestione utenze"}));
        QCOMPARE(db->value(QStringLiteral("SELECT Nome FROM Utenti WHERE IdUtente = 1")).toString(), QStringLiteral("Admin"));
        QCOMPARE(form->editMode(), 1);
    }

    // Delete on user 1 shows nothing and removes nothing. The added row with Administrator 0 is
    // deleted, with a confirmation message.
    void administratorRowIsNotDeleted()
    {
        db->exec(QStringLiteral("INSERT INTO Utenti (IdUtente, Nome, Ruolo, Administrator) VALUES (2, 'Ospite', 'Utente', 0);"));
        auto form = openForm();
        QVERIFY(ui::pick(form.get(), 1));
        ui::click(form.get(), "Command6");
        QCOMPARE(msg->count(), 0);
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Utenti")).toInt(), 2);
        QVERIFY(ui::pick(form.get(), 2));
        ui::click(form.get(), "Command6");
        QCOMPARE(msg->last().text, QStringLiteral("Record Cancellato!"));
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Utenti")).toInt(), 1);
    }

    void lockedAdministratorOpensOnTheFirstUser()
    {
        // With this lock setting the form opens on the current user alone with one information
        // message. Command1 adds a second message, and a later save is cancelled, leaving Cognome
        // null.
        DataBase::UserLockType = 1;
        auto form = openForm();
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last().kind, MsgKind::Information);
        QCOMPARE(msg->last().title, QStringLiteral("Gestione utenze"));
        QCOMPARE(ui::field(form.get(), "txtNome")->text(), QStringLiteral("Admin"));
        QCOMPARE(ui::grid(form.get())->rows(), 1);
        ui::click(form.get(), "Command1");
        QCOMPARE(msg->count(), 2);
        QCOMPARE(msg->last().kind, MsgKind::Information);
        ui::type(form.get(), "txtCognome", QStringLiteral("Rossi"));
        ui::click(form.get(), "cmdOk");
        QVERIFY(msg->last().text.endsWith(QStringLiteral(" Operazione Annullata")));
        QVERIFY(db->value(QStringLiteral("SELECT Cognome FROM Utenti WHERE IdUtente = 1")).isNull());
    }

    // Esc on the open role list closes only the list; Esc on the form then asks as ever.
    void escOnAnOpenListOnlyClosesIt()
    {
        auto form = openForm();
        auto *role = ui::field<QComboBox>(form.get(), "cboRuolo");
        role->setFocus();
        role->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        // Press and release go separately to whichever widget has focus: the press closes the
        // popup, and the release must not reach the form as an Esc that asks to leave.
        QTest::keyPress(static_cast<QWidget *>(nullptr), Qt::Key_Escape);    // to the open list
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyRelease(static_cast<QWidget *>(nullptr), Qt::Key_Escape);  // lands on the form
        QCOMPARE(msg->count(), 0);
        QVERIFY(form->isVisible());

        // With Yes preset, a full Esc on the combo asks about unsaved changes and closes the form.
        msg->answer(MsgAnswer::Yes);
        QTest::keyClick(role, Qt::Key_Escape);
        QCOMPARE(msg->last().text, QStringLiteral("Uscire senza salvare le modifiche?"));
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(tst_frmUtenti)
#include "tst_frmutenti.moc"
