// SPDX-License-Identifier: GPL-3.0-or-later
#include "albumeditor.h"

#include "dialogs.h"
#include "exceptions.h"
#include "korvanderartist.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "korvanderfieldctrl.h"
#include "notifylink.h"
#include "songsgrid.h"
#include "sourceindex.h"
#include "waitcursor.h"

#include <QAction>
#include <QWidget>

namespace {
// Takes one album through creating, editing, saving, deleting and undeleting, between a set of
// field controls, a song grid and the database. Starting an edit keeps a copy of the shown album
// in FSavedAlbum for Cancel. Saving commits and trims the input, checks it, reads it into a
// TAlbumEntries, and then replaces the old album by a newly created one instead of changing it in
// place. FShownAlbum keeps alive the object last handed to the database as current, and FDeleted
// holds what Undo needs. Database events come back through FLink to HandleEvent, which refreshes
// the commands and drops copies that no longer apply.
void EnableAll(const QList<QObject*>& targets, bool enabled)
{
    for (QObject* o : targets) {
        if (auto* action = qobject_cast<QAction*>(o))
            action->setEnabled(enabled);
        else if (auto* widget = qobject_cast<QWidget*>(o))
            widget->setEnabled(enabled);
    }
}

// Media whose albums may be saved without a typed title; CheckEntries compares these with the text
// of the media control.
const QString Media45 = QStringLiteral("45");
const QString Media3InchCD = QStringLiteral("3\" CD");

// Column 0 holds the row numbers, which stay where they are.
bool SongRowHasText(const TSongsGrid* g, int row)
{
    for (int c = 1; c < g->ColCount(); ++c)
        if (!g->Cells(c, row).isEmpty())
            return true;
    return false;
}
// A row's sound moves with its cells.
void CopySongRow(TSongsGrid* g, int from, int to)
{
    for (int c = 1; c < g->ColCount(); ++c)
        g->SetCells(c, to, g->Cells(c, from));
    // Sources are addressed by song number, not by grid row: with one fixed row, grid row 1 is
    // song 1 and row 5 is song 5.
    g->SetSongSource(to - g->FixedRows() + 1, g->SongSource(from - g->FixedRows() + 1));
}
void ClearSongRow(TSongsGrid* g, int row)
{
    for (int c = 1; c < g->ColCount(); ++c)
        g->SetCells(c, row, QString());
    g->SetSongSource(row - g->FixedRows() + 1, TAudioSource());
}

// The edit in progress is kept, and the cursor stays on the cell it was on.
template <class F> void RearrangeSongRows(TSongsGrid* g, F rearrange)
{
    // Must come before any row moves: text still in the open cell editor belongs to the row as it
    // stands now, and would otherwise miss the copying.
    g->CommitEditor();
    const int row = g->Row();
    const int col = g->Col();
    g->BeginUpdate();
    rearrange(row);
    g->EndUpdate();
    g->FocusCell(col, row);
}
}

TAlbumEditor::TAlbumEditor(TKorvanderDB* db, const QList<TKorvanderFieldCtrl*>& fields, TSongsGrid* grid,
                           QWidget* dialogParent, QObject* owner)
    : QObject(owner), FDB(db), FGrid(grid), FDialogParent(dialogParent), FLink(new TNotifyLink(this))
{
    for (TKorvanderFieldCtrl* f : fields)
        FFields.append(f);
    // Padding with null up to seven entries lets the other methods use at(0) to at(6) without a
    // range check; they test for null instead.
    while (FFields.size() < 7)
        FFields.append(nullptr);
    // The handler is in place before the link gets its database, so no event can arrive without
    // one.
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { HandleEvent(info); };
    FLink->SetDataSource(db);
}

TAlbumEditor::~TAlbumEditor() = default;

void TAlbumEditor::SetInsertHasMusic(const QObject* owner, std::function<bool(const TKorvanderAlbum*)> hasMusic)
{
    FInsertHasMusic.Set(owner, std::move(hasMusic));
}

