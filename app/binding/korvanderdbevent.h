// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The kinds of change that the database component reports to its links.
enum TKorvanderDBEvent : quint8 {
    deCleared,
    deLoaded,
    deSaved,
    deFieldsChanged,
    deAlbumChanging,
    deAlbumChanged,
    deEditingChanged,
    deAlbumDeleted,
    deRecordsAdded,
    deSortChanged,
    deSongMarkChanged,
};

// Carries one event to the links. The database component creates one per delivery and
// destroys it when every link has been called: receivers must not keep it.
class TKorvanderDBEventInfo {
public:
    explicit TKorvanderDBEventInfo(TKorvanderDBEvent event) : Event(event) {}
    TKorvanderDBEvent Event;
};
