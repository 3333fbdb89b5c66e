// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <memory>

// Decodes audio files through FFmpeg into interleaved stereo frames at 44.1 kHz, and measures
// them. A file's length is the length of its decoded audio: exact headers are trusted (FLAC's
// total samples, the data size of a WAV or AIFF file, an Ogg stream's last position), every
// other file has its packets counted, and a file whose packets do not say how long they are
// is decoded to the end.
class TAudioDecoder {
    Q_DECLARE_TR_FUNCTIONS(TAudioDecoder)
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    enum class TSampleFormat { Int16, Float };

    // A length as the file counts it: frames at its own sample rate.
    struct TLength {
        qint64 Frames = 0;
        int Rate = 0;
        // Rounded to the nearest millisecond, or the nearest second (half up).
        qint64 Milliseconds() const;
        qint64 Seconds() const;
    };

    TAudioDecoder();
    ~TAudioDecoder();
    TAudioDecoder(const TAudioDecoder&) = delete;
    TAudioDecoder& operator=(const TAudioDecoder&) = delete;

    // Opens a file for decoding: all of it, or lengthMs milliseconds from startMs (a track
    // inside a file; lengthMs < 0 means to the end, and a range past the end is cut there).
    // False, with ErrorText naming the file, when the file cannot be decoded or the range
    // starts at or past its end.
    bool Open(const QString& path, qint64 startMs = 0, qint64 lengthMs = -1,
              TSampleFormat format = TSampleFormat::Int16);
    void Close();
    bool IsOpen() const;

    // The frames of the opened range at 44.1 kHz: what the Reads deliver in all, exactly.
    qint64 FrameCount() const;
    qint64 FramesRead() const;

    // Up to maxFrames interleaved stereo frames, in the format Open was given (a buffer of the
    // other format is refused). 0 at the end of the range; -1 with ErrorText when the file
    // cannot be read any further. Packets that do not decode become silence, so the count
    // stays exact.
    qint64 Read(qint16* frames, qint64 maxFrames);
    qint64 Read(float* frames, qint64 maxFrames);

    QString ErrorText() const { return FError; }

    // The length of a file's decoded audio in milliseconds (rounded to the nearest), or -1
    // with the reason in *error. This is the call for anyone who needs to know how long a
    // file plays.
    static qint64 Length(const QString& path, QString* error = nullptr);
    // The same in the file's own frames. A set cancel flag ends the measuring early (false,
    // with an error text). Safe to call on any thread.
    static bool Measure(const QString& path, TLength& length, QString* error = nullptr,
                        const std::atomic_bool* cancel = nullptr);

private:
    struct TState;
    qint64 ReadFrames(void* out, qint64 maxFrames, TSampleFormat format);
    bool Fail(const QString& text);

    std::unique_ptr<TState> FState;
    QString FError;
};
