// SPDX-License-Identifier: GPL-3.0-or-later
// The cassette insert window over the real music database library: layouts, stored
// settings, the tape length and adjustment fields, drag and drop and printing.
#include "insertwindow.h"

#include "arialcheck.h"
#include "backgroundbitmapdlg.h"
#include "canceldialog.h"
#include "canceldlgwrapper.h"
#include "cassettelist.h"
#include "cassettesection.h"
#include "helpcontext.h"
#include "insertalbums.h"
#include "insertarranger.h"
#include "insertdocument.h"
#include "insertprinter.h"
#include "insertprintjob.h"
#include "korvandini.h"
#include "korvanderdb.h"
#include "musicalstaff.h"
#include "pdfpages.h"
#include "recorddrag.h"
#include "scriptedresponder.h"
#include "songarrangement.h"
#include "tapecommands.h"
#include "tapefile.h"
#include "testdatabase.h"
#include "timeedit.h"
#include "timetext.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// Works a cassette insert window the way a user would and compares its controls, its document, the
// stored settings and the printed pages with each other. Before every test row init builds a new
// settings folder and a database with two albums; NewWindow then makes a window that reads those
// settings. Destroying the window writes them back, so tests of storage close a scope and open a
// second window. A scripted responder answers messages, file names and print dialogs, and has to
// be set up before the command that asks.
Q_DECLARE_METATYPE(TMsgResult)

namespace {
// The settings section for the window's own values. The flag that shows the mark button is kept
// apart from it, under Features.
const QString Cassette = QStringLiteral("CassetteInsert");

// Reads the rows from top to bottom, so comparing the result checks the order of the songs as well
// as which songs are there. An empty list gives an empty result.
QStringList Titles(const TCassetteList* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t.append(list->item(i)->text());
    return t;
}

// Sends a drag over and a drop onto a list (viewport coordinates); true when accepted.
bool DragOnto(QWidget* target, const QMimeData* mime, const QPoint& pos, bool drop = true)
{
    // Qt delivers a drag as enter, then move, then drop, and a target can refuse at each stage.
    // The helper stops at the first refusal, so a list that turns down the enter is not sent a
    // drop. Move and copy are both offered, which leaves the choice to the target.
    QDragEnterEvent enter(pos, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    if (!drop)
        return true;
    QDropEvent dropEvent(QPointF(pos), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropEvent);
    // The drop has its own answer: a target that accepted the move but ignores the drop still
    // counts as a refusal.
    return dropEvent.isAccepted();
}
} // namespace

// Qt Test runs all rows on one object, so the members are not fresh by themselves: init fills them
// and cleanup empties them around each row. Windows are locals of the tests and are therefore gone
// before cleanup takes the database away.
class TCassetteInsertTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;
    // The artist and the albums are created from this pointer, so they have to be released before
    // it.
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    // Three songs, 11:29 or 689 seconds together: All I Want, California and River, in that order.
    std::unique_ptr<TKorvanderAlbum> FBlue;
    // Three short titles, A, B and C. A lasts 100 seconds and B and C last 350 together; the tests
    // choose tape lengths around these sums to decide where a side is full.
    std::unique_ptr<TKorvanderAlbum> FMix;
    // Stands for a selector of the main window.
    std::unique_ptr<QWidget> FSelector;

