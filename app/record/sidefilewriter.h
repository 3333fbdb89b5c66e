// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class TSideStream;

// Writes a prepared side stream to a WAV or FLAC file (by the name's suffix), 16-bit stereo
// at 44.1 kHz, with libsndfile. The file is written under a temporary name in the target's
// folder and renamed to the target at the end, so a cancelled or failed write leaves nothing
// at the target (an existing file there stays as it was) and no temporary file either.
//
// Write runs on the caller's thread to the end; the progress callback is called on that
// thread, and the cancel flag may be set from any thread (TSideFileJob runs both off the
// window's thread).
class TSideFileWriter {
    Q_DECLARE_TR_FUNCTIONS(TSideFileWriter)
public:
    enum class TFormat { Wav, Flac };
    using TProgress = std::function<void(qint64 framesDone, qint64 framesTotal)>;

    // The format a file name asks for; nothing for another suffix.
    static std::optional<TFormat> FormatOf(const QString& path);

    // The stream is written from its start, which it must be at. False, with ErrorText naming
    // the file, when it cannot be written, a song cannot be read, or the cancel flag is set
    // (then WasCancelled).
    bool Write(TSideStream& stream, const QString& path, const std::atomic_bool* cancel = nullptr,
        const TProgress& progress = {});
    QString ErrorText() const { return FError; }
    bool WasCancelled() const { return FCancelled; }

private:
    bool Fail(const QString& text);

    QString FError;
    bool FCancelled = false;
};
