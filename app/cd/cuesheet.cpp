/*
 * Turns a cue sheet and the files it names into one continuous run of disc sectors, and reads
 * sound from that run by sector number. Load checks the text, has libcue parse it, finds and
 * measures the files and collects the tracks; LayOut then gives each track its start and builds
 * the segment list. Read looks sectors up in that list, so it has data only after a Load that
 * returned true. A failed Load goes through Fail, which empties the files, tracks and segments, so
 * the accessors then describe a disc without tracks.
 */
#include "cuesheet.h"

#include "win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>
#include <libcue.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// One second is 44100 samples of 4 bytes, 176400 bytes, and 176400 / 75 gives 2352.
constexpr int SectorBytes = 2352;
constexpr int FramesPerSecond = 75;
// Far more than any sheet needs; a larger file is not a cue sheet.
constexpr qint64 MaxSheetBytes = 1 << 20;

// Sheets are written in UTF-8 or in Windows-1252: read the bytes as what they are.
QString SheetText(const char* text)
{
    if (!text)
        return {};
    return TWin1252::FromUtf8OrWin1252(QByteArray(text)).trimmed();
}

// Each byte goes through quint8 first: a plain char may be signed, and a byte such as 0x80 would
// then spread ones over the higher bits. Building the value byte by byte also makes it independent
// of the machine's byte order and of alignment.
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
    // dataOffset and dataBytes are set only when a data chunk is found; the caller may use them
    // only when the result is true.
    cdAudio = false;
    char head[12];
    if (!file.seek(0) || file.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0
        || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool pcm = false;
    qint64 pos = 12;
    // The limit ends the walk early in a file made of very many tiny chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        char chunk[8];
        if (!file.seek(pos) || file.read(chunk, 8) != 8)
            return false;
        const qint64 size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || file.read(fmt, 16) != 16)
                return false;
            const quint16 format = Le16(fmt);
            // Within the chunk, the format tag is at 0, the channels at 2, the sample rate at 4
            // and the bits per sample at 14. Tag 0xFFFE is the extensible form, which keeps these
            // fields in the same places. If the data chunk comes before this one, pcm is still
            // false and the file does not count as CD audio.
            pcm = (format == 1 || format == 0xFFFE) && Le16(fmt + 2) == 2 && Le32(fmt + 4) == 44100
                && Le16(fmt + 14) == 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = pos + 8;
            // A writer that never came back to fill in the size leaves it 0 or too large.
            dataBytes = qMin(size, file.size() - dataOffset);
            // With size 0 the qMin above would give no data at all, so everything up to the end of
            // the file is taken instead.
            if (size == 0 || size == 0xFFFFFFFF)
                dataBytes = file.size() - dataOffset;
            cdAudio = pcm;
            return true;
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a chunk of
        // size 5 takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return false;
}

// Sheets made on other systems name files with backslashes, in another case, or with the
// suffix the files had before they were converted.
QString FindFile(const QDir& dir, const QString& named)
{
    // Tries the name as written, then without regard to case, then with another suffix; an empty
    // result means nothing matched. Only the file name is matched loosely, its folder must exist
    // as written.
    QString name = named;
    name.replace(u'\\', u'/');
    const QFileInfo direct(QDir::isAbsolutePath(name) ? name : dir.filePath(name));
    if (direct.isFile())
        return direct.filePath();
    const QDir folder = direct.dir();
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(direct.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(e);
    // Only the last suffix is cut, so "01. Song.wav" finds "01. Song.flac". The list keeps the
    // sheet itself or a cover picture of the same name from matching. The first hit in the
    // folder's listing wins, whatever the order of the suffixes here.
    const QString base = direct.completeBaseName();
    static const QStringList suffixes{QStringLiteral("flac"), QStringLiteral("wav"), QStringLiteral("ape"),
                                      QStringLiteral("wv"), QStringLiteral("mp3"), QStringLiteral("ogg"),
                                      QStringLiteral("opus"), QStringLiteral("m4a"), QStringLiteral("bin")};
    for (const QString& e : entries) {
        const QFileInfo f(e);
        if (f.completeBaseName().compare(base, Qt::CaseInsensitive) == 0
            && suffixes.contains(f.suffix().toLower()))
            return folder.filePath(e);
    }
    return {};
}

// The bytes one sector takes up in the image file for a track mode. Measure divides the file's
// size by it, and Read treats a size other than 2352 as data without sound.
int BlockBytesOf(enum TrackMode mode)
{
    switch (mode) {
    case MODE_MODE1:
    case MODE_MODE2_FORM1: return 2048;
    case MODE_MODE2: return 2336;
    case MODE_MODE2_FORM2: return 2324;
    case MODE_MODE2_FORM_MIX: return 2332;
    default: return SectorBytes;
    }
}

// libcdio exports a cdtext_get of its own, which the program's link binds the name to:
// take libcue's from libcue itself.
using TCueTextGet = const char* (*)(enum Pti, const Cdtext*);
TCueTextGet CueTextGet()
{
    // Looked up once and kept, a null result included; CueText then yields empty strings and the
    // sheet still loads.
    static const TCueTextGet get = []() -> TCueTextGet {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&cue_parse_string), &info) || !info.dli_fname)
            return nullptr;
        // dladdr gave the path of the library that holds cue_parse_string; RTLD_NOLOAD returns a
        // handle to that loaded copy and never loads another.
        void* cue = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        if (!cue)
            return nullptr;
        auto* sym = reinterpret_cast<TCueTextGet>(dlsym(cue, "cdtext_get"));
        dlclose(cue); // still loaded: the program links it
        return sym;
    }();
    return get;
}

