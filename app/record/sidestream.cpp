// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidestream.h"

#include "loudnessmeter.h"
#include "sidecheck.h"
#include "sourcereader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Lays a side out as a timeline of segments and then renders it block by block. Prepare places the
// segments end to end, each with its start and length in frames, and settles a gain for every
// song; Read walks them forward with at most one song open, and PlaceAt searches the same list.
// Read refuses to work until Prepare has succeeded. Position and levels are atomics written at the
// end of a successful Read, while the song and segment lists have no lock and change only in
// Prepare, which must not run while another thread asks for a place.
constexpr qint64 BufferFrames = 8192;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TSideStream::TSideStream(const TSidePlan& plan, TLoudnessCache* cache)
    : FPlan(plan)
    , FCache(cache)
{
}

// Defined here because destroying the unique_ptr needs the complete TSourceReader, which the
// header only declares.
TSideStream::~TSideStream() = default;

bool TSideStream::Fail(const QString& text)
{
    FError = text;
    return false;
}

QString TSideStream::SongName(int song) const
{
    const TSideSong& s = FPlan.Songs[song];
    return s.Artist.isEmpty() ? tr("\"%1\"").arg(s.Title) : tr("\"%1\" by %2").arg(s.Title, s.Artist);
}

// Decibels become a linear factor by 10^(dB/20), and the peak limit can only lower it. A song at
// -20 LUFS with target -14 needs 6 dB, about 1.995; with a peak of 0.8 and a ceiling of -1 dBFS
// the limit is 0.891 / 0.8, about 1.114, and that is returned. A peak of 0 skips the limit, which
// would divide by it.
double TSideStream::GainFor(const TLoudness& loudness, double targetLufs, double ceilingDbfs)
{
    if (!std::isfinite(loudness.IntegratedLufs) || loudness.IntegratedLufs <= TLoudnessMeter::SilenceLufs)
        return 1.0;
    double gain = std::pow(10.0, (targetLufs - loudness.IntegratedLufs) / 20.0);
    if (loudness.SamplePeak > 0)
        gain = std::min(gain, std::pow(10.0, ceilingDbfs / 20.0) / loudness.SamplePeak);
    return gain;
}

