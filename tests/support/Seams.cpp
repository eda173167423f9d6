/*
 * Message boxes are routed to a recorder: constructing MsgRecorder installs a seam handler that
 * logs each box, calls the optional hook, then returns the next queued answer, or else Yes for
 * questions and Ok otherwise. Destruction removes the handler. toString formats a record for QTest
 * messages.
 */
#include "Seams.h"

#include "Mnemonics.h"

#include <QtTest>

// Every test program handles underlined letters as both programs do from their start.
static void installProgramKeys() { Mnemonics::install(); }
Q_COREAPP_STARTUP_FUNCTION(installProgramKeys)

MsgRecorder::MsgRecorder()
{
    MsgBoxSeam::setHandler([this](const MsgRecord &record) {
        m_shown.append(record);
        if (m_hook)
            m_hook(record);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        if (record.kind == MsgKind::Question || record.kind == MsgKind::WarningQuestion)
            return MsgAnswer::Yes;
        return MsgAnswer::Ok;
    });
}

MsgRecorder::~MsgRecorder() { MsgBoxSeam::setHandler({}); }

char *toString(const MsgRecord &box)
{
    // Indexed by int(box.kind), so the order must match MsgKind's enumerators.
    static const char *const kinds[] = {"Information", "Warning", "Error", "Question", "WarningQuestion", "Plain",
                                        "PlainOkCancel"};
    return QTest::toString(QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(kinds[int(box.kind)]), box.title, box.text));
}
