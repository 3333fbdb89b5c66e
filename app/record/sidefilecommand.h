// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplanbuilder.h"

class TKorvanderDB;

#include <QCoreApplication>
#include <QString>

#include <functional>

#include <optional>

// Writes a side of a tape file to a WAV or FLAC file without a window, for
// "korvandr --record-side=N --tape=FILE --output=FILE": the tape's songs are found in the
// music file, the side is made as the insert would show it, and written through a temporary
// file, so that a failure leaves nothing new at the output (a file already there stays as
// it was). Any song not found, without sound or not readable ends it with the reason.
class TSideFileCommand {
    Q_DECLARE_TR_FUNCTIONS(TSideFileCommand)
public:
    struct TRequest {
        int Side = 1;
        QString TapeFile;
        QString OutputFile;
        int LeadInSeconds = 0; // a file starts at once unless asked otherwise
        std::optional<double> Loudness; // nothing: the one chosen for recording in Korvand.ini
        QString MusicFile; // empty: the music file Korvander opened last
    };
    struct TResult {
        int ExitCode = 0; // 0 written, 1 not
        QString Output; // for standard output
        QString Errors; // for standard error
    };

    // Where the songs' sounds are: the builder made for the database the songs are looked up
    // in, asked for once the database exists and before the music file is read into it (so
    // that what keeps sources beside a music file sees it load). It lives as long as the run.
    using TBuilderFor = std::function<TSidePlanBuilder(TKorvanderDB* db)>;

    static TResult Run(const TRequest& request, const TBuilderFor& builderFor);
};
