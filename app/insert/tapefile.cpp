// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapefile.h"

#include "backgroundbitmapdlg.h"
#include "escapedtext.h"
#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "missingsong.h"
#include "musicalstaff.h"
#include "songarrangement.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QMetaEnum>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {
// The first line of a tape is this text, one space and the version number, such as "Korvander Tape
// 1". Read uses the length of this text to find the number.
const QString Header = QStringLiteral("Korvander Tape");
const QString FlapKeys[2] = {QStringLiteral("FrontFlap"), QStringLiteral("EdgeFlap")};
const QString SideFontKeys[2] = {QStringLiteral("Side1Font"), QStringLiteral("Side2Font")};
const QString SongKey = QStringLiteral("Song");
// Longer values are cut where a refusal quotes them.
constexpr qsizetype QuotedLength = 40;

using EscapedText::Escape;

// A value as a refusal quotes it.
QString Shown(const QString& value)
{
    // A value of 40 characters is quoted whole; one of 41 is shown as its first 40 and three dots.
    return value.size() > QuotedLength ? value.left(QuotedLength) + QStringLiteral("...") : value;
}

// False with the fault, naming key, when value holds an escape that is none.
bool Unescape(const QString& key, const QString& value, QString* out, QString* fault)
{
    // EscapedText reports which fault it met and the letter concerned. Here both are turned into a
    // message that starts with the key, because ReadLine's caller only adds the line number.
    EscapedText::TFault why = EscapedText::TFault::None;
    QChar letter;
    if (EscapedText::Unescape(value, out, &why, &letter))
        return true;
    *fault = why == EscapedText::TFault::TrailingBackslash
        ? QCoreApplication::translate("TapeFile", "%1 ends in a backslash that starts no escape.").arg(key)
        : QCoreApplication::translate("TapeFile", "%1 holds the unknown escape '%2'.")
              .arg(key, QStringLiteral("\\") + letter);
    return false;
}