void TAlbumEditor::SetDiscReady(bool ready)
{
    FDiscReady = ready;
    UpdateCommands();
}

void TAlbumEditor::SetCommands(const TAlbumEditorCommands& commands)
{
    FCommands = commands;
    UpdateCommands();
}

// Works out every command's state afresh from the database and the flags, so it may be called at
// any time and in any order. A change to FDeleted or FDiscReady raises no event here, so whoever
// changes them calls this.
void TAlbumEditor::UpdateCommands()
{
    const bool editing = FDB && FDB->Editing();
    const bool shown = FDB && FDB->CurrentAlbum();
    EnableAll(FCommands.NewAlbum, !editing);
    EnableAll(FCommands.EditAlbum, !editing && shown);
    EnableAll(FCommands.DeleteAlbum, shown && !editing);
    EnableAll(FCommands.SaveChanges, editing);
    EnableAll(FCommands.CancelEditing, editing);
    EnableAll(FCommands.InsertSong, editing);
    EnableAll(FCommands.DeleteSong, editing);
    EnableAll(FCommands.ReadTimes, editing && FDiscReady);
    EnableAll(FCommands.ReadFiles, editing);
    EnableAll(FCommands.UndoDelete, !editing && FDeleted);
}

void TAlbumEditor::HandleEvent(TKorvanderDBEventInfo* info)
{
    // Undo Delete Album holds only until the next change of the database.
    switch (info->Event) {
    case deCleared:
    case deLoaded:
    case deFieldsChanged:
    case deAlbumDeleted:
    case deRecordsAdded:
    case deSongMarkChanged:
        // Deleting and undoing raise these same events themselves; FUndoChange keeps them from
        // discarding the copy that is being made or used. Events that only change the selection or
        // the edit mode are not in this list, so browsing keeps the undo.
        if (!FUndoChange && FDeleted) {
            FDeleted.reset();
            UpdateCommands();
        }
        break;
    default: break;
    }
    switch (info->Event) {
    case deCleared:
    case deLoaded:
        // Every handle of the old database is gone.
        if (!FStoring)
            FSavedAlbum.reset();
        UpdateCommands();
        break;
    case deEditingChanged:
    case deAlbumChanged: UpdateCommands(); break;
    default: break;
    }
}

void TAlbumEditor::SetSavedAlbum(TKorvanderAlbum* album)
{
    // A copy of our own: the shown object belongs to a selector that may rebuild its lists.
    FSavedAlbum = album ? std::make_unique<TKorvanderAlbum>(FDB, album->Handle()) : nullptr;
}

void TAlbumEditor::FocusTitle()
{
    if (FFields.at(0))
        FFields.at(0)->setFocus(Qt::OtherFocusReason);
}

void TAlbumEditor::ShowError(const QString& text)
{
    TDialogs::Message(FDialogParent, TMsgKind::Error, text);
}

// True when the caller may go on, either because the insert holds nothing of the current album or
// because the user agreed. The signal goes out before the caller changes anything, while the album
// can still be looked up.
bool TAlbumEditor::ConfirmInsertRemoval()
{
    TKorvanderAlbum* album = FDB->CurrentAlbum();
    if (!album || !FInsertHasMusic(album))
        return true;
    const QString question = tr("Some songs on this album are also on the cassette insert. If you proceed, they will be "
                                "removed from the insert.  Do you want to proceed?");
    if (TDialogs::Message(FDialogParent, TMsgKind::Warning, question, TMsgButtons::YesNo) != TMsgResult::Yes)
        return false;
    Q_EMIT InsertRemovalConfirmed(album);
    return true;
}

void TAlbumEditor::NewAlbum()
{
    if (!FDB || FDB->Editing())
        return;
    SetSavedAlbum(FDB->CurrentAlbum());
    // Having no current album is what later tells SaveChangesClick that there is no old album to
    // delete. The copy for Cancel therefore has to be taken first.
    FDB->SetCurrentAlbum(nullptr);
    FDB->SetEditing(true);
    FocusTitle();
}

