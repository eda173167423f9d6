/*
 * Drives the main window's movement, contact and reminder lists, and the week planner, through the
 * real forms and their print commands. Modal dialogs are intercepted with Shell::setModalHandler.
 * openFamily seeds a fresh ProgramFolder database and points the shared DataBase settings at it.
 * Each row then opens a list, triggers its print command, and checks either the ReportPreview's
 * layout or a PDF printed from that preview and read back as words. initTestCase fixes the locale
 * and the clock once for every row. cleanup closes the connection, drops the folder and clears the
 * handler, so each row starts from nothing.
 */
#include "Clock.h"
#include "DataBase.h"
#include "ListGrid.h"
#include "ProgramFolder.h"
#include "Seams.h"
#include "Shell.h"
#include "db/Connection.h"
#include "frmAppunta.h"
#include "frmMain.h"
#include "report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QComboBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <optional>

// The three list reports printed from the main window: each prints the list on screen, in its
// order, under its own headings, and leaves the list's last row selected.
class tst_ListReports : public QObject
{
    Q_OBJECT
private:
    // Recreated by openFamily for every data row and released in cleanup; between tests it is
    // null.
    std::unique_ptr<ProgramFolder> folder;

    // Builds one multi-row INSERT of count movements, each on account, payment type and movement
    // type 1 as seeded by openFamily. Row i gets day 1 + i % 28, zero-padded, a description letter
    // counting down from 'Z' as i % 26 grows, and income i * 10.5. For i = 3 that gives
    // '2024-02-04', 'Voce W' and 31.5. In the five-row case the descending letters make a sort by
    // description run against insertion order.
    static QString movements(int count)
    {
        QString sql = QStringLiteral("INSERT INTO Movimenti (IdMov, DataReg, DataMov, Descrizione, Entrata, Uscita, "
                                     "IdConto, IdTipoPag, IdTipoMov, IdUtente) VALUES ");
        // Every row after the first is preceded by a comma, so the rows join into one VALUES list
        // and a single ';' closes it.
        for (int i = 1; i <= count; ++i)
            sql += QStringLiteral("%1(%2, '2024-02-%3', '2024-02-%3', 'Voce %4', %5, 0, 1, 1, 1, 1)")
                       .arg(i > 1 ? "," : "")
                       .arg(i)
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(QChar(u'Z' - i % 26))
                       .arg(i * 10.5);
        return sql + QLatin1Char(';');
    }