// Reads a whole number within low and high, both included. Empty text, letters and numbers too
// large for an int make toInt fail, and value is left untouched then, so callers can quote the
// original text in their message.
bool IntIn(const QString& text, int low, int high, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

QString NotInRange(const QString& key, const QString& value, int low, int high)
{
    // One pass, so that a value holding "%1" stays as it is.
    return QCoreApplication::translate("TapeFile", "%1 is '%2', not a number from %3 to %4.")
        .arg(key, Shown(value), QString::number(low), QString::number(high));
}

// The lowest and highest number of a choice (they name every number between).
template <class E>
std::pair<int, int> ChoiceRange()
{
    // Used only for the message of a refused choice. The enum's values need not be declared in
    // ascending order, so each one is compared.
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    int low = meta.value(0);
    int high = low;
    for (int i = 1; i < meta.keyCount(); ++i) {
        low = std::min(low, meta.value(i));
        high = std::max(high, meta.value(i));
    }
    return {low, high};
}

// A choice by its number; false with the fault for a number that names none.
template <class E>
bool ChoiceIn(const QString& key, const QString& text, E* value, QString* fault)
{
    bool ok = false;
    const std::optional<E> choice = InsertValues::FromNumber<E>(text.toInt(&ok));
    // toInt gives 0 for text that is no number, and 0 may well name a choice. So ok must be tested
    // beside choice, or a word would be read as the choice numbered 0.
    if (!ok || !choice) {
        const auto [low, high] = ChoiceRange<E>();
        *fault = NotInRange(key, text, low, high);
        return false;
    }
    *value = *choice;
    return true;
}

// A font as QFont::toString writes it, of a size that an insert can print.
bool FontIn(const QString& key, const QString& text, QFont* font, QString* fault)
{
    // A QFont holds its size either in pixels or in points and reports -1 for the other, so one of
    // the two checks below applies. The test of the points is written as a negated range so that a
    // size that is not a number is refused too. The caller's font is set only at the end, once all
    // checks have passed.
    QFont f;
    if (!f.fromString(text)) {
        *fault = QCoreApplication::translate("TapeFile", "%1 is '%2', which is not a font.").arg(key, Shown(text));
        return false;
    }
    // Qt takes any positive size, up to sizes no painter can draw.
    if (f.pixelSize() > 0) {
        if (f.pixelSize() > TapeFile::MaxFontSize) {
            *fault = QCoreApplication::translate("TapeFile", "%1 has a size of %2 pixels, not one from 1 to %3.")
                         .arg(key)
                         .arg(f.pixelSize())
                         .arg(TapeFile::MaxFontSize);
            return false;
        }
    } else if (!(f.pointSizeF() >= 1 && f.pointSizeF() <= TapeFile::MaxFontSize)) {
        *fault = QCoreApplication::translate("TapeFile", "%1 has a size of %2 points, not one from 1 to %3.")
                     .arg(key, QString::number(f.pointSizeF()))
                     .arg(TapeFile::MaxFontSize);
        return false;
    }
    *font = f;
    return true;
}

// A source that reads back as itself; any other is not written.
bool Writable(const TAudioSource& source)
{
    // VersionOf, Write and FromDocument share this test. The version in the header and the source
    // fields written therefore agree, and a saved tape does not hold a source that SongIn would
    // refuse.
    return !source.IsEmpty() && TAudioSource::FromText(source.ToText()).has_value();
}

// A Song value: five fields, or six from the version with sources on.
bool SongIn(const QString& raw, int version, TTapeSong* song, QString* fault)
{
    // The split comes before the unescaping: a tab inside a title is escaped and must not count as
    // a separator. Empty fields are kept, so a version with sources still has six fields when the
    // last one is blank.
    const QStringList fields = raw.split(QLatin1Char('\t'));
    const qsizetype expected = version >= TapeFile::SourcesVersion ? 6 : 5;
    if (fields.size() != expected) {
        *fault = QCoreApplication::translate("TapeFile", "%1 needs %2 fields separated by tabs.")
                     .arg(SongKey)
                     .arg(expected);
        return false;
    }
    QStringList values;
    for (const QString& field : fields) {
        QString value;
        if (!Unescape(SongKey, field, &value, fault))
            return false;
        values.append(value);
    }
    // Filled as a local and copied to song only when each field was accepted, so a refused line
    // leaves the caller's song as it was.
    TTapeSong s;
    s.Album = values.at(0);
    s.AlbumArtist = values.at(1);
    s.Title = values.at(2);
    if (!IntIn(values.at(3), 1, 32767, &s.Track)) {
        *fault = QCoreApplication::translate("TapeFile", "%1 has the track '%2', not a number from 1 to 32767.")
                     .arg(SongKey, Shown(values.at(3)));
        return false;
    }
    int time = 0;
    if (!IntIn(values.at(4), 1, 32767, &time)) {
        *fault = QCoreApplication::translate("TapeFile",
                                             "%1 has the time '%2', not a number of seconds from 1 to 32767.")
                     .arg(SongKey, Shown(values.at(4)));
        return false;
    }
    // The range check above ends at 32767, the largest qint16, so the cast loses nothing.
    s.Time = qint16(time);
    // An empty sixth field means that the song has no source, and Source keeps its default. Write
    // leaves the field blank in the same case.
    if (expected == 6 && !values.at(5).isEmpty()) {
        const std::optional<TAudioSource> source = TAudioSource::FromText(values.at(5));
        if (!source) {
            *fault = QCoreApplication::translate("TapeFile",
                                                 "%1 has the source '%2', which is not an absolute path, or one "
                                                 "followed by #start-end in milliseconds.")
                         .arg(SongKey, Shown(values.at(5)));
            return false;
        }
        s.Source = *source;
    }
    *song = s;
    return true;
}

// One Key=Value line of a tape into t; false with the fault, naming the key.
bool ReadLine(const QString& l, int version, TTape* t, QString* fault)
{
    // Only the first equals sign separates, so a value may hold more of them: "FrontFlapLine=A=B"
    // gives the value "A=B". The position is -1 without any sign and 0 with an empty key; both are
    // refused.
    const qsizetype eq = l.indexOf(QLatin1Char('='));
    if (eq <= 0) {
        *fault = QCoreApplication::translate("TapeFile", "it is not of the form Key=Value.");
        return false;
    }
    const QString key = l.left(eq);
    const QString raw = l.mid(eq + 1);
    // Songs are taken before the general unescaping below, because their fields have to be split
    // first and unescaped one by one. Each Song line appends, so the order in the file is the
    // order on the tape.
    if (key == SongKey) {
        TTapeSong song;
        if (!SongIn(raw, version, &song, fault))
            return false;
        t->Songs.append(song);
        return true;
    }
    QString value;
    if (!Unescape(key, raw, &value, fault))
        return false;
    int v = 0;
    // Reads through the int v and narrows afterwards. The ranges passed below all lie within 16
    // bits, so the cast is exact; a wider range would need another target type.
    const auto number = [&](int low, int high, qint16* into) {
        if (!IntIn(value, low, high, &v)) {
            *fault = NotInRange(key, value, low, high);
            return false;
        }
        *into = qint16(v);
        return true;
    };
    if (key == QStringLiteral("Layout"))
        return ChoiceIn(key, value, &t->Layout, fault);
    if (key == QStringLiteral("TapeLength"))
        return number(0, 32767, &t->TapeLength);
    if (key == QStringLiteral("PerSongDelta"))
        return number(-9, 9, &t->PerSongDelta);
    if (key == QStringLiteral("Background"))
        return ChoiceIn(key, value, &t->BackgroundSelection, fault);
    if (key == QStringLiteral("BackgroundFile")) {
        t->BackgroundFile = value;
        return true;
    }
    if (key == QStringLiteral("BackgroundLayout"))
        return ChoiceIn(key, value, &t->BackgroundLayout, fault);
    // PrintSideTotals stays unset when a tape lacks this key. ApplyToDocument then leaves the
    // document's own setting alone, which differs from reading a 0.
    if (key == QStringLiteral("SideTotals")) {
        qint16 on = 0;
        if (!number(0, 1, &on))
            return false;
        t->PrintSideTotals = on != 0;
        return true;
    }
    // Index 0 is the front flap and 1 the edge flap, as in FlapKeys. A Line key may be repeated
    // and adds one line each time, whereas a repeated Font or Alignment replaces the earlier
    // value.
    for (int f = 0; f < 2; ++f) {
        TInsertDocument::TFlapText& flap = t->Flaps.at(std::size_t(f));
        if (key == FlapKeys[f] + QStringLiteral("Font"))
            return FontIn(key, value, &flap.Font, fault);
        if (key == FlapKeys[f] + QStringLiteral("Alignment"))
            return ChoiceIn(key, value, &flap.Alignment, fault);
        if (key == FlapKeys[f] + QStringLiteral("Line")) {
            flap.Lines.append(value);
            return true;
        }
    }
    for (int s = 0; s < 2; ++s) {
        if (key == SideFontKeys[s])
            return FontIn(key, value, &t->SideFonts.at(std::size_t(s)), fault);
    }
    // Unknown keys belong to later additions of this version; they are skipped.
    return true;
}

template <class E>
QString Number(E value)
{
    return QString::number(InsertValues::ToNumber(value));
}

// The track is the song's place in the album's list, counted from 1: the song at index 2 has track
// 3. Songs are compared by handle, since the album's list may hold other objects for the same
// song.
int TrackOf(const TKorvanderSong& song, const TKorvanderAlbum& album)
{
    const TOwnerList<TKorvanderSong> songs = album.GetSongs();
    for (qsizetype i = 0; i < songs.Count(); ++i)
        if (songs[i]->Handle() == song.Handle())
            return int(i + 1);
    return 0;
}
} // namespace

