// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// Device modes, numbered as the media control interface numbers them.
enum class TCDMode : quint8 {
    NotReady = 0,
    Stopped = 1,
    Playing = 2,
    Recording = 3,
    Seeking = 4,
    Paused = 5,
    Open = 6, // door open
};

// A position in the tracks-minutes-seconds-frames format: the lowest byte is the track,
// then minutes, seconds and frames (75 a second), one byte each; minutes and seconds
// count within the track.
using TTmsf = quint32;

constexpr TTmsf MakeTmsf(int track, int minutes, int seconds, int frames)
{
    return quint32(track & 0xFF) | (quint32(minutes & 0xFF) << 8) | (quint32(seconds & 0xFF) << 16)
        | (quint32(frames & 0xFF) << 24);
}
constexpr int TmsfTrack(TTmsf p) { return int(p & 0xFF); }
constexpr int TmsfMinutes(TTmsf p) { return int((p >> 8) & 0xFF); }
constexpr int TmsfSeconds(TTmsf p) { return int((p >> 16) & 0xFF); }
constexpr int TmsfFrames(TTmsf p) { return int((p >> 24) & 0xFF); }

// Section and key in "Korvand.ini" naming the CD drive or CD image (.cue, .toc, .nrg) to use;
// empty or absent means the system's own CD drive.
inline constexpr char CDAudioSection[] = "CDAudio";
inline constexpr char CDAudioDeviceKey[] = "Device";

// The drive or image named in "Korvand.ini" [CDAudio] Device; empty when none is named.
QString CDAudioDeviceName();

// Whether the program has a CD audio device: "Korvand.ini" [CDAudio] Device names one, or
// libcdio finds a CD drive on this system. Cheap enough to ask at start-up.
bool CDAudioDeviceExists();

struct TCDDisc;
class TCDAudioSource;

// The disc's CD-Text, as the drive or image gives it (texts unchanged, empty where absent).
struct TCDText {
    QString AlbumTitle;
    QString AlbumArtist;
    QVector<QString> Titles;  // per track, from track 1
    QVector<QString> Artists;
    bool IsEmpty() const;
};

// The CD audio device over libcdio: the system's CD drive or a drive/CD image named by
// SetDeviceName. Playing reads the disc's audio sectors and sends them to a TAudioOutput;
// when there is no audio output, playing still advances the position on a clock and
// NoAudioOutput is sent once.
// Operations return false and set ErrorText when they fail; nothing throws.
class TCDAudioDevice : public QObject {
    Q_OBJECT
public:
    explicit TCDAudioDevice(QObject* parent = nullptr);
    ~TCDAudioDevice() override;

    // Empty: the system's default CD drive. Takes effect at the next Open.
    void SetDeviceName(const QString& name);
    QString DeviceName() const { return FDeviceName; }
    // Replaces the default (system) audio output; tests plug in their own sink.
    void SetAudioOutputFactory(TAudioOutputFactory factory);
    // Replaces the millisecond clock used while there is no audio output (tests).
    void SetClock(std::function<qint64()> msecs);

    // False (with ErrorText) when the drive or image cannot be opened, or an image cannot be
    // read. A drive without a disc opens, in mode not ready.
    bool Open();
    void Close();
    bool IsOpen() const;
    QString ErrorText() const { return FError; }

    // Current mode; for a drive this asks the drive (tray, disc change) and may reread the disc.
    TCDMode Mode();
    // Number of tracks of the disc; 0 when there is no disc.
    int TrackCount() const;
    // Length of track (1-based) in milliseconds, 0 for a track that does not exist.
    qint64 TrackLengthMs(int track) const;
    // Length of the disc from the start of track 1 to its end, in milliseconds.
    qint64 LengthMs() const;
    bool IsAudioTrack(int track) const;
    // False for an image whose tracks are in audio files this device cannot decode (a cue
    // sheet of FLAC or MP3 files): it shows their times, but Play refuses with a message.
    bool CanPlayAudio() const;
    // The disc's CD-Text; empty without a disc or without CD-Text.
    TCDText Text() const;

    // Where a track (1-based) starts, in sectors (75 a second) from the start of track 1;
    // TrackCount() + 1 gives the end of the disc, any other track -1.
    int TrackStartSector(int track) const;
    // Reads count audio sectors (2352 bytes of little-endian 16-bit stereo each) from sector,
    // counted as TrackStartSector counts, without playing: what recording a track reads.
    // Sectors of data tracks read as silence. False (with ErrorText) outside the disc or when
    // the drive or image cannot give them.
    bool ReadAudioSectors(char* out, int sector, int count);

    TTmsf Position();
    // Moves to a position; playing or paused stays so. A track past the last one or a time
    // past the end of the disc puts the position at the end of the disc (and stops).
    bool SetPosition(TTmsf position);
    // Plays from the position to the end of the disc.
    bool Play();
    // Does nothing unless playing.
    bool Pause();
    // From paused: plays on. Otherwise as Play.
    bool Resume();
    bool Stop();
    // Start of the next track (end of the disc after the last one).
    bool Next();
    // Start of the current track, or of the previous track within the first two seconds.
    bool Previous();
    // Opens the door; when it is open, closes it again (and rereads the disc). Without an
    // open handle a drive is asked to eject by name and an image is looked for again.
    bool Eject();
    // Reads the table of contents again unless the disc plays or is paused: a drive's disc
    // or an image may have changed since the last look. False (with ErrorText) when the
    // device is no longer usable.
    bool Reread();

    // True when playing has no audio output and runs on the clock alone.
    bool IsSilent() const { return FSilent; }

Q_SIGNALS:
    // The first time in this device's life that playing found no audio output.
    void NoAudioOutput();

private:
    bool OpenSource();
    bool OpenToc(const QString& name);
    bool ReloadDisc();
    qint64 NowMs() const;
    int CurrentLsn();
    // Follows a playing disc: its end, a failed output.
    void UpdatePlaying();
    void StartPlaying(int lsn);
    void StopPlaying();
    bool Fail(const QString& text);
    // Notes the image's files so that a vanished or rewritten image is noticed.
    void WatchImage();
    // False (and the handle released) when the image is gone; re-opens a rewritten one.
    bool CheckImage();

    QString FDeviceName;
    QString FError;
    TAudioOutputFactory FFactory;
    std::function<qint64()> FClock;
    std::unique_ptr<TCDDisc> FDisc;
    std::unique_ptr<TAudioOutput> FOutput;
    std::unique_ptr<TCDAudioSource> FSource;
    TCDMode FMode = TCDMode::NotReady;
    int FLsn = 0;         // position while not playing; where playing started while playing
    qint64 FStartMs = 0;  // clock reading when silent playing started
    qint64 FHandedOverMs = -1; // clock reading when the output had taken the whole disc
    bool FSilent = false;
    bool FToldNoOutput = false;
    bool FDoorOpen = false;
    struct TWatched {
        QString Path;
        qint64 Size = -1;
        qint64 Modified = 0;
    };
    QVector<TWatched> FWatched;
};
