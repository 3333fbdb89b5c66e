// SPDX-License-Identifier: GPL-3.0-or-later
#include "songsgrid.h"

#include "exceptions.h"
#include "korvanderdb.h"
#include "korvandini.h"
#include "listpopup.h"
#include "settingspath.h"
#include "viewsettings.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <memory>

namespace {
// Shows the songs of the current album, one to a row, and opens them for editing while the
// database reports that it is being edited. LoadAlbum copies the stored songs into the cells; from
// then on the song getters and setters work on the cell text, not on the records. Audio sources
// are kept apart in FSources, keyed by grid row. LayoutColumns works out the column widths,
// FitTimeColumn widens the time column as times change, and the destructor stores the widths.
QString TrimRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && (s.at(end - 1) == u' ' || s.at(end - 1) == u'\t'))
        --end;
    return s.left(end);
}

QString TrimBoth(const QString& s)
{
    const QString r = TrimRight(s);
    qsizetype start = 0;
    while (start < r.size() && (r.at(start) == u' ' || r.at(start) == u'\t'))
        ++start;
    return r.mid(start);
}
}

TSongsGrid::TSongsGrid(QWidget* parent) : TKorvanderGrid(parent), FPopup(new QMenu(this))
{
    SetColCount(4);
    SetRowCount(2);
    SetFixedRows(1);
    SetFixedCols(1);
    SetDefaultColWidth(1024);
    SetGridLineWidth(1);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goTabs | goRowSelect
               | goThumbTracking);
    SetCells(ColTitle, 0, tr("Title"));
    SetCells(ColArtist, 0, tr("Artist (if different)"));
    SetCells(ColTime, 0, tr("Time"));
    setAccessibleName(tr("Songs of the album"));
    // A song's audio file goes to the status line as the mouse passes over its row.
    viewport()->setMouseTracking(true);
    Renumber();
    // Typed, read or loaded, a time keeps fitting its column.
    connect(Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // The model does not count the fixed column, so its column 2 is column 3 of the
                // grid.
                const int first = topLeft.column() + FixedCols(), last = bottomRight.column() + FixedCols();
                if (first <= ColTime && ColTime <= last)
                    FitTimeColumn();
            });
    connect(Model(), &QAbstractItemModel::modelReset, this, &TSongsGrid::FitTimeColumn);
    // A row that goes takes its source along, so a row made again starts without one.
    connect(Model(), &QAbstractItemModel::modelReset, this,
            [this] { FSources.removeIf([this](const auto it) { return it.key() >= RowCount(); }); });
}

TSongsGrid::~TSongsGrid()
{
    SaveColumnWidths();
}

void TSongsGrid::SetMarkSongsUsedOnTape(bool on)
{
    FMarkSongsUsedOnTape = on;
    if (on) {
        SetColCount(5);
        SetCells(ColOnTape, 0, tr("On Tape"));
        SetColumnKind(ColOnTape, 1);
    } else {
        SetColCount(4);
    }
    // Zero tells FitTimeColumn that no layout is in force; LayoutColumns records the real width
    // once the new set of columns is laid out.
    FLastWidth = 0;
    LayoutColumns();
}

// Turns a song number counted from 1 into a grid row, and throws for a number below 1 or past the
// last row, so the song accessors cannot add rows by accident. Callers mark the message with
// QT_TR_NOOP for the translation tools; it is translated only when thrown.
int TSongsGrid::RowOf(int n, const char* message) const
{
    const int r = SongRow(n);
    if (n < 1 || r >= RowCount())
        throw ERangeError(tr(message));
    return r;
}

QString TSongsGrid::SongTitle(int n) const
{
    return Cells(ColTitle, RowOf(n, QT_TR_NOOP("Getting the song title can not be used to create a new song")));
}

void TSongsGrid::SetSongTitle(int n, const QString& title)
{
    SetCells(ColTitle, RowOf(n, QT_TR_NOOP("Setting the song title can not be used to create a new song")), title);
}

