// The check on leaving a box, the message-box seam and the program folder.

#include "AppError.h"
#include "Italian.h"
#include "LeaveCheck.h"
#include "MsgBox.h"
#include "Seams.h"
#include "Shell.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {
// Each test builds a fresh Form: a shown dialog whose first box carries a leave check, a second
// box to move to, and Ok and Cancel buttons. The tests steer the check through pass and raise and
// read back how often it ran from checks.
struct Form
{
    // The dialog is declared first because members are built in declaration order, and the widgets
    // below are created with it as their parent; the dialog then owns and deletes them.
    QDialog dialog;
    QLineEdit *box = new QLineEdit(&dialog);
    QLineEdit *other = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    // checks counts every run of the leave check; pass is what the check returns; raise makes it
    // throw instead of returning.
    int checks = 0;
    bool pass = false;
    bool raise = false;

    Form()
    {
        box->move(0, 0);
        other->move(0, 30);
        ok->move(0, 60);
        cancel->move(100, 60);
        // The check runs whenever focus would leave box. As the tests show, a false result or a
        // thrown AppError keeps focus in box and stops the button that caused it.
        LeaveCheck::install(box, [this] {
            ++checks;
            // The error is raised from inside the check so the tests can see it handled like a
            // refusal, with its text shown in an error box.
            if (raise)
                throw AppError(AppError::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
            return pass;
        });
        // Cancel is excluded, so pressing it never runs the check, whatever pass or raise hold.
        LeaveCheck::setCausesCheck(cancel, false);
        // The focus tests need an active window; if activation fails only a warning is printed,
        // and the later focus comparisons are what fail.
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the test window did not become active");
        // Focus is set last, after showing, so every test starts with box focused and checks at 0.
        box->setFocus();
    }
};
}

class tst_seams : public QObject
{
    Q_OBJECT

private slots:
    // A button pressed by its underlined letter is checked and stopped as a click is, and is
    // pressed at once when the check passes.
    void failedCheckStopsButtonAndKeepsFocus_data()
    {
        QTest::addColumn<bool>("pass");
        QTest::addColumn<bool>("byLetter");
        QTest::newRow("click, check fails") << false << false;
        QTest::newRow("click, check passes") << true << false;
        QTest::newRow("Alt+O, check fails") << false << true;
        QTest::newRow("Alt+O, check passes") << true << true;
    }
    // With byLetter, Alt+O goes to the box and reaches Ok through the underlined letter of "&Ok",
    // so the same check has to run on that path as on a click.
    void failedCheckStopsButtonAndKeepsFocus()
    {
        QFETCH(bool, pass);
        QFETCH(bool, byLetter);
        Form form;
        QCOMPARE(QApplication::focusWidget(), form.box);
        form.pass = pass;
        QSignalSpy clicked(form.ok, &QPushButton::clicked);
        if (byLetter)
            QTest::keyClick(form.box, Qt::Key_O, Qt::AltModifier);
        else
            QTest::mouseClick(form.ok, Qt::LeftButton);
        // Exactly one check in all four rows: the press runs it once, and a passing check does not
        // run it again when the button then fires.
        QCOMPARE(form.checks, 1);
        QCOMPARE(clicked.count(), pass ? 1 : 0);
        // On failure focus must still be in box, not moved to the button.
        if (!pass)
            QCOMPARE(QApplication::focusWidget(), form.box);
    }

