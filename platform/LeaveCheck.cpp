#include "LeaveCheck.h"

#include "Guarded.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

namespace {

const char *kNoCheckProperty = "_leaveCheckOff";

// The focus moves before the press that moved it reaches its control, so a failed check puts the
// focus back at once and swallows that press and its release.
class Filter : public QObject
{
public:
    QHash<const QObject *, std::function<bool()>> checks;
    QPointer<QWidget> blocked;
    bool pressStopped = false;   // the blocked control's press was swallowed, its release not yet
    bool running = false;

    // The box whose check guards a widget: the widget, or the control it is a part of (a date
    // picker's tick box and date box share the picker's check).
    QWidget *boxOf(QWidget *widget) const
    {
        for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
            if (checks.contains(widget))
                return widget;
        return nullptr;
    }

    // The press goes to the control that took the focus or to a part of it (a list's rows).
    bool isBlocked(QObject *watched) const
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        return blocked && widget && (widget == blocked || blocked->isAncestorOf(widget));
    }

    // A tab bar takes no focus on a click, so no focus change runs the check before its page
    // turns: the press that would turn it is the leaving.
    static bool turnsTab(QObject *watched, const QMouseEvent *event)
    {
        auto *bar = qobject_cast<QTabBar *>(watched);
        if (!bar || event->button() != Qt::LeftButton)
            return false;
        const int index = bar->tabAt(event->position().toPoint());
        return index >= 0 && index != bar->currentIndex() && bar->isTabEnabled(index);
    }

    void unblock()
    {
        blocked = nullptr;
        pressStopped = false;
    }

    bool run(QWidget *focus, const std::function<bool()> &check)
    {
        running = true;
        QPointer<QWidget> guard(focus);
        bool ok = false;
        // Runs inside an event filter: an error must not reach the event loop. It fails the check.
        Guarded(QString(), [&] { ok = check(); }, MsgKind::Error);
        running = false;
        if (!ok && guard)
            guard->setFocus(Qt::OtherFocusReason);
        return ok;
    }

    // The focus leaving a widget for the target; a move within one checked control is no leaving.
    // A failed check puts the focus back on the widget it left.
    bool leaving(QWidget *focus, QWidget *target)
    {
        QWidget *box = boxOf(focus);
        if (!box || running)
            return true;
        if (target && (target == box || box->isAncestorOf(target) || target->window() != box->window()
                       || target->property(kNoCheckProperty).toBool()))
            return true;
        return run(focus, checks.value(box));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
                break;   // another window taking the focus (a message box) is not leaving the box
            auto *left = qobject_cast<QWidget *>(watched);
            QWidget *target = QApplication::focusWidget();
            if (left && target != left && !leaving(left, target) && reason == Qt::MouseFocusReason) {
                blocked = target;
                pressStopped = false;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (isBlocked(watched)) {
                // A second press: the stopped one's release went to the check's message box.
                if (pressStopped) {
                    unblock();
                } else {
                    pressStopped = true;
                    return true;
                }
            }
            if (turnsTab(watched, static_cast<QMouseEvent *>(event))
                && !leaving(QApplication::focusWidget(), static_cast<QWidget *>(watched))) {
                blocked = static_cast<QWidget *>(watched);
                pressStopped = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (isBlocked(watched)) {
                unblock();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

Filter *filter()
{
    static Filter *f = [] {
        auto *created = new Filter;
        qApp->installEventFilter(created);
        return created;
    }();
    return f;
}

} // namespace

namespace LeaveCheck {

void install(QWidget *box, std::function<bool()> check)
{
    Filter *f = filter();
    f->checks.insert(box, std::move(check));
    QObject::connect(box, &QObject::destroyed, f, [f, box] { f->checks.remove(box); });
}

void setCausesCheck(QWidget *control, bool causes) { control->setProperty(kNoCheckProperty, !causes); }

bool checkFocusedBox(QWidget *target)
{
    QWidget *box = QApplication::focusWidget();
    return filter()->leaving(box, target);
}

}