QString CueText(enum Pti pti, const Cdtext* text)
{
    const TCueTextGet get = CueTextGet();
    return text && get ? SheetText(get(pti, text)) : QString();
}

// libcue leaks what it built of a sheet it refuses halfway: refuse the usual broken sheets
// (cut short, not a sheet at all, no tracks) before it sees them.
bool LooksLikeSheet(const QByteArray& text)
{
    static const QRegularExpression time(QStringLiteral("^\\d+:\\d\\d:\\d\\d$"));
    bool file = false;
    bool track = false;
    bool index = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // An odd number of quotes means that a quoted name or title was cut off.
        if (line.count('"') % 2 != 0)
            return false;
        // simplified() reduces tabs and repeated blanks to single spaces, so the last word of
        // "INDEX  01  03:25:40" is the time.
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray key = words.front().toUpper();
        if (key == "FILE")
            file = true;
        else if (key == "TRACK")
            track = track || file;
        else if (key == "INDEX" || key == "PREGAP" || key == "POSTGAP") {
            if (words.size() < 2 || !time.match(QString::fromLatin1(words.back())).hasMatch())
                return false;
            // Order counts: a TRACK is accepted only after a FILE, and an INDEX only after such a
            // TRACK.
            index = index || (key == "INDEX" && track);
        }
    }
    return file && track && index;
}

// Lets unique_ptr free the parsed sheet on each of Load's early returns.
struct TCdDeleter {
    void operator()(Cd* cd) const { cd_delete(cd); }
};

} // namespace

TCueSheet::TCueSheet() = default;
TCueSheet::~TCueSheet() = default;

bool TCueSheet::IsCueSheetName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