int TapeFile::VersionOf(const TTape& tape)
{
    // One writable source is enough to raise the version, and then every Song line gets the sixth
    // field. A tape without any stays at version 1 with five fields, which SongIn demands for that
    // version.
    const bool sources =
        std::any_of(tape.Songs.begin(), tape.Songs.end(), [](const TTapeSong& s) { return Writable(s.Source); });
    return sources ? SourcesVersion : 1;
}

QByteArray TapeFile::Write(const TTape& tape)
{
    const int version = VersionOf(tape);
    QString t = Header + QStringLiteral(" %1\n").arg(version);
    // Escapes the whole value, which suits keys with a single value. Song lines are built
    // separately below, because their separating tabs must stay unescaped.
    const auto line = [&t](const QString& key, const QString& value) { t += key + QLatin1Char('=') + Escape(value) + QLatin1Char('\n'); };
    line(QStringLiteral("Layout"), Number(tape.Layout));
    line(QStringLiteral("TapeLength"), QString::number(tape.TapeLength));
    line(QStringLiteral("PerSongDelta"), QString::number(tape.PerSongDelta));
    line(QStringLiteral("Background"), Number(tape.BackgroundSelection));
    // The file name is written only for a picture from a file. Read drops it for the other
    // selections, so both directions agree.
    if (tape.BackgroundSelection == TBackgroundSelection::PictureFile)
        line(QStringLiteral("BackgroundFile"), tape.BackgroundFile);
    line(QStringLiteral("BackgroundLayout"), Number(tape.BackgroundLayout));
    // An unset value writes no line, so it is still unset when the tape is read again.
    if (tape.PrintSideTotals)
        line(QStringLiteral("SideTotals"), QString::number(*tape.PrintSideTotals ? 1 : 0));
    for (int f = 0; f < 2; ++f) {
        const TInsertDocument::TFlapText& flap = tape.Flaps.at(std::size_t(f));
        line(FlapKeys[f] + QStringLiteral("Font"), flap.Font.toString());
        line(FlapKeys[f] + QStringLiteral("Alignment"), Number(flap.Alignment));
        for (const QString& l : flap.Lines)
            line(FlapKeys[f] + QStringLiteral("Line"), l);
    }
    for (int s = 0; s < 2; ++s)
        line(SideFontKeys[s], tape.SideFonts.at(std::size_t(s)).toString());
    for (const TTapeSong& song : tape.Songs) {
        // Each field escaped on its own, so the tabs between them stay unambiguous.
        t += SongKey + QLatin1Char('=') + Escape(song.Album) + QLatin1Char('\t') + Escape(song.AlbumArtist) +
             QLatin1Char('\t') + Escape(song.Title) + QLatin1Char('\t') + QString::number(song.Track) +
             QLatin1Char('\t') + QString::number(song.Time);
        // The separating tab is written even for a song without a writable source. Otherwise the
        // line would have five fields, and SongIn would refuse it in this version.
        if (version >= SourcesVersion)
            t += QLatin1Char('\t') + (Writable(song.Source) ? Escape(song.Source.ToText()) : QString());
        t += QLatin1Char('\n');
    }
    return t.toUtf8();
}

