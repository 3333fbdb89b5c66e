// SPDX-License-Identifier: GPL-3.0-or-later
// The version 1 music file reader and the repair of its duplicate tracks.
#include "musicfile.h"
#include "records.h"

#include <cstdio>
#include <vector>

namespace korv::musicfile {

// Loads a file of artists, then albums, then songs, each group led by a 16-bit count, and appends
// the records to the database as they are read. Songs name their artist and album by position in
// the file, which is why those two groups come first. A song whose track is already taken on its
// album is dropped, and the album is marked in V1Damage. RepairVersion1 then works from that same
// V1Damage after the load: it writes a report, renumbers albums that hold negative tracks and
// deletes the marked ones. A load that fails midway leaves the records appended so far in place.
bool ReadV1Text(std::FILE* f, char (&text)[256])
{
    unsigned char len = 0;
    if (!ReadExact(f, &len, 1) || !ReadExact(f, text, len))
        return false;
    // The length byte is at most 255, so the terminator always fits the 256-byte buffer.
    text[len] = '\0';
    return true;
}

bool ReadV1Count(std::FILE* f, int16_t& count)
{
    unsigned char two[2];
    if (!ReadExact(f, two, 2))
        return false;
    count = GetI16(two);
    return true;
}

Load ReadVersion1(std::FILE* f, V1Damage& damage)
{
    char text[256];
    int16_t artistCnt = 0, albumCnt = 0, songCnt = 0;
    if (!ReadV1Count(f, artistCnt))
        return Load::Damaged;
    // A negative count must be refused before the cast to size_t below, where -1 would turn into
    // an enormous reserve.
    if (artistCnt < 0)
        return Load::Damaged;
    if (artistCnt > kMaxRecords)
        return Load::TooBig;
    std::vector<Artist*> artists;
    artists.reserve(static_cast<size_t>(artistCnt));
    for (int32_t i = 0; i < artistCnt; ++i) {
        if (!ReadV1Text(f, text))
            return Load::Damaged;
        artists.push_back(AppendNewArtist(text));
    }
    if (!ReadV1Count(f, albumCnt))
        return Load::Damaged;
    if (albumCnt < 0)
        return Load::Damaged;
    if (albumCnt > kMaxRecords)
        return Load::TooBig;
    damage.albums.reserve(static_cast<size_t>(albumCnt));
    // Runs parallel to damage.albums: the same index means the same album, in file order.
    damage.lost.assign(static_cast<size_t>(albumCnt), false);
    for (int32_t i = 0; i < albumCnt; ++i) {
        unsigned char two[2];
        if (!ReadExact(f, two, 2) || !ReadV1Text(f, text))
            return Load::Damaged;
        damage.albums.push_back(AppendNewAlbum(text, "", "", SanitizeMedia(GetI16(two)), 1, 1));
    }
    if (!ReadV1Count(f, songCnt))
        return Load::Damaged;
    if (songCnt < 0)
        return Load::Damaged;
    if (songCnt > kMaxRecords)
        return Load::TooBig;
    for (int32_t i = 0; i < songCnt; ++i) {
        unsigned char r[8];
        if (!ReadExact(f, r, sizeof r) || !ReadV1Text(f, text))
            return Load::Damaged;
        const int16_t artistIndex = GetI16(r + 2), albumIndex = GetI16(r + 4), track = GetI16(r + 6);
        // Both indexes are used as subscripts below. With 3 albums only 0 to 2 pass, and with no
        // artists or no albums any song makes the file damaged.
        if (artistIndex < 0 || artistIndex >= artistCnt || albumIndex < 0 || albumIndex >= albumCnt)
            return Load::Damaged;
        Album* album = damage.albums[albumIndex];
        // A track above the last song's cannot be taken yet, so the search is skipped; this relies
        // on lastSong having the album's highest track. After tracks 1, 2, 3, a 5 is added without
        // a search, while another 2 is found and dropped.
        if (album->lastSong && track <= album->lastSong->track && AlbumHasTrack(album, track)) {
            damage.lost[albumIndex] = true;
            damage.any = true;
            continue;
        }
        Song* song = AppendNewSong(text, GetI16(r), artists[artistIndex], album, 0, track);
        // Kept with its whole 16-bit track, so the album keeps the file's order; the user is
        // told, since a later file stores tracks from 0 to 32767 only.
        if (track < 0)
            damage.negativeTracks.push_back(song);
    }
    return Load::Ok;
}

void RepairVersion1(const char* fileName, const V1Damage& damage)
{
    // Append mode keeps earlier reports. If the file cannot be opened, only the text is skipped;
    // the renumbering and deleting still happen.
    std::FILE* report = std::fopen("muserror.txt", "a");
    if (report && damage.any) {
        std::fputs("\nThe music file ", report);
        std::fputs(fileName, report);
        std::fputs(" was corrupted due to a bug in a\n", report);
        std::fputs("previous version of Korvander.  It has been fixed, but\n", report);
        std::fputs("some data has been lost:\n\n", report);
    }
    // Songs of lost albums go with them, so the negative tracks are reported first.
    if (report && !damage.negativeTracks.empty()) {
        std::fputs("\nThe music file ", report);
        std::fputs(fileName, report);
        std::fputs(" holds songs with a negative track number.\n", report);
        std::fputs("They have been loaded in their place on the album, whose songs are numbered again\n", report);
        std::fputs("from 0 in their order, since a saved music file holds no negative track:\n\n", report);
        for (const Song* s : damage.negativeTracks)
            std::fprintf(report, "The song \"%s\" on the album \"%s\" has the track number %d.\n", s->title,
                s->album->title, s->track);
    }
    // A saved file keeps 15 bits of track: numbering such an album 0, 1, 2 ... in its order keeps
    // that order through the next save and load, where -1 would come back as 32767, last.
    for (Song* negative : damage.negativeTracks) {
        Album* album = negative->album;
        // An album appears here once per negative song, but one pass renumbers all of it: -2, -1,
        // 4 become 0, 1, 2, and the second visit sees a first track of 0.
        if (album->firstSong && album->firstSong->track >= 0)
            continue; // numbered already
        // The map is keyed by track number, so its old keys no longer fit. The new keys ascend,
        // which makes the end the right hint, and each group is a single song because duplicates
        // were never loaded.
        album->tracks.clear();
        int16_t track = 0;
        for (Song* s = album->firstSong; s; s = s->nextOnAlbum, ++track) {
            s->track = track;
            album->tracks.emplace_hint(album->tracks.end(), track, Album::TrackGroup { s, s });
        }
    }
    // Deleting comes last because both loops above follow negativeTracks to songs that may belong
    // to these albums.
    for (size_t i = 0; i < damage.albums.size(); ++i) {
        if (!damage.lost[i])
            continue;
        if (report) {
            std::fputs("All albums with the title \"", report);
            std::fputs(damage.albums[i]->title, report);
            std::fputs("\" have been lost.\n", report);
        }
        DeleteAlbum(damage.albums[i]);
    }
    if (report)
        std::fclose(report);
}
} // namespace korv::musicfile
