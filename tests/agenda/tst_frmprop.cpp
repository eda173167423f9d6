// The contact editor: every box on its column, the owner and the stamp, the summary boxes, the
// date pickers, "&Nuovo", delete and the id it keeps.

#include "../core/FormFixture.h"

#include "DatePicker.h"
#include "HTMLHelp.h"
#include "frmProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

// FormTest supplies the db, msg, start, stop and openOn used below; every test runs between start
// and stop.
class tst_frmProp : public QObject, FormTest<frmProp>
{
    Q_OBJECT

    static const QString kTitle;

    // The form keeps the shown contact's id in its Contatto property; 0 means a new, unsaved
    // contact.
    static int contatto(const frmProp &form) { return form.property("Contatto").toInt(); }
    // Reads the named columns as one row, and an id of 0 drops the WHERE clause to read the whole
    // table. Any count of rows other than one gives an empty vector, so a missing or duplicated
    // row fails the comparison.
    QVector<QVariant> row(const QString &columns, int id = 0) const
    {
        const auto rows = db->rows(QStringLiteral("SELECT %1 FROM Contatti %2")
                                       .arg(columns, id ? QStringLiteral("WHERE IdContatto = %1").arg(id) : QString()));
        return rows.size() == 1 ? rows.first() : QVector<QVariant>{};
    }
    // Inserts Anna Blu, owned by user owner; Condividi -1 makes the editor show the share box
    // ticked.
    void addContact(int id, int owner)
    {
        db->exec(QStringLiteral("INSERT INTO Contatti (IdContatto, Nome, cognome, Condividi, IdUtente) "
                                "VALUES (%1, 'Anna', 'Blu', -1, %2);").arg(id).arg(owner));
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void tabsInOrderEachFocusingItsFirstBox()
    {
        // The editor opens on tab 1, Nominativo, and sets help id 7001.
        auto form = openOn(0);
        auto *tabs = ui::field<QTabWidget>(form.get(), "Sst1");
        QCOMPARE(HTMLHelp::CurrentHelpId, 7001);
        QCOMPARE(tabs->currentIndex(), 1);
        const char *first[] = {"txtSname", "txtFirst", "txtAdd", "txtComp", "txtSpouse", "txtnote"};
        const QStringList captions{"Sommario", "Nominativo", "Home", "Company", "Personale", "Altro"};
        // Every other tab comes first and then tab 1 again, so each switch is a real change of tab
        // and the last focus is txtFirst.
        for (int i : {0, 2, 3, 4, 5, 1}) {
            tabs->setCurrentIndex(i);
            QCOMPARE(tabs->tabText(i), captions[i]);
            // Switching to a tab moves the focus to its first box.
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(first[i]));
            ui::shoot(form.get(), QStringLiteral("frmProp_%1").arg(i));
        }
        // The Tab key follows the tab's boxes in order, then the buttons.
        QStringList visited;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // The e-mail boxes go Text1, Text3, Text2, matching the columns email, email2 and email3
        // in the map below rather than the order of their names.
        QCOMPARE(visited.join(QLatin1Char(' ')), QStringLiteral("txtLast Text1 Text3 Text2 Text4 ckeCondividi Command1"));
    }

