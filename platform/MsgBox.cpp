#include "MsgBox.h"

#include "TitleBar.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTextBoundaryFinder>

namespace {
MsgBoxSeam::Handler g_handler;
const QChar kBreak(0x200B);   // zero-width space: a line may break here
QString g_defaultTitle = QStringLiteral("Focolarium");

// A box sized for its text alone loses the middle of a longer title. A spacer as wide as the title
// bar needs keeps the box at least that wide (the box fixes its own size from its layout).
void holdWholeTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleBar::widthFor(box.windowTitle(), &box) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The box wraps its text at word boundaries only, so a word wider than a line (a path) would run
// past the box's edge. Such a word gets a zero-width space after each character: it then breaks
// wherever the line is full. The box gives its text at least half of its narrowest width (half
// the screen, 500 pixels at most), so a word up to that wide still wraps whole.
QString breakableText(const QString &text, const QMessageBox &box)
{
    const QScreen *screen = box.screen();
    const int widest = screen ? qMin(screen->availableGeometry().width() / 4, 250) : 250;
    const QFontMetrics metrics = box.fontMetrics();
    QString shown;
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = words.toNextBoundary(); to != -1; from = to, to = words.toNextBoundary()) {
        const QString word = text.mid(from, to - from);
        if (metrics.horizontalAdvance(word) <= widest) {
            shown += word;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        for (qsizetype start = 0, end = characters.toNextBoundary(); end != -1;
             start = end, end = characters.toNextBoundary())
            shown += word.mid(start, end - start) + kBreak;
    }
    return shown;
}
}

namespace MsgBoxSeam {
void setHandler(Handler handler) { g_handler = std::move(handler); }
void setDefaultTitle(const QString &title) { g_defaultTitle = title; }
QString defaultTitle() { return g_defaultTitle; }
}

MsgAnswer MsgBox(const QString &text, MsgKind kind, const QString &title)
{
    const MsgRecord record{text, kind, title.isEmpty() ? g_defaultTitle : title};
    if (g_handler)
        return g_handler(record);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(record.title);
    box.setTextFormat(Qt::PlainText);   // a message is never markup, and its breaks must not land in a tag
    box.setText(breakableText(text, box));
    // The breaks are for the eye only: a text copied from the box is the message as it was given.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &box, [](QClipboard::Mode mode) {
        QString copied = QGuiApplication::clipboard()->text(mode);
        if (copied.contains(kBreak))
            QGuiApplication::clipboard()->setText(copied.remove(kBreak), mode);
    });
    switch (kind) {
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Question: box.setIcon(QMessageBox::Question); break;
    case MsgKind::WarningQuestion: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Plain:
    case MsgKind::PlainOkCancel: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (kind == MsgKind::Question || kind == MsgKind::WarningQuestion) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (kind == MsgKind::PlainOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    holdWholeTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return MsgAnswer::Ok;
    }
}
