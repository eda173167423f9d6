#include "TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <functional>

namespace {

struct Span
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// What to take out of `after`, the text an edit made of `before`, to keep it within `units`: the
// end of what the edit added, back to where a whole character starts. The text that was there
// before stays, even where an added accent would join its letter.
Span excess(const QString &before, const QString &after, qsizetype units)
{
    if (units <= 0 || after.size() <= units)
        return {};
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    qsizetype tail = 0;
    while (tail < shorter - start && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    qsizetype end = after.size() - tail;
    // Two emoji that share their first half differ only in the second.
    if (start > 0 && after.at(start - 1).isHighSurrogate())
        --start;
    if (end < after.size() && after.at(end).isLowSurrogate())
        ++end;

    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, after);
    characters.setPosition(qMax(start, end - (after.size() - units)));
    const qsizetype whole = characters.isAtBoundary() ? characters.position() : characters.toPreviousBoundary();
    return {qMax(start, whole), end};
}

// Keeps what the user types or pastes into a box within its limit. A text the program sets (a
// record shown) is shown whole, however long, and stays allowed: the user may shorten it and type
// back up to its length, not grow it. setText leaves a line unmodified and setPlainText leaves a
// memo no undo step, while each edit of the user's marks the line modified and leaves the memo an
// undo step (a line in password mode keeps none for a deletion, hence not its undo steps).
class Limiter : public QObject
{
    Q_OBJECT

public:
    Limiter(QWidget *box, int units, std::function<QString()> text, std::function<bool()> edited,
            std::function<void(Span)> remove)
        : QObject(box), text(std::move(text)), edited(std::move(edited)), remove(std::move(remove)), before(this->text())
    {
        setUnits(units);
    }

    void setUnits(int limit)
    {
        units = limit;
        room = qMax<qsizetype>(units, before.size());
    }

    void changed()
    {
        const QString after = text();
        if (!edited()) {
            before = after;
            setUnits(units);
            return;
        }
        const Span cut = excess(before, after, room);
        before = after;
        if (cut.to > cut.from) {
            remove(cut);   // changes the text again: this runs once more and finds it fits
            before = text();
        }
    }

private:
    int units = 0;
    qsizetype room = 0;   // the limit, or the longer text the program set
    std::function<QString()> text;
    std::function<bool()> edited;
    std::function<void(Span)> remove;
    QString before;
};

// The box's limiter, made on first use; none is kept for no limit.
template <class Box, class Make> void install(Box *box, int units, Make make)
{
    auto *limiter = box->template findChild<Limiter *>(QString(), Qt::FindDirectChildrenOnly);
    if (units <= 0) {
        delete limiter;
        return;
    }
    if (limiter)
        limiter->setUnits(units);
    else
        make();
}
}

namespace TextLimit {

void apply(QLineEdit *box, int units)
{
    box->setMaxLength(32767);   // the box's own limit splits a pair: this one counts instead
    install(box, units, [box, units] {
        auto edited = [box] { return box->isModified(); };
        auto *limiter = new Limiter(box, units, [box] { return box->text(); }, edited, [box](Span cut) {
            box->setSelection(int(cut.from), int(cut.to - cut.from));
            box->del();
        });
        QObject::connect(box, &QLineEdit::textChanged, limiter, &Limiter::changed);
    });
}

void apply(QPlainTextEdit *box, int units)
{
    install(box, units, [box, units] {
        auto edited = [box] { return box->document()->isUndoAvailable(); };
        auto *limiter = new Limiter(box, units, [box] { return box->toPlainText(); }, edited, [box](Span cut) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(int(cut.from));
            cursor.setPosition(int(cut.to), QTextCursor::KeepAnchor);
            // One step with the edit it trims: an undo takes back both, not the trim alone.
            cursor.joinPreviousEditBlock();
            cursor.removeSelectedText();
            cursor.endEditBlock();
            box->setTextCursor(cursor);
        });
        QObject::connect(box, &QPlainTextEdit::textChanged, limiter, &Limiter::changed);
    });
}

}

#include "TextLimit.moc"