    // A check that raises an error fails like a refusing one, and its message is shown.
    void checkThatRaisesShowsItsMessageAndStopsTheButton()
    {
        // boxes records the message boxes shown from here on, read back through count and last.
        MsgRecorder boxes;
        Form form;
        form.raise = true;
        QSignalSpy clicked(form.ok, &QPushButton::clicked);
        QTest::mouseClick(form.ok, Qt::LeftButton);
        QCOMPARE(form.checks, 1);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(QApplication::focusWidget(), form.box);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Tipo non corrispondente"));
        QCOMPARE(boxes.last().kind, MsgKind::Error);
        // After a failed, raising attempt, a passing check lets the very next click through, so
        // the stopped press leaves nothing blocked behind it.
        form.raise = false;
        form.pass = true;
        QTest::mouseClick(form.ok, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // The release of a stopped press goes to the failed check's message box, not to the button:
    // the next click on the button is the user's own, and counts.
    void clickAfterAStoppedPressWhoseReleaseWasLost()
    {
        Form form;
        QSignalSpy clicked(form.ok, &QPushButton::clicked);
        // Only a press is sent: the check runs on the press (checks is already 1), and the
        // matching release is never delivered to the button.
        QTest::mousePress(form.ok, Qt::LeftButton);
        QCOMPARE(form.checks, 1);
        form.pass = true;
        QTest::mouseClick(form.ok, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // Both Tab and a click on the other box leave box and run the check; while it refuses, focus
    // stays in box. The third run passes and Tab moves focus away.
    void tabAndClickOnOtherBoxRunTheCheck()
    {
        Form form;
        QTest::keyClick(form.box, Qt::Key_Tab);
        QCOMPARE(form.checks, 1);
        QCOMPARE(QApplication::focusWidget(), form.box);
        QTest::mouseClick(form.other, Qt::LeftButton);
        QCOMPARE(form.checks, 2);
        QCOMPARE(QApplication::focusWidget(), form.box);
        form.pass = true;
        QTest::keyClick(form.box, Qt::Key_Tab);
        QCOMPARE(form.checks, 3);
        QVERIFY(QApplication::focusWidget() != form.box);
    }

    void buttonThatCausesNoCheckAlwaysWorks()
    {
        Form form;
        QSignalSpy clicked(form.cancel, &QPushButton::clicked);
        QTest::mouseClick(form.cancel, Qt::LeftButton);
        QCOMPARE(form.checks, 0);
        QCOMPARE(clicked.count(), 1);
    }

    // A click inside the checked box does not leave it, so no check runs.
    void clickInsideTheBoxRunsNoCheck()
    {
        Form form;
        QTest::mouseClick(form.box, Qt::LeftButton);
        QCOMPARE(form.checks, 0);
    }

    void messageBoxSeamRecordsAndAnswers()
    {
        MsgRecorder boxes;
        // The set answer is returned for the question; the Information box returns Ok regardless.
        boxes.answer(MsgAnswer::No);
        QCOMPARE(MsgBox(QStringLiteral("Uscire?"), MsgKind::WarningQuestion, QStringLiteral("Titolo")), MsgAnswer::No);
        QCOMPARE(MsgBox(QStringLiteral("Fatto"), MsgKind::Information), MsgAnswer::Ok);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Titolo"));
        // MsgBox called without a title gets the program's own title.
        QCOMPARE(boxes.last().title, QStringLiteral("Focolarium"));   // no title: the program's
        QCOMPARE(boxes.last().kind, MsgKind::Information);
    }

    // The dialogs Qt itself draws speak Italian, as the programs set them up.
    void qtTextsAreItalian_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("question") << int(MsgKind::Question) << QStringList({"Sì", "No"});
        QTest::newRow("ok and cancel") << int(MsgKind::PlainOkCancel) << QStringList({"OK", "Annulla"});
    }
    void qtTextsAreItalian()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        // The Italian texts must be installed before the box is built, or the buttons read in the
        // default language.
        QVERIFY(Italian::apply());
        QStringList shown;
        // A zero-delay timer fires only once MsgBox's modal loop is running, so it finds the box,
        // reads its buttons and rejects it to end the loop. With no modal box found, shown stays
        // empty and the comparison fails.
        QTimer::singleShot(0, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                shown << button->text().remove(QLatin1Char('&'));
            box->reject();
        });
        MsgBox(QStringLiteral("Continuare?"), MsgKind(kind), QStringLiteral("Prova"));
        // Both lists are sorted because the order of the buttons depends on the platform's style.
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
    }

    // A box is never narrower than its title as a title bar draws it: the title in bold beside the
    // bar's icon and its three buttons (the window manager cuts a title that does not fit).
    void boxHoldsItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("appointments") << "Registrazione appuntamenti" << "Registrazione completata.";
        QTest::newRow("number field") << "Errore Campo numerico" << "Il Campo Anno è Numerico";
        QTest::newRow("deleted") << "Delete Successfull!" << "Record Cancellato!";
        QTest::newRow("program's") << "Messaggio Focolarium" << "Ok";
    }
    void boxHoldsItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Both widths stay 0 if the timer finds no box, which makes the checks below fail.
        int width = 0;
        int textWidth = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            width = box->width();
            textWidth = box->fontMetrics().horizontalAdvance(text);
            // The folder is made before MsgBox is called, and the timer fires later, inside its
            // loop, so the screenshot always has somewhere to go.
            box->grab().save(QStringLiteral("/tmp/shots/MsgBox_%1.png").arg(QTest::currentDataTag()));
            box->accept();
        });
        QDir().mkpath(QStringLiteral("/tmp/shots"));
        MsgBox(text, MsgKind::Information, title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // A fixed allowance for the icon and the three title-bar buttons: a title measuring 180
        // pixels in bold needs a box at least 280 wide.
        const int iconAndButtons = 100;
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + iconAndButtons,
                 qPrintable(QString::number(width)));
        QVERIFY(width > textWidth);
    }

    // A long message wraps so that every word shows and the box stays on the screen; a word longer
    // than a line (a path) breaks where it must.
    void longMessageShowsWhole_data()
    {
        QTest::addColumn<QString>("text");
        const QString family = QStringLiteral("Famiglia Bianchi Rossi Verdi Esposito Romano Colombo Ricci Marino Greco "
                                              "Bruno Gallo Conti De Luca Mancini Costa Giordano Rizzo Lombardi Moretti");
        QTest::newRow("family name") << QStringLiteral("File non trovato: /home/utente/Focolarium/Dati/%1.mdb").arg(family);
        // Spaces are removed and the names doubled, giving one word longer than any line, which
        // has to break inside itself.
        QTest::newRow("path") << QStringLiteral("File non trovato: /home/utente/Focolarium/Dati/%1.mdb")
                                     .arg(QString(family).remove(QLatin1Char(' ')).repeated(2));
    }
    void longMessageShowsWhole()
    {
        QFETCH(QString, text);
        QRect box, screen, label;
        QSize needed;
        QString copied;
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            auto *words = shown ? shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")) : nullptr;
            if (!words)
                return;
            box = shown->frameGeometry();
            screen = shown->screen()->availableGeometry();
            label = QRect(words->mapTo(shown, QPoint()), words->size());
            // needed is the label's minimum width and the height it wants at its actual width;
            // both must fit in the label's real size for no word to be clipped.
            needed = QSize(words->minimumSizeHint().width(), words->heightForWidth(words->width()));
            shown->grab().save(QStringLiteral("/tmp/shots/MsgBox_long_%1.png").arg(QTest::currentDataTag()));
            // Selecting the whole label and copying it with Ctrl+C shows that wrapping the message
            // added no characters to the label's text.
            words->setSelection(0, int(words->text().size()));
            QTest::keyClick(words, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
            shown->accept();
        });
        QDir().mkpath(QStringLiteral("/tmp/shots"));
        MsgBox(text, MsgKind::Warning, QStringLiteral("Gestione aziende"));
        // An empty box means the timer found no label; otherwise the whole frame must lie within
        // the screen's available area.
        QVERIFY2(!box.isEmpty() && screen.contains(box), qPrintable(QStringLiteral("%1 wide").arg(box.width())));
        QVERIFY(QRect(QPoint(), box.size()).contains(label));
        QVERIFY2(needed.width() <= label.width() && needed.height() <= label.height(),
                 qPrintable(QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(needed.height())
                                .arg(label.width()).arg(label.height())));
        QCOMPARE(copied, text);   // the text selected and copied is the message as it was given
    }

    void fileDialogIsItalian()
    {
        QVERIFY(Italian::apply());
        QFileDialog dialog(nullptr, QStringLiteral("Seleziona percorso."));
        // Qt's own dialog is forced so that its widgets exist for findChild and carry the
        // installed Italian texts.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        auto *buttonBox = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttonBox);
        QCOMPARE(buttonBox->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Apri"));
        QCOMPARE(buttonBox->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text().remove(QLatin1Char('&')),
                 QStringLiteral("Nome del file:"));
    }

    void appPathCanBeReplaced()
    {
        // A trailing slash is dropped, and an empty path goes back to the executable's folder.
        Shell::setAppPath(QStringLiteral("/tmp/x/"));
        QCOMPARE(Shell::appPath(), QStringLiteral("/tmp/x"));
        Shell::setAppPath(QString());
        QCOMPARE(Shell::appPath(), QCoreApplication::applicationDirPath());
    }

    void mousePointerRestores()
    {
        QCOMPARE(Shell::mousePointer(), 0);
        // Pointer 11 shows as the application's wait cursor; setting 0 removes the override cursor
        // again.
        Shell::setMousePointer(11);
        QCOMPARE(Shell::mousePointer(), 11);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Shell::setMousePointer(0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void secondCopyIsDetected()
    {
        // The process id makes the name unique to this run. The first call claims it, so a second
        // call from the same process still reports no earlier copy; releaseInstance frees the name
        // afterwards.
        const QString name = QStringLiteral("focolarium-test-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(!Shell::prevInstance(name));
        QVERIFY(!Shell::prevInstance(name));   // the holder itself is not a second copy
        Shell::releaseInstance();
    }
};

// QTEST_MAIN makes the application object the widgets need and runs each private slot in order;
// the moc include is needed because the class with Q_OBJECT is declared in this file.
QTEST_MAIN(tst_seams)
#include "tst_seams.moc"