void TAlbumEditor::EditAlbum()
{
    if (!FDB || FDB->Editing() || !FDB->CurrentAlbum())
        return;
    if (!ConfirmInsertRemoval())
        return;
    // The album stays current during the edit, unlike in NewAlbum, so that saving knows which one
    // to replace.
    SetSavedAlbum(FDB->CurrentAlbum());
    FDB->SetEditing(true);
    FocusTitle();
}

void TAlbumEditor::CancelEditing()
{
    if (!FDB)
        return;
    // Moved out before edit mode ends, so that no event raised by the next calls can clear it.
    // When nothing was shown before the edit, it is null and Cancel shows no album.
    std::unique_ptr<TKorvanderAlbum> saved = std::move(FSavedAlbum);
    FDB->SetEditing(false);
    FDB->SetCurrentAlbum(saved.get());
    // The previous copy is no longer on display; this one is until something else is chosen.
    FShownAlbum = std::move(saved);
}

// The fixed heading rows do not count: inserting or deleting there would overwrite the headings.
bool TAlbumEditor::SongRowActive() const
{
    return FDB && FDB->Editing() && FGrid && FGrid->Row() >= FGrid->FixedRows() && FGrid->Row() < FGrid->RowCount();
}

void TAlbumEditor::InsertSongClick()
{
    if (!SongRowActive())
        return;
    RearrangeSongRows(FGrid, [g = FGrid](int row) {
        // A filled last row moves into a new row instead of being pushed off the grid.
        if (SongRowHasText(g, g->RowCount() - 1)) {
            g->SetRowCount(g->RowCount() + 1);
            g->Renumber();
        }
        // Runs from the bottom up, so each row is copied before it is overwritten. With rows 1 to
        // 4 and the cursor on 2, row 3 goes to 4, row 2 goes to 3, and row 2 is then cleared.
        for (int r = g->RowCount() - 1; r > row; --r)
            CopySongRow(g, r - 1, r);
        ClearSongRow(g, row);
    });
}

void TAlbumEditor::DeleteSongClick()
{
    if (!SongRowActive())
        return;
    RearrangeSongRows(FGrid, [g = FGrid](int row) {
        // Runs from the top down for the same reason: with rows 1 to 4 and the cursor on 2, row 3
        // goes to 2, row 4 goes to 3, and row 4 is cleared. The grid keeps its number of rows.
        for (int r = row; r < g->RowCount() - 1; ++r)
            CopySongRow(g, r + 1, r);
        ClearSongRow(g, g->RowCount() - 1);
    });
}

void TAlbumEditor::DeleteAlbumMenuClick()
{
    if (!FDB || FDB->Editing() || !FDB->CurrentAlbum())
        return;
    if (!ConfirmInsertRemoval())
        return;
    // Our own object: the shown one may be freed by the views while the album goes.
    TKorvanderAlbum album(FDB, FDB->CurrentAlbum()->Handle());
    // Everything is read out before the delete, since the album's fields and songs cannot be asked
    // for afterwards. It becomes the undo copy only once the delete has succeeded, so a failed one
    // leaves an earlier undo copy in place.
    auto deleted = std::make_unique<TDeletedAlbum>(KeepForUndo(album));
    FUndoChange = true;
    try {
        FDB->DeleteAlbum(&album);
    } catch (...) {
        FUndoChange = false;
        throw;
    }
    FUndoChange = false;
    FDeleted = std::move(deleted);
    UpdateCommands();
}