// Returns false so that callers can leave with "return Fail(...)". Tracks gathered before the
// error are dropped, so no half-built disc remains.
bool TCueSheet::Fail(const QString& text)
{
    FError = text;
    FFiles.clear();
    FTracks.clear();
    FSegments.clear();
    FEnd = 0;
    return false;
}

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
    const QString unreadable = QStringLiteral("\"%1\" cannot be read as a cue sheet.").arg(path);
    // A pipe or device named like a sheet would hold the program.
    if (!info.isFile() || info.size() > MaxSheetBytes)
        return Fail(unreadable);
    QFile sheet(path);
    if (!sheet.open(QIODevice::ReadOnly))
        return Fail(unreadable);
    QByteArray text = sheet.readAll();
    // With the byte order mark left in, a FILE keyword on the first line would not be recognised.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (!LooksLikeSheet(text))
        return Fail(unreadable);
    std::unique_ptr<Cd, TCdDeleter> cd(cue_parse_string(text.constData()));
    if (!cd || cd_get_ntrack(cd.get()) < 1)
        return Fail(unreadable);

    FTitle = CueText(PTI_TITLE, cd_get_cdtext(cd.get()));
    FPerformer = CueText(PTI_PERFORMER, cd_get_cdtext(cd.get()));
    const QDir dir = info.absoluteDir();
    QString lastName;
    const int n = cd_get_ntrack(cd.get());
    for (int i = 1; i <= n; ++i) {
        const Track* t = cd_get_track(cd.get(), i);
        if (!t || !track_get_filename(t))
            return Fail(unreadable);
        const QString named = QFile::decodeName(track_get_filename(t));
        // Each FILE line begins a file of its own, even one named twice.
        if (FFiles.empty() || named != lastName || i == 1) {
            lastName = named;
            TFile file;
            file.Path = FindFile(dir, named);
            if (file.Path.isEmpty())
                return Fail(QStringLiteral("The file \"%1\" named in the cue sheet \"%2\" was not found.")
                                .arg(named, path));
            // The mode of the first track in the file sets the block size for the whole file.
            if (!Measure(file, BlockBytesOf(track_get_mode(t))))
                return Fail(QStringLiteral("The file \"%1\" named in the cue sheet \"%2\" cannot be read.")
                                .arg(file.Path, path));
            FFiles.push_back(std::move(file));
        }
        TTrack track;
        track.File = int(FFiles.size()) - 1;
        const long index1 = track_get_start(t);
        if (index1 < 0)
            return Fail(unreadable);
        track.Index1 = int(index1);
        // libcue counts an in-file pregap (INDEX 00) and a PREGAP line alike; only the
        // latter is silence that no file holds.
        const long pre = track_get_zero_pre(t);
        if (pre > 0 && track_get_index(t, 0) < 0)
            track.Silence = int(pre);
        const long post = track_get_zero_post(t);
        if (post > 0)
            track.Postgap = int(post);
        track.Audio = track_get_mode(t) == MODE_AUDIO;
        track.Title = CueText(PTI_TITLE, track_get_cdtext(t));
        track.Performer = CueText(PTI_PERFORMER, track_get_cdtext(t));
        FTracks.push_back(track);
    }
    return LayOut();
}