bool TSideStream::Prepare(const std::atomic_bool* cancel, const TProgress& progress)
{
    // All results of an earlier run go first, so a Prepare that fails leaves an unprepared stream
    // with no songs and a length of 0.
    FPrepared = false;
    FCancelled = false;
    FFailed = false;
    FError.clear();
    FSongs.clear();
    FSegments.clear();
    FTotal = 0;
    FPosition = 0;
    FLeft = 0;
    FRight = 0;
    FSegment = 0;
    FReader.reset();
    FReaderSong = -1;

    // The finite test is needed for NaN, which would pass both range comparisons.
    if (!std::isfinite(FPlan.TargetLufs) || FPlan.TargetLufs < -60.0 || FPlan.TargetLufs > 0.0)
        return Fail(
            tr("The loudness to record at, %1 LUFS, is not between -60 and 0 LUFS.").arg(FPlan.TargetLufs));
    if (!std::isfinite(FPlan.PeakCeilingDbfs) || FPlan.PeakCeilingDbfs < -60.0 || FPlan.PeakCeilingDbfs > 0.0)
        return Fail(tr("The highest level to record, %1 dBFS, is not between -60 and 0 dBFS.")
                        .arg(FPlan.PeakCeilingDbfs));

    const QList<int> missing = TSideCheck::MissingSongs(FPlan);
    if (!missing.isEmpty() && !FSilenceForMissing)
        return Fail(TSideCheck::MissingText(FPlan, missing));

    // Besides answering, this records the cancellation and its text, so callers only have to
    // return false. Without a flag it never cancels.
    auto cancelled = [this, cancel] {
        if (!cancel || !cancel->load(std::memory_order_relaxed))
            return false;
        FCancelled = true;
        FError = tr("Preparing side %1 was cancelled.").arg(FPlan.Side);
        return true;
    };

    // Every song's true length first: the stream's count must be known before it plays.
    const qint64 rate = SampleRate;
    // Widened to 64 bits before multiplying: the day allowed below is 86400 * 44100 = 3810240000
    // frames, more than 32 bits hold. Negative seconds count as none.
    qint64 at = qint64(std::max(FPlan.LeadInSeconds, 0)) * rate;
    const qint64 pause = qint64(std::max(FPlan.PauseSeconds, 0)) * rate;
    std::vector<TSegment> segments;
    if (at > 0)
        segments.push_back({ 0, at, TPart::LeadIn, FPlan.Songs.isEmpty() ? -1 : 0 });
    QList<TSongPlay> songs;
    qint64 toMeasure = 0;
    for (int i = 0; i < FPlan.Songs.size(); ++i) {
        if (cancelled())
            return false;
        // A pause stands before every song but the first and carries the number of the song to
        // come. With a lead-in of 5 s, a first song of 180 s and pauses of 2 s, the song starts at
        // 220500, the pause at 8158500 and the second song at 8246700.
        if (i > 0 && pause > 0) {
            segments.push_back({ at, pause, TPart::Pause, i });
            at += pause;
        }
        TSongPlay play;
        play.StartFrame = at;
        if (missing.contains(i)) {
            play.Silent = true;
            play.Frames = qint64(std::max(FPlan.Songs[i].PlannedSeconds, 0)) * rate;
        } else {
            // Opened only for its count of frames and closed at the end of this turn, so no more
            // than one file is held open here. OpenSong compares the count again later.
            TSourceReader reader;
            if (!reader.Open(FPlan.Songs[i].Source))
                return Fail(tr("%1 cannot be recorded: %2").arg(SongName(i), reader.ErrorText()));
            play.Frames = reader.FrameCount();
        }
        // An empty song gets no segment but still an entry in songs, whose indexes must match
        // those of the plan.
        if (play.Frames > 0)
            segments.push_back({ at, play.Frames, TPart::Song, i });
        at += play.Frames;
        if (at > MaxSeconds * rate)
            return Fail(tr("Side %1 would play for more than a day.").arg(FPlan.Side));
        songs.append(play);
    }

    // Then the loudness of each song that the cache does not know.
    QList<bool> known;
    // The total to measure is summed before any measuring, so progress has a fixed end from its
    // first call. Silent and cached songs do not count towards it.
    for (int i = 0; i < songs.size(); ++i) {
        std::optional<TLoudness> found;
        if (!songs[i].Silent && FCache)
            found = FCache->Find(FPlan.Songs[i].Source);
        if (found)
            songs[i].Loudness = *found;
        else if (!songs[i].Silent)
            toMeasure += songs[i].Frames;
        known.append(songs[i].Silent || found.has_value());
    }
    qint64 measured = 0;
    TLoudnessMeter meter;
    for (int i = 0; i < songs.size(); ++i) {
        if (known[i])
            continue;
        if (cancelled())
            return false;
        // Progress within a song is shifted by the frames of those measured before it. With songs
        // of 1000 and 3000 frames, 500 frames into the second is reported as 1500 of 4000.
        const qint64 before = measured;
        TLoudnessMeter::TProgress step;
        if (progress)
            step = [&progress, i, before, toMeasure](
                       qint64 done, qint64) { progress(i, before + done, toMeasure); };
        if (!meter.Measure(FPlan.Songs[i].Source, songs[i].Loudness, cancel, step)) {
            if (meter.WasCancelled()) {
                // Called for its effect: it sets FCancelled and the error text.
                cancelled();
                return false;
            }
            return Fail(tr("%1 cannot be recorded: %2").arg(SongName(i), meter.ErrorText()));
        }
        measured += songs[i].Frames;
        // Stored song by song, so a cancellation or failure further on does not lose what was
        // measured. The cache gets the loudness, not the gain, so another target needs no new
        // measuring.
        if (FCache)
            FCache->Store(FPlan.Songs[i].Source, songs[i].Loudness);
    }
    for (TSongPlay& play : songs)
        play.Gain = play.Silent ? 0.0 : GainFor(play.Loudness, FPlan.TargetLufs, FPlan.PeakCeilingDbfs);

    // Published only when everything has succeeded; the early returns above leave the members
    // cleared.
    FSongs = songs;
    FSegments = std::move(segments);
    FTotal = at;
    FPrepared = true;
    return true;
}

// On failure the reader and FReaderSong stay set for this song. Read must then mark the stream
// failed, as it does, or the next block would take the song for open.
bool TSideStream::OpenSong(int song)
{
    FReader = std::make_unique<TSourceReader>();
    FReaderSong = song;
    if (!FReader->Open(FPlan.Songs[song].Source))
        return Fail(tr("%1 cannot be recorded: %2").arg(SongName(song), FReader->ErrorText()));
    // A file rewritten since it was measured would put another song, or a cut one, on the tape.
    if (FReader->FrameCount() != FSongs[song].Frames)
        return Fail(tr("%1 cannot be recorded: its file %2 has changed since the side was prepared.")
                        .arg(SongName(song), Shown(FPlan.Songs[song].Source.Path)));
    return true;
}

