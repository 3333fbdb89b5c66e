// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a folder of 500 FLAC files into an album, as Read Songs from Folder does (tags
// through TagLib, lengths from the decoder, each file once, rows in order), against TagLib
// alone reading the same tags, and against TagLib reading tags and its own lengths as well.
#include "audiofiles.h"
#include "benchratio.h"

#include "../tests/app/import/audiofixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/xiphcomment.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// With 50 tracks to a disc in the tags, this makes discs 1 to 10.
constexpr int Files = 500;

// 500 tagged FLAC files of one to two seconds, made once for the whole run.
struct TFolder {
    QTemporaryDir Dir;
    QStringList Paths;
    QString Error;

    // Works in three passes: write the WAV files, encode them, tag the results. A failure sets
    // Error and stops at once, leaving Paths possibly short or naming files that don't exist, so
    // users of the folder check Error first.
    TFolder()
    {
        using namespace TestAudio;
        if (Encoder(QStringLiteral("flac")).isEmpty()) {
            Error = QStringLiteral("flac is not installed");
            return;
        }
        QStringList args = {QStringLiteral("--silent"), QStringLiteral("-f")};
        QStringList wavs;
        for (int i = 1; i <= Files; ++i) {
            // The song number keeps names unique. The number in front differs from the track tag:
            // "02 Song 1" is track 1 and "01 Song 50" is track 50, so the order of names is not
            // the order of tracks.
            const QString base = Dir.filePath(QStringLiteral("%1 Song %2").arg(i % 50 + 1, 2, 10, QLatin1Char('0')).arg(i));
            wavs.append(base + QStringLiteral(".wav"));
            Paths.append(base + QStringLiteral(".flac"));
            // Lengths vary from file to file: song 1 has 44100 + 397 = 44497 frames, and song 111
            // has 44100 + 44067 = 88167, just under two seconds.
            if (!WriteWavFrames(wavs.last(), 44100 + (i * 397) % 44100, 44100, 1)) {
                Error = QStringLiteral("cannot write ") + wavs.last();
                return;
            }
        }
        // One run of the tool encodes every file and puts each .flac beside its .wav, under the
        // name already listed in Paths.
        const bool encoded = RunTool(Encoder(QStringLiteral("flac")), args + wavs);
        // The WAV files go even when encoding failed. ReadFolder reads the directory as a whole,
        // so only the FLAC files may stay in it.
        for (const QString& w : std::as_const(wavs))
            QFile::remove(w);
        if (!encoded) {
            Error = QStringLiteral("flac failed");
            return;
        }
        for (int i = 0; i < Files; ++i) {
            TagLib::FLAC::File file(QFile::encodeName(Paths[i]).constData());
            // True creates the comment block when the file has none, so the pointer can be used
            // directly; the file keeps ownership.
            TagLib::Ogg::XiphComment* tags = file.xiphComment(true);
            tags->setTitle(TagLib::String(QStringLiteral("Song %1").arg(i + 1).toStdString(), TagLib::String::UTF8));
            tags->setArtist("Band");
            tags->setAlbum("Five Hundred");
            tags->setTrack(unsigned(i % 50 + 1));
            // Track numbers start again every 50 files: index 49 is disc 1 track 50, index 50 is
            // disc 2 track 1.
            tags->addField("DISCNUMBER", TagLib::String::number(i / 50 + 1));
            if (!file.save()) {
                Error = QStringLiteral("cannot tag ") + Paths[i];
                return;
            }
        }
    }
};

const TFolder& Folder()
{
    // Made on the first call, which each benchmark does before its timed loop, and deleted with
    // its directory at exit.
    static const TFolder folder;
    return folder;
}

void ReadFolder(benchmark::State& state)
{
    const TFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    for (auto _ : state) {
        const TAudioFilesRead read = ReadAudioFiles({folder.Dir.path()});
        // Without this check a read that dropped files would count as a fast one.
        if (read.List.Tracks.size() != Files || !read.Unreadable.isEmpty()) {
            state.SkipWithError("not every file was read");
            return;
        }
        benchmark::DoNotOptimize(read.List.Tracks.data());
    }
}

// What the import reads of the tags: the tag's fields and the property map.
void TagLibTags(benchmark::State& state, bool lengths)
{
    const TFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString& path : folder.Paths) {
            const QByteArray name = QFile::encodeName(path);
            // With lengths false TagLib doesn't read the audio properties, which is why they are
            // asked for below only when lengths is true.
            const TagLib::FileRef ref(name.constData(), lengths, TagLib::AudioProperties::Accurate);
            if (ref.isNull()) {
                state.SkipWithError("TagLib could not read a file");
                return;
            }
            const TagLib::Tag* tag = ref.tag();
            // Adding up the sizes makes use of each field, so the reads can't be optimised away.
            sum += tag->title().size() + tag->artist().size() + tag->album().size() + tag->track();
            sum += ref.file()->properties().size();
            if (lengths)
                sum += ref.audioProperties()->lengthInMilliseconds();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void TagLibTagsOnly(benchmark::State& state)
{
    TagLibTags(state, false);
}

void TagLibTagsAndLengths(benchmark::State& state)
{
    TagLibTags(state, true);
}

BENCHMARK(TagLibTagsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(TagLibTagsAndLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitializeRepeated(argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tags = reporter.SecondsOf("TagLibTagsOnly");
    const double old = reporter.SecondsOf("TagLibTagsAndLengths");
    const double read = reporter.SecondsOf("ReadFolder");
    // The tags time divides the other two, so nothing is printed unless it is positive.
    if (tags > 0 && read > 0) {
        std::printf("\nA folder of %d FLAC files (medians):\n", Files);
        std::printf("  TagLib alone, the tags:                 %8.2f ms\n", tags * 1e3);
        if (old > 0)
            std::printf("  TagLib alone, tags and its lengths:     %8.2f ms  %5.2f x the tags\n", old * 1e3, old / tags);
        std::printf("  Read Songs: tags, decoded lengths, order %7.2f ms  %5.2f x the tags\n", read * 1e3, read / tags);
    }
    benchmark::Shutdown();
    return 0;
}
