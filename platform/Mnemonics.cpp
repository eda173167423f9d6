#include "Mnemonics.h"

#include "LeaveCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace {

// Alt alone (Shift aside) with a letter or digit. AltGr arrives as Alt+Ctrl, or with no Alt and
// the character it makes: neither is caught.
bool isPlainAltLetter(const QKeyEvent *key)
{
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::AltModifier)
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
    return text.size() == 1 && text.at(0).isLetterOrNumber() && int(text.at(0).toUpper().unicode()) == key->key();
}

class Filter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;   // shortcuts of actions and of QShortcut objects act at once already
        if (event->type() == QEvent::Shortcut)
            return shortcut(widget, static_cast<QShortcutEvent *>(event));
        // A key press that reaches a control was no control's letter. Open menus take letters
        // with Alt as their own.
        if (event->type() == QEvent::KeyPress)
            return widget->window()->windowType() != Qt::Popup && isPlainAltLetter(static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    static bool shortcut(QWidget *target, QShortcutEvent *event)
    {
        if (!LeaveCheck::checkFocusedBox(target))
            return true;
        auto *button = qobject_cast<QAbstractButton *>(target);
        if (!button || event->isAmbiguous() || event->key() != button->shortcut())
            return false;   // a letter shared by several controls moves the focus among them
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

} // namespace

namespace Mnemonics {

void install()
{
    static QPointer<Filter> filter;
    if (filter)
        return;
    filter = new Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}