// Copies the album as plain values, without handles, because CreateNew will build a new record
// from them. Item indexes count from 0 with -1 for no choice, while CreateNew takes them from 1,
// hence the added 1 that turns -1 into 0.
TDeletedAlbum TAlbumEditor::KeepForUndo(const TKorvanderAlbum& album) const
{
    TDeletedAlbum d;
    d.Title = album.GetTitle();
    d.Media = static_cast<qint16>(album.GetFieldItemIndex(2) + 1);
    // The album's fields after the media are the user fields in use: choices first, then texts.
    qint16 field = 3;
    for (int n = 0; n < 2; ++n) {
        qint16 count = 0;
        FDB->GetUserChoiceFieldInfo(static_cast<qint16>(n + 1), &count);
        // The field number advances only for fields in use. If just choice 2 and text 1 are in
        // use, choice 2 is read from field 3 and text 1 from field 4.
        if (count > 0)
            d.UserChoice[n] = static_cast<qint16>(album.GetFieldItemIndex(field++) + 1);
    }
    for (int n = 0; n < 2; ++n) {
        bool inUse = false;
        FDB->GetUserTextFieldInfo(static_cast<qint16>(n + 1), &inUse);
        if (inUse)
            d.UserText[n] = album.GetFieldText(field++);
    }
    for (TKorvanderSong* song : album.GetSongs()) {
        const std::unique_ptr<TKorvanderArtist> artist = song->GetArtist();
        d.Songs.append({song->GetTitle(), artist ? artist->GetTitle() : QString(), song->GetTime(),
                        song->GetUsedOnTape(), FSources ? FSources->Source(song->Handle()) : TAudioSource()});
    }
    return d;
}

void TAlbumEditor::UndoDeleteAlbum()
{
    if (!FDB || FDB->Editing() || !FDeleted)
        return;
    // Taking the copy out of FDeleted makes the undo usable once; the UpdateCommands at the end
    // then disables the command.
    const std::unique_ptr<TDeletedAlbum> d = std::move(FDeleted);
    std::unique_ptr<TKorvanderAlbum> album;
    {
        TWaitCursor wait;
        FUndoChange = true;
        try {
            album = TKorvanderAlbum::CreateNew(FDB, d->Title, d->UserText[0], d->UserText[1], d->Media,
                                               d->UserChoice[0], d->UserChoice[1]);
            album->BeginAddSong();
            int track = 0;
            for (const TDeletedAlbum::Song& s : d->Songs) {
                const auto artist = TKorvanderArtist::CreateNew(FDB, s.Artist);
                // Tracks count from 1 and are capped at 32767, the largest value of the 16-bit
                // parameter, so a longer list cannot wrap to negative numbers.
                const auto stored
                    = album->AddSong(s.Title, s.Time, artist.get(), static_cast<qint16>(std::min(++track, 32767)));
                stored->SetUsedOnTape(s.OnTape);
                if (FSources)
                    FSources->SetSource(stored->Handle(), s.Source);
            }
            album->FinishAddSong();
            FDB->ResequenceArtists();
            FDB->ResequenceAlbums();
            FDB->ResequenceSongs();
        } catch (...) {
            FUndoChange = false;
            throw;
        }
        FUndoChange = false;
    }
    // The new object becomes current before FShownAlbum is replaced, because the assignment
    // destroys the old object, which may have been the current one until then.
    FDB->SetCurrentAlbum(album.get());
    FShownAlbum = std::move(album);
    UpdateCommands();
}

