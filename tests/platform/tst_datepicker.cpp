// The date picker takes a date typed section by section as typed: a day the month shown lacks is
// neither moved to another day nor held as one. In a form, the mouse picks a section and the keys
// move among sections or on to the next control as in any box.

#include "Clock.h"
#include "DatePicker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A form's column of controls around a picker showing 11/10/2026: a box before it, two after it.
struct Form
{
    QDialog dialog;
    QLineEdit *before = new QLineEdit(&dialog);
    DatePicker &picker = *new DatePicker(&dialog);
    QLineEdit *after = new QLineEdit(&dialog);
    QLineEdit *note = new QLineEdit(&dialog);

    Form()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        after->setObjectName(QStringLiteral("after"));
        note->setObjectName(QStringLiteral("note"));
        auto *column = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{before, &picker, after, note})
            column->addWidget(w);
        picker.setValue(QDate(2026, 10, 11));
    }

    bool open()
    {
        dialog.show();
        before->setFocus();
        return QTest::qWaitForWindowActive(&dialog);
    }

    // A click in the date box's text where the cursor goes before the character at the index.
    void click(int at)
    {
        auto *editor = picker.dateBox()->findChild<QLineEdit *>();
        const QFontMetrics metrics(editor->font());
        const int x = editor->contentsRect().left() + 2 + metrics.horizontalAdvance(editor->text().left(at));
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(x + 1, editor->height() / 2));
    }

    QString focusName() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus == picker.dateBox() ? QStringLiteral("date")
             : focus == picker.tickBox() ? QStringLiteral("tick")
             : focus ? focus->objectName() : QString();
    }
};

} // namespace

