// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A cue sheet as libcue reads it. Texts and names are libcue's bytes, unchanged.
struct TCueLibTrack {
    std::string File;
    bool Audio = true;
    int BlockBytes = 2352; // bytes a sector takes in the file
    long Index0 = -1;      // INDEX 00 in sectors from the start of the file, -1 when absent
    long Index1 = -1;      // INDEX 01
    long Pregap = 0;       // libcue's pregap: a PREGAP line or INDEX 00 to INDEX 01
    long Postgap = 0;
    std::string Title;
    std::string Performer;
};

struct TCueLibDisc {
    std::string Title;
    std::string Performer;
    std::vector<TCueLibTrack> Tracks;
};

// libcue, reached only through a handle of its own (dlopen without linking it, dlsym on that
// handle): libcdio, which the program links, exports a cdtext_get too, and through the
// program's symbol table a call would land in whichever library came first.
// libcue leaks what it built of a sheet it refuses and prints its diagnostics on standard
// error, so it is only ever given sheets in the plain form TCueText writes, which its
// grammar accepts whole.
class TCueLib {
public:
    // Whether libcue could be loaded.
    static bool Available();
    // False when libcue is missing or refused the sheet; disc is then empty.
    static bool Parse(const std::string& sheet, TCueLibDisc& disc);
};
