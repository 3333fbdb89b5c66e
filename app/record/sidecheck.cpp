// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidecheck.h"

#include "sidestream.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// A folder or an unreadable file counts as no sound, just as an empty source does. The file is not
// opened, so damaged contents go unnoticed here.
bool SourceIsThere(const TAudioSource& source)
{
    if (source.IsEmpty())
        return false;
    const QFileInfo info(source.Path);
    return info.isFile() && info.isReadable();
}

} // namespace

QList<int> TSideCheck::MissingSongs(const TSidePlan& plan)
{
    QList<int> missing;
    for (int i = 0; i < plan.Songs.size(); ++i)
        if (!SourceIsThere(plan.Songs[i].Source))
            missing.append(i);
    return missing;
}

QString TSideCheck::MissingText(const TSidePlan& plan, const QList<int>& missing)
{
    QStringList lines;
    for (int i : missing) {
        // Indexes that do not fit this plan are passed over, so the heading below counts the lines
        // written, not the entries of missing.
        if (i < 0 || i >= plan.Songs.size())
            continue;
        const TSideSong& song = plan.Songs[i];
        // Both values go in through one arg call: chained calls would also replace a "%2" that
        // happens to stand in the title.
        const QString name = song.Artist.isEmpty() ? tr("\"%1\"").arg(song.Title)
                                                   : tr("\"%1\" by %2").arg(song.Title, song.Artist);
        // The reason is looked up on the disk again; the last case takes whatever exists at the
        // path, a folder included.
        if (song.Source.IsEmpty())
            lines.append(tr("%1: no sound file is known for it.").arg(name));
        else if (!QFileInfo::exists(song.Source.Path))
            lines.append(
                tr("%1: its file %2 was not found.").arg(name, QDir::toNativeSeparators(song.Source.Path)));
        else
            lines.append(
                tr("%1: its file %2 cannot be read.").arg(name, QDir::toNativeSeparators(song.Source.Path)));
    }
    if (lines.isEmpty())
        return QString();
    const QString head = lines.size() == 1
        ? tr("A song of side %1 has no sound to record:").arg(plan.Side)
        : tr("%1 songs of side %2 have no sound to record:").arg(lines.size()).arg(plan.Side);
    return head + u'\n' + lines.join(u'\n');
}

QString TSideCheck::OverrunText(const TSidePlan& plan, qint64 streamFrames)
{
    if (plan.SideCapacitySeconds <= 0)
        return QString();
    const qint64 rate = TSideStream::SampleRate;
    // A stream's count includes the lead-in, so it is taken off: 2715 seconds with a lead-in of 10
    // leave 2705 on the tape. Zero is a true count; only a negative one falls back to the plan.
    const qint64 tapeFrames = streamFrames < 0
        ? plan.TapeSeconds() * rate
        : std::max<qint64>(0, streamFrames - qint64(std::max(plan.LeadInSeconds, 0)) * rate);
    const qint64 capacityFrames = qint64(plan.SideCapacitySeconds) * rate;
    if (tapeFrames <= capacityFrames)
        return QString();
    // Rounded up, so that a fraction of a second over never reads as nothing over.
    const qint64 overSeconds = (tapeFrames - capacityFrames + rate - 1) / rate;
    // For a capacity of 2700 seconds, a single frame too many gives an excess of 1, told as 45:01
    // against 45:00 with the last 0:01 lost.
    return tr("Side %1 plays %2, but a side of this tape holds %3: the last %4 would not be on the tape.")
        .arg(plan.Side)
        .arg(TimeText(plan.SideCapacitySeconds + overSeconds), TimeText(plan.SideCapacitySeconds),
            TimeText(overSeconds));
}

// Minutes are padded only behind an hour: 125 gives "2:05" and 3725 gives "1:02:05". Negative
// times show as "0:00".
QString TSideCheck::TimeText(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
