// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuesheet.h"

#include "audiodecoder.h"

#include "cuelib.h"
#include "cuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// One sector is 588 stereo samples of 4 bytes, and 75 of them make 176400 bytes, a second of
// sound.
constexpr int SectorBytes = 2352;
constexpr int FramesPerSecond = 75;
// Far more than any sheet needs; a larger file is not a cue sheet.
constexpr qint64 MaxSheetBytes = 1 << 20;

// Each byte goes through quint8 first, since a char above 0x7F may be negative and would spread
// its sign over the higher bits. The bytes 44 AC 00 00 (hex) give 68 + 172 * 256 = 44100.
quint32 Le32(const char* p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16
        | quint32(quint8(p[3])) << 24;
}

quint16 Le16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }

// A RIFF WAVE file: where its sample data lies and whether it is CD audio (PCM, 16-bit,
// stereo, 44.1 kHz). False when the file is no WAVE file.
bool ReadWaveHeader(QFile& file, bool& cdAudio, qint64& dataOffset, qint64& dataBytes)
{
    cdAudio = false;
    char head[12];
    if (!file.seek(0) || file.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0
        || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    // Set by the "fmt " chunk. If "data" comes first it is still false, and the file does not
    // count as CD audio.
    bool pcm = false;
    qint64 pos = 12;
    // The limit on chunks keeps a file made of countless tiny chunks from holding the loop.
    for (int chunks = 0; chunks < 64; ++chunks) {
        char chunk[8];
        if (!file.seek(pos) || file.read(chunk, 8) != 8)
            return false;
        // Held in 64 bits, so that adding a size near 4 GB to pos cannot wrap round.
        const qint64 size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || file.read(fmt, 16) != 16)
                return false;
            const quint16 format = Le16(fmt);
            pcm = (format == 1 || format == 0xFFFE) && Le16(fmt + 2) == 2 && Le32(fmt + 4) == 44100
                && Le16(fmt + 14) == 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = pos + 8;
            // A writer that never came back to fill in the size leaves it 0 or too large.
            dataBytes = qMin(size, file.size() - dataOffset);
            if (size == 0 || size == 0xFFFFFFFF)
                dataBytes = file.size() - dataOffset;
            cdAudio = pcm;
            return true;
        }
        // Skips the 8-byte chunk header, the body and the padding byte that RIFF puts after an odd
        // size. A chunk of 5 bytes at 12 is followed by one at 12 + 8 + 5 + 1 = 26.
        pos += 8 + size + (size & 1);
    }
    return false;
}

// Its real length, the length of its decoded audio, for a file that is no raw image or
// CD-quality WAVE file; -1 when it cannot be decoded.
qint64 DataFileLengthMs(const QString& path)
{
    return TAudioDecoder::Length(path);
}

// Minutes, seconds and sectors for the error messages: 4580 sectors are 61 seconds and 5 sectors,
// shown as 1:01:05.
QString TimeText(qint64 sectors)
{
    const qint64 seconds = sectors / FramesPerSecond;
    return QString::asprintf("%lld:%02lld:%02lld", seconds / 60, seconds % 60, sectors % FramesPerSecond);
}

} // namespace

TCueSheet::TCueSheet() = default;
TCueSheet::~TCueSheet() = default;

bool TCueSheet::IsCueSheetName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

// Drops the files, tracks and segments gathered so far, so a failed Load leaves a sheet with no
// tracks. It returns false so that callers can write "return Fail(...)".
bool TCueSheet::Fail(const QString& text)
{
    FError = text;
    FFiles.clear();
    FTracks.clear();
    FSegments.clear();
    FEnd = 0;
    return false;
}