QString TSongsGrid::SongArtist(int n) const
{
    return Cells(ColArtist, RowOf(n, QT_TR_NOOP("Getting the song artist can not be used to create a new song")));
}

void TSongsGrid::SetSongArtist(int n, const QString& artist)
{
    SetCells(ColArtist, RowOf(n, QT_TR_NOOP("Setting the song artist can not be used to create a new song")), artist);
}

// Parses the cell on each call, so typed text counts at once: an empty cell gives 0, text that is
// no time gives -1.
int TSongsGrid::SongTime(int n) const
{
    return ParseTime(Cells(ColTime, RowOf(n, QT_TR_NOOP("Getting the song time can not be used to create a new song"))));
}

void TSongsGrid::SetSongTime(int n, qint32 seconds)
{
    SetCells(ColTime, RowOf(n, QT_TR_NOOP("Setting the song time can not be used to create a new song")), TimeText(seconds));
}

bool TSongsGrid::SongOnTape(int n) const
{
    const int r = RowOf(n, QT_TR_NOOP("Getting the song on tape flag can not be used to create a new song"));
    // The mark is tested first because the On Tape column exists only while marking is on. A bad
    // song number throws either way.
    return FMarkSongsUsedOnTape && !Cells(ColOnTape, r).isEmpty();
}

void TSongsGrid::SetSongOnTape(int n, bool onTape)
{
    const int r = RowOf(n, QT_TR_NOOP("Setting the song on tape flag can not be used to create a new song"));
    if (FMarkSongsUsedOnTape)
        SetCells(ColOnTape, r, onTape ? QStringLiteral("Y") : QString());
}

TAudioSource TSongsGrid::SongSource(int n) const
{
    return FSources.value(RowOf(n, QT_TR_NOOP("Getting the song source can not be used to create a new song")));
}

void TSongsGrid::SetSongSource(int n, const TAudioSource& source)
{
    const int r = RowOf(n, QT_TR_NOOP("Setting the song source can not be used to create a new song"));
    // Empty sources are not stored, so an entry in FSources means that CellHint has something to
    // describe.
    if (source.IsEmpty())
        FSources.remove(r);
    else
        FSources.insert(r, source);
    // The hint of the row follows.
    const QModelIndex first = Model()->index(r - FixedRows(), 0);
    // Model indexes leave out the fixed row and column: song 1 is model row 0, and with four grid
    // columns the last model column is 2.
    const QModelIndex last = Model()->index(r - FixedRows(), std::max(0, ColCount() - FixedCols() - 1));
    Q_EMIT Model()->dataChanged(first, last, {Qt::ToolTipRole, Qt::StatusTipRole});
}

void TSongsGrid::SetSourceLookup(QObject* owner, std::function<TAudioSource(quint32)> lookup,
                                 std::function<QString(const TAudioSource&)> describe)
{
    // Both functions are called only while the owner is set, so a null owner empties the sources
    // and switches the hints off.
    FLookupOwner = owner;
    FLookup = std::move(lookup);
    FDescribe = std::move(describe);
    RefreshSources();
}

void TSongsGrid::RefreshSources()
{
    // While editing, the rows may no longer match the stored records by position, and a lookup
    // could give a row the file of another song.
    if (DataSource() && DataSource()->Editing())
        return;
    const TOwnerList<TKorvanderRecord>* records = Records();
    const int count = records ? int(records->Count()) : 0;
    for (int i = 0; i < count && i < SongCount(); ++i)
        SetSongSource(i + 1, FLookupOwner && FLookup ? FLookup(records->Items(i)->Handle()) : TAudioSource());
}

QString TSongsGrid::CellHint(int, int row) const
{
    const auto it = FSources.constFind(row);
    if (it == FSources.cend() || !FLookupOwner || !FDescribe)
        return QString();
    return FDescribe(*it);
}

void TSongsGrid::contextMenuEvent(QContextMenuEvent* event)
{
    ShowListPopup(this, FPopup, event);
}