bool TapeFile::Read(const QByteArray& bytes, TTape* tape, QString* error)
{
    // Lets each refusal below be a single return, and allows for a caller that passes no error
    // string. The caller's tape is assigned only at the end, so a refused file leaves it
    // unchanged.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArrayView rest(bytes);
    // An editor may have put a byte order mark before the header.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    // The space belongs to the comparison, so a first line that merely begins with a longer word
    // is not taken for a header.
    const QByteArray header = (Header + QLatin1Char(' ')).toUtf8();
    int version = 0;
    // The default fonts are set before any line is read, so a tape that lacks a font key gets the
    // default font for that text.
    TTape t;
    for (TInsertDocument::TFlapText& f : t.Flaps)
        f.Font = TInsertDocument::DefaultFont();
    for (QFont& f : t.SideFonts)
        f = TInsertDocument::DefaultFont();
    // Blank lines are skipped but counted, so the number in a message is the one an editor shows.
    // A negative end marks the last line, which needs no line break after it.
    for (qsizetype number = 1;; ++number) {
        const qsizetype end = rest.indexOf('\n');
        QByteArray raw = (end < 0 ? rest : rest.first(end)).toByteArray();
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Carriage returns are removed wherever they stand in the line, so files with Windows line
        // ends read the same.
        raw.replace("\r", "");
        // Tested on the raw bytes, ahead of the checks for NUL and UTF-8, so that a picture or an
        // empty file is called no tape file instead of a damaged one.
        if (number == 1 && !raw.startsWith(header))
            return fail(QCoreApplication::translate("TapeFile", "it is not a tape file."));
        if (raw.isEmpty()) {
            if (end < 0)
                break;
            continue;
        }
        if (raw.contains('\0'))
            return fail(QCoreApplication::translate("TapeFile", "line %1 holds a NUL byte.").arg(number));
        // Decoding line by line is possible because the byte of a line break never occurs inside a
        // longer UTF-8 sequence. Stateless makes a sequence cut off at the end of the line an
        // error, and the other flag keeps a byte order mark as text instead of dropping it.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString l = decoder(raw);
        if (decoder.hasError())
            return fail(QCoreApplication::translate("TapeFile", "line %1 is not UTF-8 text.").arg(number));

        if (number == 1) {
            const QString v = l.mid(Header.size() + 1);
            if (v.isEmpty())
                return fail(QCoreApplication::translate("TapeFile", "it is not a tape file."));
            // toLongLong alone would also take a sign, so the digits are checked on their own. "0"
            // and "+1" are no version numbers, while a row of thirty digits passes this check,
            // overflows and counts as a newer version.
            const bool digits = std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            bool small = false;
            const qint64 n = v.toLongLong(&small);
            if (!digits || (small && n < 1))
                return fail(QCoreApplication::translate("TapeFile", "its version '%1' is not a version number.")
                                .arg(Shown(v)));
            // Digits too many for a number are a version far beyond this one.
            if (!small || n > Version)
                return fail(QCoreApplication::translate("TapeFile", "it was written by a newer version of Korvander."));
            // Known before any other line is read, since SongIn needs it to decide between five
            // and six fields.
            version = int(n);
        } else if (!l.isEmpty()) {
            QString fault;
            if (!ReadLine(l, version, &t, &fault))
                return fail(QCoreApplication::translate("TapeFile", "line %1 is damaged: %2")
                                .arg(QString::number(number), fault));
        }
        if (end < 0)
            break;
    }
    // Done after the loop because BackgroundFile may stand before Background in the file, when the
    // selection is not yet known.
    if (t.BackgroundSelection != TBackgroundSelection::PictureFile)
        t.BackgroundFile.clear();
    *tape = t;
    return true;
}

