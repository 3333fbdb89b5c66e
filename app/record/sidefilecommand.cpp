// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefilecommand.h"

#include "autofile.h"
#include "exceptions.h"
#include "insertdocument.h"
#include "korvanderdb.h"
#include "korvandini.h"
#include "recordchoices.h"
#include "sidecheck.h"
#include "sidefilewriter.h"
#include "sidestream.h"
#include "songarrangement.h"
#include "tapesongfinder.h"
#include "tapefile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Everything that can be checked quickly (the output's name, the music file, the tape, its songs
// and their sounds) comes before Prepare, which may have to measure, and before Write, the one
// step that touches the output. Each step that fails returns at once.
TSideFileCommand::TResult TSideFileCommand::Run(const TRequest& request, const TBuilderFor& builderFor)
{
    TResult result;
    // Adds to the result rather than replacing it, so the line naming the music file is still
    // shown when a later step fails.
    const auto fail = [&result](const QString& text) {
        result.ExitCode = 1;
        result.Errors += text + u'\n';
        return result;
    };
    const QString output = QFileInfo(request.OutputFile).absoluteFilePath();
    // Write makes this check and the next one again, but only once the side is prepared; made
    // here, a name such as side.mp3 ends the run before the database exists.
    if (!TSideFileWriter::FormatOf(output))
        return fail(
            tr("%1 cannot be written: a side is written as a .wav or a .flac file.").arg(Shown(output)));
    if (QFileInfo(output).isDir())
        return fail(tr("%1 cannot be written: it is a folder.").arg(Shown(output)));

    // The music file the program would open at its start, when none is named.
    QString music = request.MusicFile;
    if (music.isEmpty()) {
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        music = autoFile.AutoLoad();
        if (music.isEmpty())
            return fail(tr("No music file was named, and Korvander has not opened one before: name the music "
                           "file the tape's songs are in after the options."));
        result.Output
            += tr("The songs are looked up in %1, the music file Korvander opened last.\n").arg(Shown(music));
    }
    music = QFileInfo(music).absoluteFilePath();
    if (!QFileInfo(music).isFile())
        return fail(tr("The music file %1 was not found.").arg(Shown(music)));

    std::unique_ptr<TKorvanderDB> db;
    // Only the construction reports by exception; LoadDB below answers false and leaves its reason
    // in GetErrorText.
    try {
        db = std::make_unique<TKorvanderDB>();
    } catch (const Exception& e) {
        return fail(e.Message());
    }
    // Without builderFor the builder has no source question and no cache, so a song's sound can
    // only come from the tape's own source.
    const TSidePlanBuilder builder = builderFor ? builderFor(db.get()) : TSidePlanBuilder();
    db->SetFileName(music);
    if (!db->LoadDB())
        return fail(tr("The music file %1 cannot be opened: %2").arg(Shown(music), db->GetErrorText()));

    const QString tapePath = QFileInfo(request.TapeFile).absoluteFilePath();
    TTape tape;
    QString why;
    if (!TapeFile::Load(tapePath, &tape, &why))
        return fail(tr("The tape %1 cannot be opened: %2").arg(Shown(tapePath), why));
    TInsertDocument document;
    QString pictureError;
    const QList<TTapeSongMatch> matches = TapeFile::ApplyToDocument(tape, document, db.get(), &pictureError);
    QStringList notFound;
    QStringList loose;
    // Matches and tape songs are paired by index, up to the end of the shorter list. An exact
    // match is listed nowhere, a missing one ends the run below, and any other kind is only
    // reported.
    for (qsizetype i = 0; i < matches.size() && i < tape.Songs.size(); ++i) {
        if (matches[i].Match != TTapeMatch::Exact)
            (matches[i].Match == TTapeMatch::Missing ? notFound : loose)
                .append(TTapeSongFinder::Describe(tape.Songs[i], matches[i]));
    }
    // A song left out moves every song after it: the side would not be the tape's.
    if (!notFound.isEmpty())
        return fail(tr("These songs of the tape %1 are not in the music file %2:\n  %3")
                        .arg(Shown(tapePath), Shown(music), notFound.join(QStringLiteral("\n  "))));
    // Only a warning: the exit code stays 0 and the side is still written.
    if (!loose.isEmpty())
        result.Errors += tr("These songs of the tape %1 were found by a looser match:\n  %2\n")
                             .arg(Shown(tapePath), loose.join(QStringLiteral("\n  ")));

    TSidePlan plan = builder.Build(*document.SongArrangement(), request.Side);
    plan.LeadInSeconds = request.LeadInSeconds;
    // Tests whether a loudness was given, not its value, so a requested 0 counts and Korvand.ini
    // is not read.
    plan.TargetLufs = request.Loudness ? *request.Loudness : TRecordChoices::Read(TKorvandIni()).Loudness;
    if (plan.Songs.isEmpty())
        return fail(tr("Side %1 of the tape %2 has no songs.").arg(request.Side).arg(Shown(tapePath)));
    // No silence stands in for a song without sound, as TSideFileJob can be asked to allow; one
    // such song ends the run before anything is measured.
    const QList<int> missing = TSideCheck::MissingSongs(plan);
    if (!missing.isEmpty())
        return fail(TSideCheck::MissingText(plan, missing));

    TSideStream stream(plan, builder.Cache());
    if (!stream.Prepare())
        return fail(stream.ErrorText());
    TSideFileWriter writer;
    if (!writer.Write(stream, output))
        return fail(writer.ErrorText());

    // Checked with the stream's real frame count after the file is written: an overrun is
    // reported, but the file stays and the run still counts as a success.
    const QString overrun = TSideCheck::OverrunText(plan, stream.TotalFrames());
    if (!overrun.isEmpty())
        result.Errors += overrun + u'\n';
    const int songs = int(plan.Songs.size());
    result.Output
        += tr("Side %1 of %2 was written to %3: %4, %5.\n")
               .arg(request.Side)
               .arg(Shown(tapePath), Shown(output), songs == 1 ? tr("1 song") : tr("%1 songs").arg(songs),
                   TSideCheck::TimeText(stream.TotalFrames() / TSideStream::SampleRate));
    return result;
}
