// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiodecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Our own messages say what went wrong; the libraries' log would only reach a terminal.
void QuietLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

struct TFormatClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct TCodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct TPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct TFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct TSwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using TFormatPtr = std::unique_ptr<AVFormatContext, TFormatClose>;
using TCodecPtr = std::unique_ptr<AVCodecContext, TCodecFree>;
using TPacketPtr = std::unique_ptr<AVPacket, TPacketFree>;
using TFramePtr = std::unique_ptr<AVFrame, TFrameFree>;
using TSwrPtr = std::unique_ptr<SwrContext, TSwrFree>;

int Interrupted(void* opaque)
{
    return static_cast<const std::atomic_bool*>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

// Through the file protocol alone: a playlist or a reference file must not make us open
// other files or the network. The "file:" prefix keeps a colon in a name from reading as a
// protocol.
int OpenInput(const QByteArray& url, const AVInputFormat* format, TFormatPtr& out, const std::atomic_bool* cancel)
{
    AVFormatContext* fc = avformat_alloc_context();
    if (!fc)
        return AVERROR(ENOMEM);
    if (cancel) {
        fc->interrupt_callback.callback = Interrupted;
        fc->interrupt_callback.opaque = const_cast<std::atomic_bool*>(cancel);
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int rc = avformat_open_input(&fc, url.constData(), format, &options); // frees fc on failure
    av_dict_free(&options);
    if (rc < 0)
        return rc;
    out.reset(fc);
    return 0;
}

int OpenInput(const QString& path, TFormatPtr& out, const std::atomic_bool* cancel)
{
    const QFileInfo fi(path);
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(fi.absoluteFilePath());
    // Probing every demuxer costs more than the rest of a measurement. FLAC and WAV readers
    // check their file's signature, so a file with such a name is tried as that first.
    const QString suffix = fi.suffix().toLower();
    const char* guess = suffix == QLatin1String("flac") ? "flac" : suffix == QLatin1String("wav") ? "wav" : nullptr;
    if (const AVInputFormat* format = guess ? av_find_input_format(guess) : nullptr) {
        const int rc = OpenInput(url, format, out, cancel);
        if (rc >= 0 || rc == AVERROR_EXIT)
            return rc;
    }
    return OpenInput(url, nullptr, out, cancel);
}

bool NeedsStreamInfo(const AVCodecParameters* p)
{
    return p->codec_id == AV_CODEC_ID_NONE || p->sample_rate <= 0 || p->ch_layout.nb_channels <= 0;
}

bool FormatIs(const AVFormatContext* fc, const char* name)
{
    return std::strcmp(fc->iformat->name, name) == 0;
}

// Containers whose PCM lies in one block from the reading position on.
bool PlainPcm(const AVFormatContext* fc, const AVCodecParameters* p)
{
    const bool pcm = p->codec_id >= AV_CODEC_ID_PCM_S16LE && p->codec_id < AV_CODEC_ID_ADPCM_IMA_QT;
    return pcm && p->block_align > 0 && p->sample_rate > 0
        && (FormatIs(fc, "wav") || FormatIs(fc, "aiff") || FormatIs(fc, "w64"));
}

bool SeeksExactly(const AVFormatContext* fc, const AVCodecParameters* p)
{
    return PlainPcm(fc, p) || (FormatIs(fc, "flac") && p->codec_id == AV_CODEC_ID_FLAC);
}

enum class TMeasure { Done, NoAudio, Failed, Cancelled };

struct TProbe {
    qint64 Frames = 0;
    int Rate = 0;
    int Error = 0; // a library error code behind Failed
};

// FLAC's STREAMINFO block: the sample rate and the total count of samples (0: unknown).
bool StreamInfo(const uint8_t* e, int size, TProbe& probe)
{
    if (size < 18)
        return false;
    const int rate = (e[10] << 12) | (e[11] << 4) | (e[12] >> 4);
    const qint64 total = (qint64(e[13] & 0x0F) << 32) | qint64(AV_RB32(e + 14));
    if (rate <= 0 || total <= 0)
        return false;
    probe = {total, rate, 0};
    return true;
}

bool FlacHeader(const AVCodecParameters* p, TProbe& probe)
{
    return p->codec_id == AV_CODEC_ID_FLAC && p->extradata && StreamInfo(p->extradata, p->extradata_size, probe);
}

// A plain FLAC file opens with its STREAMINFO block; reading it ourselves spares setting up
// a demuxer, which costs several times as much (a folder of FLAC files reads that much faster).
bool FlacFileHeader(const QString& path, TProbe& probe)
{
    if (!path.endsWith(QLatin1String(".flac"), Qt::CaseInsensitive))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(42);
    const auto* b = reinterpret_cast<const uint8_t*>(head.constData());
    // "fLaC", then a block header: type 0 (STREAMINFO) in the low 7 bits, 24-bit length 34.
    return head.size() == 42 && head.startsWith("fLaC") && (b[4] & 0x7F) == 0 && b[5] == 0 && b[6] == 0
        && b[7] == 34 && StreamInfo(b + 8, 34, probe);
}

// The frames the decoder gives, counted by decoding everything.
TMeasure DecodeCount(AVFormatContext* fc, int si, TProbe& probe)
{
    const AVStream* st = fc->streams[si];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return TMeasure::NoAudio;
    TCodecPtr cc(avcodec_alloc_context3(codec));
    TPacketPtr packet(av_packet_alloc());
    TFramePtr frame(av_frame_alloc());
    if (!cc || !packet || !frame || avcodec_parameters_to_context(cc.get(), st->codecpar) < 0)
        return TMeasure::Failed;
    cc->pkt_timebase = st->time_base;
    if (const int rc = avcodec_open2(cc.get(), codec, nullptr); rc < 0) {
        probe.Error = rc;
        return TMeasure::Failed;
    }
    qint64 frames = 0;
    int rate = cc->sample_rate;
    auto drain = [&] {
        while (avcodec_receive_frame(cc.get(), frame.get()) == 0) {
            frames += frame->nb_samples;
            rate = frame->sample_rate > 0 ? frame->sample_rate : rate;
            av_frame_unref(frame.get());
        }
    };
    int rc = 0;
    while ((rc = av_read_frame(fc, packet.get())) >= 0) {
        if (packet->stream_index == si && avcodec_send_packet(cc.get(), packet.get()) == 0)
            drain();
        av_packet_unref(packet.get());
    }
    if (rc == AVERROR_EXIT)
        return TMeasure::Cancelled;
    avcodec_send_packet(cc.get(), nullptr);
    drain();
    if (frames <= 0 || rate <= 0)
        return TMeasure::NoAudio;
    probe = {frames, rate, 0};
    return TMeasure::Done;
}

TMeasure MeasureFile(const QString& path, TProbe& probe, const std::atomic_bool* cancel)
{
    if (FlacFileHeader(path, probe))
        return TMeasure::Done;
    TFormatPtr fc;
    if (const int rc = OpenInput(path, fc, cancel); rc < 0) {
        probe.Error = rc;
        return rc == AVERROR_EXIT ? TMeasure::Cancelled : TMeasure::Failed;
    }
    int si = av_find_best_stream(fc.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (si < 0 || NeedsStreamInfo(fc->streams[si]->codecpar)) {
        // FLAC says everything in its first block; the others show it when a few packets are read.
        if (si >= 0 && FormatIs(fc.get(), "flac") && FlacHeader(fc->streams[si]->codecpar, probe))
            return TMeasure::Done;
        if (const int rc = avformat_find_stream_info(fc.get(), nullptr); rc == AVERROR_EXIT)
            return TMeasure::Cancelled;
        si = av_find_best_stream(fc.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    }
    if (si < 0)
        return TMeasure::NoAudio;
    const AVStream* st = fc->streams[si];
    const AVCodecParameters* p = st->codecpar;
    const bool knownDuration = st->duration != AV_NOPTS_VALUE && st->duration > 0;

    if (FormatIs(fc.get(), "flac") && FlacHeader(p, probe))
        return TMeasure::Done;
    if (PlainPcm(fc.get(), p)) {
        // The header's data size, unless the file holds less than it says.
        const int64_t size = avio_size(fc->pb);
        const int64_t at = avio_tell(fc->pb);
        if (size > 0 && at >= 0 && size >= at) {
            qint64 frames = (size - at) / p->block_align;
            if (knownDuration)
                frames = std::min<qint64>(frames, av_rescale_q(st->duration, st->time_base, {1, p->sample_rate}));
            if (frames <= 0)
                return TMeasure::NoAudio;
            probe = {frames, p->sample_rate, 0};
            return TMeasure::Done;
        }
    }
    if (FormatIs(fc.get(), "ogg") && knownDuration && p->sample_rate > 0) {
        // The last page's position is the stream's own count; Opus starts with samples to drop.
        const qint64 frames = av_rescale_q(st->duration, st->time_base, {1, p->sample_rate}) - p->initial_padding;
        if (frames > 0) {
            probe = {frames, p->sample_rate, 0};
            return TMeasure::Done;
        }
    }
    if (p->sample_rate <= 0)
        return TMeasure::NoAudio;

    // Count the packets: their durations, less what the decoder is told to drop at the start
    // (encoder delay) and at the end (padding).
    for (unsigned i = 0; i < fc->nb_streams; ++i)
        if (int(i) != si)
            fc->streams[i]->discard = AVDISCARD_ALL;
    TPacketPtr packet(av_packet_alloc());
    if (!packet)
        return TMeasure::Failed;
    qint64 ticks = 0;
    qint64 dropped = 0;
    qint64 packets = 0;
    // Durations count samples only where the time base resolves one (not in milliseconds,
    // as ASF and Matroska keep them); otherwise, as where packets have none, the decoder counts.
    bool unknown = av_cmp_q(st->time_base, {1, p->sample_rate}) > 0;
    int rc = 0;
    while (!unknown && (rc = av_read_frame(fc.get(), packet.get())) >= 0) {
        if (packet->stream_index == si) {
            ++packets;
            if (packet->duration > 0)
                ticks += packet->duration;
            else
                unknown = true;
            size_t bytes = 0;
            if (const uint8_t* skip = av_packet_get_side_data(packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &bytes);
                skip && bytes >= 8)
                dropped += qint64(AV_RL32(skip)) + qint64(AV_RL32(skip + 4));
        }
        av_packet_unref(packet.get());
    }
    if (rc == AVERROR_EXIT)
        return TMeasure::Cancelled;
    if (!unknown && packets == 0)
        return TMeasure::NoAudio;
    if (!unknown) {
        const qint64 frames = av_rescale_q(ticks, st->time_base, {1, p->sample_rate}) - dropped;
        if (frames <= 0)
            return TMeasure::NoAudio;
        probe = {frames, p->sample_rate, 0};
        return TMeasure::Done;
    }
    // Packets without durations: only the decoder knows. Start again from the top.
    TFormatPtr again;
    if (const int orc = OpenInput(path, again, cancel); orc < 0) {
        probe.Error = orc;
        return orc == AVERROR_EXIT ? TMeasure::Cancelled : TMeasure::Failed;
    }
    if (avformat_find_stream_info(again.get(), nullptr) == AVERROR_EXIT)
        return TMeasure::Cancelled;
    const int asi = av_find_best_stream(again.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (asi < 0)
        return TMeasure::NoAudio;
    return DecodeCount(again.get(), asi, probe);
}

} // namespace

qint64 TAudioDecoder::TLength::Milliseconds() const
{
    return Rate > 0 ? (Frames * 1000 + Rate / 2) / Rate : 0;
}

qint64 TAudioDecoder::TLength::Seconds() const
{
    return Rate > 0 ? (Frames * 2 + Rate) / (qint64(Rate) * 2) : 0;
}

bool TAudioDecoder::Measure(const QString& path, TLength& length, QString* error, const std::atomic_bool* cancel)
{
    QuietLibraries();
    length = {};
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo fi(path);
    // A pipe or a device would hold the reader forever.
    if (!fi.isFile() || !fi.isReadable())
        return fail(tr("The file %1 cannot be read.").arg(Shown(path)));
    TProbe probe;
    switch (MeasureFile(path, probe, cancel)) {
    case TMeasure::Done: break;
    case TMeasure::NoAudio: return fail(tr("%1 holds no audio that can be decoded.").arg(Shown(path)));
    case TMeasure::Cancelled: return fail(tr("Reading %1 was cancelled.").arg(Shown(path)));
    case TMeasure::Failed:
        return fail(tr("%1 could not be read as an audio file (%2).")
                        .arg(Shown(path), probe.Error ? AvError(probe.Error) : tr("unknown format")));
    }
    length.Frames = probe.Frames;
    length.Rate = probe.Rate;
    return true;
}

qint64 TAudioDecoder::Length(const QString& path, QString* error)
{
    TLength length;
    return Measure(path, length, error) ? length.Milliseconds() : -1;
}

// ---------------------------------------------------------------------------------------

struct TAudioDecoder::TState {
    QString Path;
    TFormatPtr Format;
    TCodecPtr Codec;
    TSwrPtr Swr;
    TPacketPtr Packet;
    TFramePtr Frame;
    int Stream = -1;
    TSampleFormat Output = TSampleFormat::Int16;
    int FrameBytes = 4;
    int SourceRate = 0;
    // The range: its first frame at the source's rate, and its length at ours.
    qint64 SourceStart = 0;
    qint64 Count = 0;
    qint64 Delivered = 0;
    // Source frame of the next decoded sample; unknown (-1) right after a seek, when the
    // frame's own timestamp tells.
    qint64 SourcePos = 0;
    bool Seeked = false;
    bool SeekRetried = false;
    bool InputDone = false;
    bool Ended = false;
    // What the resampler was set up for.
    AVChannelLayout SwrLayout {};
    int SwrRate = 0;
    int SwrFormat = -1;
    // Converted frames not yet delivered.
    std::vector<uint8_t> Fifo;
    size_t FifoAt = 0;

    ~TState() { av_channel_layout_uninit(&SwrLayout); }

    size_t Buffered() const { return Fifo.size() - FifoAt; }
    bool SetUpResampler(const AVFrame* frame);
    bool Convert(const AVFrame* frame);
    void FlushResampler();
    bool SeekTo(qint64 sourceFrame);
    // Decodes until more frames are buffered or the input has ended; false on a fatal error.
    bool Step(QString& error);
};

bool TAudioDecoder::TState::SetUpResampler(const AVFrame* frame)
{
    AVChannelLayout in {};
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in, std::max(1, frame->ch_layout.nb_channels));
    else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0)
        return false;
    const bool same = Swr && SwrRate == frame->sample_rate && SwrFormat == frame->format
        && av_channel_layout_compare(&in, &SwrLayout) == 0;
    if (same) {
        av_channel_layout_uninit(&in);
        return true;
    }
    if (Swr)
        FlushResampler();
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const AVSampleFormat outFormat = Output == TSampleFormat::Int16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
    if (swr_alloc_set_opts2(&swr, &stereo, outFormat, TAudioDecoder::SampleRate, &in,
                            AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr)
        < 0) {
        av_channel_layout_uninit(&in);
        return false;
    }
    Swr.reset(swr);
    if (in.nb_channels == 1) {
        // A mono recording plays at its own level on both sides, not 3 dB down.
        const double both[2] = {1.0, 1.0};
        swr_set_matrix(swr, both, 1);
    }
    av_channel_layout_uninit(&SwrLayout);
    SwrLayout = in;
    SwrRate = frame->sample_rate;
    SwrFormat = frame->format;
    return swr_init(swr) >= 0;
}

bool TAudioDecoder::TState::Convert(const AVFrame* frame)
{
    const qint64 n = frame->nb_samples;
    qint64 pos = SourcePos;
    if (pos < 0) {
        int64_t ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            ts = frame->pts;
        const AVStream* st = Format->streams[Stream];
        pos = ts == AV_NOPTS_VALUE ? SourceStart : av_rescale_q(ts, st->time_base, {1, SourceRate});
        if (pos > SourceStart && Seeked && !SeekRetried) {
            // The seek went past the range's start: go back to the top instead.
            SeekRetried = true;
            SeekTo(0);
            return true;
        }
    }
    SourcePos = pos + n;
    const qint64 skip = std::clamp<qint64>(SourceStart - pos, 0, n);
    if (skip == n || n <= 0)
        return true;
    if (!SetUpResampler(frame))
        return false;
    const AVSampleFormat fmt = AVSampleFormat(frame->format);
    const int bytes = av_get_bytes_per_sample(fmt);
    const bool planar = av_sample_fmt_is_planar(fmt);
    const int channels = std::max(1, frame->ch_layout.nb_channels);
    const uint8_t* in[AV_NUM_DATA_POINTERS] = {};
    uint8_t* const* data = frame->extended_data;
    if (planar) {
        for (int c = 0; c < channels && c < AV_NUM_DATA_POINTERS; ++c)
            in[c] = data[c] + skip * bytes;
    } else {
        in[0] = data[0] + skip * bytes * channels;
    }
    const int inCount = int(n - skip);
    const int room = swr_get_out_samples(Swr.get(), inCount);
    if (room < 0)
        return false;
    const size_t old = Fifo.size();
    Fifo.resize(old + size_t(room) * FrameBytes);
    uint8_t* out = Fifo.data() + old;
    const int made = swr_convert(Swr.get(), &out, room, in, inCount);
    Fifo.resize(old + size_t(std::max(made, 0)) * FrameBytes);
    return made >= 0;
}

void TAudioDecoder::TState::FlushResampler()
{
    if (!Swr)
        return;
    for (;;) {
        const int room = swr_get_out_samples(Swr.get(), 0);
        if (room <= 0)
            break;
        const size_t old = Fifo.size();
        Fifo.resize(old + size_t(room) * FrameBytes);
        uint8_t* out = Fifo.data() + old;
        const int made = swr_convert(Swr.get(), &out, room, nullptr, 0);
        Fifo.resize(old + size_t(std::max(made, 0)) * FrameBytes);
        if (made <= 0)
            break;
    }
}

bool TAudioDecoder::TState::SeekTo(qint64 sourceFrame)
{
    const AVStream* st = Format->streams[Stream];
    const int64_t ts = av_rescale_q(sourceFrame, {1, SourceRate}, st->time_base);
    if (av_seek_frame(Format.get(), Stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(Codec.get());
    Seeked = true;
    SourcePos = -1;
    return true;
}

bool TAudioDecoder::TState::Step(QString& error)
{
    const size_t before = Buffered();
    while (!Ended && Buffered() == before) {
        const int rc = avcodec_receive_frame(Codec.get(), Frame.get());
        if (rc == 0) {
            const bool ok = Convert(Frame.get());
            av_frame_unref(Frame.get());
            if (!ok) {
                error = TAudioDecoder::tr("The audio of %1 could not be converted.").arg(Shown(Path));
                return false;
            }
            continue;
        }
        if (rc == AVERROR_EOF || (rc != AVERROR(EAGAIN) && InputDone)) {
            FlushResampler();
            Ended = true;
            break;
        }
        const int read = av_read_frame(Format.get(), Packet.get());
        if (read == AVERROR(EIO)) {
            error = TAudioDecoder::tr("%1 could not be read any further (%2).").arg(Shown(Path), AvError(read));
            return false;
        }
        if (read < 0) {
            // The end, or a damaged tail: what was decoded stands.
            avcodec_send_packet(Codec.get(), nullptr);
            InputDone = true;
            continue;
        }
        if (Packet->stream_index == Stream)
            avcodec_send_packet(Codec.get(), Packet.get()); // a packet that does not decode is skipped
        av_packet_unref(Packet.get());
    }
    return true;
}

// ---------------------------------------------------------------------------------------

TAudioDecoder::TAudioDecoder() = default;
TAudioDecoder::~TAudioDecoder() = default;

bool TAudioDecoder::Fail(const QString& text)
{
    FError = text;
    return false;
}

bool TAudioDecoder::Open(const QString& path, qint64 startMs, qint64 lengthMs, TSampleFormat format)
{
    Close();
    FError.clear();
    TLength length;
    QString error;
    if (!Measure(path, length, &error))
        return Fail(error);

    auto state = std::make_unique<TState>();
    TState& s = *state;
    s.Path = path;
    s.Output = format;
    s.FrameBytes = Channels * (format == TSampleFormat::Int16 ? 2 : 4);
    s.SourceRate = length.Rate;
    const qint64 total = (length.Frames * SampleRate + length.Rate / 2) / length.Rate;
    const qint64 first = (std::max<qint64>(startMs, 0) * 441 + 5) / 10;
    if (first >= total)
        return Fail(tr("%1 is shorter than the part to be read.").arg(Shown(path)));
    s.Count = total - first;
    if (lengthMs >= 0)
        s.Count = std::min(s.Count, (lengthMs * 441 + 5) / 10);
    if (s.Count <= 0)
        return Fail(tr("%1 is shorter than the part to be read.").arg(Shown(path)));
    s.SourceStart = first * length.Rate / SampleRate;

    const QString broken = tr("%1 could not be read as an audio file (%2).");
    if (const int rc = OpenInput(path, s.Format, nullptr); rc < 0)
        return Fail(broken.arg(Shown(path), AvError(rc)));
    if (const int rc = avformat_find_stream_info(s.Format.get(), nullptr); rc < 0)
        return Fail(broken.arg(Shown(path), AvError(rc)));
    const AVCodec* codec = nullptr;
    s.Stream = av_find_best_stream(s.Format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (s.Stream < 0 || !codec)
        return Fail(tr("%1 holds no audio that can be decoded.").arg(Shown(path)));
    for (unsigned i = 0; i < s.Format->nb_streams; ++i)
        if (int(i) != s.Stream)
            s.Format->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* st = s.Format->streams[s.Stream];
    s.Codec.reset(avcodec_alloc_context3(codec));
    s.Packet.reset(av_packet_alloc());
    s.Frame.reset(av_frame_alloc());
    if (!s.Codec || !s.Packet || !s.Frame || avcodec_parameters_to_context(s.Codec.get(), st->codecpar) < 0)
        return Fail(broken.arg(Shown(path), AvError(AVERROR(ENOMEM))));
    s.Codec->pkt_timebase = st->time_base;
    if (const int rc = avcodec_open2(s.Codec.get(), codec, nullptr); rc < 0)
        return Fail(tr("%1 could not be decoded (%2).").arg(Shown(path), AvError(rc)));

    // Where timestamps are exact, go straight to the range (a second early, to be safe);
    // elsewhere decode from the top and count.
    if (s.SourceStart > 0 && SeeksExactly(s.Format.get(), st->codecpar))
        s.SeekTo(std::max<qint64>(0, s.SourceStart - s.SourceRate));

    // Decode the first frames now, so that a file that does not decode fails here.
    if (!s.Step(error))
        return Fail(error);
    if (s.Buffered() == 0 && s.Ended)
        return Fail(tr("%1 could not be decoded (%2).").arg(Shown(path), AvError(AVERROR_INVALIDDATA)));
    FState = std::move(state);
    return true;
}

void TAudioDecoder::Close()
{
    FState.reset();
}

bool TAudioDecoder::IsOpen() const
{
    return FState != nullptr;
}

qint64 TAudioDecoder::FrameCount() const
{
    return FState ? FState->Count : 0;
}

qint64 TAudioDecoder::FramesRead() const
{
    return FState ? FState->Delivered : 0;
}

qint64 TAudioDecoder::Read(qint16* frames, qint64 maxFrames)
{
    return ReadFrames(frames, maxFrames, TSampleFormat::Int16);
}

qint64 TAudioDecoder::Read(float* frames, qint64 maxFrames)
{
    return ReadFrames(frames, maxFrames, TSampleFormat::Float);
}

qint64 TAudioDecoder::ReadFrames(void* out, qint64 maxFrames, TSampleFormat format)
{
    if (!FState) {
        Fail(tr("No audio file is open."));
        return -1;
    }
    TState& s = *FState;
    if (format != s.Output) {
        Fail(tr("The audio of %1 was asked for in another sample format than it was opened for.").arg(Shown(s.Path)));
        return -1;
    }
    const qint64 want = std::min(std::max<qint64>(maxFrames, 0), s.Count - s.Delivered);
    if (want <= 0)
        return 0;
    const size_t bytes = size_t(want) * size_t(s.FrameBytes);
    QString error;
    while (s.Buffered() < bytes && !s.Ended)
        if (!s.Step(error)) {
            Fail(error);
            return -1;
        }
    const size_t have = std::min(bytes, s.Buffered() / size_t(s.FrameBytes) * size_t(s.FrameBytes));
    auto* dest = static_cast<uint8_t*>(out);
    std::memcpy(dest, s.Fifo.data() + s.FifoAt, have);
    s.FifoAt += have;
    if (s.FifoAt == s.Fifo.size()) {
        s.Fifo.clear();
        s.FifoAt = 0;
    } else if (s.FifoAt > (1u << 16)) {
        s.Fifo.erase(s.Fifo.begin(), s.Fifo.begin() + std::ptrdiff_t(s.FifoAt));
        s.FifoAt = 0;
    }
    // The decoded audio ran short of its count (a damaged file, or a resampler's last few
    // frames): silence keeps the count exact.
    if (have < bytes)
        std::memset(dest + have, 0, bytes - have);
    s.Delivered += want;
    return want;
}