// A time of 0 becomes an empty text, which ParseTime reads as 0 again; 125 becomes "2:05" and
// comes back as 125.
QString TSongsGrid::TimeText(qint32 seconds)
{
    if (seconds == 0)
        return {};
    return QString::asprintf("%d:%02d", seconds / 60, seconds % 60);
}

// Accepts minutes, a colon and exactly two digits, with blanks or tabs around them; an empty text
// is 0 and anything else is -1. The minutes may be left out and the seconds may pass 59: ":30"
// gives 30 and "1:75" gives 60 + 75 = 135.
int TSongsGrid::ParseTime(const QString& text)
{
    const QString s = TrimBoth(text);
    if (s.isEmpty())
        return 0;
    qsizetype i = 0;
    qint64 minutes = 0;
    while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9') {
        minutes = minutes * 10 + (s.at(i).unicode() - u'0');
        // Far past what fits: the answer is "not a time" whatever follows.
        if (minutes > 32767)
            return -1;
        ++i;
    }
    if (i >= s.size() || s.at(i) != u':' || s.size() - i - 1 != 2)
        return -1;
    const QChar tens = s.at(i + 1);
    const QChar ones = s.at(i + 2);
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    const qint64 total = minutes * 60 + (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
    // The largest time accepted is 546:07, which is 546 * 60 + 7 = 32767 seconds; 546:08 gives -1.
    return total > 32767 ? -1 : static_cast<int>(total);
}

void TSongsGrid::TrimCells()
{
    for (int r = FixedRows(); r < RowCount(); ++r) {
        for (int c = FixedCols(); c < ColCount(); ++c) {
            const QString& cell = Cells(c, r);
            // Only cells that end in a blank or tab are written back; blanks at the start stay.
            if (!cell.isEmpty() && (cell.endsWith(u' ') || cell.endsWith(u'\t')))
                SetCells(c, r, TrimRight(cell));
        }
    }
}

void TSongsGrid::Renumber()
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCells(0, r, QString::number(r - FixedRows() + 1));
}

void TSongsGrid::SelectCell(int col, int row)
{
    FocusCell(col, row);
    FocusCurrentCell();
}

void TSongsGrid::LoadItems()
{
    TKorvanderDB* db = DataSource();
    if (db && db->CurrentAlbum())
        SetRecords(std::make_unique<TOwnerList<TKorvanderRecord>>(ToRecordList(db->CurrentAlbum()->GetSongs())));
    else
        SetRecords(std::make_unique<TOwnerList<TKorvanderRecord>>());
}

void TSongsGrid::LoadAlbum()
{
    // The records are dropped and read again, so cell text that was never stored is lost.
    // SongMarkChanged therefore stays away from here during editing.
    ClearRecords();
    LoadItems();
    const TOwnerList<TKorvanderRecord>* records = Records();
    const int count = records ? static_cast<int>(records->Count()) : 0;
    BeginUpdate();
    if (count > 0) {
        // The rows must exist before the cells are filled, because the song setters throw for a
        // row past the last.
        SetRowCount(FixedRows() + count);
    } else {
        // An album without songs gets blank rows. Rows that are reused may still hold the text of
        // the album shown before, so each cell but the number is emptied.
        SetRowCount(FixedRows() + EditingRows);
        for (int r = FixedRows(); r < RowCount(); ++r)
            for (int c = 1; c < ColCount(); ++c)
                SetCells(c, r, QString());
    }
    QStringList artists;
    artists.reserve(count);
    bool useArtist = false;
    for (int i = 0; i < count; ++i) {
        const auto* song = static_cast<const TKorvanderSong*>(records->Items(i));
        const std::unique_ptr<TKorvanderArtist> artist = song->GetArtist();
        artists.append(artist ? artist->GetTitle() : QString());
        // Comparing with the first song is enough to find any difference. Artists A, A, B fill the
        // column in all three rows; A, A, A leave it empty. A song without an artist counts as an
        // empty name.
        if (i > 0 && artists.at(i) != artists.at(0))
            useArtist = true;
    }
    Renumber();
    for (int i = 0; i < count; ++i) {
        const auto* song = static_cast<const TKorvanderSong*>(records->Items(i));
        SetSongTitle(i + 1, song->GetTitle());
        SetSongArtist(i + 1, useArtist ? artists.at(i) : QString());
        SetSongTime(i + 1, song->GetTime());
        if (FMarkSongsUsedOnTape)
            SetSongOnTape(i + 1, song->GetUsedOnTape());
    }
    EndUpdate();
    // RefreshSources does nothing while editing, so the old sources must go first or they would
    // stay on the rows of the new album.
    FSources.clear();
    RefreshSources();
    FocusCell(FixedCols(), FixedRows());
    scrollToTop();
}

