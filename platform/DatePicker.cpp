#include "DatePicker.h"

#include "Clock.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The numbers a date text holds, in order: padding a section with a zero changes none of them.
QList<int> numbers(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\D+"));
    QList<int> result;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts))
        result << part.toInt();
    return result;
}

} // namespace

// Qt's date box moves a day the month shown lacks to the month's last as soon as the month is typed
// (29, then 02 while the year is still another: 28/02), and on the focus coming or going, on
// Enter, Home and End or on a section chosen by key or mouse it rewrites a text that is no date
// from the last date it held. This one keeps the text as typed: its own date follows Qt's parse,
// but the picker reads the date from the text.
//
// The keys and the mouse work as in a box of a form: Tab and Shift+Tab go on to the next and previous
// control (Qt's box spends them on its sections), Left and Right move among the sections, and a
// click selects the section clicked, so that digits typed replace it (Qt's box puts the cursor
// there, inside a full section that then takes no digit).
class TypedDateEdit : public QDateEdit
{
public:
    explicit TypedDateEdit(QWidget *parent) : QDateEdit(parent)
    {
        lineEdit()->installEventFilter(this);
        setFocusPolicy(Qt::StrongFocus);   // no focus taken by the wheel either
    }

    QDate typedDate() const { return typedDate(lineEdit()->text()); }
    QLineEdit *editor() const { return lineEdit(); }

    // Closed with no day picked (Esc, a click elsewhere), Qt's calendar sets back the date the box
    // held when it opened, over a text that is no date: that text comes back.
    void watchCalendar()
    {
        QCalendarWidget *calendar = calendarWidget();
        if (!calendar)
            return;
        connect(calendar, &QCalendarWidget::activated, this, [this] { m_picked = true; });
        connect(calendar, &QCalendarWidget::clicked, this, [this] { m_picked = true; });
        m_calendar = calendar->window();
        m_calendar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (m_calendar && watched == m_calendar) {
            if (type == QEvent::Show) {
                m_openedOn = lineEdit()->text();
                m_picked = false;
            } else if (type == QEvent::Hide && !typedDate(m_openedOn).isValid()) {
                // The calendar hides before it tells the day picked.
                QTimer::singleShot(0, this, [this, typed = m_openedOn] {
                    if (m_picked)
                        return;
                    {
                        const QSignalBlocker quiet(lineEdit());   // Qt's handlers would make a date of it
                        lineEdit()->setText(typed);
                    }
                    selectSection(0);
                    emit dateChanged(date());   // the picker reads its value from the text again
                });
            }
            return false;
        }
        if (watched != lineEdit()
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
                && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return QDateEdit::eventFilter(watched, event);
        // The cursor the mouse moves chooses a section too: the box's own handling keeps the text.
        keepingTypedText([&] {
            if (!QDateEdit::eventFilter(watched, event))
                static_cast<QObject *>(lineEdit())->event(event);
        });
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && !lineEdit()->hasSelectedText())
            selectSection(sectionIndexAt(lineEdit()->cursorPosition()));
        return true;
    }

    bool focusNextPrevChild(bool next) override
    {
        // Qt's own key handling moves to the next section through here when a separator is typed.
        if (m_sectionKey)
            return QDateEdit::focusNextPrevChild(next);
        return QWidget::focusNextPrevChild(next);
    }

    QValidator::State validate(QString &input, int &pos) const override
    {
        QString parsed = input;
        int at = pos;
        const QValidator::State state = QDateEdit::validate(parsed, at);
        if (numbers(parsed) == numbers(input)) {
            input = parsed;
            pos = at;
        }
        // Qt's box refuses every key while two sections are unfinished (a year of two digits left
        // behind, then the day retyped): digits that fit their sections are a date still being typed.
        static const QRegularExpression sections(QStringLiteral("^(\\d{0,2})/(\\d{0,2})/(\\d{0,4})$"));
        const QRegularExpressionMatch typed = sections.match(input);
        if (state == QValidator::Invalid && typed.hasMatch() && typed.captured(1).toInt() <= 31
            && typed.captured(2).toInt() <= 12)
            return QValidator::Intermediate;
        return state;
    }

