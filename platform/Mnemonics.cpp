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
    const int k = key->key();
    const QString text = key->text();
    if (text.isEmpty())
        return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
    return text.size() == 1 && text.at(0).isLetterOrNumber() && int(text.at(0).toUpper().unicode()) == k;
}

class Filter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shortcuts of actions and of QShortcut objects act at once already.
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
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
        // Other controls act on their letter at once; a letter shared by several buttons moves the
        // focus among them.
        if (!button || event->isAmbiguous() || event->key() != button->shortcut())
            return false;
        // A check box or option takes the focus, as with Qt's own press.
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
    // A program without windows (a test of the engine alone) has no letters to watch.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    static QPointer<Filter> filter;
    if (!app || filter)
        return;
    filter = new Filter;
    filter->setParent(app);
    app->installEventFilter(filter);
}

}