bool TSongsGrid::ShowsCheckBox(int, int row) const
{
    // During editing a blank row may become a song, so every row gets its box; otherwise only rows
    // backed by a record do.
    if (Options() & goEditing)
        return true;
    const TOwnerList<TKorvanderRecord>* records = Records();
    return records && row - FixedRows() < records->Count();
}

void TSongsGrid::AlbumChanged()
{
    LoadAlbum();
}

void TSongsGrid::SongMarkChanged()
{
    // Reloading while editing would replace what is being typed with the stored songs.
    if (DataSource() && DataSource()->Editing())
        return;
    LoadAlbum();
}

void TSongsGrid::EditingChanged()
{
    // Without a database the grid counts as read-only.
    SetReadOnly(!(DataSource() && DataSource()->Editing()));
}

void TSongsGrid::SetReadOnly(bool readOnly)
{
    // This comes before the options change and the rows are cut, so that text still in an open
    // editor is in its cell when the titles are tested.
    CommitEditor();
    // The ground is a role of the theme, not a colour taken from it once, so that it follows
    // a theme changed while the window is open.
    viewport()->setBackgroundRole(readOnly ? QPalette::Button : QPalette::Base);
    if (readOnly) {
        SetOptions((Options() & ~(goEditing | goAlwaysShowEditor)) | goRowSelect);
        FocusCell(FixedCols(), FixedRows());
        // Trailing blank rows go: the first empty title from the second row on ends the list.
        for (int r = FixedRows() + 1; r < RowCount(); ++r) {
            if (Cells(ColTitle, r).isEmpty()) {
                // Row r itself goes: with titles in rows 1 to 3 and row 4 blank, the count becomes
                // 4, the heading and three songs. Starting at the second song row means that one
                // row always remains.
                SetRowCount(r);
                break;
            }
        }
    } else {
        SetOptions((Options() | goEditing | goAlwaysShowEditor) & ~goRowSelect);
        // Taken before the grid grows, since it tells the songs already there from the rows added.
        const int oldCount = RowCount();
        // An album of more than 100 songs keeps a row for each of them.
        BeginUpdate();
        SetRowCount(FixedRows() + std::max<int>(EditingRows, oldCount - FixedRows()));
        Renumber();
        // Only added rows are blanked, and from column 1 on, because Renumber has just written
        // column 0.
        for (int r = oldCount; r < RowCount(); ++r) {
            for (int c = 1; c < ColCount(); ++c)
                SetCells(c, r, QString());
            FSources.remove(r);
        }
        EndUpdate();
    }
    FReadOnly = readOnly;
    FocusCell(FixedCols(), FixedRows());
    scrollToTop();
}

QString TSongsGrid::IniPath() const { return SettingsFilePath(FIniFileName); }

// Picks the time text with the most characters and adds the larger of the heading's and the cell's
// padding, so the result suits both.
int TSongsGrid::TimeColumnWidth() const
{
    QString longest;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const QString& text = Cells(ColTime, r);
        if (text.size() > longest.size())
            longest = text;
    }
    // A cell draws its text inside a margin on either side and its grid line.
    const int headingPad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
    const int cellPad = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + GridLineWidth();
    return TimeTextWidth(fontMetrics(), longest.trimmed()) + std::max(headingPad, cellPad);
}