// Within one folder it tries the exact name, then the name in any case, then the same base name
// with another audio suffix. All three are tried in the folder as written before the sheet's own
// folder gets its turn.
QString TCueSheet::FindDataFile(const QString& dir, const QString& named)
{
    QString name = named;
    // Sheets written on Windows use backslashes. "C:\Music\a.wav" becomes "C:/Music/a.wav", of
    // which the search below can still use the last part, "a.wav".
    name.replace(u'\\', u'/');
    const QDir sheetDir(dir);
    const QFileInfo direct(QDir::isAbsolutePath(name) ? name : sheetDir.filePath(name));
    if (direct.isFile())
        return direct.filePath();
    // Empty when the name ends in a separator; there is then no file name to look for.
    const QString last = name.section(u'/', -1);
    if (last.isEmpty())
        return {};
    // The folder as written first, then the sheet's own folder.
    QVector<QDir> folders;
    if (direct.dir().exists())
        folders.append(direct.dir());
    // Canonical paths are compared so that one folder spelled in two ways, or reached through a
    // link, is not searched twice.
    if (folders.isEmpty() || QFileInfo(folders.front().path()).canonicalFilePath()
            != QFileInfo(sheetDir.path()).canonicalFilePath())
        folders.append(sheetDir);
    for (const QDir& folder : std::as_const(folders)) {
        const QFileInfo beside(folder.filePath(last));
        if (beside.isFile())
            return beside.filePath();
        const QStringList entries = folder.entryList(QDir::Files);
        for (const QString& e : entries)
            if (e.compare(last, Qt::CaseInsensitive) == 0)
                return folder.filePath(e);
        // Only the last suffix is taken off, so "01.Intro.wav" matches "01.Intro.flac". When
        // several files match, the first in the folder's listing wins; the order of the suffixes
        // here plays no part.
        const QString base = QFileInfo(last).completeBaseName();
        static const QStringList suffixes{QStringLiteral("flac"), QStringLiteral("wav"), QStringLiteral("ape"),
                                          QStringLiteral("wv"), QStringLiteral("mp3"), QStringLiteral("ogg"),
                                          QStringLiteral("opus"), QStringLiteral("m4a"), QStringLiteral("bin")};
        for (const QString& e : entries) {
            const QFileInfo f(e);
            if (f.completeBaseName().compare(base, Qt::CaseInsensitive) == 0 && suffixes.contains(f.suffix().toLower()))
                return folder.filePath(e);
        }
    }
    return {};
}

