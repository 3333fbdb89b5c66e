// SPDX-License-Identifier: GPL-3.0-or-later
#include "songlistprinter.h"

#include "cassettelist.h"
#include "korvanderalbum.h"
#include "korvandersong.h"
#include "missingsong.h"
#include "timetext.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {
QFont Arial(qreal points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setFixedPitch(false);
    return f;
}

// Text longer than its column is clipped at the cell's right edge rather than running into the
// next column. A column without width, as on a very narrow page, is skipped.
void Cell(QPainter& p, int left, int right, int top, int height, const QString& text)
{
    const int w = right - left;
    if (w <= 0 || height <= 0)
        return;
    p.drawText(QRect(left, top, w, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

struct TJob {
    QPainter& P;
    QSize Page;
    TSongListPrinter::TColumns Cols;
    int Top = 0;
    int Pages = 1;

    void Header()
    {
        P.setFont(QFont(TSongListPrinter::HeaderFont(), P.device()));
        const QFontMetrics fm(P.font(), P.device());
        const int lh = fm.height();
        Cell(P, Cols.SongColumn, Cols.AlbumColumn - 1, Top, lh, TSongListPrinter::tr("Song"));
        Cell(P, Cols.AlbumColumn, Cols.TimeColumn - 1, Top, lh, TSongListPrinter::tr("Album"));
        Cell(P, Cols.TimeColumn, Page.width(), Top, lh, TSongListPrinter::tr("Time"));
        // The rule keeps about a point clear of the descender of the "g", even where a font's
        // glyphs reach below its stated descent.
        const QString headings = TSongListPrinter::tr("Song") + QLatin1Char(' ') + TSongListPrinter::tr("Album")
                                 + QLatin1Char(' ') + TSongListPrinter::tr("Time");
        const int inkBottom = fm.ascent() + fm.tightBoundingRect(headings).bottom() + 1;
        Top += std::max(lh, inkBottom) + std::max(1, P.device()->logicalDpiY() / 72);
        const int penWidth = 2;
        // The rule covers Top and the row below it.
        P.fillRect(QRect(Cols.SongColumn, Top, Page.width() - Cols.SongColumn, penWidth), Qt::black);
        Top += penWidth + 2;
    }

    // Rows that would reach past the page, needed pixels high, start a new one.
    void Room(int needed, const QFont& font, const std::function<void()>& newPage)
    {
        if (Top + needed > Page.height() && newPage) {
            newPage();
            ++Pages;
            Top = 0;
            Header();
            P.setFont(font);
        }
    }

    // With totals following, the last row keeps room for them, so that they never stand
    // alone at the top of a page.
    void Rows(const QList<TSongListRow>& rows, bool totalsFollow, const std::function<void()>& newPage)
    {
        const QFont body(TSongListPrinter::BodyFont(), P.device());
        P.setFont(body);
        const int lh = QFontMetrics(body, P.device()).height();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const TSongListRow& r = rows.at(i);
            Room(totalsFollow && i == rows.size() - 1 ? 2 * lh : lh, body, newPage);
            Cell(P, Cols.SongColumn, Cols.AlbumColumn - 1, Top, lh, r.Song);
            Cell(P, Cols.AlbumColumn, Cols.TimeColumn - 1, Top, lh, r.Album);
            Cell(P, Cols.TimeColumn, Page.width(), Top, lh, TSongListPrinter::TimeText(r.Time));
            Top += lh;
        }
    }

    void Totals(int side, qint64 seconds, qint16 tapeLength, const std::function<void()>& newPage)
    {
        QFont bold(TSongListPrinter::BodyFont(), P.device());
        bold.setBold(true);
        P.setFont(bold);
        // The same height as a song row, so the totals never crowd the next side's first song.
        const int lh = QFontMetrics(QFont(TSongListPrinter::BodyFont(), P.device()), P.device()).height();
        // Passes the bold font, so that totals moved to a new page are still bold after the
        // header.
        Room(lh, bold, newPage);
        Cell(P, Cols.SongColumn, Cols.AlbumColumn - 1, Top, lh, TSongListPrinter::TotalCaption(side));
        Cell(P, Cols.AlbumColumn, Cols.TimeColumn - 1, Top, lh, TSongListPrinter::TapeLengthText(tapeLength));
        Cell(P, Cols.TimeColumn, Page.width(), Top, lh, TSongListPrinter::TotalText(seconds));
        Top += lh;
    }
};
TSongListRow RowOf(const TKorvanderSong* song)
{
    TSongListRow row;
    // A song of the tape that the database does not hold is listed as the tape names it.
    if (const TMissingSong* missing = TMissingSong::Of(song)) {
        row.Album = missing->TapeSong().Album;
        row.Time = missing->TapeSong().Time;
    } else if (song) {
        const TOwnerList<TKorvanderAlbum> albums = song->GetAlbums();
        if (const TKorvanderAlbum* album = albums.First())
            row.Album = album->GetTitle();
        row.Time = song->GetTime();
    }
    return row;
}
} // namespace

QFont TSongListPrinter::BodyFont() { return Arial(11, false); }
QFont TSongListPrinter::HeaderFont() { return Arial(14, true); }

QString TSongListPrinter::TimeText(qint16 seconds)
{
    const int s = seconds;
    // Three places are enough for the largest 16-bit time: 32767 s gives "546:07".
    return QStringLiteral("%1:%2").arg(s / 60, 3).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString TSongListPrinter::TotalText(qint64 seconds)
{
    // Pads short texts to six characters but does not cut longer ones.
    return TimeToText(seconds, QStringLiteral(":")).rightJustified(6);
}

QString TSongListPrinter::TotalCaption(int side)
{
    return tr("Side %1 total").arg(side);
}

QString TSongListPrinter::TapeLengthText(qint16 tapeLength)
{
    return tr("Tape length ") + TimeToText(tapeLength, QStringLiteral(":"));
}

QList<TSongListRow> TSongListPrinter::RowsOf(const TCassetteList* list)
{
    QList<TSongListRow> rows;
    if (!list)
        return rows;
    for (int i = 0; i < list->count(); ++i) {
        TSongListRow row = RowOf(list->SongAt(i));
        row.Song = list->item(i)->text();
        rows.append(row);
    }
    return rows;
}

QList<TSongListRow> TSongListPrinter::RowsOf(const QList<TKorvanderSong*>& songs)
{
    QList<TSongListRow> rows;
    rows.reserve(songs.size());
    for (const TKorvanderSong* song : songs) {
        // A null entry still gives a blank row, so the rows match the songs one for one.
        TSongListRow row = RowOf(song);
        if (song)
            row.Song = song->GetTitle();
        rows.append(row);
    }
    return rows;
}

TSongListPrinter::TColumns TSongListPrinter::Columns(QPainter& painter, int pageWidth)
{
    const QFont body(BodyFont(), painter.device());
    TColumns c;
    c.SongColumn = 0;
    // The time column leaves room for the widest time plus one inch at the right. With a page 600
    // wide, 72 dpi and a text 40 wide it starts at 488, and the album column at 244.
    c.TimeColumn = pageWidth - QFontMetrics(body, painter.device()).horizontalAdvance(QStringLiteral("000:00")) -
                   painter.device()->logicalDpiX();
    c.AlbumColumn = (c.SongColumn + c.TimeColumn) / 2;
    return c;
}

int TSongListPrinter::Paint(QPainter& painter, const QSize& pageSize, const QList<TSongListRow>& side1,
                            const QList<TSongListRow>& side2, const std::function<void()>& newPage,
                            TColumns* columns, const TTotals* totals)
{
    // No save/restore here: newPage may end the painter and begin it on the next page.
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    TJob job{painter, pageSize, Columns(painter, pageSize.width())};
    if (columns)
        *columns = job.Cols;
    job.Header();
    // A side without songs has nothing to sum up; an empty insert stays a bare header.
    job.Rows(side1, totals != nullptr, newPage);
    if (totals && !side1.isEmpty())
        job.Totals(1, totals->Side1, totals->TapeLength, newPage);
    job.Rows(side2, totals != nullptr, newPage);
    if (totals && !side2.isEmpty())
        job.Totals(2, totals->Side2, totals->TapeLength, newPage);
    return job.Pages;
}