    // Resolution and screen height are passed to the arranger instead of being taken from the
    // machine, so expected pixel positions hold on any screen. The defaults, 96 and 768, select
    // the normal table of positions rather than the compact one. The window goes when the returned
    // holder leaves its scope.
    TInsertWindow NewWindow(int dpi = 96, int screenHeight = 768)
    {
        return TInsertWindow(
            std::make_unique<TCassetteInsert>(nullptr, new TInsertArranger(nullptr, dpi, screenHeight)));
    }
    // Writes one value as text, which lets a test store things that are no number. The window
    // takes its settings while it is built, so call this before NewWindow.
    void Store(const QString& section, const QString& key, const QString& value)
    {
        TKorvandIni().WriteString(section, key, value);
    }
    // Drops a record from the selector onto a list.
    bool DropFromSelector(QWidget* list, TKorvanderRecord* record)
    {
        // The mime data can live on the stack because the events are sent synchronously and are
        // finished when DragOnto returns. The source named here is not one of the cassette lists,
        // and that is what makes a drop add music instead of moving a song.
        TRecordMimeData mime(record, FSelector.get());
        return DragOnto(list, &mime, QPoint(5, 5));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TKorvanderDB::SetLibraryPath(QString());
    }
    void init()
    {
        // A new folder for each row, named in the environment before anything opens the settings.
        // What one row stores can't reach the next; the folder of the row before is deleted by
        // this assignment.
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        // The artist comes first because both albums are made with it.
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Joni Mitchell"));
        FBlue = InsertAlbums::Blue(FDB.get(), FArtist.get());
        FMix = InsertAlbums::Mix(FDB.get(), FArtist.get());
        FSelector = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        // Records are released before the database they were made from. The settings folder is
        // left alone here and lasts until the next init replaces it.
        FSelector.reset();
        FBlue.reset();
        FMix.reset();
        FArtist.reset();
        // The library keeps its records until the database is emptied.
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    void firstStartWithoutSettings()
    {
        auto w = NewWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvander Cassette Insert"));
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaHCassetteUp);
        QVERIFY(w.LayoutButton(InsertArrangement::iaHCassetteUp)->isChecked());
        QCOMPARE(w.LayoutMenuItem(InsertArrangement::iaHCassetteUp)->text(), QStringLiteral("&1. Flaps on Top, Songs Side-by-Side"));
        QVERIFY(w.LayoutMenuItem(InsertArrangement::iaHCassetteUp)->isChecked());
        // 5400 seconds are 90 minutes. TimeToText writes the expected text, so the comparison
        // doesn't depend on the time separator in use.
        QCOMPARE(w.TimeEdit->text(), TimeToText(5400));
        QCOMPARE(w->SongArrangement()->TapeLength(), qint16(5400));
        QCOMPARE(w.ExtraSongTime->text(), QStringLiteral("0"));
        // The window has not been shown, so isVisible would be false for all its buttons. isHidden
        // tells whether the button itself was hidden.
        QVERIFY(w.MarkButton->isHidden());
        QVERIFY(!w->InsertArranger()->Compact());
        QCOMPARE(OwnHelpContext(w.get()), 80);
        // Minimise and close only: the window has one size.
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void storedSettings_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("delta");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("wantLayout");
        QTest::addColumn<int>("wantTape");
        QTest::addColumn<int>("wantDelta");
        QTest::addColumn<bool>("wantMark");
        QTest::newRow("all good") << "0" << "3600" << "4" << "1" << 0 << 3600 << 4 << true;
        // A negative length is replaced by the default of 5400, while the valid layout 3 beside it
        // is kept: values are judged one by one.
        QTest::newRow("negative tape") << "3" << "-5" << "0" << "0" << 3 << 5400 << 0 << false;
        // An adjustment that can be read but lies outside -9 to 9 is moved to the nearer bound, so
        // 25 becomes 9 and, in the next row, -30 becomes -9.
        QTest::newRow("adjustment too big") << "1" << "5400" << "25" << "0" << 1 << 5400 << 9 << false;
        QTest::newRow("adjustment too small") << "2" << "5400" << "-30" << "" << 2 << 5400 << -9 << false;
        // Layout 7 does not exist and falls back to 2. Text that is no number gives the default
        // length and adjustment, and a flag of 2 counts as on because it isn't zero.
        QTest::newRow("layout out of range") << "7" << "abc" << "x" << "2" << 2 << 5400 << 0 << true;
        // Numbers too large for 16 bits count as unreadable. 70000 must become 5400 and not 4464,
        // which is what remains when the upper bits are cut off, and 99999 becomes 0 instead of
        // being moved to the bound 9.
        QTest::newRow("beyond 16 bits") << "-1" << "70000" << "99999" << "0" << 2 << 5400 << 0 << false;
        QTest::newRow("feature flag beyond 16 bits") << "2" << "5400" << "0" << "65536" << 2 << 5400 << 0 << false;
    }
    void storedSettings()
    {
        QFETCH(QString, layout);
        QFETCH(QString, tape);
        QFETCH(QString, delta);
        QFETCH(QString, mark);
        QFETCH(int, wantLayout);
        QFETCH(int, wantTape);
        QFETCH(int, wantDelta);
        QFETCH(bool, wantMark);
        // All four values are stored before the window exists, since it reads them during
        // construction.
        Store(Cassette, QStringLiteral("Layout"), layout);
        Store(Cassette, QStringLiteral("TapeLength"), tape);
        Store(Cassette, QStringLiteral("PerSongDelta"), delta);
        Store(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"), mark);
        auto w = NewWindow();
        QCOMPARE(int(w->InsertArranger()->Arrangement()), wantLayout);
        QVERIFY(w.LayoutButton(wantLayout)->isChecked());
        QVERIFY(w.LayoutMenuItem(wantLayout)->isChecked());
        // Field and arrangement are compared separately. A value corrected in one place only would
        // leave the window showing a length that the songs are not laid out by.
        QCOMPARE(int(w.TimeEdit->Time()), wantTape);
        QCOMPARE(int(w->SongArrangement()->TapeLength()), wantTape);
        QCOMPARE(w.ExtraSongTime->text(), QString::number(wantDelta));
        QCOMPARE(int(w->SongArrangement()->PerSongDelta()), wantDelta);
        QCOMPARE(!w.MarkButton->isHidden(), wantMark);
    }

    void settingsAreWrittenWhenTheWindowGoes()
    {
        {
            auto w = NewWindow();
            w.LayoutMenuItem(InsertArrangement::iaVCassetteDown)->trigger();
            w.TimeEdit->SetTime(3000);
            // Setting the field changes only what it shows. Leaving the field is what hands the
            // 3000 seconds to the arrangement, so without this call the old length would be
            // stored.
            w->TimeEditExit();
            // The adjustment needs no such exit: each step takes effect at once, and two steps
            // down from 0 give the -2 expected below.
            w.ExtraSongTime->stepDown();
            w.ExtraSongTime->stepDown();
        }
        TKorvandIni ini;
        // The default of -1 can't be mistaken for a stored layout, so a missing key fails the
        // comparison.
        QCOMPARE(ini.ReadInteger(Cassette, QStringLiteral("Layout"), -1), 1);
        QCOMPARE(ini.ReadInteger(Cassette, QStringLiteral("TapeLength"), -1), 3000);
        QCOMPARE(ini.ReadInteger(Cassette, QStringLiteral("PerSongDelta"), -1), -2);
        auto again = NewWindow();
        QCOMPARE(int(again->InsertArranger()->Arrangement()), 1);
        QCOMPARE(int(again->SongArrangement()->TapeLength()), 3000);
        QCOMPARE(int(again->SongArrangement()->PerSongDelta()), -2);
    }

    // Side totals in the headings: off at first, stored in [CassetteInsert] PrintSideTotals
    // when the window goes, and any non-zero stored value turns them on.
    void sideTotalsChoiceIsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        // Without a stored value, and with text or numbers that can't be taken as 16-bit values,
        // the choice is off.
        QTest::newRow("first start") << QString() << false;
        QTest::newRow("stored on") << QStringLiteral("1") << true;
        QTest::newRow("stored off") << QStringLiteral("0") << false;
        QTest::newRow("unreadable") << QStringLiteral("yes") << false;
        QTest::newRow("beyond 16 bits") << QStringLiteral("65536") << false;
    }
    void sideTotalsChoiceIsStored()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        // The first row leaves the key out altogether. Writing an empty text instead would test an
        // unreadable value, not a first start.
        if (!stored.isEmpty())
            Store(Cassette, QStringLiteral("PrintSideTotals"), stored);
        {
            auto w = NewWindow();
            QAction* item = w.Action("SideTotalsAction");
            QVERIFY(item->isCheckable());
            QCOMPARE(item->text(), QStringLiteral("Side &Totals in Headings"));
            QVERIFY(w.LayoutMenuItem(InsertArrangement::iaHCassetteUp)->parent() == item->parent());
            QCOMPARE(item->isChecked(), on);
            QCOMPARE(w->Document()->PrintSideTotals(), on);
            // The trigger flips the choice, so everything from here to the end of the test expects
            // the opposite of the stored value, up to the point where the document is set back.
            item->trigger();
            QCOMPARE(w->Document()->PrintSideTotals(), !on);
            QCOMPARE(item->isChecked(), !on);
            // The tape remembers it too, so a changed choice is a changed tape.
            QVERIFY(w->TapeCommands()->IsModified());
        }
        // The window was destroyed with the flipped choice: a row that started with on now finds
        // 0, the others find 1. The default of -1 tells a stored 0 from no entry.
        QCOMPARE(TKorvandIni().ReadInteger(Cassette, QStringLiteral("PrintSideTotals"), -1), on ? 0 : 1);
        auto again = NewWindow();
        QCOMPARE(again.Action("SideTotalsAction")->isChecked(), !on);
        // A tape opened with its own choice shows it in the menu.
        again->Document()->SetPrintSideTotals(on);
        // The document was changed directly, without the menu, so the check mark has to follow the
        // document and not just its own clicks.
        QCOMPARE(again.Action("SideTotalsAction")->isChecked(), on);
    }

    // Printed, side 1's titles move down by one line under a bold "Side 1 (11:29)" heading.
    void sideTotalsOnThePrintedInsert()
    {
        auto w = NewWindow();
        KORV_REQUIRE_ARIAL(w->Document()->SideFont(0));
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        // Draws the insert as it stands into a white picture of 1300 x 1400 pixels at 300 dots per
        // inch, about 4.3 x 4.7 inches. The printer loads the document anew at every call; without
        // that the second picture would miss the choice made in between. Loading comes before
        // laying out, and laying out before printing, because each step uses what the one before
        // set.
        const auto render = [&w] {
            QImage img(1300, 1400, QImage::Format_RGB32);
            img.fill(Qt::white);
            // Qt wants dots per metre: 300 divided by 0.0254 is about 11811.
            img.setDotsPerMeterX(qRound(300 / 0.0254));
            img.setDotsPerMeterY(qRound(300 / 0.0254));
            QPainter p(&img);
            TInsertPrinter* printer = w->PrintJob()->InsertPrinter();
            printer->ResetCancelled();
            printer->LoadFromDocument(*w->Document());
            printer->LayOut(p, 0, 0);
            printer->Print(p, QImage(), TPictureLayout::Tile);
            return img;
        };
        const QImage plain = render();
        w.Action("SideTotalsAction")->trigger();
        const QImage totals = render();
        // The heading is the first line of the section itself, ahead of the titles. An empty side
        // 2 has one as well, with a total of 0:00.
        QCOMPARE(w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::Side1Section).Lines.first(),
                 QStringLiteral("Side 1 (11:29)"));
        QCOMPARE(w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::Side2Section).Lines.first(),
                 QStringLiteral("Side 2 (0:00)"));
        const TInsertSection& side1 = w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::Side1Section);
        // The part of side 1 inside its border and margin. 300 / 40 is 7 in whole numbers, so
        // left, top and right each move in by 8 pixels. A border line within the area would not
        // move down with the titles and would break the comparison.
        const QRect inner = side1.PixelRect(300, 300).adjusted(1 + 300 / 40, 1 + 300 / 40, -1 - 300 / 40, 0);
        // The font is measured on the picture and not on the screen, which gives the line height
        // at 300 dots per inch.
        const int lh = QFontMetrics(QFont(side1.Font, &plain), &plain).height();
        bool inkInHeading = false;
        // Runs over the height of one line and compares three lines in each pass, one for each of
        // the album's three titles.
        for (int y = inner.top(); y < inner.top() + lh; ++y)
            for (int x = inner.left(); x < inner.right(); ++x) {
                // Where the titles were, the heading is now; every title is one line lower.
                QCOMPARE(totals.pixel(x, y + lh), plain.pixel(x, y));
                QCOMPARE(totals.pixel(x, y + 2 * lh), plain.pixel(x, y + lh));
                QCOMPARE(totals.pixel(x, y + 3 * lh), plain.pixel(x, y + 2 * lh));
                // Remembers whether a pixel darker than mid grey lies where the heading belongs.
                // The shifted titles alone would match even if that line had been left blank.
                inkInHeading = inkInHeading || qGray(totals.pixel(x, y)) < 128;
            }
        QVERIFY(inkInHeading);
    }

    // Text still being typed when the window goes is not a tape length: the one in use is
    // stored, and the next window starts with it.
    void halfTypedTapeLengthIsNotStored_data()
    {
        QTest::addColumn<QString>("typed");
        // These are states a user passes through while typing a time. Each must read as -1 in the
        // field, which the test confirms before it lets the window go.
        QTest::newRow("minutes and separator") << QStringLiteral("60") + TimeSeparator();
        QTest::newRow("separator only") << TimeSeparator();
        QTest::newRow("letters") << QStringLiteral("4x");
        QTest::newRow("seconds above 59") << QStringLiteral("12") + TimeSeparator() + QStringLiteral("7x");
        QTest::newRow("empty") << QString();
    }
    void halfTypedTapeLengthIsNotStored()
    {
        QFETCH(QString, typed);
        {
            auto w = NewWindow();
            w.TimeEdit->SetTime(3000);
            w->TimeEditExit();
            w.TimeEdit->setText(typed);
            QCOMPARE(int(w.TimeEdit->Time()), -1);
        }
        // Read as text, so the entry must be exactly the last accepted length. A stored -1 or an
        // empty entry would show up here, while the next window would replace it by a default.
        QCOMPARE(TKorvandIni().ReadString(Cassette, QStringLiteral("TapeLength"), QString()), QStringLiteral("3000"));
        auto again = NewWindow();
        QCOMPARE(int(again->SongArrangement()->TapeLength()), 3000);
        QCOMPARE(again.TimeEdit->text(), TimeToText(3000));
    }

    // Rectangles at 96 pixels per inch, every coordinate value x 96 div 10.
    void layouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QRect>("front");
        QTest::addColumn<QRect>("edge");
        QTest::addColumn<QRect>("side1");
        QTest::addColumn<QRect>("side2");
        QTest::addColumn<QRect>("excess");
        // Takes right and bottom as the first pixel outside. Qt's constructor with two points
        // includes its second corner, hence the subtraction: r(0, 0, 384, 67) is 384 wide and 67
        // high.
        const auto r = [](int l, int t, int rt, int b) { return QRect(QPoint(l, t), QPoint(rt - 1, b - 1)); };
        // The sides are stacked here and in layout 1, and stand next to each other in 2 and 3.
        // Positions are cut to whole pixels: 7 x 96 div 10 is 67 and 12 x 96 div 10 is 115. The
        // excess songs keep the same place in all four layouts.
        QTest::newRow("0") << 0 << r(0, 0, 384, 67) << r(0, 67, 384, 115) << r(0, 115, 384, 240) << r(0, 240, 384, 364)
                           << r(0, 364, 384, 432);
        QTest::newRow("1") << 1 << r(0, 249, 384, 316) << r(0, 316, 384, 364) << r(0, 0, 384, 124) << r(0, 124, 384, 249)
                           << r(0, 364, 384, 432);
        QTest::newRow("2") << 2 << r(0, 0, 384, 67) << r(0, 67, 384, 115) << r(0, 115, 192, 364) << r(192, 115, 384, 364)
                           << r(0, 364, 384, 432);
        QTest::newRow("3") << 3 << r(0, 297, 384, 364) << r(0, 249, 384, 297) << r(0, 0, 192, 249) << r(192, 0, 384, 249)
                           << r(0, 364, 384, 432);
    }
    void layouts()
    {
        QFETCH(int, layout);
        QFETCH(QRect, front);
        QFETCH(QRect, edge);
        QFETCH(QRect, side1);
        QFETCH(QRect, side2);
        QFETCH(QRect, excess);
        auto w = NewWindow();
        // Moves to a different layout first: 1 for layout 0, otherwise 0. A new window starts with
        // layout 2, so for that row choosing it straight away would not show that the menu moves
        // anything.
        w.LayoutMenuItem(layout == 0 ? 1 : 0)->trigger();
        w.LayoutMenuItem(layout)->trigger();
        QCOMPARE(w.FrontFlap->geometry(), front);
        QCOMPARE(w.EdgeFlap->geometry(), edge);
        QCOMPARE(w.Side1Flap->geometry(), side1);
        QCOMPARE(w.Side2Flap->geometry(), side2);
        QCOMPARE(w.ExcessPanel->geometry(), excess);
        // Both the buttons and the menu items are looked at for all four layouts, since a second
        // one left checked would escape a test of the chosen one.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w.LayoutButton(i)->isChecked(), i == layout);
            QCOMPARE(w.LayoutMenuItem(i)->isChecked(), i == layout);
        }
        // The buttons set the same layouts.
        w.LayoutButton((layout + 1) % 4)->click();
        // The remainder takes layout 3 back to 0, so every row ends on a valid neighbour.
        QCOMPARE(int(w->InsertArranger()->Arrangement()), (layout + 1) % 4);
        QVERIFY(w.LayoutMenuItem((layout + 1) % 4)->isChecked());
        QVERIFY(!w.LayoutMenuItem(layout)->isChecked());
    }

    void compactTable_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("side1Height");
        QTest::addColumn<int>("excessBottom");
        // High resolution or a low screen is enough by itself to select the compact table. There
        // side 1 is 12 units high: 12 x 120 div 10 is 144, and at 96 dots per inch 115. The excess
        // songs end at 31 units, 372 or 297 pixels.
        QTest::newRow("120 dpi") << 120 << 1024 << true << 144 << 372;
        QTest::newRow("low screen") << 96 << 480 << true << 115 << 297;
        QTest::newRow("normal") << 96 << 600 << false << 249 << 432;
    }
    void compactTable()
    {
        QFETCH(int, dpi);
        QFETCH(int, screenHeight);
        QFETCH(bool, compact);
        QFETCH(int, side1Height);
        QFETCH(int, excessBottom);
        auto w = NewWindow(dpi, screenHeight);
        QCOMPARE(w->InsertArranger()->Compact(), compact);
        QCOMPARE(w.Side1Flap->height(), side1Height);
        // QRect::bottom is the last row inside the rectangle, so 1 is added to get the edge.
        QCOMPARE(w.ExcessPanel->geometry().bottom() + 1, excessBottom);
        // Window: menu bar, toolbar, the insert down to the excess songs, status line.
        QCOMPARE(w->DesignedClientHeight(), w->menuBar()->sizeHint().height() + 41 + excessBottom + 23);
        QCOMPARE(w.CassetteStatus->geometry().top(), excessBottom);
    }

    void arrangerRefusesOutOfRange()
    {
        TInsertArranger arranger(nullptr, 96, 768);
        QWidget side;
        // The arranger works here without a window and with one widget assigned, which is enough
        // to see whether a refused layout moves anything.
        arranger.Side1 = &side;
        QVERIFY(arranger.SetArrangement(InsertArrangement::iaHCassetteDown));
        const QRect before = side.geometry();
        // 4 and -1 lie just outside the valid 0 to 3. A refusal returns false and leaves both the
        // layout number and the placed widget as they were.
        QVERIFY(!arranger.SetArrangement(InsertArrangement(4)));
        QVERIFY(!arranger.SetArrangement(InsertArrangement(-1)));
        QCOMPARE(int(arranger.Arrangement()), 3);
        QCOMPARE(side.geometry(), before);
    }

    void spinBoxStopsAtItsBounds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("want");
        // At a bound the value stays: a step up from 9 gives 9 and does not wrap round to -9.
        QTest::newRow("up at 9") << "9" << true << 9;
        QTest::newRow("down at -9") << "-9" << false << -9;
        QTest::newRow("up at 8") << "8" << true << 9;
        QTest::newRow("down at 0") << "0" << false << -1;
    }
    void spinBoxStopsAtItsBounds()
    {
        QFETCH(QString, stored);
        QFETCH(bool, up);
        QFETCH(int, want);
        Store(Cassette, QStringLiteral("PerSongDelta"), stored);
        auto w = NewWindow();
        // The key goes straight to the spin box, so the window need not be shown or have the
        // focus. The result is compared in the field and in the arrangement.
        QTest::keyClick(w.ExtraSongTime, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(w.ExtraSongTime->text(), QString::number(want));
        QCOMPARE(int(w->SongArrangement()->PerSongDelta()), want);
    }

    void adjustmentRedistributes()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        // Makes sides of 351 seconds. A takes 100 of them, and the 251 left are too few for B,
        // which therefore opens side 2 with C behind it.
        w.TimeEdit->SetTime(702);
        w->TimeEditExit();
        w->SongArrangement()->AddMusic(FMix.get());
        // Half 351: A + B do not fit, B and C share side 2.
        QCOMPARE(Titles(w.Side1Flap), QStringList{QStringLiteral("A")});
        QCOMPARE(Titles(w.Side2Flap), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(w.Side2Length->text(), TimeToText(350));
        QCOMPARE(w.Side1Length->text(), TimeToText(100));
        // One step up raises side 2's total from 350 to 351, exactly the length of the side. Its
        // label must follow without the field being left.
        w.ExtraSongTime->stepUp();
        QCOMPARE(w.Side2Length->text(), TimeToText(351));
    }

    void tapeLengthField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("want"); // -1: refused
        QTest::newRow("letters") << QStringLiteral("abc") << -1;
        // 75 seconds are not carried over into 13:15; such a time is refused.
        QTest::newRow("seconds above 59") << QStringLiteral("12") + TimeSeparator() + QStringLiteral("75") << -1;
        // 999 minutes are 59940 seconds, more than the 32767 that the arrangement's 16-bit length
        // can hold.
        QTest::newRow("beyond 16 bits") << QStringLiteral("999") + TimeSeparator() + QStringLiteral("00") << -1;
        QTest::newRow("valid") << QStringLiteral("60") + TimeSeparator() + QStringLiteral("00") << 3600;
    }
    // Leaving the field by moving the focus, as the user does.
    void tapeLengthField()
    {
        QFETCH(QString, text);
        QFETCH(int, want);
        // Created before the window, so the error message reaches this object instead of opening a
        // box that would wait for a user.
        TScriptedResponder responder;
        auto w = NewWindow();
        w->show();
        w->activateWindow();
        // A widget receives the focus only in an active window, so without this wait the test
        // would not really leave the field.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w.TimeEdit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.TimeEdit->hasFocus());
        w.TimeEdit->setText(text);
        w.FrontFlap->setFocus(Qt::TabFocusReason);
        if (want < 0) {
            // Polled instead of checked at once, because the message may come after the focus
            // change itself. The same holds for the focus, which must return to the field.
            QTRY_COMPARE(responder.Messages.size(), 1);
            QCOMPARE(responder.Messages.first().Kind, TMsgKind::Error);
            QCOMPARE(responder.Messages.first().Text,
                     QStringLiteral("Illegal value in cassette playing time field. Please enter a time as MM:SS (e.g 1:35)."));
            // A refused entry does not stay in the field: the length in use, 5400, is written
            // back, so field and arrangement agree again.
            QCOMPARE(w.TimeEdit->text(), TimeToText(5400));
            QCOMPARE(int(w->SongArrangement()->TapeLength()), 5400);
            QTRY_VERIFY(w.TimeEdit->hasFocus());
        } else {
            QTRY_COMPARE(int(w->SongArrangement()->TapeLength()), want);
            QVERIFY(responder.Messages.isEmpty());
        }
    }

    void musicFromTheMainWindowIsAdded()
    {
        TScriptedResponder responder;
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The drop is sent to the viewport, where a scrolling list receives its mouse and drag
        // events. The same album goes to three lists, and repeated songs are kept, so 3 x 3 gives
        // 9.
        for (TCassetteList* list : {w.Side1Flap, w.Side2Flap, w.ExcessSongs})
            QVERIFY(DropFromSelector(list->viewport(), FBlue.get()));
        QCOMPARE(w->SongArrangement()->SongCount(), 9);
        // The window itself and the main window's "Cassette Insert" button take music too.
        QVERIFY(DropFromSelector(w.get(), FMix.get()));
        QCOMPARE(w->SongArrangement()->SongCount(), 12);
        QPushButton button;
        // The button is the source of the drag as well as its target. The handlers are called
        // directly because the button belongs to no insert window.
        TRecordMimeData mime(FMix.get(), &button);
        QVERIFY(w->OnSideDragOver(&button, &mime, QPoint(0, 0)));
        w->OnSideDragDrop(&button, &mime, QPoint(0, 0));
        QCOMPARE(w->SongArrangement()->SongCount(), 15);
        QVERIFY(w->HasMusic(FMix.get()));
        // The album was added twice by now. Removing it takes out both copies at once, so 15 songs
        // fall back to 9.
        w->RemoveMusic(FMix.get());
        QVERIFY(!w->HasMusic(FMix.get()));
        QCOMPARE(w->SongArrangement()->SongCount(), 9);
        QVERIFY(responder.Messages.isEmpty());
    }

    void musicAddedToAChosenSide()
    {
        TScriptedResponder responder;
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        // Sides of 11:40: Blue (11:29) fills side 1.
        w->SongArrangement()->SetTapeLength(1400);
        w->AddMusicToSide(FBlue.get(), 1);
        w->AddMusicToSide(FMix.get(), 2);
        // Each side now lasts 700 seconds, and the album's 689 leave 11 on side 1. That is too
        // little for another of these songs, which is what pushes the next one over to side 2.
        QCOMPARE(w.Side1Flap->count(), 3);
        QCOMPARE(w.Side2Flap->count(), 3);
        QCOMPARE(w.Side2Flap->item(0)->text(), QStringLiteral("A"));
        QCOMPARE(w.Side2Flap->item(2)->text(), QStringLiteral("C"));
        // A song for side 1 goes behind side 1's last song, before side 2's songs; here side 1
        // is full, so it starts side 2 ahead of the songs added there.
        const TKorvanderSong river(FDB.get(), FBlue->GetSongs()[2]->Handle());
        w->AddMusicToSide(&river, 1);
        QCOMPARE(w.Side1Flap->count(), 3);
        QCOMPARE(w.Side2Flap->count(), 4);
        QCOMPARE(w.Side2Flap->item(0)->text(), QStringLiteral("River"));
        QCOMPARE(w.Side2Flap->item(1)->text(), QStringLiteral("A"));
        // Songs for side 2 come after side 2's last song, ahead of the songs that did not fit.
        w->AddMusicToSide(FBlue.get(), 2);
        // Side 2 has no room left for the album, so its three songs wait in the excess list in
        // album order.
        QCOMPARE(w.ExcessSongs->count(), 3);
        const TKorvanderSong c(FDB.get(), FMix->GetSongs()[2]->Handle());
        // C ends up among the excess songs as well, but ahead of All I Want: it was placed after
        // side 2's last song, and the overflow keeps the order of the tape.
        w->AddMusicToSide(&c, 2);
        QCOMPARE(w.ExcessSongs->count(), 4);
        QCOMPARE(w.ExcessSongs->item(0)->text(), QStringLiteral("C"));
        QCOMPARE(w.ExcessSongs->item(1)->text(), QStringLiteral("All I Want"));
        QVERIFY(responder.Messages.isEmpty());
    }

    void foreignDragsAreRefused()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Plain text that even matches an album's title. What counts is whether the drag carries a
        // record, not what its text says.
        QMimeData text;
        text.setText(QStringLiteral("Blue"));
        QVERIFY(!DragOnto(w.Side1Flap->viewport(), &text, QPoint(5, 5)));
        QVERIFY(!w->OnSideDragOver(w.Side1Flap, &text, QPoint(0, 0)));
        // A drag whose source has gone carries no record any more.
        auto source = std::make_unique<QWidget>();
        // The source widget is destroyed while the mime data still exists, as happens when a
        // window closes during a drag. The record pointer itself would still be valid here, so the
        // refusal has to come from the missing source.
        TRecordMimeData orphan(FBlue.get(), source.get());
        source.reset();
        QVERIFY(!DragOnto(w.Side2Flap->viewport(), &orphan, QPoint(5, 5)));
        // The opposite case: the source is alive but there is no record.
        TRecordMimeData empty(nullptr, FSelector.get());
        QVERIFY(!DragOnto(w.ExcessSongs->viewport(), &empty, QPoint(5, 5)));
        // Calls the drop without asking for permission first. The drop handler has to check the
        // data itself, and the count of 0 shows that nothing was added.
        w->OnSideDragDrop(w.Side1Flap, &text, QPoint(0, 0));
        QCOMPARE(w->SongArrangement()->SongCount(), 0);
    }

    // Half 350: A on side 1, B and C on side 2.
    void songsMoveBetweenTheLists()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w.TimeEdit->SetTime(700);
        w->TimeEditExit();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->SongArrangement()->AddMusic(FMix.get());
        QCOMPARE(Titles(w.Side1Flap), QStringList{QStringLiteral("A")});
        QCOMPARE(Titles(w.Side2Flap), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));

        // C dropped below the last item of side 1 fits there and stays its last song.
        {
            // The source is the other cassette list, so the drop moves the song. The count of 3
            // afterwards shows that no second copy was made.
            TRecordMimeData mime(w.Side2Flap->SongAt(1), w.Side2Flap);
            // Four pixels above the lower edge, beyond the last row. There is no item at that
            // point, so the index is -1 and the song goes behind the last one. The tape then runs
            // A, C, B: A and C fit in 350 seconds and B moves on to side 2.
            const QPoint below(10, w.Side1Flap->viewport()->height() - 4);
            QCOMPARE(w.Side1Flap->ItemIndexAt(below), -1);
            QVERIFY(DragOnto(w.Side1Flap->viewport(), &mime, below));
        }
        QCOMPARE(Titles(w.Side1Flap), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QCOMPARE(Titles(w.Side2Flap), QStringList{QStringLiteral("B")});
        QCOMPARE(w->SongArrangement()->SongCount(), 3);

        // B dropped on the first item of side 1 becomes the first song of the tape.
        TKorvanderSong* b = w.Side2Flap->SongAt(0);
        {
            TRecordMimeData mime(b, w.Side2Flap);
            // The middle of the first row gives index 0, and the song goes in front of it. The
            // tape becomes B, A, C. A no longer fits behind B, so side 1 keeps B alone and the
            // other two go to side 2.
            const QPoint onFirst = w.Side1Flap->visualItemRect(w.Side1Flap->item(0)).center();
            QCOMPARE(w.Side1Flap->ItemIndexAt(onFirst), 0);
            QVERIFY(DragOnto(w.Side1Flap->viewport(), &mime, onFirst));
        }
        // Compares pointers, not titles: the song object that was dragged is the one now first on
        // the tape.
        QCOMPARE(w->SongArrangement()->Songs().First(), b);
        QCOMPARE(Titles(w.Side1Flap), QStringList{QStringLiteral("B")});
        QCOMPARE(Titles(w.Side2Flap), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QCOMPARE(w->SongArrangement()->SongCount(), 3);

        // A side song dropped from the main window's view of the same record is added, not moved.
        QVERIFY(DropFromSelector(w.Side1Flap->viewport(), b));
        QCOMPARE(w->SongArrangement()->SongCount(), 4);
    }

    void removeHighlightedSong()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        TCassetteList* side1 = w.Side1Flap;
        // A menu entry doesn't follow the selection by itself. The test calls UpdateMenu after
        // each change, as the state is worked out there.
        side1->clearSelection();
        side1->UpdateMenu();
        QVERIFY(!side1->RemoveAction()->isEnabled());
        QCOMPARE(side1->RemoveAction()->text(), QStringLiteral("&Remove Highlighted Song"));
        QVERIFY(side1->FontAction());
        // The excess songs have no font command, so the pointer is null and must be tested before
        // use.
        QVERIFY(!w.ExcessSongs->FontAction());
        side1->item(0)->setSelected(true);
        side1->UpdateMenu();
        QVERIFY(side1->RemoveAction()->isEnabled());
        // One song is highlighted, but removal goes by record and not by row. Of the six songs on
        // the tape the two copies of one record go and four stay.
        side1->RemoveAction()->trigger();
        // Both copies of "All I Want" are gone.
        QCOMPARE(w->SongArrangement()->SongCount(), 4);
        for (const TKorvanderSong* s : w->SongArrangement()->Songs())
            QVERIFY(s->GetTitle() != QStringLiteral("All I Want"));
    }

    // Pressing the left button on a song remembers it for a drag; without moving it stays a click.
    void pressingASongRemembersIt()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FMix.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TCassetteList* side1 = w.Side1Flap;
        QVERIFY(!side1->Tag());
        const QPoint onFirst = side1->visualItemRect(side1->item(0)).center();
        QTest::mousePress(side1->viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
        // The list remembers the song on the press, before it is known whether a drag will follow.
        // Releasing at the same point starts no drag, so the song ends up selected and the tape
        // keeps its three songs.
        QCOMPARE(side1->Tag(), side1->SongAt(0));
        QTest::mouseRelease(side1->viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
        QCOMPARE(side1->SelectedSong(), side1->SongAt(0));
        QCOMPARE(w->SongArrangement()->SongCount(), 3);
    }

    void flapMenuSetsAlignment()
    {
        auto w = NewWindow();
        TCassetteSection* front = w.FrontFlap;
        front->SetLines({QStringLiteral("Summer"), QStringLiteral("1994")});
        front->RightAction()->trigger();
        QCOMPARE(front->Alignment(), TAlignment::Right);
        // Alignment belongs to each paragraph in a Qt text document. Looking at the last one shows
        // that the command reached more than the paragraph with the cursor.
        QCOMPARE(front->document()->lastBlock().blockFormat().alignment(), Qt::AlignRight);
        // A line typed afterwards takes the flap's alignment.
        front->moveCursor(QTextCursor::End);
        QTest::keyClick(front, Qt::Key_Return);
        QTest::keyClicks(front, QStringLiteral("Side A"));
        QCOMPARE(front->Lines().size(), 3);
        QCOMPARE(front->document()->lastBlock().blockFormat().alignment(), Qt::AlignRight);
        // Replaces the three lines by two again while the flap is right-aligned, so that centring
        // starts from existing text. The command may change the alignment but not the lines.
        front->SetLines({QStringLiteral("Summer"), QStringLiteral("1994")});
        front->CenterAction()->trigger();
        QCOMPARE(front->Alignment(), TAlignment::Center);
        QCOMPARE(front->Lines(), (QStringList{QStringLiteral("Summer"), QStringLiteral("1994")}));
        // The printer takes text, alignment and font from the flap.
        w->PrintJob()->InsertPrinter()->LoadFromControl(TInsertPrinter::FrontFlapSection, front);
        const TInsertSection& s = w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::FrontFlapSection);
        QCOMPARE(s.Lines, front->Lines());
        QCOMPARE(s.Alignment, TAlignment::Center);
        // 13 pixels on a 96 dpi screen keep their 9.75 points on paper.
        QCOMPARE(s.Font.pointSizeF(), 13 * 72.0 / front->logicalDpiY());
    }

    // The controls edit the document, and whatever changes the document shows in them.
    void controlsEditTheDocumentAndFollowIt()
    {
        auto w = NewWindow();
        TInsertDocument* doc = w->Document();
        // Records the document's change signal; typing into the flap must raise it, because other
        // parts of the window follow the document through it.
        QSignalSpy changed(doc, &TInsertDocument::Changed);
        QTest::keyClicks(w.FrontFlap, QStringLiteral("Summer"));
        QCOMPARE(doc->Flap(TInsertDocument::FrontFlap).Lines, QStringList{QStringLiteral("Summer")});
        QVERIFY(!changed.isEmpty());
        w.EdgeFlap->CenterAction()->trigger();
        QCOMPARE(doc->Flap(TInsertDocument::EdgeFlap).Alignment, TAlignment::Center);
        // A larger font for side 2 alone. Side 1 must stay at 13 pixels, which shows that the
        // document keeps a font for each side.
        QFont big = w.Side2Flap->font();
        big.setPixelSize(20);
        w.Side2Flap->setFont(big);
        QCOMPARE(doc->SideFont(TInsertDocument::Side2).pixelSize(), 20);
        QCOMPARE(doc->SideFont(TInsertDocument::Side1).pixelSize(), 13);
        w.LayoutButton(InsertArrangement::iaVCassetteUp)->click();
        QCOMPARE(doc->Layout(), InsertArrangement::iaVCassetteUp);

        doc->SetFlapLines(TInsertDocument::EdgeFlap, {QStringLiteral("Side A"), QStringLiteral("Side B")});
        QCOMPARE(w.EdgeFlap->Lines(), (QStringList{QStringLiteral("Side A"), QStringLiteral("Side B")}));
        // The edge flap was centred through its menu further up. New lines set from the document
        // have to take over that alignment instead of starting again on the left.
        QCOMPARE(w.EdgeFlap->document()->lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
        // From here on the changes start in the document and the controls are expected to follow,
        // including the check marks in menus and on buttons.
        doc->SetFlapAlignment(TInsertDocument::FrontFlap, TAlignment::Right);
        QCOMPARE(w.FrontFlap->Alignment(), TAlignment::Right);
        QVERIFY(w.FrontFlap->RightAction()->isChecked());
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPixelSize(17);
        doc->SetFlapFont(TInsertDocument::FrontFlap, serif);
        QCOMPARE(w.FrontFlap->font().pixelSize(), 17);
        doc->SetSideFont(TInsertDocument::Side1, serif);
        QCOMPARE(w.Side1Flap->font().pixelSize(), 17);
        QVERIFY(doc->SetLayout(InsertArrangement::iaHCassetteDown));
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaHCassetteDown);
        QVERIFY(w.LayoutButton(InsertArrangement::iaHCassetteDown)->isChecked());
        QVERIFY(w.LayoutMenuItem(InsertArrangement::iaHCassetteDown)->isChecked());
        // The document refuses a layout number out of range just as the arranger does and keeps
        // the last good one.
        QVERIFY(!doc->SetLayout(InsertArrangement(4)));
        QCOMPARE(doc->Layout(), InsertArrangement::iaHCassetteDown);
        // What is printed comes from the document.
        w->PrintJob()->InsertPrinter()->LoadFromDocument(*doc);
        QCOMPARE(w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::EdgeFlapSection).Lines, w.EdgeFlap->Lines());
        QCOMPARE(w->PrintJob()->InsertPrinter()->Section(TInsertPrinter::FrontFlapSection).Alignment, TAlignment::Right);
        QCOMPARE(w->PrintJob()->InsertPrinter()->Layout(), InsertArrangement::iaHCassetteDown);
    }

    // The tape commands of the menu save the tape under the name asked for, which the caption
    // shows; a new window reopens it and every control shows it again.
    void tapeSavedAndReopened()
    {
        TScriptedResponder responder;
        // The name has no ending; the captions below expect ".tape" to have been added to it.
        const QString path = FConfig->filePath(QStringLiteral("summer"));
        // Declared outside the scope so that the copy outlives the first window and can be
        // compared with what the second one loads.
        TTape saved;
        {
            auto w = NewWindow();
            w->SetDataSource(FDB.get());
            TInsertDocument* doc = w->Document();
            w.TimeEdit->SetTime(700);
            w->TimeEditExit();
            w.ExtraSongTime->stepDown();
            w->SongArrangement()->AddMusic(FBlue.get());
            w->SongArrangement()->AddMusic(FMix.get());
            // Takes All I Want off the head of side 1 and puts it behind the last excess song.
            // California thereby becomes the first song of the tape, which is why it is expected
            // on side 1 after reopening.
            w->SongArrangement()->MoveSongToEnd(w.ExcessSongs, w.Side1Flap->SongAt(0));
            doc->SetFlapLines(TInsertDocument::FrontFlap, {QStringLiteral("Summer"), QStringLiteral("1994")});
            doc->SetFlapAlignment(TInsertDocument::FrontFlap, TAlignment::Center);
            QFont serif(QStringLiteral("Liberation Serif"));
            serif.setPixelSize(15);
            doc->SetFlapFont(TInsertDocument::EdgeFlap, serif);
            doc->SetSideFont(TInsertDocument::Side2, serif);
            w.LayoutMenuItem(InsertArrangement::iaVCassetteDown)->trigger();
            doc->SetBackground(MusicalStaffPicture(), TPictureLayout::Tile, TBackgroundSelection::MusicalStaff);
            // A single answer is given. A second question for a name would raise the request
            // count, so the check after the plain save proves that the known name was used.
            responder.FileAnswers = {path};
            w.Action("SaveTapeAsAction")->trigger();
            QCOMPARE(responder.FileRequests.size(), 1);
            QCOMPARE(w->windowTitle(), QStringLiteral("Korvander Cassette Insert - summer.tape"));
            QVERIFY(!w->TapeCommands()->IsModified());
            // Named, the tape is saved again without asking.
            doc->SetFlapLines(TInsertDocument::FrontFlap, {QStringLiteral("Summer"), QStringLiteral("1995")});
            w.Action("SaveTapeAction")->trigger();
            QCOMPARE(responder.FileRequests.size(), 1);
            QVERIFY(!w->TapeCommands()->IsModified());
            // Taken after the last save and before the window goes, so it equals what the file
            // should hold.
            saved = TapeFile::FromDocument(*doc);
        }
        QVERIFY(responder.Messages.isEmpty());
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        // A new window starts with an unnamed tape. It is the call to ReopenLastTape that loads
        // the file and puts its name in the caption.
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvander Cassette Insert"));
        w->ReopenLastTape();
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvander Cassette Insert - summer.tape"));
        // Compares the whole tape in one go, including parts that the separate checks on the
        // controls below do not cover.
        QVERIFY(TapeFile::FromDocument(*w->Document()) == saved);
        // The controls show it.
        QCOMPARE(w.FrontFlap->Lines(), (QStringList{QStringLiteral("Summer"), QStringLiteral("1995")}));
        QCOMPARE(w.FrontFlap->Alignment(), TAlignment::Center);
        QVERIFY(w.FrontFlap->CenterAction()->isChecked());
        QCOMPARE(w.EdgeFlap->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(w.Side2Flap->font().pixelSize(), 15);
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaVCassetteDown);
        QVERIFY(w.LayoutButton(InsertArrangement::iaVCassetteDown)->isChecked());
        QCOMPARE(w.TimeEdit->text(), TimeToText(700));
        QCOMPARE(w.ExtraSongTime->text(), QStringLiteral("-1"));
        QCOMPARE(Titles(w.Side1Flap), (QStringList{QStringLiteral("California")}));
        // Counts the songs over all three lists, so it holds however the sides are filled.
        QCOMPARE(w.ExcessSongs->count() + w.Side1Flap->count() + w.Side2Flap->count(), 6);
    }

    // The question before a changed tape is dropped counts a tape length typed into its
    // field but not yet taken as a change, and takes it.
    void typedTapeLengthCountsAsAChange()
    {
        TScriptedResponder responder;
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        // With nothing changed the answer is true straight away and no message appears.
        QVERIFY(w->QuerySaveTape());
        QVERIFY(responder.Messages.isEmpty());
        // Sets the field without leaving it: the arrangement still has the old length when the
        // question is asked.
        w.TimeEdit->SetTime(600);
        responder.MessageAnswers = {TMsgResult::Cancel};
        // False tells the caller to keep the tape. The typed length has been taken over all the
        // same, as the 600 below shows: cancelling stops the dropping of the tape, not the entry.
        QVERIFY(!w->QuerySaveTape());
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages[0].Text,
                 QStringLiteral("The cassette insert has changed. Do you want to save the tape?"));
        QCOMPARE(int(w->SongArrangement()->TapeLength()), 600);
        // Saved through the question, it is the tape.
        responder.MessageAnswers = {TMsgResult::Yes};
        // The tape has no name yet, so a yes leads on to the request for one. Only after a save
        // that worked does the query return true.
        responder.FileAnswers = {FConfig->filePath(QStringLiteral("q.tape"))};
        QVERIFY(w->QuerySaveTape());
        QVERIFY(!w->TapeCommands()->IsModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvander Cassette Insert - q.tape"));
    }

    // Straight to a file, no print dialog; ".pdf" is added when the name lacks it.
    void exportToPdf_data()
    {
        QTest::addColumn<bool>("songList");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("insert") << false << QStringLiteral("card") << QStringLiteral("card.pdf");
        // An ending in capitals counts as present, so the name stays "list.PDF" and no second
        // ending is added.
        QTest::newRow("song list") << true << QStringLiteral("list.PDF") << QStringLiteral("list.PDF");
    }
    void exportToPdf()
    {
        QFETCH(bool, songList);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TScriptedResponder responder;
        responder.FileAnswers = {FConfig->filePath(typed)};
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        // Watching both signals shows that the command drew the document asked for and not the
        // other one too.
        QSignalSpy inserts(w.get(), &TCassetteInsert::InsertJobDone);
        QSignalSpy lists(w.get(), &TCassetteInsert::SongListJobDone);
        (songList ? w.Action("ExportSongListPdfAction") : w.Action("ExportInsertPdfAction"))->trigger();
        QCOMPARE(responder.PrintRequests, 0);
        QCOMPARE(responder.FileRequests.size(), 1);
        QCOMPARE(responder.FileRequests[0].Mode, TFileRequest::Save);
        QCOMPARE(responder.FileRequests[0].Filter, QStringLiteral("PDF files (*.pdf)"));
        QCOMPARE(inserts.size(), songList ? 0 : 1);
        QCOMPARE(lists.size(), songList ? 1 : 0);
        QFile file(FConfig->filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Counts page objects in the raw file. The character after the word matters: without it
        // the page tree's "/Type /Pages" would be counted as well, and one page would look like
        // two.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        QVERIFY(responder.Messages.isEmpty());
        // Cancelled, nothing is written.
        responder.FileAnswers.clear();
        (songList ? w.Action("ExportSongListPdfAction") : w.Action("ExportInsertPdfAction"))->trigger();
        // The total is still the one job from before, so the cancelled command drew nothing.
        QCOMPARE(inserts.size() + lists.size(), 1);
    }

    void tapeShortcutsDoNotClash()
    {
        auto w = NewWindow();
        QCOMPARE(w.Action("SaveTapeAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(w.Action("SaveTapeAsAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(w.Action("OpenTapeAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        // A key of the window's clashes with any other use of it; a key that works only while
        // a list has the focus clashes with the window's and with that list's others.
        QSet<QString> windowKeys;
        // A set drops repeated keys while the counter does not. If two actions both used Ctrl+S,
        // the set would hold one entry against a count of 2, and the comparison after the loop
        // would fail.
        int windowCount = 0;
        QHash<const QObject*, QSet<QString>> listKeys;
        QHash<const QObject*, int> listCount;
        for (const QAction* a : w->findChildren<QAction*>()) {
            if (a->shortcut().isEmpty())
                continue;
            const QString key = a->shortcut().toString();
            if (a->shortcutContext() == Qt::WindowShortcut || a->shortcutContext() == Qt::ApplicationShortcut) {
                windowKeys.insert(key);
                ++windowCount;
                continue;
            }
            // Looks for the widget in which a limited shortcut works. An action is also associated
            // with the menus that show it, and these are skipped because they say nothing about
            // where the key is heard.
            const QObject* scope = nullptr;
            for (const QObject* o : a->associatedObjects())
                if (!qobject_cast<const QMenu*>(o))
                    scope = o;
            QVERIFY(scope);
            listKeys[scope].insert(key);
            ++listCount[scope];
        }
        QCOMPARE(windowKeys.size(), windowCount);
        // Keeps the loop below from passing without having compared anything.
        QVERIFY(!listKeys.isEmpty());
        for (auto it = listKeys.cbegin(); it != listKeys.cend(); ++it) {
            QCOMPARE(it.value().size(), listCount.value(it.key()));
            QVERIFY(!it.value().intersects(windowKeys));
        }
    }

    void sideListRowsAreSixteenHigh()
    {
        auto w = NewWindow();
        // Gives sides of 500 seconds. The album's 450 fit on each side once but not twice, so two
        // copies put three songs on each.
        w.TimeEdit->SetTime(1000);
        w->TimeEditExit();
        w->SongArrangement()->AddMusic(FMix.get());
        w->SongArrangement()->AddMusic(FMix.get());
        for (TCassetteList* side : {w.Side1Flap, w.Side2Flap}) {
            QCOMPARE(side->count(), 3);
            QCOMPARE(side->ItemHeight(), 16);
            QCOMPARE(side->visualItemRect(side->item(0)).height(), 16);
            // The third row starts two rows of 16 further down, which also shows that there is no
            // gap between the rows.
            QCOMPARE(side->visualItemRect(side->item(2)).top(), side->visualItemRect(side->item(0)).top() + 32);
            // A font taller than the rows makes them grow rather than cut its titles.
            QFont big = side->font();
            big.setPixelSize(40);
            side->setFont(big);
            QVERIFY(side->visualItemRect(side->item(0)).height() >= QFontMetrics(big).height());
        }
    }

    void markButtonHasItsOwnDisabledGlyph()
    {
        auto w = NewWindow();
        const QIcon icon = w.MarkButton->icon();
        QVERIFY(!icon.availableSizes(QIcon::Normal).isEmpty());
        // Qt can grey out the normal picture itself when an icon has no disabled one. Asking for
        // the sizes of that mode first shows that a picture was supplied for it.
        QVERIFY(!icon.availableSizes(QIcon::Disabled).isEmpty());
        const QImage normal = icon.pixmap(icon.availableSizes(QIcon::Normal).first(), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(icon.availableSizes(QIcon::Disabled).first(), QIcon::Disabled).toImage();
        QVERIFY(normal != disabled);
        bool drawn = false;
        for (int y = 0; y < disabled.height(); ++y) {
            for (int x = 0; x < disabled.width(); ++x) {
                const QColor c = disabled.pixelColor(x, y);
                // A fully transparent pixel still has colour values, but they are not seen and
                // must not count.
                if (c.alpha() == 0)
                    continue;
                drawn = true;
                // Grey means equal red, green and blue parts.
                QVERIFY2(c.red() == c.green() && c.green() == c.blue(), "the disabled glyph is grey");
            }
        }
        // A picture that is transparent throughout would pass the colour test without a single
        // comparison.
        QVERIFY(drawn);
    }

    void markSongsOnTapeMarksTheSidesOnly()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        // Sides of 350 seconds are too short for two songs of this album, which spreads its three
        // songs over the two sides and the excess list.
        w.TimeEdit->SetTime(700);
        w->TimeEditExit();
        w->SongArrangement()->AddMusic(FBlue.get());
        // Half 350: All I Want on side 1, California on side 2, River in excess.
        QCOMPARE(w.ExcessSongs->count(), 1);
        w->MarkButtonClick();
        QVERIFY(w.Side1Flap->SongAt(0)->GetUsedOnTape());
        QVERIFY(w.Side2Flap->SongAt(0)->GetUsedOnTape());
        QVERIFY(!w.ExcessSongs->SongAt(0)->GetUsedOnTape());
    }

    void statusLineShowsTheLongHint()
    {
        auto w = NewWindow();
        QCOMPARE(w.Action("OptimizeAction")->statusTip(), QStringLiteral("Try to arrange songs so the tape is perfectly filled"));
        // Found by its place among the window's tool buttons, so a button created ahead of it
        // would shift the index. The tool tip compared next confirms that it is the right one.
        QToolButton* print = w->findChildren<QToolButton*>().at(2);
        QCOMPARE(print->toolTip(), QStringLiteral("Print Insert   Ctrl+P"));
        // Qt sends such an event when the mouse enters a widget and hands it up through the
        // parents until one takes it. Sending it by hand tests that path without moving the mouse.
        QStatusTipEvent tip(print->statusTip());
        QCoreApplication::sendEvent(print, &tip);
        QCOMPARE(w.CassetteStatus->text(), QStringLiteral("Print the cassette insert"));
        QCOMPARE(w.Action("PrintSongListAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    }

    void tapeLengthHintShowsWholeLeftOfTheSideLengths()
    {
        auto w = NewWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStatusTipEvent tip(w.TimeEdit->statusTip());
        QCoreApplication::sendEvent(w.TimeEdit, &tip);
        TStatusLine* status = w.CassetteStatus;
        QCOMPARE(status->text(), QStringLiteral("Enter the length in minutes:seconds of the tape"));
        QVERIFY(status->TextRect().right() < w.Side1Length->x());
        QVERIFY(status->TextRect().right() < w.Side2Length->x());
        // The window is wide enough for this hint: it is not cut at all.
        QCOMPARE(status->ShownText(), status->text());
        QVERIFY(status->fontMetrics().horizontalAdvance(status->ShownText()) <= status->TextRect().width());
    }

    void firstPosition_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        // Half of the space left over goes on each side: (1280 - 400) / 2 is 440 and (1000 - 560)
        // / 2 is 220.
        QTest::newRow("centred") << QRect(0, 0, 1280, 1000) << QSize(400, 560) << QPoint(440, 220);
        // The available area need not start at 0: 30 + (570 - 560) / 2 is 35. The next row does
        // the same sideways, with 1920 + (1024 - 400) / 2 = 2232.
        QTest::newRow("below a top panel") << QRect(0, 30, 800, 570) << QSize(400, 560) << QPoint(200, 35);
        QTest::newRow("second screen") << QRect(1920, 0, 1024, 768) << QSize(400, 560) << QPoint(2232, 104);
        // 560 doesn't fit in 456, and centring would put the title bar above the screen. The top
        // edge of the area is used instead, while the width is still centred. In the last row both
        // directions fall back to the corner.
        QTest::newRow("taller than the screen") << QRect(0, 24, 640, 456) << QSize(400, 560) << QPoint(120, 24);
        QTest::newRow("larger every way") << QRect(50, 40, 300, 300) << QSize(400, 560) << QPoint(50, 40);
    }
    void firstPosition()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        // The calculation is static and takes plain rectangles, so it can be tested for screens
        // that this machine doesn't have.
        QCOMPARE(TCassetteInsert::FirstPosition(available, frame), position);
    }

    // Without a stored placement the window opens centred on its screen, wholly on it; a
    // stored one is kept.
    void firstOpeningIsOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            auto w = NewWindow();
            const QRect r(w->pos(), w->size());
            QVERIFY2(available.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(r.x())
                                                           .arg(r.y())
                                                           .arg(r.width())
                                                           .arg(r.height())));
            // A few pixels are allowed because pos() includes the window frame and size() does
            // not.
            QVERIFY(qAbs(r.center().x() - available.center().x()) <= 8);
            QVERIFY(w->pos() != available.topLeft());
        }
        // The window just closed stored where it was; move that somewhere else.
        for (const auto& [key, value] : {std::pair{"PlaceNormPosL", "17"}, std::pair{"PlaceNormPosT", "23"},
                                         std::pair{"PlaceNormPosR", "417"}, std::pair{"PlaceNormPosB", "583"}})
            Store(Cassette, QString::fromLatin1(key), QString::fromLatin1(value));
        auto again = NewWindow();
        QCOMPARE(again->pos(), QPoint(17, 23));
    }

    void closingOnlyHides()
    {
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FMix.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A close that is refused but hides the window passes too; what matters is that the window
        // is gone from view and its three songs are still there.
        QVERIFY(w->close() || !w->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(w->SongArrangement()->SongCount(), 3);
    }

    // A printer that writes a file takes the copies as pages of that one file; separate jobs
    // would each write over the file of the one before.
    void printInsertToPdf_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("one") << 1;
        QTest::newRow("three pages of one file") << 3;
    }
    void printInsertToPdf()
    {
        QFETCH(int, copies);
        TScriptedResponder responder;
        const QString pdf = FConfig->filePath(QStringLiteral("insert.pdf"));
        responder.PrintAnswer = true;
        responder.PrintCopies = copies;
        // The responder calls this with the printer in place of showing a dialog, which sends the
        // output to a file in the test's folder.
        responder.PreparePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        QSignalSpy jobs(w.get(), &TCassetteInsert::InsertJobDone);
        w->PrintInsertClick();
        // One signal arrives per copy, and the first value of the last one is the number of
        // copies.
        QCOMPARE(jobs.size(), copies);
        QCOMPARE(jobs.last().at(0).toInt(), copies);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The signals alone would also fit three jobs that overwrite each other, leaving one page.
        // The page count of the file tells the two apart.
        QCOMPARE(PdfPages::CountPages(bytes), copies);
        QVERIFY(!jobs.first().at(1).toBool());
        // The cancel box is gone and the window usable again.
        QVERIFY(!w->PrintJob()->CancelBox()->Dialog());
        QVERIFY(w->isEnabled());
    }

    // The preview draws on the window's printer exactly the page the printer gets, without
    // the cancel box; printing from it puts the copies of its print dialog into one file.
    void previewShowsWhatIsPrinted_data()
    {
        QTest::addColumn<bool>("songList");
        QTest::newRow("insert") << false;
        QTest::newRow("song list") << true;
    }
    void previewShowsWhatIsPrinted()
    {
        KORV_REQUIRE_PDFTOPPM();
        QFETCH(bool, songList);
        const QString printed = FConfig->filePath(QStringLiteral("printed.pdf"));
        const QString previewed = FConfig->filePath(QStringLiteral("previewed.pdf"));
        const QString fromPreview = FConfig->filePath(QStringLiteral("frompreview.pdf"));
        TScriptedResponder responder;
        auto w = NewWindow();
        w->SetDataSource(FDB.get());
        w->SongArrangement()->AddMusic(FBlue.get());
        w->Document()->SetFlapLines(TInsertDocument::FrontFlap, {QStringLiteral("Blue"), QStringLiteral("1971")});
        QList<bool> boxShown;
        // Notes for each finished page whether the cancel box was up at that moment. The order of
        // the entries later shows which pages came from the preview.
        connect(w.get(), &TCassetteInsert::InsertJobDone, this,
                [&] { boxShown.append(w->PrintJob()->CancelBox()->Dialog() != nullptr); });

        responder.PrintAnswer = true;
        responder.PreparePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        (songList ? w.Action("PrintSongListAction") : w.Action("PrintInsertAction"))->trigger();

        const QPrinter* previewPrinter = nullptr;
        // Keeps the address of the printer used for the preview, to be compared with the window's
        // own, and gives the preview a file of its own.
        responder.PreparePreview = [&](QPrinter& printer) {
            previewPrinter = &printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(previewed);
        };
        responder.PreviewPrints = true;
        responder.PrintCopies = 2;
        // Replaces the first preparation. With the old one in place, printing from the preview
        // would overwrite the file that both results are compared with.
        responder.PreparePrinter = [&](QPrinter& printer) { printer.setOutputFileName(fromPreview); };
        (songList ? w.Action("PreviewSongListAction") : w.Action("PreviewInsertAction"))->trigger();
        QCOMPARE(responder.PreviewRequests, 1);
        // Still the one request of the print command above: the printing done inside the preview
        // does not add to this count.
        QCOMPARE(responder.PrintRequests, 1);
        QCOMPARE(previewPrinter, w->Printer());
        QVERIFY(responder.Messages.isEmpty());
        // In order: the direct print with the box, the preview page without it, and the two copies
        // printed from the preview with it again.
        if (!songList)
            QCOMPARE(boxShown, (QList<bool>{true, false, true, true}));

        const QList<QImage> print = PdfPages::Render(printed, 100);
        const QList<QImage> preview = PdfPages::Render(previewed, 100);
        const QList<QImage> again = PdfPages::Render(fromPreview, 100);
        QCOMPARE(print.size(), 1);
        // Two blank pages would be equal as well, so at least one page has to show some ink.
        QVERIFY(PdfPages::AnyDark(print[0]));
        QCOMPARE(preview.size(), 1);
        QVERIFY(preview[0] == print[0]);
        QCOMPARE(again.size(), 2);
        QVERIFY(again[0] == print[0]);
        QVERIFY(again[1] == print[0]);
    }

    // Puts titles songs of a minute on each side of the window's tape.
    std::unique_ptr<TKorvanderAlbum> FillSides(TCassetteInsert& w, int titles)
    {
        auto album = TKorvanderAlbum::CreateNew(FDB.get(), QStringLiteral("Minutes"), QString(), QString(), 0, 0, 0);
        album->BeginAddSong();
        // Twice as many songs as titles, numbered from 1. With 17 titles that makes 34 songs of 60
        // seconds on a tape of 2040, and each side is filled to the second.
        for (int i = 1; i <= 2 * titles; ++i)
            album->AddSong(QStringLiteral("Minute %1").arg(i), 60, FArtist.get(), qint16(i));
        album->FinishAddSong();
        w.SetDataSource(FDB.get());
        // The cast holds up to 273 titles per side; beyond that 120 seconds for each would exceed
        // 16 bits. Set before the music is added, so the songs are spread over sides of the right
        // length.
        w.SongArrangement()->SetTapeLength(qint16(2 * titles * 60));
        w.SongArrangement()->AddMusic(album.get());
        return album;
    }

    // Measured on the printer's page before anything is drawn (where it is measured is the
    // fit check's): an insert too tall for the page is asked about, with the offer of the
    // side-by-side layout, before any file is asked for.
    void fitWarningAtTheBoundary_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("asked");
        // 16 titles per side are the most that stacked sides allow on Letter. One more is too tall
        // there and on A4 too, while sides next to each other share the height and still fit.
        QTest::newRow("Letter layout 0, 16 titles") << int(QPageSize::Letter) << 0 << 16 << false;
        QTest::newRow("Letter layout 0, 17 titles") << int(QPageSize::Letter) << 0 << 17 << true;
        QTest::newRow("A4 layout 1, 17 titles") << int(QPageSize::A4) << 1 << 17 << true;
        QTest::newRow("Letter side by side, 17 titles") << int(QPageSize::Letter) << 2 << 17 << false;
    }
    void fitWarningAtTheBoundary()
    {
        // The limit between 16 and 17 titles and the 11.60 inches both follow from the height of a
        // line, so they hold only for the font they were worked out with.
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QFETCH(int, page);
        QFETCH(int, layout);
        QFETCH(int, titles);
        QFETCH(bool, asked);
        TScriptedResponder responder;
        auto w = NewWindow();
        const auto album = FillSides(*w, titles);
        // Makes sure that the songs were spread evenly. Otherwise a missing question might only
        // mean that one side was shorter than intended.
        QCOMPARE(w->SongArrangement()->SongsOnSide(TSongArrangement::Side1).size(), titles);
        QCOMPARE(w->SongArrangement()->SongsOnSide(TSongArrangement::Side2).size(), titles);
        w->SetLayout(InsertArrangement(layout));
        w->Printer()->setPageSize(QPageSize(QPageSize::PageSizeId(page)));
        // Unanswered, the question is cancelled and no file is asked for.
        w.Action("ExportInsertPdfAction")->trigger();
        QCOMPARE(responder.Messages.size(), asked ? 1 : 0);
        // Question and file request exclude each other here: the file is asked for only if the
        // insert fits, and the unanswered question ends the command before that.
        QCOMPARE(responder.FileRequests.size(), asked ? 0 : 1);
        QCOMPARE(w->Document()->Layout(), InsertArrangement(layout));
        if (!asked)
            return;
        const TMessageRequest& q = responder.Messages.first();
        QCOMPARE(q.Buttons, TMsgButtons::YesNoCancel);
        QCOMPARE(q.ButtonTexts, (QStringList{QStringLiteral("&Go On"), QStringLiteral("&Side by Side"),
                                             QStringLiteral("Cancel")}));
        // The insert is 11.60 inches tall, so even the larger A4 area of 11.42 falls short of it
        // by 0.18.
        const QString printable = QString::number(page == QPageSize::A4 ? 11.42 : 10.72, 'f', 2);
        QCOMPARE(q.Text, QStringLiteral("The insert is 11.60 inches tall, but the printable area of the page is only %1 "
                                        "inches tall: the bottom of the insert would not be printed.\n\nGo on as it "
                                        "is, or change to the layout with the sides side by side?")
                             .arg(printable));
    }

    // Each answer from every command that draws the insert: go on draws it as it is, side by
    // side changes the layout (the flaps stay on their end) and draws, cancel draws nothing.
    void fitAnswers_data()
    {
        QTest::addColumn<int>("command"); // 0 print, 1 preview, 2 export
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("flapLines");
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("layoutAfter");
        QTest::newRow("print, go on") << 0 << 0 << 1 << TMsgResult::Yes << true << 0;
        // The question keeps the usual results under new captions: Yes is "Go On" and No is "Side
        // by Side". The change adds 2 to the layout, 0 to 2 and 1 to 3.
        QTest::newRow("print, side by side") << 0 << 0 << 1 << TMsgResult::No << true << 2;
        QTest::newRow("print, cancel") << 0 << 1 << 1 << TMsgResult::Cancel << false << 1;
        QTest::newRow("preview, side by side") << 1 << 1 << 1 << TMsgResult::No << true << 3;
        QTest::newRow("preview, cancel") << 1 << 0 << 1 << TMsgResult::Cancel << false << 0;
        QTest::newRow("export, side by side") << 2 << 0 << 1 << TMsgResult::No << true << 2;
        QTest::newRow("export, cancel") << 2 << 1 << 1 << TMsgResult::Cancel << false << 1;
        // Too many flap lines: side by side would not help, so it is not offered.
        QTest::newRow("flap, go on") << 0 << 2 << 9 << TMsgResult::Ok << true << 2;
        // Here the question has just two buttons, so going on is reported as Ok and not as Yes.
        // Layout 2 stays as it is with either answer.
        QTest::newRow("flap, cancel") << 2 << 2 << 9 << TMsgResult::Cancel << false << 2;
    }
    void fitAnswers()
    {
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QFETCH(int, command);
        QFETCH(int, layout);
        QFETCH(int, flapLines);
        QFETCH(TMsgResult, answer);
        QFETCH(bool, drawn);
        QFETCH(int, layoutAfter);
        TScriptedResponder responder;
        const QString pdf = FConfig->filePath(QStringLiteral("insert.pdf"));
        auto w = NewWindow();
        const auto album = FillSides(*w, 17);
        w->SetLayout(InsertArrangement(layout));
        QStringList flap;
        for (int i = 1; i <= flapLines; ++i)
            flap.append(QStringLiteral("Line %1").arg(i));
        // The front flap gets nine lines in the last two rows and a single one in the others, so a
        // row has one reason for the question, not both.
        w->Document()->SetFlapLines(TInsertDocument::FrontFlap, flap);
        w->Printer()->setPageSize(QPageSize(QPageSize::Letter));
        responder.MessageAnswers = {answer};
        responder.PrintAnswer = true;
        responder.PreparePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        // All three commands write to the same file: print and preview through this preparation,
        // export through the file answer. The check for the file can then be the same for every
        // row.
        responder.PreparePreview = responder.PreparePrinter;
        responder.FileAnswers = {pdf};
        QSignalSpy jobs(w.get(), &TCassetteInsert::InsertJobDone);
        // The order has to match the numbers of the command column: 0 print, 1 preview, 2 export.
        const QList<QAction*> commands{w.Action("PrintInsertAction"), w.Action("PreviewInsertAction"), w.Action("ExportInsertPdfAction")};
        commands.at(command)->trigger();
        QCOMPARE(responder.Messages.size(), 1);
        const TMessageRequest& q = responder.Messages.first();
        if (flapLines > 1) {
            QCOMPARE(q.Buttons, TMsgButtons::OkCancel);
            QVERIFY2(q.Text.contains(QStringLiteral(" of the 9 lines of the front flap fit in it: the others would not "
                                                    "be printed.")),
                     qPrintable(q.Text));
            QVERIFY(q.Text.endsWith(QStringLiteral("\n\nGo on all the same?")));
        }
        QCOMPARE(jobs.size(), drawn ? 1 : 0);
        // The folder is new for each row, so a file found here was written by this row's command.
        QCOMPARE(QFile::exists(pdf), drawn);
        QCOMPARE(w->Document()->Layout(), InsertArrangement(layoutAfter));
        QCOMPARE(w.LayoutMenuItem(layoutAfter)->isChecked(), true);
        // A cancelled question ends the preview command before the preview opens, so it is counted
        // only when something was drawn.
        QCOMPARE(responder.PreviewRequests, command == 1 && drawn ? 1 : 0);
    }

    // The print button's arrow offers the previews, and the button stays clear of the layouts.
    void printButtonMenuOffersThePreviews()
    {
        auto w = NewWindow();
        QVERIFY(w.PrintButton->menu());
        const QList<QAction*> items = w.PrintButton->menu()->actions();
        QVERIFY(items.contains(w.Action("PreviewInsertAction")));
        QVERIFY(items.contains(w.Action("PreviewSongListAction")));
        QVERIFY(items.contains(w.Action("PrintInsertAction")));
        QVERIFY(w.PrintButton->geometry().right() < w.LayoutButton(InsertArrangement::iaHCassetteUp)->x());
        TScriptedResponder responder;
        // A click on the button itself prints at once; the previews are reached through its menu
        // and are not started by the click.
        w.PrintButton->click();
        QCOMPARE(responder.PrintRequests, 1);
        QCOMPARE(responder.PreviewRequests, 0);
    }

    // The dialog runs modally; the timer answers it the way a user would.
    void backgroundPictureFollowsOkNotCancel()
    {
        // Has to be called before the dialog is opened, because opening it blocks until it is
        // answered. The timer waits for an event loop, and the first to run is the dialog's own.
        const auto answer = [](TBackgroundSelection selection, bool ok) {
            QTimer::singleShot(0, [selection, ok] {
                auto* dlg = qobject_cast<TBackgroundBitmapDlg*>(QApplication::activeModalWidget());
                // If another window is modal, or none, nothing is touched and the comparisons
                // after the call show the failure.
                if (!dlg)
                    return;
                dlg->SetSelection(selection);
                dlg->SetPictureLayout(TPictureLayout::Stretch);
                ok ? dlg->OKBtn()->click() : dlg->CancelBtn()->click();
            });
        };
        {
            auto w = NewWindow();
            QVERIFY(w->Document()->Background().isNull());
            QCOMPARE(w->Document()->BackgroundLayout(), TPictureLayout::Center);
            answer(TBackgroundSelection::MusicalStaff, true);
            w.Action("BackgroundAction")->trigger();
            QCOMPARE(w->Document()->Background(), MusicalStaffPicture());
            QCOMPARE(w->Document()->BackgroundLayout(), TPictureLayout::Stretch);
            answer(TBackgroundSelection::NoPicture, false);
            // The choice made in this dialog was to have no picture. After Cancel the document
            // must still hold the earlier one.
            w->SelectBackgroundClick();
            QCOMPARE(w->Document()->Background(), MusicalStaffPicture());
        }
        auto next = NewWindow();
        // The new window has no tape loaded, so picture and layout come from what the first window
        // stored when it was destroyed.
        QCOMPARE(next->Document()->Background(), MusicalStaffPicture());
        QCOMPARE(next->Document()->BackgroundLayout(), TPictureLayout::Stretch);
    }

    void printerThatCannotStartIsReported()
    {
        TScriptedResponder responder;
        responder.PrintAnswer = true;
        responder.PreparePrinter = [](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The folder doesn't exist, so the printer can't create its file and painting can't
            // begin.
            printer.setOutputFileName(QStringLiteral("/nonexistent-folder/insert.pdf"));
        };
        auto w = NewWindow();
        QSignalSpy jobs(w.get(), &TCassetteInsert::InsertJobDone);
        w->PrintInsertClick();
        w->PrintSongListClick();
        QCOMPARE(jobs.size(), 0);
        // Each command reports its own failure and says what could not be printed; the second runs
        // normally after the first has failed.
        QCOMPARE(responder.Texts(), (QStringList{QStringLiteral("The printer could not start printing the insert."),
                                                 QStringLiteral("The printer could not start printing the song list.")}));
        // The failed start must leave nothing behind: no cancel box, no disabled window and no
        // busy cursor.
        QVERIFY(!w->PrintJob()->CancelBox()->Dialog());
        QVERIFY(w->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void cancelledPrintDialogPrintsNothing()
    {
        TScriptedResponder responder;
        responder.PrintAnswer = false;
        auto w = NewWindow();
        QSignalSpy inserts(w.get(), &TCassetteInsert::InsertJobDone);
        QSignalSpy lists(w.get(), &TCassetteInsert::SongListJobDone);
        w->PrintInsertClick();
        w->PrintSongListClick();
        // Both commands did ask, so the missing jobs result from the refusal and not from commands
        // that did nothing.
        QCOMPARE(responder.PrintRequests, 2);
        QCOMPARE(inserts.size(), 0);
        QCOMPARE(lists.size(), 0);
    }
};

QTEST_MAIN(TCassetteInsertTest)
#include "cassetteinsert_test.moc"
