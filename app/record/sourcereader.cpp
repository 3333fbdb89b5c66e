// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourcereader.h"

#include "audiodecoder.h"
#include "cdaudiodevice.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Delivers one stretch of sound as float frames from one of two back ends, an audio decoder or a
// disc image. Open chooses by the file's suffix and on success leaves exactly one of FDecoder and
// FDisc set, with the length fixed in FFrames; Read serves from whichever is set and never goes
// past that length. Image sectors are fetched in batches into FSectors and handed out from there.
// DiscTrack works apart from any open reader and turns a track number into a source that Open
// accepts.
constexpr int SectorBytes = 2352;
constexpr int SectorFrames = SectorBytes / 4;
constexpr int SectorsPerSecond = 75;
constexpr int SectorsPerRead = 75; // a second at a time: few calls, little memory

// Milliseconds of a disc to its sector, to the nearest; sectors give whole milliseconds
// back to the nearest, so a track's bounds survive the round trip.
qint64 SectorOfMs(qint64 ms)
{
    // Sector 2 lies at 26.67 ms and is given as 27; back again, (27 * 75 + 500) / 1000 = 2. The
    // error of half a millisecond is under a twentieth of a sector.
    return (ms * SectorsPerSecond + 500) / 1000;
}

qint64 MsOfSector(qint64 sector)
{
    // Top and bottom are doubled because half of 75, needed for rounding, is not a whole number.
    return (sector * 1000 * 2 + SectorsPerSecond) / (2 * SectorsPerSecond);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TSourceReader::TSourceReader() = default;
TSourceReader::~TSourceReader() = default;

// The text outlasts the closing, since Close leaves FError alone. Every failed Open thus ends with
// a closed reader and a reason.
bool TSourceReader::Fail(const QString& text)
{
    FError = text;
    Close();
    return false;
}

bool TSourceReader::IsDiscImage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("cue") || suffix == QLatin1String("toc") || suffix == QLatin1String("nrg")
        || suffix == QLatin1String("bin");
}

bool TSourceReader::Open(const TAudioSource& source)
{
    Close();
    FError.clear();
    if (source.IsEmpty())
        return Fail(tr("No sound file is known."));
    FPath = source.Path;
    const QFileInfo info(source.Path);
    // A pipe or a device would hold the reader forever.
    if (!info.exists())
        return Fail(tr("The file %1 was not found.").arg(Shown(source.Path)));
    if (!info.isFile() || !info.isReadable())
        return Fail(tr("The file %1 cannot be read.").arg(Shown(source.Path)));
    // A negative EndMs means up to the end of the file, so only a given end is compared.
    if (source.EndMs >= 0 && source.EndMs <= source.StartMs)
        return Fail(tr("The part of %1 to be read is empty.").arg(Shown(source.Path)));
    if (IsDiscImage(source.Path))
        return OpenImage(source);
    // Kept local until it has opened, so that IsOpen never reports a decoder that failed.
    auto decoder = std::make_unique<TAudioDecoder>();
    if (!decoder->Open(source.Path, source.StartMs, source.LengthMs(), TAudioDecoder::TSampleFormat::Float))
        return Fail(decoder->ErrorText());
    FFrames = decoder->FrameCount();
    FDecoder = std::move(decoder);
    return true;
}

bool TSourceReader::OpenImage(const TAudioSource& source)
{
    auto disc = std::make_unique<TCDAudioDevice>();
    disc->SetDeviceName(source.Path);
    if (!disc->Open())
        return Fail(disc->ErrorText());
    if (!disc->CanPlayAudio())
        return Fail(tr("The sound of the disc image %1 cannot be read: its tracks are in audio files that "
                       "only give their times. Name the audio file of the song instead.")
                        .arg(Shown(source.Path)));
    // The start of the track after the last one serves as the end of the disc.
    const qint64 end = disc->TrackStartSector(disc->TrackCount() + 1);
    const qint64 first = SectorOfMs(source.StartMs);
    // An end beyond the disc is cut back to it, while a start at or beyond the end is refused
    // below.
    const qint64 last = source.EndMs < 0 ? end : std::min(end, SectorOfMs(source.EndMs));
    if (first >= last)
        return Fail(tr("%1 is shorter than the part to be read.").arg(Shown(source.Path)));
    FSector = int(first);
    // A sector holds 2352 / 4 = 588 frames, so 0 to 2000 ms is 150 sectors or 88200 frames.
    FFrames = (last - first) * SectorFrames;
    FDisc = std::move(disc);
    return true;
}

