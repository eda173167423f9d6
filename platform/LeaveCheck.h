#pragma once
// The check run when the focus is about to leave a box: by a click on another control of the
// window (another page's tab too), by Tab, or by a control's underlined letter (Mnemonics asks
// checkFocusedBox first). When the check returns false the focus stays in the box and the click,
// key or letter that would have moved it does nothing. Controls marked with setCausesCheck(false)
// (a Cancel button) and the window's close box are never stopped.
// A box may be a control of several parts: moving among its parts is not leaving it.

#include <QWidget>
#include <functional>

namespace LeaveCheck {

void install(QWidget *box, std::function<bool()> check);
void setCausesCheck(QWidget *control, bool causes);
// Runs the check of the box that has the focus, as leaving it for target would (none: leaving it
// for no control of its window); true when it passes or when no box with a check has the focus.
bool checkFocusedBox(QWidget *target = nullptr);

}