qint64 TSideStream::Read(qint16* frames, qint64 maxFrames)
{
    if (!FPrepared) {
        Fail(tr("Side %1 has not been prepared.").arg(FPlan.Side));
        return -1;
    }
    if (FFailed)
        return -1;
    qint64 pos = Position();
    // A negative request becomes 0, and the end of the side cuts the request short, so the loop
    // below never runs past the last segment.
    const qint64 want = std::min(std::max<qint64>(maxFrames, 0), FTotal - pos);
    qint64 done = 0;
    float left = 0;
    float right = 0;
    while (done < want) {
        // Segments are only left forwards, and the reader goes with the segment it served.
        while (FSegment < FSegments.size() && pos >= FSegments[FSegment].Start + FSegments[FSegment].Frames) {
            ++FSegment;
            FReader.reset();
            FReaderSong = -1;
        }
        // Valid because the segments cover 0 to FTotal without gaps and pos is below FTotal here.
        const TSegment& seg = FSegments[FSegment];
        // A block may span segments: with 1000 frames left of a pause and 4096 wanted, this turn
        // writes 1000 frames of zeros and the next takes 3096 from the song.
        const qint64 n = std::min(want - done, seg.Start + seg.Frames - pos);
        qint16* out = frames + done * Channels;
        const bool sound = seg.Part == TPart::Song && !FSongs[seg.Song].Silent;
        if (!sound) {
            std::fill(out, out + n * Channels, qint16(0));
        } else {
            if (FReaderSong != seg.Song && !OpenSong(seg.Song)) {
                FFailed = true;
                FReader.reset();
                return -1;
            }
            const float scale = float(FSongs[seg.Song].Gain * 32768.0);
            // At most BufferFrames frames are held as floats; a longer stretch is read in several
            // turns.
            FBuffer.resize(size_t(std::min(n, BufferFrames)) * Channels);
            qint64 got = 0;
            while (got < n) {
                const qint64 r = FReader->Read(FBuffer.data(), std::min(n - got, BufferFrames));
                if (r < 0) {
                    FFailed = true;
                    Fail(tr("%1 cannot be recorded: %2").arg(SongName(seg.Song), FReader->ErrorText()));
                    FReader.reset();
                    return -1;
                }
                if (r == 0) {
                    // The count was checked when the song opened; a reader that still runs short
                    // gives silence, so that the side keeps its time.
                    std::fill(out + got * Channels, out + n * Channels, qint16(0));
                    break;
                }
                const float* in = FBuffer.data();
                qint16* o = out + got * Channels;
                for (qint64 k = 0; k < r * Channels; ++k) {
                    // Full scale at gain 1 gives 32768, one more than a qint16 holds, so it is
                    // clamped to 32767 before rounding.
                    const float v = std::clamp(in[k] * scale, -32768.0f, 32767.0f);
                    o[k] = qint16(std::lrint(v));
                }
                got += r;
            }
            // Peaks are taken from the finished samples, after gain and clamping. Silent parts add
            // nothing, so a block wholly within a pause gives 0.
            for (qint64 k = 0; k < n; ++k) {
                left = std::max(left, std::abs(float(out[2 * k])));
                right = std::max(right, std::abs(float(out[2 * k + 1])));
            }
        }
        done += n;
        pos += n;
    }
    // Each value is whole by itself, but another thread may see a level and a position from
    // different blocks. The failing returns above skip these stores, so the position stays at the
    // end of the last good block.
    FLeft.store(left / 32768.0f, std::memory_order_relaxed);
    FRight.store(right / 32768.0f, std::memory_order_relaxed);
    FPosition.store(pos, std::memory_order_relaxed);
    return done;
}

// With the pause from 8158500 to 8246700, frame 8200000 lies 41500 frames into it with 46700 to
// go.
TSideStream::TPlace TSideStream::PlaceAt(qint64 frame) const
{
    TPlace place;
    frame = std::clamp<qint64>(frame, 0, FTotal);
    place.SideElapsed = frame;
    place.SideRemaining = FTotal - frame;
    // The last segment that starts at or before the frame.
    const auto it = std::upper_bound(
        FSegments.begin(), FSegments.end(), frame, [](qint64 f, const TSegment& s) { return f < s.Start; });
    // With no segments, or at the end of the side, the defaults stand: part End and song -1.
    if (it == FSegments.begin() || frame >= FTotal)
        return place;
    const TSegment& seg = *(it - 1);
    place.Part = seg.Part;
    place.Song = seg.Song;
    place.PartElapsed = frame - seg.Start;
    place.PartRemaining = seg.Start + seg.Frames - frame;
    return place;
}

TSideStream::TLevel TSideStream::LastLevel() const
{
    return { FLeft.load(std::memory_order_relaxed), FRight.load(std::memory_order_relaxed) };
}
