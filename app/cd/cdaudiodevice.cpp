// SPDX-License-Identifier: GPL-3.0-or-later
#include "cdaudiodevice.h"

#include "cuesheet.h"
#include "korvandini.h"
#include "tocsheet.h"
#include "win1252.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>

#include <algorithm>
#include <cstring>

// Plays an audio CD, from a drive or from an image file, and keeps track of where it is. Opening
// fills a TCDDisc with the start sectors and texts; StartPlaying then lets an output pull PCM from
// TCDAudioSource, which reads sectors from that same TCDDisc. While playing, FLsn holds the sector
// where playing began, and the present position is derived from the output's played time, or from
// the clock when there is no output. Callers have to poll: Mode and Position are what notice a
// finished disc, a lost output, an opened tray or a changed image. Playing has to stop before the
// disc is released.
Q_LOGGING_CATEGORY(lcCDAudio, "korvander.cd", QtWarningMsg)

namespace {

constexpr int SectorBytes = CDIO_CD_FRAMESIZE_RAW; // 2352: 588 stereo 16-bit samples
constexpr int FramesPerSecond = 75;
// 27 sectors are 63,504 bytes, or 0.36 seconds of sound.
constexpr int ReadChunk = 27; // sectors per read; keeps each read short on a real drive
constexpr qint64 DrainGraceMs = 5000;
// Far more than any .toc sheet needs; a larger file is not one.
constexpr qint64 MaxSheetBytes = 1 << 20;

// libcdio reports every failed open on standard error; the player shows its own state instead.
void CdioLog(cdio_log_level_t level, const char message[])
{
    // Even warnings and errors go out at debug level, which the category hides by default since it
    // starts at warning level.
    if (level >= CDIO_LOG_WARN)
        qCDebug(lcCDAudio) << message;
}

void InstallLogHandler()
{
    // The static initialiser runs once however often this is called, so each entry point can call
    // it before touching libcdio.
    static const bool installed = [] {
        cdio_log_set_handler(CdioLog);
        return true;
    }();
    Q_UNUSED(installed);
}

qint64 MonotonicMs()
{
    // One timer serves all callers, so readings taken at different moments can be subtracted from
    // each other.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

QString CDAudioDeviceName()
{
    return TKorvandIni().ReadString(QLatin1String(CDAudioSection), QLatin1String(CDAudioDeviceKey), QString()).trimmed();
}

bool CDAudioDeviceExists()
{
    // A configured name counts as a device without being opened or looked up; Open reports it if
    // it does not exist.
    if (!CDAudioDeviceName().isEmpty())
        return true;
    InstallLogHandler();
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    // The list ends with a null pointer, so a null first entry means that no drive was found.
    const bool found = devices && devices[0];
    if (devices)
        cdio_free_device_list(devices);
    return found;
}

// The disc as read from its table of contents. Tracks are numbered 1..n here whatever the
// disc numbers its first track.
struct TCDDisc {
    // Owned here and destroyed in Release. An open disc has either this handle or Sheet, not both.
    CdIo_t* Cdio = nullptr;
    std::unique_ptr<TCueSheet> Sheet; // a cue sheet, read without libcdio
    std::unique_ptr<TTocSheet> Toc;   // a cdrdao sheet, handed to libcdio normalised
    bool IsImage = false;
    QByteArray Source;      // the drive or image libcdio opened
    // Holds one entry more than Audio. Two tracks of 15,000 and 18,000 sectors give {0, 15000,
    // 33000}.
    QVector<int> Starts;    // start sector of each track, then the lead-out
    QVector<bool> Audio;
    TCDText Text;

    ~TCDDisc() { Release(); }
    // IsImage and Source are left as they are: IsOpen still asks IsImage afterwards, and a drive
    // is reopened by Source.
    void Release()
    {
        if (Cdio)
            cdio_destroy(Cdio);
        Cdio = nullptr;
        Sheet.reset();
        Toc.reset();
        Starts.clear();
        Audio.clear();
        Text = {};
    }
    bool Opened() const { return Cdio || Sheet; }
    int Tracks() const { return int(Audio.size()); }
    int FirstLsn() const { return Starts.isEmpty() ? 0 : Starts.front(); }
    int LeadOut() const { return Starts.isEmpty() ? 0 : Starts.back(); }
    bool ReadToc()
    {
        Starts.clear();
        Audio.clear();
        if (Sheet)
            return ReadSheet();
        if (!Cdio)
            return false;
        const track_t first = cdio_get_first_track_num(Cdio);
        const track_t count = cdio_get_num_tracks(Cdio);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
            return false;
        for (int i = 0; i < count; ++i) {
            // The disc may number its first track other than 1, so libcdio is asked with first + i
            // while the vectors are filled from index 0.
            const lsn_t lsn = cdio_get_track_lsn(Cdio, track_t(first + i));
            if (lsn == CDIO_INVALID_LSN)
                return Fail();
            Starts.append(int(lsn));
            Audio.append(cdio_get_track_format(Cdio, track_t(first + i)) == TRACK_FORMAT_AUDIO);
        }
        lsn_t leadOut = cdio_get_track_lsn(Cdio, CDIO_CDROM_LEADOUT_TRACK);
        if (leadOut == CDIO_INVALID_LSN)
            return Fail();
        // libcdio ends a cdrdao sheet at the last track's START plus the whole length of its
        // FILE line, which already holds that START: the disc would run past its data.
        if (cdio_get_driver_id(Cdio) == DRIVER_CDRDAO) {
            // Example: a pregap at 10000, a start at 10150 and a FILE of 5150 sectors make libcdio
            // report 15300. Taking off the 150 gives 15150, which is 10000 + 5150. The last part
            // of the test keeps the corrected end behind the track's start.
            const track_t last = track_t(first + count - 1);
            const lsn_t pregap = cdio_get_track_pregap_lsn(Cdio, last);
            const lsn_t start = cdio_get_track_lsn(Cdio, last);
            if (pregap != CDIO_INVALID_LSN && pregap < start && leadOut - (start - pregap) > start)
                leadOut -= start - pregap;
        }
        Starts.append(int(leadOut));
        // TrackOf and the length calculations rely on starts that never go backwards. Equal
        // neighbours are allowed and mean an empty track.
        for (int i = 1; i < Starts.size(); ++i)
            if (Starts[i] < Starts[i - 1])
                return Fail();
        ReadText(first, count);
        if (Toc) {
            // Its CD-Text never reached libcdio: the sheet's own reading gives it.
            Text = {};
            Text.AlbumTitle = Toc->AlbumTitle();
            Text.AlbumArtist = Toc->AlbumArtist();
            Text.Titles = Toc->Titles();
            Text.Artists = Toc->Artists();
            // Gives the lists one entry per track, whatever number the sheet itself named.
            Text.Titles.resize(count);
            Text.Artists.resize(count);
        }
        return true;
    }
    bool ReadSheet()
    {
        Starts = Sheet->Starts();
        Text = {};
        Text.AlbumTitle = Sheet->AlbumTitle();
        Text.AlbumArtist = Sheet->AlbumArtist();
        for (int t = 1; t <= Sheet->Tracks(); ++t) {
            Audio.append(Sheet->IsAudio(t));
            Text.Titles.append(Sheet->Title(t));
            Text.Artists.append(Sheet->Artist(t));
        }
        // A sheet without tracks counts as unreadable.
        return !Audio.isEmpty();
    }
    // libcdio hands CD-Text out as UTF-8, converted from the disc's own character set.
    void ReadText(track_t first, track_t count)
    {
        Text = {};
        cdtext_t* cdtext = cdio_get_cdtext(Cdio);
        if (!cdtext)
            return;
        // For an image the text comes from a sheet whose bytes libcdio took for ISO-8859-1, so
        // they are recovered and decoded again. Text from a drive is used as it comes.
        const bool sheet = IsImage;
        auto get = [cdtext, sheet](cdtext_field_t field, track_t track) {
            const QString text = QString::fromUtf8(cdtext_get_const(cdtext, field, track));
            return sheet ? TWin1252::FromMisreadLatin1(text) : text;
        };
        Text.AlbumTitle = get(CDTEXT_FIELD_TITLE, 0);
        Text.AlbumArtist = get(CDTEXT_FIELD_PERFORMER, 0);
        for (int i = 0; i < count; ++i) {
            Text.Titles.append(get(CDTEXT_FIELD_TITLE, track_t(first + i)));
            Text.Artists.append(get(CDTEXT_FIELD_PERFORMER, track_t(first + i)));
        }
    }
    // Clears what was gathered so far, so a table that broke off halfway leaves Tracks at 0
    // instead of a partial disc.
    bool Fail()
    {
        Starts.clear();
        Audio.clear();
        Text = {};
        return false;
    }
    // Tracks count from 1 and Starts from 0, so this index is the start of the following track, or
    // the lead-out for the last one. With {0, 15000, 33000}, track 1 ends at 15000. The range is
    // not checked here.
    int TrackEnd(int track) const { return Starts[track]; }
    // Any number outside 1..n gives false, so callers may pass one unchecked.
    bool IsAudio(int track) const { return track >= 1 && track <= Tracks() && Audio[track - 1]; }
    bool Read(char* out, int lsn, int count) const
    {
        if (Sheet)
            return Sheet->Read(out, lsn, count);
        return Cdio && cdio_read_audio_sectors(Cdio, out, lsn, uint32_t(count)) == DRIVER_OP_SUCCESS;
    }
    // A sector before the first track gives track 1, and one at or past the lead-out gives the
    // last track. Empty tracks are skipped: with {0, 1000, 1000, 2000}, sector 1000 belongs to
    // track 3.
    int TrackOf(int lsn) const
    {
        int t = 1;
        while (t < Tracks() && lsn >= Starts[t])
            ++t;
        return t;
    }
};

// Audio sectors from the disc as one stream of PCM for the audio output.
class TCDAudioSource : public QIODevice {
public:
    // Holds a reference, so the TCDDisc object must outlive the source. The device reopens discs
    // within the same object rather than replacing it.
    explicit TCDAudioSource(const TCDDisc& disc)
        : FDisc(disc)
    {
    }
    void Restart(int lsn)
    {
        FLsn = lsn;
        // The rest of a sector from the old position would otherwise be heard first.
        FPending.clear();
        if (!isOpen())
            open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // Reaches zero once the last byte was handed over; UpdatePlaying takes that as the sign to
        // start its drain timeout.
        return qint64(qMax(0, FDisc.LeadOut() - FLsn)) * SectorBytes + FPending.size();
    }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        // Without tracks Starts is empty, and looking up a track end would index past it.
        if (FDisc.Tracks() == 0)
            return 0;
        qint64 done = 0;
        // Outputs may ask for any number of bytes while the disc gives whole sectors, so what was
        // left of the last split sector goes first.
        if (!FPending.isEmpty()) {
            const qint64 n = qMin<qint64>(maxlen, FPending.size());
            std::memcpy(data, FPending.constData(), size_t(n));
            FPending.remove(0, n);
            done = n;
        }
        // Whole sectors go straight into the caller's buffer. A request for 10,000 bytes with
        // nothing pending takes 4 sectors, or 9,408 bytes. ReadSectors may stop early at a track's
        // end, and the loop then goes on in the next track.
        while (maxlen - done >= SectorBytes && FLsn < FDisc.LeadOut()) {
            const int n = int(qMin<qint64>((maxlen - done) / SectorBytes, ReadChunk));
            done += ReadSectors(data + done, n);
        }
        // In that example one more sector fills the remaining 592 bytes and leaves 1,760 pending.
        // Getting here means the earlier leftover was used up, so replacing FPending loses
        // nothing.
        if (done < maxlen && FLsn < FDisc.LeadOut()) {
            QByteArray sector(SectorBytes, '\0');
            ReadSectors(sector.data(), 1);
            const qint64 n = maxlen - done;
            std::memcpy(data + done, sector.constData(), size_t(n));
            FPending = sector.mid(int(n));
            done += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Reads up to count sectors within one track; data tracks and unreadable sectors play
    // as silence so the position keeps its pace.
    qint64 ReadSectors(char* out, int count)
    {
        const int t = FDisc.TrackOf(FLsn);
        const int trackEnd = FDisc.TrackEnd(t);
        // A read never crosses into the next track, which may be data. The lower limit of 1 makes
        // sure that the caller's loop moves on.
        count = qMax(1, qMin(count, trackEnd - FLsn));
        const qint64 bytes = qint64(count) * SectorBytes;
        // A data track is not read at all. A failed read silences the whole chunk, up to 27
        // sectors, and not just the bad one.
        if (!FDisc.IsAudio(t) || !FDisc.Read(out, FLsn, count))
            std::memset(out, 0, size_t(bytes));
        FLsn += count;
        return bytes;
    }

    const TCDDisc& FDisc;
    int FLsn = 0;
    QByteArray FPending;
};

TCDAudioDevice::TCDAudioDevice(QObject* parent)
    : QObject(parent)
    , FFactory(CreateDefaultAudioOutput)
    , FClock(MonotonicMs)
    , FDisc(std::make_unique<TCDDisc>())
{
    InstallLogHandler();
    // Needs FDisc to exist already, since the source binds a reference to it.
    FSource = std::make_unique<TCDAudioSource>(*FDisc);
}

TCDAudioDevice::~TCDAudioDevice()
{
    // Stops the output while the source and the disc it pulls from still exist.
    Close();
}

void TCDAudioDevice::SetDeviceName(const QString& name)
{
    // Only stored: a disc that is already open stays open until something calls Open.
    FDeviceName = name.trimmed();
}

void TCDAudioDevice::SetAudioOutputFactory(TAudioOutputFactory factory)
{
    FFactory = std::move(factory);
}

void TCDAudioDevice::SetClock(std::function<qint64()> msecs)
{
    // An empty function falls back to the built-in clock, so NowMs can call FClock without
    // checking it.
    FClock = msecs ? std::move(msecs) : std::function<qint64()>(MonotonicMs);
}

qint64 TCDAudioDevice::NowMs() const
{
    return FClock();
}

// Returns false so that callers can record the text and leave in one statement.
bool TCDAudioDevice::Fail(const QString& text)
{
    FError = text;
    return false;
}

// On success either Cdio or Sheet is set, and Source holds the path for later. The table of
// contents is not read here.
bool TCDAudioDevice::OpenSource()
{
    FDisc->Release();
    const QString name = FDeviceName;
    if (name.isEmpty()) {
        FDisc->IsImage = false;
        FDisc->Cdio = cdio_open(nullptr, DRIVER_DEVICE);
        if (!FDisc->Cdio)
            return Fail(tr("No CD drive was found, or it cannot be opened."));
        // Remembers which drive was found, so later handles are opened on that one and not on
        // whichever is found first.
        if (const char* source = cdio_get_arg(FDisc->Cdio, "source"))
            FDisc->Source = source;
        return true;
    }
    const QFileInfo info(name);
    const QByteArray path = QFile::encodeName(name);
    const QString suffix = info.suffix().toLower();
    FDisc->IsImage = info.isFile();
    if (!info.exists())
        return Fail(tr("The CD image or drive \"%1\" does not exist.").arg(name));
    if (FDisc->IsImage && !info.isReadable())
        return Fail(tr("The CD image \"%1\" cannot be read.").arg(name));
    // A pipe or socket with an image's name would hold the program until something writes to it.
    const bool imageName = suffix == QLatin1String("cue") || suffix == QLatin1String("bin") ||
                           suffix == QLatin1String("toc") || suffix == QLatin1String("nrg");
    if (imageName && !FDisc->IsImage)
        return Fail(tr("\"%1\" cannot be opened as a CD drive or CD image.").arg(name));
    if (suffix == QLatin1String("cue")) {
        // libcdio reads only sheets of one .bin named like the sheet; libcue reads them all.
        FDisc->Sheet = std::make_unique<TCueSheet>();
        if (!FDisc->Sheet->Load(name)) {
            const QString error = FDisc->Sheet->ErrorText();
            FDisc->Sheet.reset();
            return Fail(error);
        }
        FDisc->Source = path;
        return true;
    }
    if (suffix == QLatin1String("bin"))
        FDisc->Cdio = cdio_open_bincue(path.constData());
    else if (suffix == QLatin1String("toc")) {
        if (!OpenToc(name))
            return false;
    }
    else if (suffix == QLatin1String("nrg"))
        FDisc->Cdio = cdio_open_nrg(path.constData());
    else
        FDisc->Cdio = cdio_open(path.constData(), FDisc->IsImage ? DRIVER_UNKNOWN : DRIVER_DEVICE);
    if (!FDisc->Cdio)
        return Fail(tr("\"%1\" cannot be opened as a CD drive or CD image.").arg(name));
    FDisc->Source = path;
    return true;
}

bool TCDAudioDevice::OpenToc(const QString& name)
{
    QFile sheet(name);
    // The size is checked before reading, so a huge file with this suffix is not loaded into
    // memory.
    if (sheet.size() > MaxSheetBytes || !sheet.open(QIODevice::ReadOnly))
        return Fail(tr("The CD image \"%1\" cannot be read.").arg(name));
    auto toc = std::make_unique<TTocSheet>();
    if (!toc->Read(sheet.readAll(), QFileInfo(name).absoluteFilePath()))
        return Fail(tr("The sheet \"%1\" cannot be read: %2").arg(name, toc->ErrorText()));
    // libcdio reads a sheet only from a file: a private copy, gone when this returns (it
    // keeps the data files open, not the sheet).
    QTemporaryFile plain(QDir::tempPath() + QStringLiteral("/korvander-XXXXXX.toc"));
    // Without the flush the text could still sit in Qt's buffer when libcdio opens the file by its
    // name.
    if (!plain.open() || plain.write(toc->Plain()) != toc->Plain().size() || !plain.flush())
        return Fail(tr("The sheet \"%1\" cannot be read: no temporary copy can be written.").arg(name));
    const QByteArray path = QFile::encodeName(plain.fileName());
    // The handle may be null here although true is returned; OpenSource tests it together with
    // those of the other formats.
    FDisc->Cdio = cdio_open_cdrdao(path.constData());
    // Kept for its texts, which ReadToc takes over, and for its data files, which WatchImage
    // follows.
    FDisc->Toc = std::move(toc);
    return true;
}

// Reads the table of contents again; for a drive through a new handle, since libcdio keeps
// the first table it read.
bool TCDAudioDevice::ReloadDisc()
{
    if (!FDisc->IsImage || !FDisc->Opened()) {
        if (FDisc->Cdio)
            cdio_destroy(FDisc->Cdio);
        FDisc->Cdio = nullptr;
        // Without a known source, null lets libcdio choose the drive, as the first open did.
        if (!FDisc->IsImage)
            FDisc->Cdio = cdio_open(FDisc->Source.isEmpty() ? nullptr : FDisc->Source.constData(), DRIVER_DEVICE);
        else
            OpenSource();
    }
    const bool ok = FDisc->ReadToc();
    if (FDisc->Cdio && !FDisc->IsImage)
        cdio_get_media_changed(FDisc->Cdio); // the change just read must not count again
    FLsn = FDisc->FirstLsn();
    // A missing handle or disc ends here as NotReady with no tracks, which makes Mode try again on
    // its next call.
    FMode = ok ? TCDMode::Stopped : TCDMode::NotReady;
    return ok;
}

// A drive without a readable disc still opens, in NotReady, so that a disc put in later can be
// picked up. An image has to be readable at once.
bool TCDAudioDevice::Open()
{
    Close();
    FError.clear();
    if (!OpenSource()) {
        FDisc->Release();
        return false;
    }
    const bool disc = FDisc->ReadToc();
    if (!FDisc->IsImage)
        cdio_get_media_changed(FDisc->Cdio); // the change just read must not count again
    if (FDisc->IsImage) {
        // An image that cannot give its first sector is as good as no image.
        QByteArray sector(SectorBytes, '\0');
        // A cue sheet whose files only give times has no sound to read. It is still opened for its
        // track list, and Play refuses it later.
        const bool timesOnly = FDisc->Sheet && !FDisc->Sheet->CanPlay();
        if (!disc || (!timesOnly && !FDisc->Read(sector.data(), FDisc->FirstLsn(), 1))) {
            FDisc->Release();
            return Fail(tr("The CD image \"%1\" cannot be read.").arg(FDeviceName));
        }
    }
    FLsn = FDisc->FirstLsn();
    FMode = disc ? TCDMode::Stopped : TCDMode::NotReady;
    FDoorOpen = false;
    if (FDisc->IsImage)
        WatchImage();
    return true;
}

// Records size and modification time of the image, plus the files named by its sheet, for
// CheckImage to compare with.
void TCDAudioDevice::WatchImage()
{
    FWatched.clear();
    QStringList paths{FDeviceName};
    // A cue sheet's data may be rewritten without the sheet changing.
    if (FDisc->Sheet)
        paths.append(FDisc->Sheet->FilePaths());
    if (FDisc->Toc)
        paths.append(FDisc->Toc->FilePaths());
    for (const QString& path : paths) {
        const QFileInfo f(path);
        // A file that is missing already is not watched, so CheckImage does not report it as
        // having gone.
        if (f.exists())
            FWatched.append({path, f.size(), f.lastModified().toMSecsSinceEpoch()});
    }
}

// False means the image can no longer be used and the error text is set. A file that has gone
// closes the image even while it plays.
bool TCDAudioDevice::CheckImage()
{
    bool changed = false;
    for (const TWatched& w : std::as_const(FWatched)) {
        const QFileInfo f(w.Path);
        if (!f.exists()) {
            const QString name = FDeviceName;
            // Has to be asked before Close, which releases the sheet.
            const bool cueSheet = bool(FDisc->Sheet);
            Close();
            // Name what went: the image itself, or a file its sheet names.
            if (w.Path == name)
                return Fail(tr("The CD image or drive \"%1\" does not exist.").arg(name));
            if (cueSheet)
                return Fail(tr("The file \"%1\" named in the cue sheet \"%2\" was not found.").arg(w.Path, name));
            return Fail(tr("The file \"%1\" named in the sheet \"%2\" was not found.").arg(w.Path, name));
        }
        changed = changed || f.size() != w.Size || f.lastModified().toMSecsSinceEpoch() != w.Modified;
    }
    // While playing or paused, a changed file is left alone. The stored stamps stay old, so the
    // first check after a stop still sees the change and reopens the image, back at its start.
    if (changed && FMode != TCDMode::Playing && FMode != TCDMode::Paused)
        return Open();
    return true;
}

bool TCDAudioDevice::Reread()
{
    if (!IsOpen())
        return Fail(tr("The CD audio device is not open."));
    const TCDMode mode = Mode();
    // Mode may have found the image gone and closed it; the error text is set by then.
    if (!IsOpen())
        return false;
    // Reading again would reset the position, so a playing or paused disc is left as it is.
    if (mode == TCDMode::Playing || mode == TCDMode::Paused || mode == TCDMode::Open)
        return true;
    if (FDisc->IsImage)
        return Open();
    // The result is not passed on: a drive without a disc is still an open device.
    ReloadDisc();
    return true;
}

void TCDAudioDevice::Close()
{
    // Must come before Release: the output pulls from the disc, and the final position is limited
    // by its lead-out.
    StopPlaying();
    FDisc->Release();
    FMode = TCDMode::NotReady;
    FDoorOpen = false;
}

bool TCDAudioDevice::IsOpen() const
{
    // An ejected drive has no handle left, yet the device still counts as open so that the tray
    // can be closed again.
    return FDisc->Opened() || (FDoorOpen && !FDisc->IsImage);
}

// More than a query: it can reopen the drive, read a new disc, close a vanished image or end
// playing. Callers take its result first and look at the tracks afterwards.
TCDMode TCDAudioDevice::Mode()
{
    if (!IsOpen())
        return TCDMode::NotReady;
    if (!FDisc->IsImage) {
        if (!FDisc->Cdio)
            FDisc->Cdio = cdio_open(FDisc->Source.isEmpty() ? nullptr : FDisc->Source.constData(), DRIVER_DEVICE);
        // A tray status of 1 means open, and a drive that gives no handle is treated the same.
        // Drives that cannot tell return another value and pass as closed.
        const int tray = FDisc->Cdio ? mmc_get_tray_status(FDisc->Cdio) : 1;
        if (tray == 1) {
            StopPlaying();
            FDoorOpen = true;
            return TCDMode::Open;
        }
        // Reads the disc anew after a closed tray, a reported disc change, or as long as no
        // readable disc was found, so an empty drive is tried again on each call.
        if (FDoorOpen || FMode == TCDMode::NotReady || cdio_get_media_changed(FDisc->Cdio) == 1) {
            StopPlaying();
            FDoorOpen = false;
            ReloadDisc();
        }
    } else if (FDoorOpen) {
        // An image that is "out" is not checked against its files; Eject opens it afresh when it
        // goes back in.
        return TCDMode::Open;
    } else if (!CheckImage()) {
        return TCDMode::NotReady;
    }
    UpdatePlaying();
    return FMode;
}

int TCDAudioDevice::TrackCount() const
{
    // An ejected image keeps its tables, so the door flag is what hides its tracks.
    return FDoorOpen ? 0 : FDisc->Tracks();
}

qint64 TCDAudioDevice::TrackLengthMs(int track) const
{
    if (track < 1 || track > TrackCount())
        return 0;
    // 13,500 sectors are 180,000 ms. Fractions are cut: 100 sectors give 1,333 ms.
    return qint64(FDisc->Starts[track] - FDisc->Starts[track - 1]) * 1000 / FramesPerSecond;
}

qint64 TCDAudioDevice::LengthMs() const
{
    if (TrackCount() == 0)
        return 0;
    // Worked out from the sectors and not from the track lengths, whose cut fractions would add
    // up: three tracks of 100 sectors are 4,000 ms, not 3 × 1,333.
    return qint64(FDisc->LeadOut() - FDisc->FirstLsn()) * 1000 / FramesPerSecond;
}

bool TCDText::IsEmpty() const
{
    auto blank = [](const QVector<QString>& texts) {
        // An empty list counts as blank too, and so does a text of nothing but spaces.
        return std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.trimmed().isEmpty(); });
    };
    return AlbumTitle.trimmed().isEmpty() && AlbumArtist.trimmed().isEmpty() && blank(Titles) && blank(Artists);
}

TCDText TCDAudioDevice::Text() const
{
    return TrackCount() == 0 ? TCDText() : FDisc->Text;
}

int TCDAudioDevice::TrackStartSector(int track) const
{
    // One past the last track is allowed and gives the lead-out, so a track's end can be asked for
    // as the start of the next. The result counts from the first track's start, as
    // ReadAudioSectors expects.
    if (track < 1 || track > TrackCount() + 1)
        return -1;
    return FDisc->Starts[track - 1] - FDisc->FirstLsn();
}

bool TCDAudioDevice::ReadAudioSectors(char* out, int sector, int count)
{
    if (TrackCount() == 0)
        return Fail(tr("There is no disc in the drive."));
    // Computed in 64 bits so that a large sector or count cannot wrap round and slip through the
    // range check.
    const qint64 first = qint64(FDisc->FirstLsn()) + sector;
    if (sector < 0 || count < 0 || first + count > FDisc->LeadOut())
        return Fail(tr("The disc has no sectors %1 to %2.").arg(sector).arg(qint64(sector) + count));
    int lsn = int(first);
    while (count > 0) {
        // One track at a time: a data track reads as silence, as the player plays it.
        const int t = FDisc->TrackOf(lsn);
        // At least 1, because TrackOf skips empty tracks and the range check keeps lsn before the
        // lead-out, so the loop ends.
        const int n = qMin(count, FDisc->TrackEnd(t) - lsn);
        if (!FDisc->IsAudio(t))
            std::memset(out, 0, size_t(n) * SectorBytes);
        else if (!FDisc->Read(out, lsn, n))
            return Fail(tr("The sound of \"%1\" cannot be read.").arg(FDeviceName));
        out += qint64(n) * SectorBytes;
        lsn += n;
        count -= n;
    }
    return true;
}

bool TCDAudioDevice::CanPlayAudio() const
{
    return !FDisc->Sheet || FDisc->Sheet->CanPlay();
}

bool TCDAudioDevice::IsAudioTrack(int track) const
{
    return FDisc->IsAudio(track);
}

// Outside playing FLsn is the position itself. While playing it is the starting point, to which
// the frames played since are added.
int TCDAudioDevice::CurrentLsn()
{
    if (FMode != TCDMode::Playing)
        return FLsn;
    qint64 frames = 0;
    if (FSilent)
        frames = (NowMs() - FStartMs) * FramesPerSecond / 1000;
    else if (FOutput)
        frames = (FOutput->PlayedUSecs() + 10) * FramesPerSecond / 1000000; // the µs are cut, not rounded
    return int(qMin<qint64>(FLsn + qMax<qint64>(frames, 0), FDisc->LeadOut()));
}

void TCDAudioDevice::UpdatePlaying()
{
    if (FMode != TCDMode::Playing)
        return;
    // Taken before anything is stopped, since the position depends on the output that may be
    // dropped below.
    const int lsn = CurrentLsn();
    // An output that never quite reports the last frames must not leave the disc "playing"
    // for ever: once everything was handed over, the clock gives it a few seconds to drain.
    bool drained = false;
    if (!FSilent && FSource->bytesAvailable() == 0) {
        // A negative value means that the source had not run dry before; the grace time counts
        // from this first sighting.
        if (FHandedOverMs < 0)
            FHandedOverMs = NowMs();
        drained = NowMs() - FHandedOverMs > DrainGraceMs;
    }
    if (lsn >= FDisc->LeadOut() || drained) {
        StopPlaying();
        // StopPlaying stored the position the output had reached, which may fall short after a
        // drain timeout, so the end is set explicitly.
        FLsn = FDisc->LeadOut();
        FMode = TCDMode::Stopped;
        return;
    }
    if (!FSilent && FOutput && FOutput->Failed()) {
        // The output went away while playing: keep time on the clock instead.
        FOutput->Stop();
        FOutput.reset();
        // The position reached becomes the new starting point and the clock starts from now, so
        // the time shown goes on without a jump.
        FLsn = lsn;
        FStartMs = NowMs();
        FSilent = true;
        if (!FToldNoOutput) {
            FToldNoOutput = true;
            Q_EMIT NoAudioOutput();
        }
    }
}

TTmsf TCDAudioDevice::Position()
{
    if (TrackCount() == 0)
        return MakeTmsf(1, 0, 0, 0);
    // Must come first, so that a disc that has just ended is reported at its lead-out.
    UpdatePlaying();
    const int lsn = CurrentLsn();
    const int t = FDisc->TrackOf(lsn);
    const int rel = qMax(0, lsn - FDisc->Starts[t - 1]);
    // 4,660 frames into a track are minute 1 (4,660 / 4,500), second 2 (62 % 60) and frame 10
    // (4,660 % 75). At the lead-out this gives the full length of the last track.
    return MakeTmsf(t, rel / (60 * FramesPerSecond), rel / FramesPerSecond % 60, rel % FramesPerSecond);
}

void TCDAudioDevice::StartPlaying(int lsn)
{
    // The old output must be gone before the source moves, or it would pull sound from the new
    // position.
    StopPlaying();
    FLsn = lsn;
    FMode = TCDMode::Playing;
    FSilent = false;
    FHandedOverMs = -1;
    // A new output for each start makes its played time begin at zero, matching FLsn.
    FOutput = FFactory ? FFactory() : nullptr;
    // The source has to be in place before Start, which may pull from it at once.
    FSource->Restart(lsn);
    if (!FOutput || !FOutput->Start(FSource.get())) {
        FOutput.reset();
        // Without an output the disc still counts as playing, without sound and timed by the
        // clock.
        FSilent = true;
        FStartMs = NowMs();
        // The flag keeps later starts without an output from sending the signal again.
        if (!FToldNoOutput) {
            FToldNoOutput = true;
            Q_EMIT NoAudioOutput();
        }
    }
}

void TCDAudioDevice::StopPlaying()
{
    // Has to come before the output is dropped and FSilent cleared, because CurrentLsn uses both.
    if (FMode == TCDMode::Playing)
        FLsn = CurrentLsn();
    if (FOutput) {
        FOutput->Stop();
        FOutput.reset();
    }
    FSilent = false;
    // NotReady is kept, so stopping does not make an absent disc look ready.
    if (FMode == TCDMode::Playing || FMode == TCDMode::Paused)
        FMode = TCDMode::Stopped;
}

bool TCDAudioDevice::SetPosition(TTmsf position)
{
    const TCDMode mode = Mode();
    if (mode == TCDMode::Open)
        return Fail(tr("The drive's door is open."));
    if (TrackCount() == 0)
        return Fail(tr("There is no disc in the drive."));
    // Track 0 is taken as track 1. A track past the last keeps the lead-out set below as its
    // target.
    const int t = qMax(1, TmsfTrack(position));
    int lsn = FDisc->LeadOut();
    if (t <= TrackCount()) {
        const qint64 offset = (qint64(TmsfMinutes(position)) * 60 + TmsfSeconds(position)) * FramesPerSecond
            + TmsfFrames(position);
        // An offset longer than the track runs on into the next ones. With starts {0, 15000,
        // 33000}, track 1 at 5:00 is sector 22500, within track 2.
        lsn = int(qMin<qint64>(FDisc->Starts[t - 1] + offset, FDisc->LeadOut()));
    }
    if (lsn >= FDisc->LeadOut()) {
        // Going to the end leaves nothing to play, so a playing or paused disc becomes stopped.
        StopPlaying();
        FLsn = FDisc->LeadOut();
        return true;
    }
    // A playing disc needs a new output and source position. A paused or stopped one only moves,
    // and keeps its mode.
    if (mode == TCDMode::Playing)
        StartPlaying(lsn);
    else
        FLsn = lsn;
    return true;
}

bool TCDAudioDevice::Play()
{
    TCDMode mode = Mode();
    if (mode == TCDMode::Open) {
        // Play on an open drive closes it first, as drives do.
        if (!Eject())
            return false;
        mode = Mode();
    }
    if (!IsOpen() || TrackCount() == 0)
        return Fail(tr("There is no disc in the drive."));
    if (mode == TCDMode::Playing)
        return true;
    if (!CanPlayAudio())
        return Fail(tr("The sound of this disc image cannot be played: its tracks are in audio files "
                      "that only give their times. Only raw .bin images and CD-quality WAVE files "
                                   "(16-bit stereo, 44.1 kHz) can be played."));
    // FLsn is where a pause or stop left off, so playing goes on from there.
    int lsn = FLsn;
    // No automatic rewind, but a play at the very end starts the disc again rather than doing nothing.
    if (lsn >= FDisc->LeadOut())
        lsn = FDisc->FirstLsn();
    StartPlaying(lsn);
    return true;
}

bool TCDAudioDevice::Pause()
{
    const TCDMode mode = Mode();
    if (mode == TCDMode::Paused)
        return true;
    if (mode != TCDMode::Playing)
        return true; // nothing playing, nothing to pause
    StopPlaying();
    // Set after StopPlaying, which stores the position but leaves the mode at Stopped.
    FMode = TCDMode::Paused;
    return true;
}

bool TCDAudioDevice::Resume()
{
    // Needs nothing of its own, since Pause left its position in FLsn.
    return Play();
}

bool TCDAudioDevice::Stop()
{
    const TCDMode mode = Mode();
    if (mode == TCDMode::Open || mode == TCDMode::NotReady)
        return true;
    // The position is kept, so the next Play goes on from here.
    StopPlaying();
    return true;
}

bool TCDAudioDevice::Next()
{
    if (TrackCount() == 0)
        return Fail(tr("There is no disc in the drive."));
    const int t = TmsfTrack(Position());
    // On the last track this names a track that does not exist, which SetPosition turns into the
    // lead-out, ending playback.
    return SetPosition(MakeTmsf(t + 1, 0, 0, 0));
}

bool TCDAudioDevice::Previous()
{
    if (TrackCount() == 0)
        return Fail(tr("There is no disc in the drive."));
    // Also brings FMode and FLsn up to date, which the test for the end below relies on.
    const TTmsf p = Position();
    int t = TmsfTrack(p);
    // Within the first two seconds of a track, Prev goes on to the track before.
    const int into = (TmsfMinutes(p) * 60 + TmsfSeconds(p)) * FramesPerSecond + TmsfFrames(p);
    // Two seconds are 150 frames: at 149 it goes to the track before, at 150 back to the start of
    // this one.
    if (into < 2 * FramesPerSecond && t > 1)
        --t;
    // At the end of the disc the target is the last track, even when that one is shorter than two
    // seconds and the rule above chose the one before.
    if (FLsn >= FDisc->LeadOut() && FMode != TCDMode::Playing)
        t = TrackCount();
    return SetPosition(MakeTmsf(t, 0, 0, 0));
}

// Works as a toggle: it opens a closed door and closes an open one. For an image the door is only
// the flag FDoorOpen.
bool TCDAudioDevice::Eject()
{
    if (!IsOpen()) {
        // Nothing is open: a drive can still be told to eject, and an image may be back.
        const QFileInfo info(FDeviceName);
        if (FDeviceName.isEmpty() || !info.isFile()) {
            const QByteArray drive = QFile::encodeName(FDeviceName);
            if (cdio_eject_media_drive(drive.isEmpty() ? nullptr : drive.constData()) != DRIVER_OP_SUCCESS)
                return Fail(tr("The disc cannot be ejected."));
            return true;
        }
        return Open();
    }
    if (FDoorOpen) {
        if (!FDisc->IsImage && !FDisc->Source.isEmpty())
            cdio_close_tray(FDisc->Source.constData(), nullptr);
        FDoorOpen = false;
        if (FDisc->IsImage) {
            // The image may have changed while "out"; read it as a new disc.
            return Open();
        }
        // Whatever disc is in the drive now is read through a new handle; finding none is not an
        // error.
        ReloadDisc();
        return true;
    }
    StopPlaying();
    if (!FDisc->IsImage) {
        if (cdio_eject_media(&FDisc->Cdio) != DRIVER_OP_SUCCESS)
            return Fail(tr("The disc cannot be ejected."));
        // Ejecting gives up the handle, so Mode opens a new one when it next asks for the tray.
        FDisc->Cdio = nullptr;
        // Forgets the tracks of the disc that left the drive. An image keeps its own until it is
        // opened again.
        FDisc->Starts.clear();
        FDisc->Audio.clear();
    }
    FDoorOpen = true;
    FMode = TCDMode::Stopped;
    FLsn = FDisc->FirstLsn();
    return true;
}
