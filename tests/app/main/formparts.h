// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's parts found by their object names, as the window's own documentation
// names them, so that window tests need no getters of its insides.
#include "albumeditor.h"
#include "autofile.h"
#include "documentcommands.h"
#include "finder.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderform.h"
#include "korvanderselectionnotebook.h"
#include "recentfiles.h"
#include "songsgrid.h"
#include "startuploader.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtGlobal>

#include <memory>

namespace FormParts {

inline const QObject* Root(const QObject* form) { return form; }
template <class T>
const QObject* Root(const std::unique_ptr<T>& form)
{
    return form.get();
}

// The child of that class and name; a window without it is a broken window, not a failed
// check, so the test stops there.
template <class T, class Form>
T* Find(const Form& form, const QString& name)
{
    const QObject* root = Root(form);
    T* part = root ? root->template findChild<T*>(name) : nullptr;
    if (!part)
        qFatal("The main window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return part;
}
template <class T, class Form>
T* Find(const Form& form, const char* name)
{
    return Find<T>(form, QLatin1String(name));
}

template <class Form> TKorvanderDB* DB(const Form& form) { return Find<TKorvanderDB>(form, "KorvanderDB"); }
template <class Form> TStartupLoader* Startup(const Form& form) { return Find<TStartupLoader>(form, "StartupLoader"); }
template <class Form> TDocumentCommands* Documents(const Form& form)
{
    return Find<TDocumentCommands>(form, "DocumentCommands");
}
template <class Form> TAlbumEditor* AlbumEditor(const Form& form) { return Find<TAlbumEditor>(form, "AlbumEditor"); }
template <class Form> TFinder* Finder(const Form& form) { return Find<TFinder>(form, "Finder"); }
template <class Form> TRecentFiles* RecentFiles(const Form& form) { return Find<TRecentFiles>(form, "RecentFiles"); }
template <class Form> TAutoFile* AutoFile(const Form& form) { return Find<TAutoFile>(form, "AutoFile"); }
template <class Form> QAction* Command(const Form& form, const char* name) { return Find<QAction>(form, name); }
template <class Form> QToolButton* Button(const Form& form, const char* name) { return Find<QToolButton>(form, name); }
template <class Form> QFrame* SpeedBar(const Form& form) { return Find<QFrame>(form, "SpeedBar"); }
template <class Form> QLabel* StatusLine(const Form& form) { return Find<QLabel>(form, "StatusLine"); }
template <class Form> QMenu* RecentMenu(const Form& form) { return Find<QMenu>(form, "RecentMenu"); }
template <class Form> TKorvanderSelectionNoteBook* NoteBook(const Form& form)
{
    return Find<TKorvanderSelectionNoteBook>(form, "KorvanderSelectionNoteBook");
}
template <class Form> TSongsGrid* SongsGrid(const Form& form) { return Find<TSongsGrid>(form, "SongsGrid"); }
// By field number 0 to 6.
template <class Form> TKorvanderFieldCtrl* FieldCtrl(const Form& form, int field)
{
    return Find<TKorvanderFieldCtrl>(form, QStringLiteral("KorvanderFieldCtrl%1").arg(field + 1));
}

} // namespace FormParts
