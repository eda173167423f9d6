#pragma once
// Underlined letters (Alt+letter) as the forms' users know them, for every window of the program.
// A button's letter presses it at once, as a click does: Qt's own animated click lands 100 ms
// later, and the keys typed meanwhile would still reach the control that had the focus. Before
// any control takes its letter, the focused box's leave check runs and may stop it. A plain
// Alt+letter that no control underlines types nothing; a character typed with AltGr still types.

namespace Mnemonics {

// Call once, right after the application object exists.
void install();

}