void TSongsGrid::FitTimeColumn()
{
    // FFitting stops a nested call while the widths are being changed, and a zero FLastWidth means
    // there are no laid out widths to adjust yet.
    if (FFitting || ColCount() <= ColTime || FLastWidth == 0)
        return;
    const int needed = TimeColumnWidth();
    const int have = ColWidths(ColTime);
    if (needed <= have)
        return;
    FFitting = true;
    // The title pays for the growth, so the total stays the same until the title reaches zero: if
    // 50 is needed and 42 is there, a title of 300 shrinks to 292. The time column is never
    // narrowed here.
    SetColWidths(ColTitle, std::max(0, ColWidths(ColTitle) - (needed - have)));
    SetColWidths(ColTime, needed);
    FFitting = false;
}

void TSongsGrid::LayoutColumns()
{
    if (ColCount() <= 3)
        return;
    const QString path = IniPath();
    const QString section = objectName();
    // The object name is the section of the settings file; without a name or a path the default
    // widths are used.
    const bool useIni = !path.isEmpty() && !section.isEmpty();
    std::unique_ptr<TKorvandIni> ini;
    if (useIni)
        ini = std::make_unique<TKorvandIni>(path);
    auto read = [&](int col, int def) {
        if (!ini)
            return def;
        // A negative stored width is treated as if none were stored.
        const int v = ini->ReadInt16(section, ViewSettings::ColWidthKey(col), def);
        return v < 0 ? def : v;
    };
    // Cells and header sections keep a margin on either side of their text.
    const int pad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
    const QFontMetrics fm = fontMetrics();
    const int col0 = read(0, fm.horizontalAdvance(QStringLiteral("100")) + pad);
    // A stored time width never cuts a time shown (100 minutes and more need a digit more).
    const int col3 = std::max(read(3, fm.horizontalAdvance(QStringLiteral(" 88:88")) + pad), TimeColumnWidth());
    // Room for the scroll bar is set aside even when none shows. A width of 600 with columns of 30
    // and 50, lines of 1 and a bar of 16 leaves 600 - 30 - 50 - 4 - 16 = 500.
    int remaining = width() - col0 - col3 - 4 * GridLineWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int col4 = 0;
    if (ColCount() == 5) {
        col4 = read(4, fm.horizontalAdvance(tr("On Tape")) + pad);
        remaining -= col4 + GridLineWidth();
    }
    remaining = std::max(0, remaining);
    // The artist column is at least as wide as its heading needs, but the title keeps a quarter.
    const int artistHeading = horizontalHeader()->sectionSizeHint(ColArtist - FixedCols());
    // With 500 left and a heading of 200, the third is 166, so the artist gets 200 and the title
    // 300. With only 200 left the heading is held to 150, and the title keeps 50. A stored width
    // overrides this default.
    const int col2 = read(2, std::max(remaining / 3, std::min(artistHeading, remaining * 3 / 4)));
    // The title takes whatever width is free, so a wider window widens the titles.
    const int col1 = std::max(0, remaining - col2);
    SetColWidths(0, col0);
    SetColWidths(1, col1);
    SetColWidths(2, col2);
    SetColWidths(3, col3);
    if (ColCount() == 5)
        SetColWidths(4, col4);
    // The limit keeps the cast to 16 bits from wrapping to a negative number.
    FLastWidth = static_cast<qint16>(std::min(width(), 32767));
}

void TSongsGrid::SaveColumnWidths()
{
    const QString path = IniPath();
    if (path.isEmpty() || objectName().isEmpty())
        return;
    TKorvandIni ini(path);
    for (int c = 0; c < 4; ++c)
        ini.WriteInteger(objectName(), ViewSettings::ColWidthKey(c), ColWidths(c));
}

void TSongsGrid::resizeEvent(QResizeEvent* event)
{
    TKorvanderGrid::resizeEvent(event);
    // A change of height alone leaves the widths as they are, including those set by dragging a
    // column.
    if (width() != FLastWidth)
        LayoutColumns();
}
