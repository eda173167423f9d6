/*
 * Hooks date checks onto line edits and date pickers through LeaveCheck callbacks that run as the
 * focus is leaving; a false return keeps the focus in the control. A line edit's text is checked
 * with CheckDateText and then reformatted, and a picker must be complete. refuse shows the shared
 * error box, and todayOnDoubleClick adds an event filter parented to the box.
 */
#include "DateBox.h"

#include "Clock.h"
#include "Conversions.h"
#include "DatePicker.h"
#include "Funzioni.h"
#include "LeaveCheck.h"
#include "MsgBox.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace DateBox {

namespace {

bool refuse()
{
    MsgBox(QStringLiteral("Correggere la sintassi della data"), MsgKind::Error, QStringLiteral("Data Error"));
    return false;
}

} // namespace

void install(QLineEdit *box, Format format)
{
    // With the QPointer, the callback returns true, letting the focus go, once the box has been
    // destroyed.
    QPointer<QLineEdit> guard(box);
    LeaveCheck::install(box, [guard, format] {
        if (!guard)
            return true;
        try {
            const bool typed = !guard->text().isEmpty();
            // Only a box that held text before the check is refused when the check fails, so an
            // empty box passes.
            if (!Funzioni::CheckDateText(guard) && typed)
                return refuse();
            if (!guard->text().isEmpty()) {
                const QDateTime value = Conv::toDateTime(guard->text());
                guard->setText(format == Format::ShortDate ? Conv::shortDate(value.date())
                                                           : Conv::generalDate(value));
            }
            return true;
        } catch (const std::exception &e) {
            MsgBox(QString::fromUtf8(e.what()), MsgKind::Error, QStringLiteral("Data Error"));
            return false;
        }
    });
}

void install(DatePicker *picker)
{
    QPointer<DatePicker> guard(picker);
    LeaveCheck::install(picker, [guard] { return !guard || guard->isComplete() || refuse(); });
}

void refuse(DatePicker *picker)
{
    refuse();
    picker->dateBox()->setFocus(Qt::OtherFocusReason);
}

namespace {

class TodayOnDoubleClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The cast relies on the filter being installed only on a QLineEdit, as
            // todayOnDoubleClick does; returning true consumes the double-click.
            static_cast<QLineEdit *>(watched)->setText(Conv::shortDate(Clock::today()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}

void todayOnDoubleClick(QLineEdit *box)
{
    box->installEventFilter(new TodayOnDoubleClick(box));
}

}