// Stops at the first problem, reports it and puts the cursor where it can be mended. It expects
// trimmed input, since a cell of blanks would not count as empty.
bool TAlbumEditor::CheckEntries()
{
    TKorvanderFieldCtrl* title = FFields.at(0);
    TKorvanderFieldCtrl* artist = FFields.at(1);
    TKorvanderFieldCtrl* media = FFields.at(2);
    if (!title || !FGrid)
        return false;
    if (title->Text().isEmpty()) {
        const QString mediaName = media ? media->ItemText() : QString();
        // An untitled album on one of these media gets the medium's name in brackets, such as
        // [45], written into the control so that it is saved like a typed title.
        if (mediaName == Media45 || mediaName == Media3InchCD) {
            title->SetText(QStringLiteral("[") + mediaName + QStringLiteral("]"));
        } else {
            ShowError(tr("Please enter an album title."));
            FocusTitle();
        }
    }
    if (title->Text().isEmpty())
        return false;
    // With an album artist, songs may leave their own artist empty, as StoreSong then falls back
    // on the album's.
    const bool albumArtist = artist && !artist->Text().isEmpty();
    TSongsGrid* g = FGrid;
    if (g->SongTitle(1).isEmpty() && g->SongArtist(1).isEmpty() && g->SongTime(1) == 0) {
        ShowError(tr("Please enter at least one song."));
        g->SelectCell(TSongsGrid::ColTitle, g->SongRow(1));
        return false;
    }
    bool emptyTitleSeen = false;
    for (int n = 1; n <= g->SongCount(); ++n) {
        const QString songTitle = g->SongTitle(n);
        const QString songArtist = g->SongArtist(n);
        const int time = g->SongTime(n);
        const bool empty = songTitle.isEmpty() && songArtist.isEmpty() && time == 0;
        const int row = g->SongRow(n);
        // An invalid time is -1 and so also counts as not 0: a row with a bad time and no title
        // asks for the title first.
        if (time != 0 && songTitle.isEmpty()) {
            ShowError(tr("Please enter a title for the song."));
            g->SelectCell(TSongsGrid::ColTitle, row);
            return false;
        }
        if (!songTitle.isEmpty() && songArtist.isEmpty() && !albumArtist) {
            ShowError(tr("Please enter an artist for the album."));
            if (artist)
                artist->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!songArtist.isEmpty() && songTitle.isEmpty()) {
            ShowError(tr("Please enter a song title."));
            g->SelectCell(TSongsGrid::ColTitle, row);
            return false;
        }
        if (time == -1) {
            ShowError(tr("Please enter a valid time for the song, in the format MM:SS."));
            g->SelectCell(TSongsGrid::ColTime, row);
            return false;
        }
        // Blank rows are allowed only at the end. With songs in rows 1, 2 and 4, row 3 sets the
        // flag and row 4 is reported. StoreAlbum stops at the first empty title, so without this
        // check the song in row 4 would be lost silently.
        if (emptyTitleSeen && !empty) {
            ShowError(tr("There is a gap in the songs."));
            g->SelectCell(TSongsGrid::ColTitle, row);
            return false;
        }
        if (songTitle.isEmpty())
            emptyTitleSeen = true;
    }
    return true;
}

TAlbumEntries TAlbumEditor::ReadEntries() const
{
    TAlbumEntries e;
    // A missing control still adds an entry, which keeps entry i in step with control i for
    // WriteEntries and StoreAlbum.
    for (const QPointer<TKorvanderFieldCtrl>& f : FFields) {
        TAlbumEntries::Field field;
        if (f) {
            // isHidden tells whether the control itself was hidden; isVisible would also be false
            // whenever a parent window is not showing.
            field.Shown = !f->isHidden();
            field.IsChoice = f->FieldType() == ftCombo;
            field.Text = f->Text();
            field.ItemIndex = f->ItemIndex();
        }
        e.Fields.append(field);
    }
    if (FGrid) {
        for (int n = 1; n <= FGrid->SongCount(); ++n)
            e.Songs.append({FGrid->SongTitle(n), FGrid->SongArtist(n), FGrid->SongTime(n), FGrid->SongOnTape(n),
                            FGrid->SongSource(n)});
    }
    return e;
}