class tst_DatePicker : public QObject
{
    Q_OBJECT

private slots:
    void typedSectionBySection_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("leap day, another year shown") << QDate(2026, 3, 5) << "29022000" << QVariant(QDate(2000, 2, 29));
        QTest::newRow("31st, April shown") << QDate(2026, 4, 15) << "31012024" << QVariant(QDate(2024, 1, 31));
        QTest::newRow("no leap day in 2023") << QDate(2026, 3, 5) << "29022023" << QVariant();
        QTest::newRow("no 31 April") << QDate(2026, 3, 5) << "31042024" << QVariant();
        QTest::newRow("31st, February shown") << QDate(2026, 2, 10) << "31032023" << QVariant(QDate(2023, 3, 31));
        QTest::newRow("30th, February shown") << QDate(2024, 2, 10) << "30112024" << QVariant(QDate(2024, 11, 30));
    }
    void typedSectionBySection()
    {
        QFETCH(QDate, today);
        QFETCH(QString, keys);
        QFETCH(QVariant, value);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Clock::setNow(QDateTime(today, QTime(10, 0)));
        DatePicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        QTest::mouseClick(picker.tickBox(), Qt::LeftButton, {}, QPoint(4, picker.tickBox()->height() / 2));
        QTest::keyClick(picker.tickBox(), Qt::Key_Tab);
        QTest::keyClicks(picker.dateBox(), keys);
        QTest::keyClick(picker.dateBox(), Qt::Key_Return);
        QCOMPARE(picker.dateBox()->text(), keys.left(2) + '/' + keys.mid(2, 2) + '/' + keys.mid(4));
        QCOMPARE(picker.value(), value);

        // A date set afterwards (the hidden one Qt kept for 31/04, say) is known: unticking it is a change.
        picker.setValue(QDate(2024, 4, 30));
        QSignalSpy told(&picker, &DatePicker::valueChanged);
        picker.tickBox()->click();
        QCOMPARE(told.count(), 1);
    }

    // A click on a section selects it: the digits typed then replace it, and a whole date typed
    // from the day moves on by itself, with or without separators.
    void clickedSectionTakesDigits_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("day") << 0 << "25" << QVariant(QDate(2026, 10, 25));
        QTest::newRow("month, clicked at its end") << 5 << "03" << QVariant(QDate(2026, 3, 11));
        QTest::newRow("year") << 7 << "2024" << QVariant(QDate(2024, 10, 11));
        QTest::newRow("whole date with slashes") << 1 << "5/3/2024" << QVariant(QDate(2024, 3, 5));
        QTest::newRow("slashes ending short sections") << 0 << "1/1/2024" << QVariant(QDate(2024, 1, 1));
        QTest::newRow("no such day until the year is typed") << 0 << "29/2/2028" << QVariant(QDate(2028, 2, 29));
        QTest::newRow("no such day, with slashes") << 0 << "31/4/2027" << QVariant();
        QTest::newRow("hyphens") << 0 << "29-2-2028" << QVariant(QDate(2028, 2, 29));
        QTest::newRow("dots") << 0 << "1.1.2024" << QVariant(QDate(2024, 1, 1));
    }
    void clickedSectionTakesDigits()
    {
        QFETCH(int, at);
        QFETCH(QString, keys);
        QFETCH(QVariant, value);
        Form form;
        QVERIFY(form.open());
        form.click(at);
        for (const QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QCOMPARE(form.picker.value(), value);
    }

    // Tab and Shift+Tab leave the date box as they leave any box; Left and Right move among its
    // sections and stop at its ends.
    void keysMoveFocusOrSection_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QVariant>("value");
        const QVariant shown(QDate(2026, 10, 11));
        QTest::newRow("Tab") << 0 << "Tab" << "after" << shown;
        QTest::newRow("Tab twice, then Down") << 0 << "Tab, Tab, Down" << "note" << shown;
        QTest::newRow("Shift+Tab from the year") << 10 << "Shift+Tab" << "tick" << shown;
        QTest::newRow("Right to the month") << 0 << "Right, 0, 3" << "date" << QVariant(QDate(2026, 3, 11));
        QTest::newRow("Left to the day") << 8 << "Left, Left, 2, 5" << "date" << QVariant(QDate(2026, 10, 25));
        QTest::newRow("Right past the year") << 8 << "Right, Down" << "date" << QVariant(QDate(2025, 10, 11));
        QTest::newRow("Backspace after the day moved on") << 0 << "2, 5, Backspace" << "date" << QVariant();
    }
    void keysMoveFocusOrSection()
    {
        QFETCH(int, at);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QVariant, value);
        Form form;
        QVERIFY(form.open());
        form.click(at);
        const QKeySequence sequence(keys);
        for (int i = 0; i < sequence.count(); ++i)
            QTest::keyClick(QApplication::focusWidget(), sequence[i].key(), sequence[i].keyboardModifiers());
        QCOMPARE(form.focusName(), focus);
        QCOMPARE(form.picker.value(), value);
    }

    // A text that is no date stays as typed while the user moves among its sections.
    void impossibleTextStaysWhileMoving_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("clickAt");   // then a click there, unless negative
        for (const char *keys : {"Left", "Left, Left", "Right", "Home", "End"})
            QTest::newRow(keys) << QString::fromLatin1(keys) << -1;
        QTest::newRow("click on the month") << QString() << 4;
    }
    void impossibleTextStaysWhileMoving()
    {
        QFETCH(QString, keys);
        QFETCH(int, clickAt);
        Form form;
        QVERIFY(form.open());
        form.click(0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("29022023"));
        const QKeySequence sequence(keys);
        for (int i = 0; i < sequence.count(); ++i)
            QTest::keyClick(QApplication::focusWidget(), sequence[i].key(), sequence[i].keyboardModifiers());
        if (clickAt >= 0)
            form.click(clickAt);
        QCOMPARE(form.picker.dateBox()->findChild<QLineEdit *>()->text(), QStringLiteral("29/02/2023"));
        QCOMPARE(form.picker.value(), QVariant());
    }

    // The calendar closed without a day picked leaves a text that is no date as typed; a day
    // picked in it is the date.
    void calendarClosedOrPicked_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("closed with Esc") << int(Qt::Key_Escape) << "30/02/2024";
        QTest::newRow("day picked with Enter") << int(Qt::Key_Return) << "29/02/2024";
    }
    void calendarClosedOrPicked()
    {
        QFETCH(int, key);
        Form form;
        QVERIFY(form.open());
        form.click(0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30022024"));
        QDateEdit *box = form.picker.dateBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));   // the arrow
        QWidget *calendar = QApplication::activePopupWidget();
        QVERIFY(calendar);
        auto *days = calendar->findChild<QAbstractItemView *>();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key(key));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::qWait(20);
        QTEST(form.picker.dateBox()->findChild<QLineEdit *>()->text(), "text");
    }

    // The wheel turned over a date box the user is not in scrolls past it: the date stays.
    void wheelOverAnotherBoxChangesNothing()
    {
        Form form;
        QVERIFY(form.open());
        QDateEdit *box = form.picker.dateBox();
        QWheelEvent wheel(QPointF(box->rect().center()), QPointF(box->mapToGlobal(box->rect().center())), {},
                          QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        QCOMPARE(form.picker.value(), QVariant(QDate(2026, 10, 11)));
        QCOMPARE(QApplication::focusWidget(), form.before);
    }

    // A day retyped while the year is still unfinished takes its digits.
    void dayRetypedWithTheYearUnfinished()
    {
        Form form;
        QVERIFY(form.open());
        form.click(0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/3/24"));
        form.click(0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
        QCOMPARE(form.picker.dateBox()->findChild<QLineEdit *>()->text(), QStringLiteral("15/03/24"));
    }
};

QTEST_MAIN(tst_DatePicker)
#include "tst_datepicker.moc"
