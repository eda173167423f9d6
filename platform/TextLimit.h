#pragma once
// The most a text box may hold, counted in UTF-16 units as its stored column counts them. What is
// typed or pasted past it keeps only what fits, and a character that does not fit whole (a
// surrogate pair, a letter with its accent) is left out whole: a limit never splits a character.
// A longer text the program puts in the box is shown whole, and the user may not grow it.

class QLineEdit;
class QPlainTextEdit;

namespace TextLimit {
void apply(QLineEdit *box, int units);        // 0: no limit
void apply(QPlainTextEdit *box, int units);
}