void TAlbumEditor::WriteEntries(const TAlbumEntries& entries)
{
    for (int i = 0; i < FFields.size() && i < entries.Fields.size(); ++i) {
        TKorvanderFieldCtrl* f = FFields.at(i);
        if (!f)
            continue;
        if (entries.Fields.at(i).IsChoice)
            f->SetItemIndex(entries.Fields.at(i).ItemIndex);
        else
            f->SetText(entries.Fields.at(i).Text);
    }
    if (!FGrid)
        return;
    TSongsGrid* g = FGrid;
    g->BeginUpdate();
    // The grid only grows here. Row count and numbering are settled before the cells are filled,
    // so each song number has its row.
    if (g->SongCount() < entries.Songs.size())
        g->SetRowCount(g->FixedRows() + static_cast<int>(entries.Songs.size()));
    g->Renumber();
    for (int i = 0; i < entries.Songs.size(); ++i) {
        const TAlbumEntries::Song& s = entries.Songs.at(i);
        g->SetSongTitle(i + 1, s.Title);
        g->SetSongArtist(i + 1, s.Artist);
        g->SetSongTime(i + 1, s.Time);
        g->SetSongOnTape(i + 1, s.OnTape);
        g->SetSongSource(i + 1, s.Source);
    }
    g->EndUpdate();
}

// Creates the album with its songs and returns its handle, or throws after removing what it had
// created. It needs at least the title, artist and media entries, which the padded control list
// guarantees.
quint32 TAlbumEditor::StoreAlbum(const TAlbumEntries& entries)
{
    QString texts[2];
    // -1 stands for no choice and is passed on as 0, so a field that is not in use keeps that
    // value.
    int choices[2] = {-1, -1};
    // The shown controls after the media stand for the user fields in use, in the order
    // choice 1, choice 2, text 1, text 2: a second field in use alone gets its own value.
    QList<int> choiceSlots;
    QList<int> textSlots;
    for (qint16 n = 1; n <= 2; ++n) {
        qint16 count = 0;
        FDB->GetUserChoiceFieldInfo(n, &count);
        if (count > 0)
            choiceSlots.append(n - 1);
        bool inUse = false;
        FDB->GetUserTextFieldInfo(n, &inUse);
        if (inUse)
            textSlots.append(n - 1);
    }
    int nText = 0;
    int nChoice = 0;
    for (int i = 3; i < 7 && i < entries.Fields.size(); ++i) {
        const TAlbumEntries::Field& f = entries.Fields.at(i);
        if (!f.Shown)
            continue;
        if (f.IsChoice) {
            // If only choice 2 is in use, choiceSlots holds just 1, so the first shown choice
            // control fills choices[1] and choices[0] stays -1. Controls beyond the fields in use
            // fall back on their own count, and the test below drops a slot past the second.
            const int slot = nChoice < choiceSlots.size() ? choiceSlots.at(nChoice) : nChoice;
            ++nChoice;
            if (slot < 2)
                choices[slot] = f.ItemIndex;
        } else {
            const int slot = nText < textSlots.size() ? textSlots.at(nText) : nText;
            ++nText;
            if (slot < 2)
                texts[slot] = f.Text;
        }
    }
    const QString title = entries.Fields.at(0).Text;
    const QString albumArtist = entries.Fields.at(1).Text;
    const int media = entries.Fields.at(2).ItemIndex;
    auto album = TKorvanderAlbum::CreateNew(FDB, title, texts[0], texts[1], static_cast<qint16>(media + 1),
                                            static_cast<qint16>(choices[0] + 1), static_cast<qint16>(choices[1] + 1));
    bool runOpen = false;
    try {
        album->BeginAddSong();
        runOpen = true;
        for (int i = 0; i < entries.Songs.size(); ++i) {
            const TAlbumEntries::Song& s = entries.Songs.at(i);
            if (s.Title.isEmpty())
                break;
            StoreSong(*album, s, albumArtist, i + 1);
        }
        // Cleared before the call, so that if FinishAddSong itself throws, the handler does not
        // call it a second time.
        runOpen = false;
        album->FinishAddSong();
    } catch (...) {
        // Nothing half-stored stays behind: close the run and take the new album away.
        try {
            if (runOpen)
                album->FinishAddSong();
            FDB->DeleteAlbum(album.get());
        } catch (...) {
        }
        // A failure of the cleanup is swallowed above, so the caller gets the exception that
        // stopped the storing.
        throw;
    }
    FDB->ResequenceArtists();
    FDB->ResequenceAlbums();
    FDB->ResequenceSongs();
    // Reached only when the whole album is stored, so edit mode is not ended here by a failed
    // attempt.
    FDB->SetEditing(false);
    return album->Handle();
}

