// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs.h"

#include <QString>

// Sections and keys of "Korvand.ini" that the file dialogs read and write.
namespace DialogSettings {
// The folder each kind of file dialog opens in: that of the last file chosen for the kind.
inline QString FoldersSection() { return QStringLiteral("Folders"); }
inline QString FolderKey(TFileKind kind)
{
    switch (kind) {
    case TFileKind::Music: return QStringLiteral("Music");
    case TFileKind::Tape: return QStringLiteral("Tapes");
    case TFileKind::Picture: return QStringLiteral("Pictures");
    case TFileKind::Export: return QStringLiteral("Exports");
    case TFileKind::Pdf: return QStringLiteral("PDFs");
    case TFileKind::Audio: return QStringLiteral("Audio");
    case TFileKind::Other: break;
    }
    return QString();
}
} // namespace DialogSettings