bool TapeFile::Save(const QString& path, const TTape& tape, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit. When opening,
    // writing or committing fails, the tape that was there before is still intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Write(tape)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TapeFile::Load(const QString& path, TTape* tape, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // All of it, as long as it is (a read of the limit would reserve all of that).
    const QByteArray bytes = file.size() > MaxFileSize ? QByteArray() : file.readAll();
    // The size is tested before reading, so that a huge file is not loaded, and the bytes are
    // counted afterwards, as a file can grow meanwhile or report no true size.
    if (file.size() > MaxFileSize || bytes.size() > MaxFileSize) {
        if (error)
            *error = QCoreApplication::translate("TapeFile", "it is too large to be a tape file.");
        return false;
    }
    return Read(bytes, tape, error);
}

// Adds exactly one entry per song of the arrangement, in its order. TTapeCommands::SaveTo relies
// on this when it hands the sources back to the songs by index.
TTape TapeFile::FromDocument(const TInsertDocument& document, const TSourceLookup& lookup)
{
    TTape t;
    for (int f = 0; f < 2; ++f)
        t.Flaps.at(std::size_t(f)) = document.Flap(f);
    for (int s = 0; s < 2; ++s)
        t.SideFonts.at(std::size_t(s)) = document.SideFont(s);
    t.Layout = document.Layout();
    const TSongArrangement* songs = document.SongArrangement();
    t.TapeLength = songs->TapeLength();
    t.PerSongDelta = songs->PerSongDelta();
    t.BackgroundSelection = document.BackgroundSelection();
    t.BackgroundFile = document.BackgroundFile();
    t.BackgroundLayout = document.BackgroundLayout();
    t.PrintSideTotals = document.PrintSideTotals();
    for (const TKorvanderSong* entry : songs->Songs()) {
        // Written back as it was read, so that a tape opened beside the wrong music file loses
        // nothing when it is saved.
        if (const TMissingSong* missing = TMissingSong::Of(entry)) {
            t.Songs.append(missing->TapeSong());
            continue;
        }
        TTapeSong s;
        s.Title = entry->GetTitle();
        s.Time = entry->GetTime();
        const TOwnerList<TKorvanderAlbum> albums = entry->GetAlbums();
        if (const TKorvanderAlbum* album = albums.First()) {
            s.Album = album->GetTitle();
            s.AlbumArtist = album->GetFieldText(1);
            s.Track = TrackOf(*entry, *album);
        }
        // A source from the lookup wins; the one stored with the song fills in when there is no
        // lookup or its answer cannot be written. Snapshot passes no lookup and so sees only
        // stored sources, which is why SaveTo stores the new ones before it takes its snapshot.
        if (lookup)
            s.Source = lookup(*entry);
        if (!Writable(s.Source))
            s.Source = songs->TapeSource(entry);
        t.Songs.append(s);
    }
    return t;
}