// TCueText checks the sheet and rewrites it in plain form, libcue parses that form, and the two
// results are joined track by track. Each file is found and measured on the way, because LayOut
// needs the lengths to place the tracks on the disc.
bool TCueSheet::Load(const QString& path)
{
    FError.clear();
    FTitle.clear();
    FPerformer.clear();
    FFiles.clear();
    FTracks.clear();
    FSegments.clear();
    FEnd = 0;
    const QFileInfo info(path);
    const QString unreadable = tr("\"%1\" cannot be read as a cue sheet.").arg(path);
    // A pipe or device named like a sheet would hold the program.
    if (!info.isFile() || info.size() > MaxSheetBytes)
        return Fail(unreadable);
    QFile sheet(path);
    if (!sheet.open(QIODevice::ReadOnly))
        return Fail(unreadable);
    TCueText text;
    if (!text.Read(sheet.readAll()))
        return Fail(tr("The cue sheet \"%1\" cannot be read: %2").arg(path, text.ErrorText()));
    if (!TCueLib::Available())
        return Fail(tr("Cue sheets cannot be read: the library libcue is not installed."));
    TCueLibDisc disc;
    // The loop below pairs the tracks of both readers by position, so their counts must be equal.
    if (!TCueLib::Parse(text.Plain().toStdString(), disc) || disc.Tracks.size() != size_t(text.Tracks().size()))
        return Fail(unreadable);

    FTitle = TCueText::FromPlain(disc.Title.c_str());
    FPerformer = TCueText::FromPlain(disc.Performer.c_str());
    const QString dir = info.absolutePath();
    int lastLine = -1; // the sheet's FILE line that FFiles.back() comes from
    for (size_t i = 0; i < disc.Tracks.size(); ++i) {
        const TCueLibTrack& t = disc.Tracks[i];
        const TCueText::TTrack& mine = text.Tracks()[qsizetype(i)];
        const TCueText::TFile& named = text.Files()[mine.File];
        // A check that both readers put the track in the same file. The name is trimmed because
        // FromPlain trims what libcue returns.
        if (TCueText::FromPlain(t.File.c_str()) != named.Name.trimmed() || t.Index1 < 0)
            return Fail(unreadable);
        // Each FILE line begins a file of its own, even one naming the file before again.
        if (mine.File != lastLine) {
            lastLine = mine.File;
            TFile file;
            file.Path = FindDataFile(dir, named.Name);
            if (file.Path.isEmpty())
                return Fail(tr("The file \"%1\" named in the cue sheet \"%2\" was not found.").arg(named.Name, path));
            if (!Measure(file, t.BlockBytes, named.Type == TCueText::TFileType::Motorola))
                return Fail(tr("The file \"%1\" named in the cue sheet \"%2\" cannot be read.").arg(file.Path, path));
            FFiles.push_back(std::move(file));
        }
        TTrack track;
        // An index into FFiles, which holds only files that some track uses. It can therefore be
        // lower than mine.File, which counts every FILE line.
        track.File = int(FFiles.size()) - 1;
        track.Index1 = int(t.Index1);
        // libcue counts an in-file pregap (INDEX 00) and a PREGAP line alike; only the
        // latter is silence that no file holds.
        track.Silence = mine.Pregap;
        track.Postgap = int(qMax(0L, t.Postgap));
        track.Audio = t.Audio;
        track.Title = TCueText::FromPlain(t.Title.c_str());
        track.Performer = TCueText::FromPlain(t.Performer.c_str());
        FTracks.push_back(track);
    }
    return LayOut(path);
}