    // Each box shows its own column: every column holds its own name.
    void everyBoxShowsItsColumn()
    {
        // Box and column pairs split at the colon; several boxes share one column, as txtSname and
        // txtFirst share Nome.
        const QStringList map = QStringLiteral(
            "txtSname:Nome txtSemail:email txtHph:Tel txtSmob:Cell txtCph:TelLavoro txtScfax:FaxLavoro "
            "txtSeno:NInterno txtSjtitle:Impiego txtSdept:Departimento txtScname:CompagniaLavoro txtFirst:Nome "
            "txtLast:cognome Text1:email Text3:email2 Text2:email3 Text4:web txtAdd:Indirizzo txtCity:Localita "
            "txtState:Stato Text6:Provincia txtZip:Cap txtPh1:Tel txtPh2:Tel2 txtMob:Cell Text5:Cell2 txtFax:fax "
            "txtComp:CompagniaLavoro txtCadd:IndirizzoLavoro txtCcity:CittaLavoro txtCstate:StatoLavoro "
            "txtCzip:CapLavoro txtJtitle:Impiego txtDept:Departimento txtCph1:TelLavoro txtCph2:TelLavoro2 "
            "txtCmob:CellLavoro txtCfax:FaxLavoro txtEno:NInterno txtSpouse:Partner txtChild:Figli txtnote:altro "
            "txtGender:Sesso").split(QLatin1Char(' '));
        // Each column once, in first-seen order, since an INSERT cannot list a column twice.
        QStringList columns;
        for (const QString &pair : map) {
            const QString column = pair.section(QLatin1Char(':'), 1);
            if (!columns.contains(column))
                columns << column;
        }
        // Every column gets its own name as its value, as in "(IdContatto, Condividi, Nascita,
        // Nome,email,...) VALUES (3, -1, '1990-06-01', 'Nome','email',...)". Joining with "','"
        // puts the quotes between the names, so a box showing any other column shows the wrong
        // name.
        db->exec(QStringLiteral("INSERT INTO Contatti (IdContatto, Condividi, Nascita, %1) VALUES (3, -1, '1990-06-01', '%2');")
                     .arg(columns.join(QLatin1Char(',')), columns.join(QStringLiteral("','"))));
        auto form = openOn(3);
        for (const QString &pair : map) {
            QWidget *w = form->findChild<QWidget *>(pair.section(QLatin1Char(':'), 0, 0));
            QString text;
            // A box may be a line edit, a plain text edit or a combo; any other type leaves the
            // text empty and fails the comparison.
            if (auto *line = qobject_cast<QLineEdit *>(w))
                text = line->text();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                text = memo->toPlainText();
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                text = combo->currentText();
            QCOMPARE(text, pair.section(QLatin1Char(':'), 1));
        }
        // Condividi -1 shows ticked and Nascita fills Dtp1, while Dtp2, with no column set, reads
        // Null.
        QVERIFY(ui::field<QCheckBox>(form.get(), "ckeCondividi")->isChecked());
        QCOMPARE(ui::field<DatePicker>(form.get(), "Dtp1")->value(), QVariant(QDate(1990, 6, 1)));
        QCOMPARE(ui::field<DatePicker>(form.get(), "Dtp2")->value(), QVariant());
        // A freshly loaded contact is in mode 0.
        QCOMPARE(form->editMode(), 0);
    }