void TAlbumEditor::StoreSong(const TKorvanderAlbum& album, const TAlbumEntries::Song& song, const QString& albumArtist,
                             int track)
{
    const auto artist = TKorvanderArtist::CreateNew(FDB, song.Artist.isEmpty() ? albumArtist : song.Artist);
    const auto stored = album.AddSong(song.Title, static_cast<qint16>(song.Time), artist.get(),
                                      static_cast<qint16>(std::min(track, 32767)));
    stored->SetUsedOnTape(song.OnTape);
    if (FSources)
        FSources->SetSource(stored->Handle(), song.Source);
}

bool TAlbumEditor::SaveChangesClick()
{
    if (!FDB || !FDB->Editing() || !FGrid)
        return false;
    // The open cell editor is committed first, so that its text is trimmed, checked and stored
    // with the rest.
    FGrid->CommitEditor();
    for (const QPointer<TKorvanderFieldCtrl>& f : FFields)
        if (f)
            f->TrimText();
    FGrid->TrimCells();
    if (!CheckEntries())
        return false;
    // From here on the entries live in this copy, which is what makes it possible to refill the
    // controls if storing fails.
    const TAlbumEntries entries = ReadEntries();
    QString failure;
    bool failed = false;
    bool oldDeleted = false;
    bool released = false;
    quint32 stored = 0;
    {
        // The wait cursor lives only in this block and is gone before an error box can open.
        TWaitCursor wait;
        FStoring = true;
        try {
            // Views are not told of the state between deleting the old album and storing the new
            // one.
            FDB->SetHoldNotifications(true);
            if (TKorvanderAlbum* current = FDB->CurrentAlbum()) {
                // The delete works on an object of our own, as in DeleteAlbumMenuClick, because
                // the current one may belong to a view.
                TKorvanderAlbum old(FDB, current->Handle());
                FDB->DeleteAlbum(&old);
                oldDeleted = true;
            }
            stored = StoreAlbum(entries);
            // Set before the call, so that an exception raised while the views are notified does
            // not count as a failed store. The album is in the database by then, and the entries
            // must not be put back for another save.
            released = true;
            FDB->SetHoldNotifications(false);
        } catch (const Exception& e) {
            failed = true;
            failure = e.Message();
        } catch (const std::exception& e) {
            failed = true;
            failure = QString::fromLocal8Bit(e.what());
        }
        FStoring = false;
        if (failed && !released) {
            // Let the views catch up, then put the entries back so nothing typed is lost.
            FDB->SetHoldNotifications(false);
            // The copy for Cancel refers to the album just deleted, so it is dropped; Cancel then
            // shows no album. If the delete itself failed, the copy stays usable.
            if (oldDeleted)
                FSavedAlbum.reset();
            FDB->SetEditing(true);
            WriteEntries(entries);
        }
    }
    if (failed) {
        ShowError(failure);
        if (!released)
            FocusTitle();
        return false;
    }
    FSavedAlbum.reset();
    // The album just stored is the one shown, not whatever now stands in the lists' old row.
    if (stored) {
        auto shown = std::make_unique<TKorvanderAlbum>(FDB, stored);
        // Same order as after an undo: first make the new object current, then let go of the old
        // one. The signal comes last, when the stored album is already on display.
        FDB->SetCurrentAlbum(shown.get());
        FShownAlbum = std::move(shown);
        Q_EMIT AlbumStored(stored);
    }
    return true;
}