// Decides how the file can be read and how many sectors it holds. Raw names skip the header test
// and the decoder, CD-quality WAVE files are read directly, other audio gives its length only, and
// whatever cannot be decoded counts as raw. A file without one whole sector fails.
bool TCueSheet::Measure(TFile& file, int blockBytes, bool bigEndian)
{
    QFile f(file.Path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString suffix = QFileInfo(file.Path).suffix().toLower();
    const bool rawName = bigEndian || suffix == QLatin1String("bin") || suffix == QLatin1String("img")
        || suffix == QLatin1String("raw") || suffix == QLatin1String("iso");
    bool cdAudio = false;
    qint64 offset = 0;
    qint64 bytes = 0;
    if (!rawName && ReadWaveHeader(f, cdAudio, offset, bytes) && cdAudio) {
        file.Kind = TFileKind::CDWave;
        file.DataOffset = offset;
        // Capped at MaxSectors before the cast, so a huge file cannot overflow the int.
        file.Frames = int(qMin<qint64>(bytes / SectorBytes, MaxSectors));
        return file.Frames > 0;
    }
    if (!rawName) {
        // Any other audio file: its real length, but no sound we can read.
        const qint64 ms = DataFileLengthMs(file.Path);
        if (ms >= 0) {
            file.Kind = TFileKind::TimesOnly;
            // The milliseconds are rounded already: the nearest sector is the file's end.
            file.Frames = int(qMin<qint64>((ms * FramesPerSecond + 500) / 1000, MaxSectors));
            return file.Frames > 0;
        }
    }
    // Byte order matters only where Read copies samples. Sectors of another size are read as
    // silence, so they need no swapping.
    file.Kind = bigEndian && blockBytes == SectorBytes ? TFileKind::RawBigEndian : TFileKind::Raw;
    file.BlockBytes = blockBytes;
    // An incomplete block at the end is dropped: 7156 bytes at 2352 each make 3 sectors.
    file.Frames = int(qMin<qint64>(f.size() / blockBytes, MaxSectors));
    return file.Frames > 0;
}

// Places files and gaps one after another as segments and sets each track's Start. Take a file of
// 9000 sectors with tracks at 0 and 4500, the second with a PREGAP of 150. The segments are 0 to
// 4500 from the file, 150 of silence, then the file's other 4500, so the second track starts at
// 4650 and FEnd is 9150.
bool TCueSheet::LayOut(const QString& path)
{
    // Sums are wide: gaps and files of a day each must not wrap round to a negative length.
    qint64 disc = 0;
    auto silence = [this, &disc](int frames) {
        // Empty runs are left out here and in data below, so no two segments share a DiscStart.
        // The search in Read relies on that.
        if (frames > 0) {
            FSegments.push_back({int(qMin<qint64>(disc, MaxSectors)), frames, -1, 0});
            disc += frames;
        }
    };
    auto data = [this, &disc](int file, int from, int to) {
        if (to > from) {
            FSegments.push_back({int(qMin<qint64>(disc, MaxSectors)), to - from, file, from});
            disc += to - from;
        }
    };
    size_t i = 0;
    while (i < FTracks.size()) {
        const int file = FTracks[i].File;
        const TFile& f = FFiles[size_t(file)];
        // Starts at 0 and not at the first INDEX 01, so sound in front of the first track stays on
        // the disc, before that track's Start.
        int pos = 0;
        size_t first = i;
        for (; i < FTracks.size() && FTracks[i].File == file; ++i) {
            TTrack& t = FTracks[i];
            if (t.Index1 >= f.Frames)
                return Fail(tr("Track %1 of the cue sheet \"%2\" starts at %3, past the end of its file \"%4\", "
                               "which is %5 long.")
                                .arg(i + 1)
                                .arg(path, TimeText(t.Index1), QFileInfo(f.Path).fileName(), TimeText(f.Frames)));
            // Indexes must rise within one file only, since each file counts from its own first
            // sector. An equal index is refused too, as it would give the track before no length.
            if (i > first && t.Index1 <= FTracks[i - 1].Index1)
                return Fail(tr("Track %1 of the cue sheet \"%2\" starts at %3, not after track %4 (%5).")
                                .arg(i + 1)
                                .arg(path, TimeText(t.Index1))
                                .arg(i)
                                .arg(TimeText(FTracks[i - 1].Index1)));
            // The file's sectors up to this INDEX 01 belong to the track before, so they go in
            // ahead of the gaps. Start is taken after the gaps, which leaves them outside this
            // track.
            data(file, pos, t.Index1);
            pos = t.Index1;
            if (i > first)
                silence(FTracks[i - 1].Postgap);
            silence(t.Silence);
            if (disc > MaxSectors)
                break;
            t.Start = int(disc);
        }
        // The file's last track takes all that remains of it.
        data(file, pos, f.Frames);
        silence(FTracks[i - 1].Postgap);
        if (disc > MaxSectors)
            return Fail(tr("The cue sheet \"%1\" lays out more than %2 hours of sound with its gaps.")
                            .arg(path)
                            .arg(MaxSectors / (3600 * FramesPerSecond)));
    }
    FEnd = int(disc);
    return true;
}

// One entry more than there are tracks, so the length of track n is entry n minus entry n - 1,
// counted from 0. Without tracks the list is empty, with no lone end.
QVector<int> TCueSheet::Starts() const
{
    QVector<int> starts;
    for (const TTrack& t : FTracks)
        starts.append(t.Start);
    if (!FTracks.empty())
        starts.append(FEnd);
    return starts;
}

bool TCueSheet::IsAudio(int track) const
{
    return track >= 1 && track <= Tracks() && FTracks[size_t(track - 1)].Audio;
}

QString TCueSheet::Title(int track) const
{
    return track >= 1 && track <= Tracks() ? FTracks[size_t(track - 1)].Title : QString();
}

QString TCueSheet::Artist(int track) const
{
    return track >= 1 && track <= Tracks() ? FTracks[size_t(track - 1)].Performer : QString();
}

// Two FILE lines may name the same file, which has two entries in FFiles but is listed once here.
QStringList TCueSheet::FilePaths() const
{
    QStringList paths;
    for (const TFile& f : FFiles)
        if (!paths.contains(f.Path))
            paths.append(f.Path);
    return paths;
}

// Leaves data untouched when it returns false.
bool TCueSheet::TrackData(int track, TTrackData* data) const
{
    if (!IsAudio(track))
        return false;
    const TTrack& t = FTracks[size_t(track - 1)];
    const TFile& f = FFiles[size_t(t.File)];
    data->Path = f.Path;
    data->First = t.Index1;
    // With track counted from 1, FTracks[track] is the track after it. The comparison is by FILE
    // line and not by path, so a second FILE line naming the same file still gives End -1.
    const bool nextInFile = size_t(track) < FTracks.size() && FTracks[size_t(track)].File == t.File;
    data->End = nextInFile ? FTracks[size_t(track)].Index1 : -1;
    data->Raw = f.Kind == TFileKind::Raw || f.Kind == TFileKind::RawBigEndian;
    return true;
}

// Data tracks do not count, as Read gives silence for raw blocks of another size. A sheet without
// tracks cannot play.
bool TCueSheet::CanPlay() const
{
    for (const TTrack& t : FTracks)
        if (t.Audio && FFiles[size_t(t.File)].Kind == TFileKind::TimesOnly)
            return false;
    return !FTracks.empty();
}

// Fills out piece by piece, one segment at a time, so out must have room for count * 2352 bytes.
// When a later piece fails, the earlier ones have already been written.
bool TCueSheet::Read(char* out, int lsn, int count) const
{
    if (lsn < 0 || count < 0 || lsn + count > FEnd)
        return false;
    while (count > 0) {
        // Finds the first segment that starts after lsn and steps back to the one that holds it.
        // With segments starting at 0, 4500 and 4650, sector 4600 lies in the second, 100 sectors
        // in, and at most 50 are taken before the next round.
        const auto seg = std::upper_bound(FSegments.begin(), FSegments.end(), lsn,
                                          [](int l, const TSegment& s) { return l < s.DiscStart; }) - 1;
        const int into = lsn - seg->DiscStart;
        const int n = qMin(count, seg->Frames - into);
        const qint64 bytes = qint64(n) * SectorBytes;
        if (seg->File < 0) {
            std::memset(out, 0, size_t(bytes));
        } else {
            const TFile& file = FFiles[size_t(seg->File)];
            if (file.Kind == TFileKind::TimesOnly)
                return false;
            if (file.BlockBytes != SectorBytes) {
                std::memset(out, 0, size_t(bytes)); // data sectors carry no sound
            } else {
                // Opened once and kept for later calls; Handle is mutable because Read is const.
                // Its position is left wherever the last read ended, hence the seek before every
                // read.
                if (!file.Handle) {
                    auto handle = std::make_shared<QFile>(file.Path);
                    if (!handle->open(QIODevice::ReadOnly))
                        return false;
                    file.Handle = std::move(handle);
                }
                QFile& f = *file.Handle;
                if (!f.seek(file.DataOffset + qint64(seg->FileFrame + into) * SectorBytes))
                    return false;
                const qint64 got = f.read(out, bytes);
                if (got < 0 || (got < bytes && file.Kind != TFileKind::CDWave))
                    return false;
                // A WAVE file's last sector may be short.
                std::memset(out + got, 0, size_t(bytes - got));
                // Exchanges the two bytes of every 16-bit sample, as callers are promised
                // little-endian sound.
                if (file.Kind == TFileKind::RawBigEndian)
                    for (qint64 k = 0; k + 1 < got; k += 2)
                        std::swap(out[k], out[k + 1]);
            }
        }
        out += bytes;
        lsn += n;
        count -= n;
    }
    return true;
}