// Tries CD-quality WAVE, then whatever TagLib can measure, then takes the file as a raw image.
// Names usual for raw images skip the first two steps, so their bytes are not searched for a
// header. A file shorter than one sector fails.
bool TCueSheet::Measure(TFile& file, int blockBytes)
{
    QFile f(file.Path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString suffix = QFileInfo(file.Path).suffix().toLower();
    const bool rawName = suffix == QLatin1String("bin") || suffix == QLatin1String("img")
        || suffix == QLatin1String("raw") || suffix == QLatin1String("iso");
    bool cdAudio = false;
    qint64 offset = 0;
    qint64 bytes = 0;
    if (!rawName && ReadWaveHeader(f, cdAudio, offset, bytes) && cdAudio) {
        file.Kind = TFileKind::CDWave;
        file.DataOffset = offset;
        // The division drops a partial sector: 177400 bytes give 75 sectors, not 75.4.
        file.Frames = int(bytes / SectorBytes);
        return file.Frames > 0;
    }
    if (!rawName) {
        // Any other audio file: its real length, but no sound we can read.
        const QByteArray name = QFile::encodeName(file.Path);
        TagLib::FileRef ref(name.constData(), true, TagLib::AudioProperties::Accurate);
        if (!ref.isNull() && ref.audioProperties()) {
            // Adding 500 rounds to the nearest sector: 200013 ms gives (15000975 + 500) / 1000 =
            // 15001. The product is 64-bit because an int would overflow at about eight hours.
            file.Kind = TFileKind::TimesOnly;
            // The milliseconds are rounded already: the nearest sector is the file's end.
            file.Frames = int((qint64(ref.audioProperties()->lengthInMilliseconds()) * FramesPerSecond + 500) / 1000);
            return file.Frames > 0;
        }
    }
    file.Kind = TFileKind::Raw;
    file.BlockBytes = blockBytes;
    file.Frames = int(qMin<qint64>(f.size() / blockBytes, INT_MAX / 2));
    return file.Frames > 0;
}

// Places the files end to end on the disc, with silence where the sheet asks for it. Example: a
// file of 1000 sectors with track 1 at 0 and track 2 at 400 with 150 sectors of pregap gives file
// sectors at 0, silence at 400 and file sectors again at 550. The tracks start at 0 and 550, and
// the disc ends at 1150.
bool TCueSheet::LayOut()
{
    const QString bad = QStringLiteral("The tracks of the cue sheet are out of order or lie past the end of their files.");
    int disc = 0;
    // Both helpers append a run and move disc on by its length, and skip empty runs. The segments
    // therefore start at 0, ascend and leave no gaps, which the search in Read relies on.
    auto silence = [this, &disc](int frames) {
        if (frames > 0) {
            FSegments.push_back({disc, frames, -1, 0});
            disc += frames;
        }
    };
    auto data = [this, &disc](int file, int from, int to) {
        if (to > from) {
            FSegments.push_back({disc, to - from, file, from});
            disc += to - from;
        }
    };
    size_t i = 0;
    while (i < FTracks.size()) {
        const int file = FTracks[i].File;
        const int frames = FFiles[size_t(file)].Frames;
        int pos = 0;
        size_t first = i;
        for (; i < FTracks.size() && FTracks[i].File == file; ++i) {
            TTrack& t = FTracks[i];
            // Within a file each INDEX 01 must lie after the one before it and inside the file;
            // only the first track may stand at 0.
            if (t.Index1 < pos || t.Index1 >= frames || (i > first && t.Index1 == FTracks[i - 1].Index1))
                return Fail(bad);
            // This is the rest of the previous track or, for the file's first track, whatever
            // precedes its INDEX 01.
            data(file, pos, t.Index1);
            pos = t.Index1;
            // The previous track's postgap comes before this track's pregap. The last track of a
            // file gets its postgap after the loop, once the rest of the file is placed.
            if (i > first)
                silence(FTracks[i - 1].Postgap);
            silence(t.Silence);
            t.Start = disc;
        }
        data(file, pos, frames);
        silence(FTracks[i - 1].Postgap);
    }
    FEnd = disc;
    return true;
}

QVector<int> TCueSheet::Starts() const
{
    QVector<int> starts;
    for (const TTrack& t : FTracks)
        starts.append(t.Start);
    // Without tracks the list stays empty instead of holding a lone end.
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

QStringList TCueSheet::FilePaths() const
{
    QStringList paths;
    for (const TFile& f : FFiles)
        if (!paths.contains(f.Path))
            paths.append(f.Path);
    return paths;
}

bool TCueSheet::CanPlay() const
{
    // Data tracks do not matter here, since they read as silence or are not played as sound.
    for (const TTrack& t : FTracks)
        if (t.Audio && FFiles[size_t(t.File)].Kind == TFileKind::TimesOnly)
            return false;
    return !FTracks.empty();
}

// out must have room for count * 2352 bytes. The range is checked before anything is written, but
// a file error later on can leave out partly filled.
bool TCueSheet::Read(char* out, int lsn, int count) const
{
    if (lsn < 0 || count < 0 || lsn + count > FEnd)
        return false;
    while (count > 0) {
        // Finds the first segment that starts after lsn and steps back one. With segments at 0,
        // 400 and 550, sector 450 falls in the second, 50 sectors in; a request for 200 takes the
        // 100 left there, and the next pass goes on at 550.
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
                // The handle is kept for later reads, and its file position is shared by all calls
                // on this sheet. A failed open stores nothing, so the next read tries again.
                if (!file.Handle) {
                    auto handle = std::make_shared<QFile>(file.Path);
                    if (!handle->open(QIODevice::ReadOnly))
                        return false;
                    file.Handle = std::move(handle);
                }
                QFile& f = *file.Handle;
                // Widened before the multiplication, because offsets in large images exceed the
                // range of an int.
                if (!f.seek(file.DataOffset + qint64(seg->FileFrame + into) * SectorBytes))
                    return false;
                const qint64 got = f.read(out, bytes);
                // A raw image that ends early is an error, while a short read from a WAVE file is
                // filled up with silence.
                if (got < 0 || (got < bytes && file.Kind != TFileKind::CDWave))
                    return false;
                // A WAVE file's last sector may be short.
                std::memset(out + got, 0, size_t(bytes - got));
            }
        }
        out += bytes;
        lsn += n;
        count -= n;
    }
    return true;
}