// Puts a completely read tape into the document and returns one match per song, in tape order.
// Neither a song that is not found nor a picture that does not load stops it: the first shows in
// the matches, the second in backgroundError, which is written only on failure.
QList<TTapeSongMatch> TapeFile::ApplyToDocument(const TTape& tape, TInsertDocument& document, TKorvanderDB* db,
                                                QString* backgroundError)
{
    for (int f = 0; f < 2; ++f) {
        const TInsertDocument::TFlapText& flap = tape.Flaps.at(std::size_t(f));
        document.SetFlapLines(f, flap.Lines);
        document.SetFlapFont(f, flap.Font);
        document.SetFlapAlignment(f, flap.Alignment);
    }
    for (int s = 0; s < 2; ++s)
        document.SetSideFont(s, tape.SideFonts.at(std::size_t(s)));
    document.SetLayout(tape.Layout);
    if (tape.PrintSideTotals)
        document.SetPrintSideTotals(*tape.PrintSideTotals);

    const QList<TTapeSongMatch> matches = TTapeSongFinder::Find(db, tape.Songs);
    QList<TSongArrangement::TTapeEntry> entries;
    entries.reserve(tape.Songs.size());
    for (qsizetype i = 0; i < tape.Songs.size(); ++i) {
        const TTapeSongMatch& m = matches.at(i);
        // A missing song goes in with handle 0 and the reason. Its tape entry travels along in
        // either case, which gives the arrangement what FromDocument later writes back unchanged.
        entries.append({m.Match == TTapeMatch::Missing ? 0 : m.Handle, tape.Songs.at(i),
                        m.Match == TTapeMatch::Missing ? m.Why : QString()});
    }
    TSongArrangement* songs = document.SongArrangement();
    songs->SetPerSongDelta(tape.PerSongDelta);
    songs->SetTapeLength(tape.TapeLength);
    songs->SetTapeSongs(db, entries);

    QImage picture;
    // A copy, because a picture that fails to load turns the selection into NoPicture while the
    // tape itself is const.
    TBackgroundSelection selection = tape.BackgroundSelection;
    if (selection == TBackgroundSelection::MusicalStaff) {
        picture = MusicalStaffPicture();
    } else if (selection == TBackgroundSelection::PictureFile) {
        QString why;
        const bool named = !tape.BackgroundFile.isEmpty();
        if (!named)
            why = QCoreApplication::translate("TapeFile", "The tape names no picture file.");
        // Without a name LoadPicture is not called, so the message set above stays. After a
        // failure the picture is reset to a null image, whatever the loader may have left in it.
        if (!named || !TBackgroundBitmapDlg::LoadPicture(tape.BackgroundFile, &picture, &why)) {
            if (backgroundError)
                *backgroundError = why;
            picture = QImage();
            selection = TBackgroundSelection::NoPicture;
        }
    }
    document.SetBackground(picture, tape.BackgroundLayout, selection, tape.BackgroundFile);
    return matches;
}
