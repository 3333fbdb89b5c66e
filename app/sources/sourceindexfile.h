// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A song as the index names it: by what survives saving and loading its music file.
struct TSourceSongKey {
    QString Album;
    QString AlbumArtist;
    int Track = 0; // 1 for the album's first song
    QString Title;

    bool operator==(const TSourceSongKey&) const = default;
};

size_t qHash(const TSourceSongKey& key, size_t seed = 0) noexcept;

struct TSourceSongEntry {
    TSourceSongKey Song;
    TAudioSource Source;

    bool operator==(const TSourceSongEntry&) const = default;
};

// A sound's EBU R128 integrated loudness and its highest sample.
struct TSourceLoudness {
    double IntegratedLufs = 0; // -infinity for silence
    double SamplePeak = 0;     // linear, 1.0 = full scale

    bool operator==(const TSourceLoudness&) const = default;
};

// A measurement, valid while the source's file has this size and modification time.
struct TSourceLoudnessEntry {
    TAudioSource Source;
    qint64 FileSize = 0;
    qint64 FileModifiedMs = 0; // since 1970-01-01 UTC
    TSourceLoudness Loudness;

    bool operator==(const TSourceLoudnessEntry&) const = default;
};

// Everything an index file holds (the format is described in sourceindexfile.md).
struct TSourceIndexData {
    QList<TSourceSongEntry> Songs;
    QList<TSourceLoudnessEntry> Loudness;

    bool operator==(const TSourceIndexData&) const = default;
};

namespace SourceIndexFile {
constexpr int Version = 1;
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// "demo.mus" gives "demo.mus.sources"; empty for an empty name.
QString PathFor(const QString& musicFile);

// Loudness as the file keeps it (two decimals of LUFS, six of the peak), so that a value
// read back equals the one stored.
TSourceLoudness Rounded(const TSourceLoudness& loudness);

QByteArray Write(const TSourceIndexData& data);
// False with the reason (naming the line) when the text is not an index this version reads.
bool Read(const QByteArray& text, TSourceIndexData* data, QString* error);

// Whether the text begins as an index of any version does.
bool LooksLikeIndex(const QByteArray& text);

// Writes through a temporary file beside path, so that a failed write leaves the old index
// whole; the new file gets permissions, when given (>= 0, QFile::Permissions bits).
bool Save(const QString& path, const TSourceIndexData& data, QString* error, int permissions = -1);
bool Load(const QString& path, TSourceIndexData* data, QString* error);
} // namespace SourceIndexFile