    // A family with an account, a payment type and a movement type, and the given rows, signed in.
    void openFamily(const QString &data)
    {
        // Each call replaces the previous folder, so data rows never share a database.
        folder = std::make_unique<ProgramFolder>();
        // The lookup rows go first in the same script because every seeded movement refers to
        // account, payment type and movement type 1.
        ProgramFolder::execute(folder->familyPath(),
                               QStringLiteral("INSERT INTO Conti (IdConto, NConto, Descrizione) VALUES (1, '1', 'Banca');"
                                              "INSERT INTO TipoPag (IdTipoPag, NomePag) VALUES (1, 'Contanti');"
                                              "INSERT INTO TipoMov (IdTipoMov, Descrizione, EntrateUscite) VALUES (1, 'Stipendio', -1);")
                                   + data);
        // Signs in as user 1, the IdUtente given to the seeded movements and contacts, so they
        // belong to the signed-in user.
        DataBase::ConnString = folder->familyConnString();
        DataBase::BuildStr();
        DataBase::UserId = 1;
    }

private slots:
    void initTestCase()
    {
        // Italian formats and a fixed now, which is the first seeded reminder's day, keep dates
        // and amounts in the grid identical on every run.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    void cleanup()
    {
        // The connection is closed before the folder holding its file goes away. The handler is
        // reset because it captures this test's locals by reference and must not outlive them.
        DataBase::AdoConnect().close();
        folder.reset();
        Shell::setModalHandler({});
    }

    void printsTheListOnScreen_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("sortColumn");     // 0: the list's own order
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("end");        // what the report footer prints: the status, the count
        QTest::addColumn<bool>("grows");

        // Page one starts with the report title ahead of the column headings. Later pages carry
        // only the headings, which the test gets as head.mid(1).
        const QStringList movementHead{"Movimenti", "Data Registrazione", "Data movimento", "Descrizione", "Entrate €",
                                       "Uscite €", "Conto (Banca)", "Tipo Pagamento", "Tipo movimento"};
        QTest::newRow("movements, one row") << movements(1) << "mnuVisMov" << 0 << "mnuPrtMov" << "Lista Movimenti"
                                            << true << movementHead << 1 << "status" << false;
        QTest::newRow("movements, sorted by description")
            << movements(5) << "mnuVisMov" << 3 << "mnuPrtMov" << "Lista Movimenti" << true << movementHead << 1
            << "status" << false;
        // A hundred movements in the landscape layout are expected to fill exactly three pages.
        QTest::newRow("movements, three pages") << movements(100) << "mnuVisMov" << 0 << "mnuPrtMov"
                                                << "Lista Movimenti" << true << movementHead << 3 << "status" << false;
        // Mario's note is 1999 characters of repeated words, the one cell tall enough to pass the
        // 300 height check; this row alone expects grows and no report footer.
        QTest::newRow("contacts, long notes")
            << "INSERT INTO Contatti (IdContatto, Nome, cognome, Tel, Cell, altro, Condividi, IdUtente) VALUES "
               "(11, 'Mario', 'Rossi', NULL, '333111', '" + QStringLiteral("nota ").repeated(400).left(1999) + "', 0, 1),"
               "(12, 'Luisa', 'Bianchi', '0612', NULL, 'amica', 0, 1);"
            << "mnuVisContatti" << 0 << "mnuPrtCon" << "Lista Contatti" << true
            << QStringList{"Contatti", "Nome", "Cognome", "Telefono", "Cellulare", "Descrizione"} << 1 << "" << true;
        // The middle reminder is stored as done; the row expects it left out of the list, and so
        // of the report and of its count.
        QTest::newRow("reminders, done ones hidden")
            << "INSERT INTO Promemoria (IdPromemoria, Testo, data, Eseguito) VALUES (31, 'Oggi', '2024-03-05', 0),"
               "(32, 'Fatto', '2024-03-06', -1), (33, 'Domani', '2024-03-06', 0);"
            << "mnuVisPro" << 0 << "mnuPrtPro" << "Promemoria" << false
            << QStringList{"Promemoria", "Oggetto", "Data", "Eseguito"} << 1 << "count" << false;
    }
    void printsTheListOnScreen()
    {
        QFETCH(QString, data);
        QFETCH(QString, list);
        QFETCH(int, sortColumn);
        QFETCH(QString, print);
        QFETCH(QString, caption);
        QFETCH(bool, landscape);
        QFETCH(QStringList, head);
        QFETCH(int, pages);
        QFETCH(QString, end);
        QFETCH(bool, grows);

        openFamily(data);
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The year box is set to the year of every seeded movement before the list is opened.
        w.findChild<QComboBox *>(QStringLiteral("cboAnno"))->setEditText(QStringLiteral("2024"));
        if (list == QLatin1String("mnuVisPro"))
            w.findChild<QAction *>(QStringLiteral("mnuProEseguiti"))->setChecked(true);
        w.findChild<QAction *>(list)->trigger();
        auto *grid = w.findChild<ListGrid *>(QStringLiteral("grdThis"));
        // A nonzero sortColumn re-sorts the grid as a header click would, before the cells are
        // read, so the report must follow the grid's current order rather than the query's.
        if (sortColumn)
            emit grid->columnClick(sortColumn);
        // The expected report body: every cell, row by row and left to right, with rows and
        // columns counted from 1.
        QStringList cells;
        for (int r = 1; r <= grid->rows(); ++r)
            for (int c = 1; c <= grid->columns(); ++c)
                cells << grid->cellText(r, c);
        const QString status = w.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
        QApplication::processEvents();   // the list painted, as the user has it

        // The copy reads the cells; it neither walks the selection nor scrolls the list row by row.
        QSignalSpy selections(grid, &ListGrid::selectionChange);
        QSignalSpy scrolls(grid->verticalScrollBar(), &QScrollBar::valueChanged);

        // Filled from inside the handler. The preview is answered with 0 at once, so its layout
        // and title must be copied while the dialog still exists.
        std::optional<ReportLayout> layout;
        QString title;
        Shell::setModalHandler([&](QDialog *d) {
            if (auto *preview = qobject_cast<ReportPreview *>(d)) {
                layout = preview->layout();
                title = preview->windowTitle();
            }
            return 0;
        });
        // Any message box during printing is recorded; a print that succeeds shows none.
        MsgRecorder boxes;
        w.findChild<QAction *>(print)->trigger();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(layout);
        QCOMPARE(title, caption);
        QCOMPARE(layout->pageLayout.orientation() == QPageLayout::Landscape, landscape);
        QCOMPARE(layout->pageCount(), pages);
        // After printing, the selection sits on the last row, reached with exactly one selection
        // change and at most one scroll, whatever the number of rows.
        QCOMPARE(grid->selectedRow(), grid->rows());
        QCOMPARE(selections.count(), 1);
        QVERIFY2(scrolls.count() <= 1, qPrintable(QString::number(scrolls.count())));

        QStringList details;
        QStringList tail;
        // Each page splits into its headings, its body and the four page-number texts at the
        // bottom. The bodies of all pages are joined and compared with the grid's cells. The last
        // page first has its report footer peeled off: one text for the status line, two for the
        // reminders' label and count, none for contacts.
        for (int p = 0; p < pages; ++p) {
            QStringList t = layout->texts(p);
            const QStringList pageHead = p == 0 ? head : head.mid(1);
            QCOMPARE(t.mid(0, pageHead.size()), pageHead);
            // On page 2 of 3, for example, the last four texts are "Page  ", "2", " of ", "3".
            QCOMPARE(t.mid(t.size() - 4), (QStringList{"Page  ", QString::number(p + 1), " of ", QString::number(pages)}));
            t = t.mid(pageHead.size(), t.size() - pageHead.size() - 4);
            if (p == pages - 1) {
                const qsizetype footer = end == QLatin1String("status") ? 1 : end == QLatin1String("count") ? 2 : 0;
                tail = t.mid(t.size() - footer);
                t.resize(t.size() - footer);
            }
            details += t;
        }
        QCOMPARE(details, cells);
        if (end == QLatin1String("status"))
            QCOMPARE(tail, QStringList{status});
        else if (end == QLatin1String("count"))
            QCOMPARE(tail, (QStringList{"Totale promemoria selezionati", QString::number(grid->rows())}));

        // Height of the tallest detail text on page one. Only the long note passes 300, so grows
        // checks that a cell's height follows the length of its text.
        int tallest = 0;
        for (const PlacedItem &item : layout->pages[0].items)
            if (item.type == PlacedItem::Text && cells.contains(item.text))
                tallest = std::max(tallest, item.rect.height());
        QCOMPARE(tallest > 300, grows);
    }