    // The first save of a new contact stamps its owner and reads its id back; later saves stamp
    // the date and keep whoever owns it.
    void ownerAndStamp_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("owner");
        QTest::addColumn<QVariant>("firstStamp");
        // Id 0 and a missing id 99 both save a new row owned by user 1 with no stamp. Contact 5,
        // owned by user 2, keeps that owner and is stamped on its first save too.
        QTest::newRow("new contact") << 0 << 1 << QVariant();
        QTest::newRow("id no longer there") << 99 << 1 << QVariant();
        QTest::newRow("shared contact of another user") << 5 << 2 << QVariant("2024-03-05");
    }
    void ownerAndStamp()
    {
        QFETCH(int, id);
        QFETCH(int, owner);
        QFETCH(QVariant, firstStamp);
        // Contact 5 exists in every row, so only the row with id 5 saves over it.
        addContact(5, 2);
        auto form = openOn(id);
        ui::type(form.get(), "txtFirst", QStringLiteral("Rita"));
        ui::type(form.get(), "txtLast", QStringLiteral("Neri"));
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last(), (MsgRecord{"Registrazione completata.", MsgKind::Information, kTitle}));
        // The database gives the id on insert, so it is read back by name.
        const int saved = db->value(QStringLiteral("SELECT IdContatto FROM Contatti WHERE Nome = 'Rita'")).toInt();
        QCOMPARE(contatto(*form), saved);
        QCOMPARE(form->editMode(), 0);
        QCOMPARE(row(QStringLiteral("IdUtente, DataUpdate"), saved), (QVector<QVariant>{owner, firstStamp}));
        // A second save from the same form updates the row: the stamp is now set in every case and
        // the owner is unchanged.
        ui::click(form.get(), "cmdOk");
        QCOMPARE(row(QStringLiteral("IdUtente, DataUpdate"), saved), (QVector<QVariant>{owner, "2024-03-05"}));
        // Saving over contact 5 leaves one row; the other rows add a second one beside it.
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Contatti")).toInt(), id == 5 ? 1 : 2);
    }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Two spaces count as blank, and an empty surname is refused the same way.
        QTest::newRow("blank first name") << "  " << "Neri";
        QTest::newRow("no surname") << "Rita" << "";
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        auto form = openOn(0);
        ui::type(form.get(), "txtFirst", first);
        ui::type(form.get(), "txtLast", last);
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last(), (MsgRecord{"Campo nome/cognome vuoto impossibile effettuare la registrazione.",
                                         MsgKind::Warning, kTitle}));
        // Nothing is inserted.
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Contatti")).toInt(), 0);
    }

    // The summary box and the tab's box write one column and each shows the other's typing, from
    // its start as a loaded box does.
    void summaryAndTabBoxShareTheColumn_data()
    {
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("column");
        QTest::newRow("e-mail") << "Text1" << "txtSemail" << "email";
        QTest::newRow("summary name") << "txtSname" << "txtFirst" << "Nome";
        QTest::newRow("first name") << "txtFirst" << "txtSname" << "Nome";
        QTest::newRow("summary phone") << "txtHph" << "txtPh1" << "Tel";
        QTest::newRow("company") << "txtComp" << "txtScname" << "CompagniaLavoro";
    }
    void summaryAndTabBoxShareTheColumn()
    {
        QFETCH(QString, typedIn);
        QFETCH(QString, other);
        QFETCH(QString, column);
        addContact(5, 1);
        auto form = openOn(5);
        const QString typed = QStringLiteral("giulia.damico@example.it");
        ui::type(form.get(), typedIn.toLatin1(), typed);
        QCOMPARE(ui::field(form.get(), other.toLatin1())->text(), typed);
        // The mirrored box shows the start of the text, with the cursor at 0, as a loaded box
        // does.
        QCOMPARE(ui::field(form.get(), other.toLatin1())->cursorPosition(), 0);
        // Tab 0 is Sommario, brought up for the picture.
        ui::field<QTabWidget>(form.get(), "Sst1")->setCurrentIndex(0);
        ui::shoot(form.get(), QStringLiteral("frmProp_typed_%1").arg(typedIn));
        ui::click(form.get(), "cmdOk");
        // Either box writes the one column, and the saved value is the typed text.
        QCOMPARE(row(column, 5), QVector<QVariant>{typed});
    }

    // On a contact without dates: a picker ticked takes today, unticked or untouched stays Null;
    // on one with a date, unticking clears it.
    void datePickers_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QVariant>("stored");
        // The contact has no Onomastico. One click ticks Dtp3 and stores today, 2024-03-05 in
        // these tests; a second click unticks it again.
        QTest::newRow("ticked") << QString() << 1 << QVariant("2024-03-05");
        QTest::newRow("ticked and unticked") << QString() << 2 << QVariant();
        QTest::newRow("left alone") << QString() << 0 << QVariant();
        // With Onomastico set the picker starts ticked, so one click unticks it and the column
        // goes Null.
        QTest::newRow("date unticked") << "2001-09-30" << 1 << QVariant();
        QTest::newRow("date left alone") << "2001-09-30" << 0 << QVariant("2001-09-30");
    }
    void datePickers()
    {
        QFETCH(QString, before);
        QFETCH(int, clicks);
        QFETCH(QVariant, stored);
        addContact(5, 1);
        if (!before.isEmpty())
            db->exec(QStringLiteral("UPDATE Contatti SET Onomastico = '%1';").arg(before));
        auto form = openOn(5);
        // Dtp3 is the picker that writes Onomastico.
        QCheckBox *box = ui::field<DatePicker>(form.get(), "Dtp3")->tickBox();
        for (int i = 0; i < clicks; ++i)
            box->click();
        ui::click(form.get(), "cmdOk");
        QCOMPARE(row(QStringLiteral("Onomastico"), 5), QVector<QVariant>{stored});
    }

    // A date typed section by section ends as typed, whatever month and year the picker showed;
    // one that does not exist is refused on leaving the box, never saved as another day.
    void typedBirthDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("leap day, another year shown") << QDate(2026, 3, 5) << "29022000" << QVariant("2000-02-29");
        QTest::newRow("31st, April shown") << QDate(2026, 4, 15) << "31012024" << QVariant("2024-01-31");
        QTest::newRow("no leap day in 2023") << QDate(2026, 3, 5) << "29022023" << QVariant();
        QTest::newRow("no 31 April") << QDate(2026, 3, 5) << "31042024" << QVariant();
    }
    void typedBirthDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, keys);
        QFETCH(QVariant, stored);
        // The clock is set so the picker starts on a month and year other than the typed ones.
        Clock::setNow(QDateTime(today, QTime(10, 0)));
        addContact(5, 1);
        auto form = openOn(5);
        ui::field<QTabWidget>(form.get(), "Sst1")->setCurrentIndex(4);
        auto *picker = ui::field<DatePicker>(form.get(), "Dtp1");
        // The click lands 4 pixels in, on the tick box's indicator, and ticks it.
        QTest::mouseClick(picker->tickBox(), Qt::LeftButton, {}, QPoint(4, picker->tickBox()->height() / 2));
        // Tab moves from the tick box into the date box, whose day section takes the first keys.
        QTest::keyClick(picker->tickBox(), Qt::Key_Tab);
        // The keys are digits for day, month and year, with no separators.
        QTest::keyClicks(picker->dateBox(), keys);
        ui::click(form.get(), "cmdOk");
        // Rebuilds the expected display from the keys, so "29022000" becomes "29/02/2000".
        const QString typed = keys.left(2) + '/' + keys.mid(2, 2) + '/' + keys.mid(4);
        // The box keeps the text as typed in every case, impossible dates included.
        QCOMPARE(picker->dateBox()->text(), typed);
        if (stored.isValid()) {
            QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        } else {
            QCOMPARE(msg->last(), (MsgRecord{"Correggere la sintassi della data", MsgKind::Error, "Data Error"}));
            // The refused date keeps the focus in the date box.
            QCOMPARE(QApplication::focusWidget(), picker->dateBox());
        }
        // Nascita was Null and stays Null when the date is refused.
        QCOMPARE(row(QStringLiteral("Nascita"), 5), QVector<QVariant>{stored});
    }

    // A click on another tab leaves the picker: an impossible date keeps the tab and the focus,
    // and a press whose release the message took does not eat the next click.
    void tabClickLeavesTheDate_data()
    {
        QTest::addColumn<bool>("releaseLost");
        QTest::newRow("click") << false;
        QTest::newRow("release lost to the message") << true;
    }
    void tabClickLeavesTheDate()
    {
        QFETCH(bool, releaseLost);
        addContact(5, 1);
        auto form = openOn(5);
        auto *tabs = ui::field<QTabWidget>(form.get(), "Sst1");
        tabs->setCurrentIndex(4);
        auto *picker = ui::field<DatePicker>(form.get(), "Dtp1");
        // Ticks Dtp1 on tab 4, Personale, then moves into its date box.
        QTest::mouseClick(picker->tickBox(), Qt::LeftButton, {}, QPoint(4, picker->tickBox()->height() / 2));
        QTest::keyClick(picker->tickBox(), Qt::Key_Tab);
        // 29 February 2023 does not exist.
        QTest::keyClicks(picker->dateBox(), QStringLiteral("29022023"));
        // Centre of tab 1, Nominativo.
        const QPoint nameTab = tabs->tabBar()->tabRect(1).center();
        if (releaseLost)
            QTest::mousePress(tabs->tabBar(), Qt::LeftButton, {}, nameTab);
        else
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, nameTab);
        QCOMPARE(tabs->currentIndex(), 4);
        QCOMPARE(QApplication::focusWidget(), picker->dateBox());
        QCOMPARE(msg->count(), 1);
        QCOMPARE(msg->last(), (MsgRecord{"Correggere la sintassi della data", MsgKind::Error, "Data Error"}));
        // Shift+Tab back to the tick box and Tab forward again return the focus to the date box,
        // where the next keys type a date that exists.
        QTest::keyClick(picker->dateBox(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28022023"));
        // The same tab click now goes through with no new message, and the focus moves to tab 1's
        // first box.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, nameTab);
        QCOMPARE(msg->count(), 1);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtFirst"));
        QCOMPARE(picker->value(), QVariant(QDate(2023, 2, 28)));
    }

    // Unticking a picker whose text is no date is the way out of it: no message, the column Null,
    // today offered greyed. By the mouse, or back to the tick box by Shift+Tab and Space.
    void untickingAnImpossibleDate_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    void untickingAnImpossibleDate()
    {
        QFETCH(bool, byMouse);
        addContact(5, 1);
        // The contact has a birth date, so Dtp1 starts ticked.
        db->exec(QStringLiteral("UPDATE Contatti SET Nascita = '1990-06-01';"));
        auto form = openOn(5);
        ui::field<QTabWidget>(form.get(), "Sst1")->setCurrentIndex(4);
        auto *picker = ui::field<DatePicker>(form.get(), "Dtp1");
        picker->tickBox()->setFocus();
        // Tab from the tick box enters the date box, which then takes the impossible date.
        QTest::keyClick(picker->tickBox(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("29022023"));
        if (byMouse) {
            QTest::mouseClick(picker->tickBox(), Qt::LeftButton, {}, QPoint(4, picker->tickBox()->height() / 2));
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        QCOMPARE(msg->count(), 0);
        QVERIFY(!picker->tickBox()->isChecked());
        QCOMPARE(picker->value(), QVariant());
        // Unticked, the picker offers today.
        QCOMPARE(picker->shownDate(), QDate(2024, 3, 5));
        // The date box is left with nothing selected.
        QVERIFY(!picker->dateBox()->findChild<QLineEdit *>()->hasSelectedText());
        // Clicking another box leaves the picker, and still no message appears.
        QTest::mouseClick(ui::field(form.get(), "txtSpouse"), Qt::LeftButton);
        ui::click(form.get(), "cmdOk");
        QCOMPARE(msg->last().text, QStringLiteral("Registrazione completata."));
        // The birth date is written as Null.
        QCOMPARE(row(QStringLiteral("Nascita"), 5), QVector<QVariant>{QVariant()});
    }

    // A record started after a contact with dates offers today, greyed, in each picker.
    void startedRecordOffersToday_data()
    {
        QTest::addColumn<QByteArray>("button");
        // Command1 is the button the Tab order reached last on the Nominativo tab.
        QTest::newRow("&Nuovo") << QByteArray("Command1");
        // Command6 deletes contact 5, which has no unsaved change, and starts an empty record.
        QTest::newRow("after a delete") << QByteArray("Command6");
    }
    void startedRecordOffersToday()
    {
        QFETCH(QByteArray, button);
        addContact(5, 1);
        // Contact 5 has all three dates, so all three pickers start ticked.
        db->exec(QStringLiteral("UPDATE Contatti SET Nascita = '1980-05-17', Anniversario = '2001-09-30', "
                                "Onomastico = '1999-12-31';"));
        auto form = openOn(5);
        ui::click(form.get(), button.constData());
        QCOMPARE(form->editMode(), 2);
        // Each picker is unticked and shows today rather than the old contact's date.
        for (const char *name : {"Dtp1", "Dtp2", "Dtp3"}) {
            auto *picker = ui::field<DatePicker>(form.get(), name);
            QVERIFY(!picker->tickBox()->isChecked());
            QCOMPARE(picker->shownDate(), QDate(2024, 3, 5));
        }
        auto *birthday = ui::field<DatePicker>(form.get(), "Dtp1");
        // Ticking takes the offered day as the value.
        birthday->tickBox()->click();
        QCOMPARE(birthday->value(), QVariant(QDate(2024, 3, 5)));
    }

    void genderIsStoredAsItsText_data()
    {
        QTest::addColumn<QString>("typed");
        // "F" may match an entry of the list while "altro" is free text; both are stored as their
        // text.
        QTest::newRow("from the list") << "F";
        QTest::newRow("typed") << "altro";
    }
    void genderIsStoredAsItsText()
    {
        QFETCH(QString, typed);
        addContact(5, 1);
        auto form = openOn(5);
        auto *combo = ui::field<QComboBox>(form.get(), "txtGender");
        combo->setFocus();
        // Typed into the combo while it has the focus.
        QTest::keyClicks(combo, typed);
        ui::click(form.get(), "cmdOk");
        QCOMPARE(row(QStringLiteral("Sesso"), 5), QVector<QVariant>{typed});
    }

    // "&Nuovo" over an unsaved change writes it as the save does, stamp included, without a word.
    void newOverUnsavedChanges()
    {
        addContact(5, 2);
        auto form = openOn(5);
        ui::type(form.get(), "txtLast", QStringLiteral("Verdi"));
        ui::click(form.get(), "Command1");
        QCOMPARE(msg->count(), 0);
        // The change is written with today's stamp, the owner is left at 2, and no message
        // appears.
        QCOMPARE(row(QStringLiteral("cognome, DataUpdate, IdUtente"), 5), (QVector<QVariant>{"Verdi", "2024-03-05", 2}));
        QCOMPARE(form->editMode(), 2);
        // The form then starts a new record: no id, mode 2 and empty boxes.
        QCOMPARE(contatto(*form), 0);
        QCOMPARE(ui::field(form.get(), "txtLast")->text(), QString());
    }

    void deleteOnlyASavedUnchangedContact_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("left");
        // Only a saved contact with no unsaved change is deleted, with the question and the
        // confirmation as its two messages. A new contact or a changed one leaves the table as it
        // was and shows no message.
        QTest::newRow("saved") << 5 << false << 0;
        QTest::newRow("new contact") << 0 << false << 1;
        QTest::newRow("unsaved change") << 5 << true << 1;
    }
    void deleteOnlyASavedUnchangedContact()
    {
        QFETCH(int, id);
        QFETCH(bool, change);
        QFETCH(int, left);
        addContact(5, 1);
        auto form = openOn(id);
        if (change)
            ui::type(form.get(), "txtFirst", QStringLiteral("Altro"));
        auto *tabs = ui::field<QTabWidget>(form.get(), "Sst1");
        // Tab 3 is Company.
        tabs->setCurrentIndex(3);
        ui::click(form.get(), "Command6");
        QCOMPARE(tabs->currentIndex(), 3);   // a delete is no new showing: the tab stays
        QCOMPARE(msg->count(), left ? 0 : 2);
        QCOMPARE(db->value(QStringLiteral("SELECT count(*) FROM Contatti")).toInt(), left);
        if (!left) {
            // After the delete the form holds no id and is in mode 2.
            QCOMPARE(contatto(*form), 0);
            QCOMPARE(form->editMode(), 2);
        }
    }

    // Deleted while shown, a birth date half typed: a change the picker tells while the controls
    // go (the editor's own parts already gone) reaches nothing, and nothing is written.
    void deletedWhileShownWithAHalfTypedDate()
    {
        addContact(5, 1);
        // The contact has a birth date, so the picker starts ticked with it.
        db->exec(QStringLiteral("UPDATE Contatti SET Nascita = '1980-05-10';"));
        auto form = openOn(5);
        ui::field<QTabWidget>(form.get(), "Sst1")->setCurrentIndex(4);
        auto *picker = ui::field<DatePicker>(form.get(), "Dtp1");
        picker->tickBox()->setFocus();
        QTest::keyClick(picker->tickBox(), Qt::Key_Tab);
        // "3104" fills only the day and month, leaving the date half typed.
        QTest::keyClicks(picker->dateBox(), QStringLiteral("3104"));
        // When Command1 is destroyed during teardown, this sets the picker's value as a late
        // change would. With the picker as context, the connection ends once the picker itself is
        // gone.
        connect(ui::field<QPushButton>(form.get(), "Command1"), &QObject::destroyed, picker,
                [picker] { picker->setValue(QDate(1980, 5, 10)); });
        // Destroying the form triggers the connection above.
        form.reset();
        // No message and an unchanged birth date: neither the half-typed date nor the late change
        // reached the editor.
        QCOMPARE(msg->count(), 0);
        QCOMPARE(row(QStringLiteral("Nascita"), 5), QVector<QVariant>{"1980-05-10"});
    }

    void closeResetsTheId()
    {
        addContact(5, 1);
        auto form = openOn(5);
        // Closing an unchanged contact is accepted.
        QVERIFY(form->close());
        QCOMPARE(contatto(*form), 0);
    }
};

// Caption expected on the editor's save and refusal messages.
const QString tst_frmProp::kTitle = QStringLiteral("Edit Contatti");

QTEST_MAIN(tst_frmProp)
#include "tst_frmprop.moc"