    void focusInEvent(QFocusEvent *event) override
    {
        m_movedOnTo = -1;
        keepingTypedText([&] { QDateEdit::focusInEvent(event); });
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        keepingTypedText([&] { QDateEdit::focusOutEvent(event); });
    }

    // The wheel turned over a box the user is not in scrolls the form past it, not its date.
    void wheelEvent(QWheelEvent *event) override
    {
        if (hasFocus())
            QDateEdit::wheelEvent(event);
        else
            event->ignore();
    }

    // Shown again (its tab chosen), Qt would write the last date it held over the typed text.
    void showEvent(QShowEvent *event) override
    {
        keepingTypedText([&] { QDateEdit::showEvent(event); });
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
        const bool digit = typed.isDigit();
        // Whichever separator the user types, Qt's box takes only its own.
        const bool separator = typed.isPunct() || typed.isSymbol() || typed == QLatin1Char(' ');
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            const int step = (event->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight) ? 1 : -1;
            selectSection(qBound(0, currentSectionIndex() + step, sectionCount() - 1));
            event->accept();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Home
                   || event->key() == Qt::Key_End) {
            keepingTypedText([&] { QDateEdit::keyPressEvent(event); });
        } else if (currentSectionIndex() == m_movedOnTo && typed.isPrint() && !digit) {
            // A section its digits completed moved on by itself: the separator typed after them is
            // behind the user already, not a move past the next section.
            m_movedOnTo = -1;
            event->accept();
        } else {
            const int before = currentSectionIndex();
            m_sectionKey = true;
            if (digit && currentSection() == DaySection) {
                typingTheDay([&] { QDateEdit::keyPressEvent(event); });
            } else if (separator) {
                // A separator moves on to the next section; the box would make the date it holds
                // of what is typed so far (29/2 in 2026: 28/02), but that is no date yet.
                QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, event->modifiers(), QStringLiteral("/"));
                keepingTypedNumbers([&] { QDateEdit::keyPressEvent(&slash); });
            } else {
                QDateEdit::keyPressEvent(event);
            }
            m_sectionKey = false;
            m_movedOnTo = digit && currentSectionIndex() != before ? currentSectionIndex() : -1;
        }
    }

