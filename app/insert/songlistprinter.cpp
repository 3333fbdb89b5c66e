#include "songlistprinter.h"

#include "cassettelist.h"
#include "korvanderalbum.h"
#include "korvandersong.h"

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
        Cell(P, Cols.SongColumn, Cols.AlbumColumn - 1, Top, lh, QStringLiteral("Song"));
        Cell(P, Cols.AlbumColumn, Cols.TimeColumn - 1, Top, lh, QStringLiteral("Album"));
        Cell(P, Cols.TimeColumn, Page.width(), Top, lh, QStringLiteral("Time"));
        // The rule keeps about a point clear of the descender of the "g", even where a font's
        // glyphs reach below its stated descent.
        const int inkBottom = fm.ascent() + fm.tightBoundingRect(QStringLiteral("Song Album Time")).bottom() + 1;
        Top += std::max(lh, inkBottom) + std::max(1, P.device()->logicalDpiY() / 72);
        const int penWidth = 2;
        // The rule covers Top and the row below it.
        P.fillRect(QRect(Cols.SongColumn, Top, Page.width() - Cols.SongColumn, penWidth), Qt::black);
        Top += penWidth + 2;
    }

    void Rows(const QList<TSongListRow>& rows, const std::function<void()>& newPage)
    {
        const QFont body(TSongListPrinter::BodyFont(), P.device());
        P.setFont(body);
        const int lh = QFontMetrics(body, P.device()).height();
        for (const TSongListRow& r : rows) {
            // A row that would reach past the page starts a new one.
            if (Top + lh > Page.height() && newPage) {
                newPage();
                ++Pages;
                Top = 0;
                Header();
                P.setFont(body);
            }
            Cell(P, Cols.SongColumn, Cols.AlbumColumn - 1, Top, lh, r.Song);
            Cell(P, Cols.AlbumColumn, Cols.TimeColumn - 1, Top, lh, r.Album);
            Cell(P, Cols.TimeColumn, Page.width(), Top, lh, TSongListPrinter::TimeText(r.Time));
            Top += lh;
        }
    }
};
TSongListRow RowOf(const TKorvanderSong* song)
{
    TSongListRow row;
    if (song) {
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
    return QStringLiteral("%1:%2").arg(s / 60, 3).arg(s % 60, 2, 10, QLatin1Char('0'));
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
    c.TimeColumn = pageWidth - QFontMetrics(body, painter.device()).horizontalAdvance(QStringLiteral("000:00")) -
                   painter.device()->logicalDpiX();
    c.AlbumColumn = (c.SongColumn + c.TimeColumn) / 2;
    return c;
}

int TSongListPrinter::Paint(QPainter& painter, const QSize& pageSize, const QList<TSongListRow>& side1,
                            const QList<TSongListRow>& side2, const std::function<void()>& newPage,
                            TColumns* columns)
{
    // No save/restore here: newPage may end the painter and begin it on the next page.
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    TJob job{painter, pageSize, Columns(painter, pageSize.width())};
    if (columns)
        *columns = job.Cols;
    job.Header();
    job.Rows(side1, newPage);
    job.Rows(side2, newPage);
    return job.Pages;
}
