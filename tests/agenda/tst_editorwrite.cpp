// Every write of an editor's record is the save's, whatever button, key or focus move leads to it:
// a date picker showing a day that does not exist refuses it, and "&Nuovo" over a changed record
// refuses what "&Ok" refuses.

#include "../core/FormFixture.h"

#include "DatePicker.h"
#include "frmAddAppunta.h"
#include "frmAddPro.h"
#include "frmMov.h"
#include "frmProp.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

// Each test starts from the fixture's start() plus the rows init() inserts, so the record ids used
// by the data rows (contact 5, appointment 3, reminder 7, movement 5) exist before a form opens on
// them; cleanup() calls stop() after every row.
class tst_EditorWrite : public QObject, FormTest<QDialog>
{
    Q_OBJECT

    // Types a date into a ticked picker key by key, from its day, as Tab from the tick box starts it.
    static void typeDate(QWidget *form, DatePicker *picker, const QString &digits)
    {
        // A picker on a hidden tab page cannot take the focus, so the page that contains it is
        // made current first; a form without tabs skips this.
        if (auto *tabs = form->findChild<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(picker))
                    tabs->setCurrentIndex(i);
            }
        }
        // Focusing the tick box and pressing Tab moves into the date box at its day field, so the
        // digits "29022023" fill day, month and year in turn and show as "29/02/2023".
        picker->tickBox()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(picker->tickBox(), Qt::Key_Tab);
        QTest::keyClicks(picker->dateBox(), digits);
    }

    // Runs one word of a step list: "tab" clicks the second tab, "Alt+N" sends the shortcut,
    // "Enter" sends Return to the focused widget, and any other word is taken as a control's name
    // and clicked.
    static void press(QWidget *form, const QString &step)
    {
        if (step == QLatin1String("tab")) {
            QTabBar *bar = form->findChild<QTabWidget *>()->tabBar();
            // A real mouse click on tab 1's rectangle, not setCurrentIndex, so the focus leaves
            // the picker as a user's click would make it.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        } else if (step == QLatin1String("Alt+N")) {
            // The shortcut clicks its button a moment later, unless a check stops it.
            QSignalSpy pressed(ui::field<QAbstractButton>(form, "Command1"), &QAbstractButton::clicked);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            // The wait ends when the click arrives or after 500 ms; its result is ignored, because
            // a refused save never clicks.
            pressed.wait(500);
        } else if (step == QLatin1String("Enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            ui::click(form, step.toLatin1().constData());
        }
        // Lets queued events and message boxes finish before the next step or check runs.
        ui::settle();
    }

private slots:
    void init()
    {
        start();
        // The appointment needs its workstation 1 and its time '08:30', and the movement needs its
        // payment and movement types, for the forms to open on them.
        db->exec(QStringLiteral(
            "INSERT INTO Contatti (IdContatto, Nome, cognome, Nascita, IdUtente) VALUES (5, 'Anna', 'Blu', '1980-05-10', 1);"
            "INSERT INTO Postazioni (IdPosto, Nominativo, DescrBreve) VALUES (1, 'Sala', 'S1');"
            "INSERT INTO Turni (Ora) VALUES ('08:30');"
            "INSERT INTO Appunta (IdAppunta, Data, IdGiorno, Anno, IdTurno, IdPostazione, Cliente) "
            "  VALUES (3, '2024-03-06', 4, 2024, '08:30', 1, 'Blu Anna');"
            "INSERT INTO TipoPag (IdTipoPag, NomePag) VALUES (1, 'Contanti');"
            "INSERT INTO TipoMov (IdTipoMov, Descrizione, EntrateUscite) VALUES (1, 'Spesa', 0);"
            "INSERT INTO Movimenti (IdMov, DataReg, DataMov, Descrizione, Entrata, Uscita, IdTipoPag, IdTipoMov, "
            "  IdUtente) VALUES (5, '2024-03-01', '2024-03-01', 'Pane', 0, 50.01, 1, 1, 1);"
            "INSERT INTO Promemoria (IdPromemoria, Testo, data, Eseguito) VALUES (7, 'Bollette', '2024-04-01', 0);"));
    }
    void cleanup() { stop(); }

    // 29/02/2023 is typed over a stored date; the steps that follow never store another date nor
    // erase it. A write is refused in the date boxes' words and the picker, shown, has the focus.
    void impossibleDateIsNeverWritten_data()
    {
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("picker");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("stored");
        const QString birth = QStringLiteral("SELECT Nascita FROM Contatti WHERE IdContatto = 5");
        // The steps text is split at blanks, so "tab cmdOk" first clicks the second tab and then
        // the button named cmdOk.
        QTest::newRow("contact, tab clicked, &Ok") << maker<frmProp>() << 5 << QByteArray("Dtp1") << "tab cmdOk" << birth;
        QTest::newRow("contact, tab clicked, &Nuovo") << maker<frmProp>() << 5 << QByteArray("Dtp1") << "tab Command1" << birth;
        QTest::newRow("contact, tab clicked, Alt+N") << maker<frmProp>() << 5 << QByteArray("Dtp1") << "tab Alt+N" << birth;
        QTest::newRow("contact, tab clicked, closed") << maker<frmProp>() << 5 << QByteArray("Dtp1") << "tab cmdCancel" << birth;
        QTest::newRow("appointment, Enter") << maker<frmAddAppunta>() << 3 << QByteArray("DTPicker1") << "Enter"
                                            << "SELECT Data FROM Appunta WHERE IdAppunta = 3";
    }
    void impossibleDateIsNeverWritten()
    {
        QFETCH(FormMaker, make);
        QFETCH(int, id);
        QFETCH(QByteArray, picker);
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        // Read before the form opens, so a write made by opening, typing or any step shows as a
        // difference.
        const QVariant before = db->value(stored);
        auto form = ui::openOn(make, id);
        auto *dates = ui::field<DatePicker>(form.get(), picker.constData());
        typeDate(form.get(), dates, QStringLiteral("29022023"));
        for (const QString &step : steps.split(QLatin1Char(' ')))
            press(form.get(), step);
        QCOMPARE(db->value(stored), before);
        // After cmdCancel the only check is the stored value; every other row must also show the
        // refusal.
        if (!steps.endsWith(QLatin1String("cmdCancel"))) {
            // Only the last message is compared, so earlier messages during the steps do not fail
            // the row.
            QCOMPARE(msg->last(), (MsgRecord{"Correggere la sintassi della data", MsgKind::Error, "Data Error"}));
            QVERIFY(dates->isVisible());
            QCOMPARE(dates->dateBox()->text(), QStringLiteral("29/02/2023"));
            QCOMPARE(QApplication::focusWidget(), dates->dateBox());
            QCOMPARE(static_cast<EditForm *>(form.get())->editMode(), 1);
            // The screenshot is named after the data tag, one per row.
            ui::shoot(form.get(), QStringLiteral("editorwrite_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        }
    }

    // A changed record that "&Ok" refuses is not written by "&Nuovo" either: the same warning, and
    // the record stays on screen as typed.
    void newRefusesWhatTheSaveRefuses_data()
    {
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("title");
        QTest::newRow("movement, Uscita 0") << maker<frmMov>() << 5 << QByteArray("txtUscita") << "0" << "Movimenti"
                                            << "Entrata e Uscita non possono contenere un valore = 0." << "Edit movimenti";
        QTest::newRow("contact, no Nome") << maker<frmProp>() << 5 << QByteArray("txtFirst") << "" << "Contatti"
                                          << "Campo nome/cognome vuoto impossibile effettuare la registrazione."
                                          << "Edit Contatti";
        QTest::newRow("reminder, no text") << maker<frmAddPro>() << 7 << QByteArray("txtDescr") << "" << "Promemoria"
                                           << "Campo descrizione vuoto impossibile effettuare la registrazione."
                                           << "Edit Promemoria";
    }
    void newRefusesWhatTheSaveRefuses()
    {
        QFETCH(FormMaker, make);
        QFETCH(int, id);
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        QFETCH(QString, title);
        // The whole table is read, so both an update of the record and an insert of a new one
        // would change the rows compared.
        const QString all = QStringLiteral("SELECT * FROM ") + table;
        const auto before = db->rows(all);
        auto form = ui::openOn(make, id);
        ui::type(form.get(), box.constData(), typed);
        // Tab moves the focus out of the box before the shortcut, as a user leaving the field
        // would.
        QTest::keyClick(ui::field(form.get(), box.constData()), Qt::Key_Tab);
        press(form.get(), QStringLiteral("Alt+N"));
        // The exact list of shown messages: one warning, with no further message after it.
        QCOMPARE(msg->shown(), (QList<MsgRecord>{{refusal, MsgKind::Warning, title}}));
        QCOMPARE(db->rows(all), before);
        QCOMPARE(static_cast<EditForm *>(form.get())->editMode(), 1);
        // The box still holds what was typed, so the refused record was neither reloaded nor
        // cleared.
        QCOMPARE(ui::field(form.get(), box.constData())->text(), typed);
    }
};

QTEST_MAIN(tst_EditorWrite)
#include "tst_editorwrite.moc"
