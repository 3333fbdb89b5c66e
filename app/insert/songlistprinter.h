// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;
class TCassetteList;
class TKorvanderSong;

// One row of the printed song list.
struct TSongListRow {
    QString Song;
    QString Album;
    qint16 Time = 0;
};

// Draws the song list (song, album, time; header on every page) on any painter: printer,
// PDF or picture. Positions are device pixels of the painter's device.
class TSongListPrinter {
    Q_DECLARE_TR_FUNCTIONS(TSongListPrinter)

public:
    struct TColumns {
        int SongColumn = 0;
        int AlbumColumn = 0;
        int TimeColumn = 0;
    };
    // Printed in bold under the songs of each side that has any: the time the side takes
    // (as the insert window shows it) and the length of the tape.
    struct TTotals {
        qint64 Side1 = 0;
        qint64 Side2 = 0;
        qint16 TapeLength = 0;
    };

    // "Arial" 11 points for the rows, 14 points bold for the header.
    static QFont BodyFont();
    static QFont HeaderFont();
    // Minutes right-aligned in three places: 3725 s gives " 62:05".
    static QString TimeText(qint16 seconds);
    // The same for a sum of times, which may exceed 16 bits or be negative: " 45:00", "-0:07".
    static QString TotalText(qint64 seconds);
    // The words of a side's totals row: "Side 1 total" and "Tape length 90:00".
    static QString TotalCaption(int side);
    static QString TapeLengthText(qint16 tapeLength);
    // The rows a side list shows, titles as listed, album and time from each entry.
    static QList<TSongListRow> RowsOf(const TCassetteList* list);
    // The same for song entries: their titles, first albums and times.
    static QList<TSongListRow> RowsOf(const QList<TKorvanderSong*>& songs);

    static TColumns Columns(QPainter& painter, int pageWidth);
    // Prints side 1 then side 2 on pages of pageSize; newPage is called to start each page
    // after the first (and must leave the painter ready to draw on it). Returns the number
    // of pages used; the columns used are stored in columns when given. With totals, each
    // side's songs are followed by its totals row, never alone on a page: the side's last
    // song goes to the next page with it.
    static int Paint(QPainter& painter, const QSize& pageSize, const QList<TSongListRow>& side1,
                     const QList<TSongListRow>& side2, const std::function<void()>& newPage,
                     TColumns* columns = nullptr, const TTotals* totals = nullptr);
};