    // Each report printed to a PDF file from its preview, as the user prints it, and read back: every
    // word of every text is there in order, whatever its length, its line ends and its tabs.
    void printedTextsReadBackWhole_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("list");       // the list's menu command; none for the week planner
        QTest::addColumn<QString>("print");      // the print command, or the planner's button
        QTest::addColumn<QStringList>("texts");

        const QString bollo = QStringLiteral("Pagare il bollo\u2028entro venerd\u00ec");
        // Fifty five-character words plus "fine." make exactly 255 characters.
        const QString of255 = QStringLiteral("voce ").repeated(50) + QStringLiteral("fine.");
        QStringList ninety;
        for (int i = 1; i <= 90; ++i)
            ninety << QStringLiteral("riga %1").arg(i);
        // Ninety newline-joined lines, the line-separated text and a 2000-character note. The last
        // one closes the contacts INSERT with ';' and the others with ','.
        const QStringList notes{ninety.join(QLatin1Char('\n')), bollo,
                                QStringLiteral("nota ").repeated(399) + QStringLiteral("fine.")};
        QString contacts = QStringLiteral("INSERT INTO Contatti (Nome, cognome, altro, Condividi, IdUtente) VALUES ");
        for (const QString &note : notes)
            contacts += QStringLiteral("('Mario', 'Rossi', '%1', 0, 1)%2").arg(note, note == notes.last() ? ";" : ",");
        // The second description holds a tab, which must print as a gap between its two words.
        const QStringList descriptions{of255, QStringLiteral("Tabacchi\tacconto")};
        QTest::newRow("movements")
            << QStringLiteral("INSERT INTO Movimenti (DataReg, DataMov, Descrizione, Entrata, Uscita, IdConto, "
                              "IdTipoPag, IdTipoMov, IdUtente) VALUES ('2024-02-01', '2024-02-01', '%1', 1, 0, 1, 1, 1, 1),"
                              "('2024-02-02', '2024-02-02', '%2', 1, 0, 1, 1, 1, 1);").arg(of255, descriptions.last())
            << "mnuVisMov" << "mnuPrtMov" << descriptions;
        QTest::newRow("contacts") << contacts << "mnuVisContatti" << "mnuPrtCon" << notes;
        QTest::newRow("reminders")
            << QStringLiteral("INSERT INTO Promemoria (Testo, data, Eseguito) VALUES ('%1', '2024-03-05', 0),"
                              "('%2', '2024-03-06', 0);").arg(bollo, of255)
            << "mnuVisPro" << "mnuPrtPro" << QStringList{bollo, of255};
        // The planner is expected to print the client, the station's short name and the time
        // joined by " - ". The name's trailing blank is part of client.
        const QString client = QStringLiteral("Bianchi Luca ").repeated(20);
        QTest::newRow("week")
            << QStringLiteral("INSERT INTO Postazioni (IdPosto, Nominativo, DescrBreve) VALUES (1, 'Sala', 'S1');"
                              "INSERT INTO Appunta (Data, IdGiorno, Anno, IdTurno, IdPostazione, Cliente) "
                              "VALUES ('2024-03-05', 3, 2024, '09:00', 1, '%1');").arg(client)
            << "" << "Command2" << QStringList{client + QStringLiteral(" - S1 - 09:00")};
    }
    void printedTextsReadBackWhole()
    {
        QFETCH(QString, data);
        QFETCH(QString, list);
        QFETCH(QString, print);
        QFETCH(QStringList, texts);
        openFamily(data);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        // The preview gets its own print button clicked, as the user would. The print dialog that
        // follows is accepted with its printer redirected to the PDF in the temporary directory.
        Shell::setModalHandler([&](QDialog *d) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(d)) {
                dialog->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            if (qobject_cast<ReportPreview *>(d))
                d->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
            return 0;
        });
        MsgRecorder boxes;
        // An empty list means the week planner: its print is a button on frmAppunta rather than a
        // main window menu.
        if (list.isEmpty()) {
            frmAppunta planner;
            planner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&planner));
            planner.findChild<QPushButton *>(print)->click();
        } else {
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.findChild<QComboBox *>(QStringLiteral("cboAnno"))->setEditText(QStringLiteral("2024"));
            w.findChild<QAction *>(list)->trigger();
            w.findChild<QAction *>(print)->trigger();
        }
        QCOMPARE(boxes.count(), 0);
        QVERIFY(QFileInfo::exists(pdf));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without the text extractor only the PDF's existence is checked, and the test is skipped
        // rather than failed.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF is not read back");
        QProcess reader;
        // -layout keeps columns side by side, and "-" sends the text to standard output.
        reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished());
        // The same splitter turns both the printed output and every expected text into plain word
        // lists, so line ends, tabs and line separators are ignored.
        const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
        const QStringList read = QString::fromUtf8(reader.readAllStandardOutput()).split(blanks, Qt::SkipEmptyParts);
        // Each text's words in order among the words read; the texts of other columns come between.
        QStringList cut;
        // Each text is checked on its own from the start of the read words. Every search starts
        // just past the previous match, so a word printed before its predecessor counts as
        // missing. indexOf gives -1 when a word is absent, which makes at 0 and records the cut
        // text.
        for (const QString &text : texts) {
            qsizetype at = 0;
            for (const QString &word : text.split(blanks, Qt::SkipEmptyParts)) {
                at = read.indexOf(word, at) + 1;
                if (at == 0) {
                    cut << QStringLiteral("%1... lacks \"%2\"").arg(text.left(20).simplified(), word);
                    break;
                }
            }
        }
        qInfo("%lld texts read back from %lld printed words; cut texts: %lld", qlonglong(texts.size()),
              qlonglong(read.size()), qlonglong(cut.size()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }
};

QTEST_MAIN(tst_ListReports)
#include "tst_listreports.moc"