private:
    // The section a text position falls in: sections are the runs of digits, and a position
    // between a section and the separator after it belongs to that section.
    int sectionIndexAt(int position) const
    {
        const QString text = lineEdit()->text();
        int index = 0;
        for (int i = 1; i < position && i < text.size(); ++i)
            if (!text.at(i).isDigit() && text.at(i - 1).isDigit())
                ++index;
        return qMin(index, sectionCount() - 1);
    }

    // Choosing a section makes Qt's box write its last date over a text that is no date.
    void selectSection(int index)
    {
        m_movedOnTo = -1;
        keepingTypedText([&] { setSelectedSection(sectionAt(index)); });
    }

    QDate typedDate(const QString &text) const
    {
        QString parsed = text;
        int pos = 0;
        if (QDateEdit::validate(parsed, pos) != QValidator::Acceptable || numbers(parsed) != numbers(text))
            return {};
        return dateTimeFromText(parsed).date();
    }

    // Qt's box takes a day's first digit as the whole day when the date it holds is in a month that
    // has no day that digit could begin (a 3 in February) and moves on, so that 31/03 typed over a
    // date in February lands a section further on each key. It holds a date of a month of 31 days
    // meanwhile, unseen and untold; the text stays as it was.
    template <class Base> void typingTheDay(Base base)
    {
        if (date().daysInMonth() < 31) {
            const QString text = lineEdit()->text();
            const int start = lineEdit()->selectionStart();
            const int length = int(lineEdit()->selectedText().size());
            const int cursor = lineEdit()->cursorPosition();
            const QSignalBlocker quietDate(this), quietText(lineEdit());
            setDate(QDate(date().year(), 1, 1));
            lineEdit()->setText(text);
            if (length > 0)
                lineEdit()->setSelection(start, length);
            else
                lineEdit()->setCursorPosition(cursor);
        }
        base();
    }

    // Qt's box may pad the sections, but the numbers stay those typed.
    template <class Base> void keepingTypedNumbers(Base base)
    {
        const QList<int> typed = numbers(lineEdit()->text());
        base();
        if (typed.size() != 3 || numbers(lineEdit()->text()) == typed)
            return;
        const Section section = currentSection();
        const QChar zero(QLatin1Char('0'));
        lineEdit()->setText(QStringLiteral("%1/%2/%3").arg(typed[0], 2, 10, zero).arg(typed[1], 2, 10, zero)
                                .arg(typed[2], 4, 10, zero));
        setSelectedSection(section);
    }

    template <class Base> void keepingTypedText(Base base)
    {
        const QString typed = lineEdit()->text();
        if (typedDate(typed).isValid()) {
            base();
            return;
        }
        {
            const QSignalBlocker quiet(this);   // the date Qt puts back is not the user's
            base();
        }
        // Unseen by Qt's own handlers, which would parse the text back into the last date.
        const Section section = currentSection();
        {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(typed);
        }
        setSelectedSection(section);
    }

    QPointer<QWidget> m_calendar;   // the calendar's drop-down window
    QString m_openedOn;          // the text when the calendar opened
    bool m_picked = false;       // a day was picked in the calendar
    bool m_sectionKey = false;   // within Qt's handling of a key other than Tab
    int m_movedOnTo = -1;        // the section the last digit moved on to by itself
};

DatePicker::DatePicker(QWidget *parent) : QWidget(parent)
{
    m_tick = new QCheckBox(this);
    m_date = new TypedDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->watchCalendar();
    m_date->setDate(Clock::today());
    m_date->setEnabled(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_tick);
    row->addWidget(m_date, 1);
    setFocusProxy(m_tick);

    connect(m_tick, &QCheckBox::toggled, this, [this](bool on) {
        // Unticked, a text that is no date gives way to today, which a later tick takes.
        if (!on && !shownDate().isValid()) {
            m_date->setDate(Clock::today());
            m_date->editor()->deselect();   // the greyed box shows no section as chosen
        }
        m_date->setEnabled(on);
        changed();
    });
    // Typing changes the text first; a date set or picked changes the date with the text unseen.
    connect(m_date->editor(), &QLineEdit::textChanged, this, &DatePicker::changed);
    connect(m_date, &QDateEdit::dateChanged, this, &DatePicker::changed);
}

QVariant DatePicker::value() const
{
    const QDate shown = shownDate();
    return m_tick->isChecked() && shown.isValid() ? QVariant(shown) : QVariant();
}

// Qt rewrites a typed text unseen when the date set is the one it already held: told here.
void DatePicker::setValue(const QVariant &value)
{
    const int type = value.typeId();
    if ((type == QMetaType::QDate || type == QMetaType::QDateTime) && value.toDate().isValid()) {
        m_date->setDate(value.toDate());
        m_tick->setChecked(true);
        changed();
    } else {
        clear();
    }
}

void DatePicker::clear()
{
    m_tick->setChecked(false);
    m_date->setDate(Clock::today());
    changed();
}

bool DatePicker::isComplete() const
{
    return !m_tick->isChecked() || shownDate().isValid();
}

QDate DatePicker::shownDate() const
{
    return m_date->typedDate();
}

QDateEdit *DatePicker::dateBox() const
{
    return m_date;
}

void DatePicker::changed()
{
    const QVariant now = value();
    if (now == m_told)
        return;
    m_told = now;
    emit valueChanged();
}