void TSourceReader::Close()
{
    FDecoder.reset();
    FDisc.reset();
    FFrames = 0;
    FRead = 0;
    FSector = 0;
    FSectors.clear();
    FSectorsAt = 0;
}

bool TSourceReader::IsOpen() const
{
    return FDecoder || FDisc;
}

qint64 TSourceReader::Read(float* frames, qint64 maxFrames)
{
    if (!IsOpen()) {
        FError = tr("No sound file is open.");
        return -1;
    }
    // Capped by the length settled at opening, whatever the back end could still give.
    const qint64 want = std::min(std::max<qint64>(maxFrames, 0), FFrames - FRead);
    if (want <= 0)
        return 0;
    qint64 n = 0;
    if (FDecoder) {
        n = FDecoder->Read(frames, want);
        if (n < 0)
            FError = FDecoder->ErrorText();
    } else {
        n = ReadImage(frames, want);
    }
    if (n < 0)
        return -1;
    FRead += n;
    return n;
}

qint64 TSourceReader::ReadImage(float* frames, qint64 maxFrames)
{
    qint64 done = 0;
    while (done < maxFrames) {
        // Sectors are fetched only when the last batch is used up, so small reads share one batch
        // and what is left over waits for the next call.
        if (FSectorsAt == FSectors.size()) {
            // Rounded up to whole sectors. FRead is not updated until the call ends, so the frames
            // copied in this call are subtracted as well. With 88200 frames left this gives 150
            // sectors, of which 75 are fetched now.
            const qint64 left = (FFrames - FRead - done + SectorFrames - 1) / SectorFrames;
            const int count = int(std::min<qint64>(left, SectorsPerRead));
            FSectors.resize(size_t(count) * SectorBytes);
            FSectorsAt = 0;
            if (!FDisc->ReadAudioSectors(FSectors.data(), FSector, count)) {
                FError = tr("The sound of %1 cannot be read: %2").arg(Shown(FPath), FDisc->ErrorText());
                FSectors.clear();
                return -1;
            }
            // Moved on only after a successful read.
            FSector += count;
        }
        const qint64 have = qint64(FSectors.size() - FSectorsAt) / 4;
        const qint64 n = std::min(have, maxFrames - done);
        const char* in = FSectors.data() + FSectorsAt;
        float* out = frames + done * Channels;
        // Samples are read as little-endian on any machine; -32768 becomes -1.0 and 16384 becomes
        // 0.5.
        for (qint64 i = 0; i < n * Channels; ++i)
            out[i] = float(qFromLittleEndian<qint16>(in + 2 * i)) * (1.0f / 32768.0f);
        FSectorsAt += size_t(n) * 4;
        done += n;
    }
    return done;
}

std::optional<TAudioSource> TSourceReader::DiscTrack(const QString& image, int track, QString* error)
{
    auto fail = [error](const QString& text) -> std::optional<TAudioSource> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    TCDAudioDevice disc;
    disc.SetDeviceName(image);
    if (!disc.Open())
        return fail(disc.ErrorText());
    if (!disc.IsAudioTrack(track))
        return fail(tr("The disc image %1 has no audio track %2.").arg(Shown(image)).arg(track));
    TAudioSource source;
    // Absolute, so the source does not depend on the working directory in use when it is opened.
    source.Path = QFileInfo(image).absoluteFilePath();
    source.StartMs = MsOfSector(disc.TrackStartSector(track));
    // The end is the next track's start, converted the same way, so neighbouring tracks meet at
    // one sector with none lost or played twice. Sector 1000 becomes 13333 ms, which SectorOfMs
    // turns back into 1000.
    source.EndMs = MsOfSector(disc.TrackStartSector(track + 1));
    return source;
}
