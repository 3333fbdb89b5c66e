// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderdb.h"

#include "exceptions.h"
#include "korvlibentries.h"
#include "librarymessages.h"
#include "resolve.h"
#include "win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <dlfcn.h>
#include <link.h>

namespace {

// A function-local static is built on first use, so a call from another file's static
// initialisation still finds a valid string.
QString& LibraryPathOverride()
{
    static QString path;
    return path;
}

// Every live component, so that an album object destroyed behind a component's back
// (a view rebuilding its list) is forgotten as the current album instead of dangling.
QList<TKorvanderDB*>& Instances()
{
    static QList<TKorvanderDB*> list;
    return list;
}

// The message of a record object of the wrong class handed to a function.
QString WrongClass(const char* function, const char* expected)
{
    return QCoreApplication::translate("TKorvanderDB", "Object passed to %1 is not a %2")
        .arg(QLatin1String(function), QLatin1String(expected));
}

// The file a loaded module came from, or empty when the system does not say.
QString LoadedFile(void* module)
{
    link_map* map = nullptr;
    // The loader leaves the name empty for the main program, which counts as unknown here.
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name)
        return QString();
    return QFileInfo(QFile::decodeName(map->l_name)).canonicalFilePath();
}

// The system's own library folders, as the dynamic loader searches them by default.
QStringList SystemLibraryFolders()
{
    QStringList folders;
#ifdef KORV_LIBRARY_ARCHITECTURE
    const QString arch = QStringLiteral(KORV_LIBRARY_ARCHITECTURE);
    // The macro may be defined but empty; the folders would then only repeat the general ones
    // below. With x86_64-linux-gnu the last of the three is /usr/lib/x86_64-linux-gnu.
    if (!arch.isEmpty()) {
        folders << QStringLiteral("/usr/local/lib/") + arch << QStringLiteral("/lib/") + arch
                << QStringLiteral("/usr/lib/") + arch;
    }
#endif
    folders << QStringLiteral("/usr/local/lib") << QStringLiteral("/lib64") << QStringLiteral("/usr/lib64")
            << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    return folders;
}

void* OpenLibrary()
{
    const QString overridePath = LibraryPathOverride();
    // A failure here does not fall back to the candidates, so a wrong override path shows up as a
    // missing library. RTLD_NOW makes unresolved symbols fail at loading instead of in the middle
    // of a later call, and RTLD_LOCAL keeps the library's symbols from serving libraries loaded
    // afterwards.
    if (!overridePath.isEmpty())
        return dlopen(QFile::encodeName(overridePath).constData(), RTLD_NOW | RTLD_LOCAL);
    // Only ever a path that names one file: the loader's own search would also look in
    // relative folders (the current one above all), where any folder the user opens a
    // file in could plant a library whose code runs as soon as it is loaded.
    for (const QString& candidate : TKorvanderDB::LibraryCandidates()) {
        if (!QFileInfo(candidate).isFile())
            continue;
        // A file that exists but cannot be loaded, such as one built for another processor, is
        // passed over and the next candidate is tried.
        if (void* module = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    return nullptr;
}

// The library keeps file names in 255-byte fields; a longer name would be cut and
// would then name another file.
constexpr qsizetype MaxPathBytes = 254;

// Owns one handle array for the length of a scope, so that early returns and exceptions give it
// back through the library's own BigArrayFree. It keeps a reference to the function table, so the
// component must outlive it. Check Get() for null before calling At().
class TBigArrayGuard {
public:
    // A negative count from the library is treated as 0 instead of being passed on as a size.
    TBigArrayGuard(const TKorvlibEntries& e, qint32 count) : FE(e), FArray(e.BigArrayAlloc(qMax<qint32>(0, count))) {}
    ~TBigArrayGuard()
    {
        if (FArray)
            FE.BigArrayFree(FArray);
    }
    // A copy would free the same array twice.
    TBigArrayGuard(const TBigArrayGuard&) = delete;
    TBigArrayGuard& operator=(const TBigArrayGuard&) = delete;
    BigArray* Get() const { return FArray; }
    quint32 At(qint32 i) const { return FE.BaGet(FArray, i); }

private:
    const TKorvlibEntries& FE;
    BigArray* FArray;
};

// Turns the first n handles of the array into new objects of type T. The list can be shorter than
// n: handles 12, 0, 7 with n = 3 give two objects. The array must have room for n entries, as
// nothing here checks its size.
template <class T>
TOwnerList<T> ListOf(TKorvanderDB* db, const TBigArrayGuard& a, qint32 n)
{
    n = qMax<qint32>(0, n);
    TOwnerList<T> list(n);
    for (qint32 i = 0; i < n; ++i) {
        const quint32 handle = a.At(i);
        // A 0 handle would be refused by every later call; it only appears when the
        // library could not fill the list.
        if (handle)
            list.Add(new T(db, handle));
    }
    return list;
}

bool Is1Or2(qint16 field) { return field == 1 || field == 2; }

} // namespace

// --- creation ---------------------------------------------------------------------

TKorvanderDB::TKorvanderDB(QObject* owner)
    : QObject(owner), FEntries(std::make_unique<TKorvlibEntries>())
{
    FLibrary = OpenLibrary();
    if (!FLibrary)
        throw EMissingMethod(
            tr("Could not find Korvlib.dll.  Please check that it is in the current directory or in the path."));

    try {
        TKorvlibEntries& e = *FEntries;
        ResolveInto(*this, e.DbInit, "DBINIT");
        ResolveInto(*this, e.LoadDb, "LOADDB");
        ResolveInto(*this, e.SaveDb, "SAVEDB");
        ResolveInto(*this, e.MergeDb, "MERGEDB");
        ResolveInto(*this, e.CleanupDb, "CLEANUPDB");
        ResolveInto(*this, e.ExportToDBase, "EXPORTTODBASE");
        ResolveInto(*this, e.GetErrorText, "GETERRORTEXT");
        ResolveInto(*this, e.GetDbChanged, "GETDBCHANGED");
        ResolveInto(*this, e.SetFileName, "SETFILENAME");
        ResolveInto(*this, e.GetAlbumCount, "GETALBUMCOUNT");
        ResolveInto(*this, e.GetAllAlbums, "GETALLALBUMS");
        ResolveInto(*this, e.GetArtistCount, "GETARTISTCOUNT");
        ResolveInto(*this, e.GetAllArtists, "GETALLARTISTS");
        ResolveInto(*this, e.GetAlbumsByArtist, "GETALBUMSBYARTIST");
        ResolveInto(*this, e.SetSortByTime, "SETSORTBYTIME");
        ResolveInto(*this, e.GetSongsByArtist, "GETSONGSBYARTIST");
        ResolveInto(*this, e.GetSongCount, "GETSONGCOUNT");
        ResolveInto(*this, e.GetAllSongs, "GETALLSONGS");
        ResolveInto(*this, e.GetAlbumOfSong, "GETALBUMOFSONG");
        ResolveInto(*this, e.GetArtistOfSong, "GETARTISTOFSONG");
        ResolveInto(*this, e.GetSongsOnAlbum, "GETSONGSONALBUM");
        ResolveInto(*this, e.DeleteAlbum, "DELETEALBUM");
        ResolveInto(*this, e.ResequenceAlbums, "RESEQUENCEALBUMS");
        ResolveInto(*this, e.ResequenceArtists, "RESEQUENCEARTISTS");
        ResolveInto(*this, e.ResequenceSongs, "RESEQUENCESONGS");
        ResolveInto(*this, e.GetUserTextFieldInfo, "GETUSERTEXTFIELDINFO");
        ResolveInto(*this, e.SetUserTextFieldInfo, "SETUSERTEXTFIELDINFO");
        ResolveInto(*this, e.GetUserChoiceFieldInfo, "GETUSERCHOICEFIELDINFO");
        ResolveInto(*this, e.SetUserChoiceFieldInfo, "SETUSERCHOICEFIELDINFO");
        ResolveInto(*this, e.GetUserChoiceFieldItem, "GETUSERCHOICEFIELDITEM");
        ResolveInto(*this, e.SetUserChoiceFieldItem, "SETUSERCHOICEFIELDITEM");
        ResolveInto(*this, e.BigArrayAlloc, "BIGARRAYALLOC");
        ResolveInto(*this, e.BigArrayFree, "BIGARRAYFREE");
        ResolveInto(*this, e.BaGet, "BAGET");
    } catch (...) {
        dlclose(FLibrary);
        FLibrary = nullptr;
        throw;
    }

    FEntries->DbInit();
    Instances().append(this);
}

TKorvanderDB::~TKorvanderDB()
{
    // Off the list first, so that an album destroyed later does not make ForgetAlbum touch a dead
    // component.
    Instances().removeAll(this);
    if (FLibrary) {
        // The library's records would otherwise stay behind when its code is unloaded.
        if (FEntries->CleanupDb)
            FEntries->CleanupDb();
        // From here on the pointers in FEntries may lead to unmapped code, which is why CleanupDb
        // has to be called earlier.
        dlclose(FLibrary);
    }
}

void TKorvanderDB::SetLibraryPath(const QString& path) { LibraryPathOverride() = path; }

QStringList TKorvanderDB::LibraryCandidates()
{
    const QString name = LibraryFileName();
    QStringList folders;
    QString ownDir;
    // Qt can name the program's folder only while an application object exists; without one the
    // search starts at LD_LIBRARY_PATH.
    if (QCoreApplication::instance()) {
        ownDir = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
        if (!ownDir.isEmpty()) {
            folders << ownDir;
#ifdef KORV_PRIVATE_LIBDIR_FROM_BIN
            // Installed, the library lives in the package's own folder beside bin/.
            folders << QDir::cleanPath(ownDir + QLatin1Char('/') + QStringLiteral(KORV_PRIVATE_LIBDIR_FROM_BIN));
#endif
        }
    }
    // Never the current folder: that is wherever the user happens to be.
    const QString cwd = QDir::current().canonicalPath();
    // The dynamic loader reads an empty entry as the current folder, so empty ones are dropped.
    // From "/opt/a::lib" the split leaves "/opt/a" and "lib", and "lib" then fails the relative
    // path test.
    const QStringList entries = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (QDir::isRelativePath(entry))
            continue;
        // The canonical form exposes an absolute entry that reaches the current folder through a
        // symbolic link or "..". It is empty for a folder that does not exist.
        const QString canonical = QFileInfo(entry).canonicalFilePath();
        if (canonical.isEmpty() || canonical == cwd)
            continue;
        folders << canonical;
    }
    folders << SystemLibraryFolders();
    QStringList candidates;
    for (const QString& folder : std::as_const(folders)) {
        const QString candidate = folder + QLatin1Char('/') + name;
        // A repeated folder keeps its first, higher place. The comparison is by text, so two
        // system folders linked to each other both stay in.
        if (!candidates.contains(candidate))
            candidates << candidate;
    }
    return candidates;
}

QString TKorvanderDB::LibraryPath() { return LibraryPathOverride(); }

QString TKorvanderDB::LibraryFileName() { return QStringLiteral("libkorvlib.so"); }

QString TKorvanderDB::LibraryFile() const { return LoadedFile(FLibrary); }

void* TKorvanderDB::ResolveEntryPoint(const char* exportName) const
{
    ++FResolveCount;
    void* address = FLibrary ? dlsym(FLibrary, exportName) : nullptr;
    if (!address)
        throw EMissingMethod(tr("Korvlib.dll is missing the %1 function.  You may need a newer version of the DLL.")
                                 .arg(QLatin1String(exportName)));
    return address;
}

// --- application-side state --------------------------------------------------------

void TKorvanderDB::SetFileName(const QString& fileName) { FFileName = fileName; }

void TKorvanderDB::SetCurrentAlbum(TKorvanderAlbum* album)
{
    // Unless notifications are held, handlers of this event still see the old album in
    // CurrentAlbum(), and those of deAlbumChanged see the new one.
    Notify(deAlbumChanging);
    FCurrentAlbum = album;
    Notify(deAlbumChanged);
    SetEditing(false);
}

void TKorvanderDB::SetEditing(bool editing)
{
    FEditing = editing;
    Notify(deEditingChanged);
}

// Called from the album's destructor, so it compares the pointer and does not look inside the
// object. The pointer is cleared without any event.
void TKorvanderDB::ForgetAlbum(const TKorvanderAlbum* album)
{
    for (TKorvanderDB* db : Instances())
        if (db->FCurrentAlbum == album)
            db->FCurrentAlbum = nullptr;
}

// --- notification ------------------------------------------------------------------

void TKorvanderDB::SetHoldNotifications(bool hold)
{
    // Anything but the release of an active hold just stores the flag; the rest of the method
    // delivers the queue.
    if (!FHold || hold) {
        FHold = hold;
        return;
    }
    // Must be cleared before the loop, or Notify would put each event straight back into the
    // queue.
    FHold = false;
    // A handler may hold again while the queue is released; what is left then stays queued.
    while (!FHold && !FPending.isEmpty())
        Notify(FPending.takeFirst());
}

void TKorvanderDB::Notify(TKorvanderDBEvent event)
{
    if (FHold) {
        // The older entry goes and the new one joins the end: deSaved, deFieldsChanged, deSaved
        // leaves deFieldsChanged, deSaved.
        FPending.removeAll(event);
        FPending.append(event);
        return;
    }
    Deliver(event);
}

void TKorvanderDB::Deliver(TKorvanderDBEvent event)
{
    TKorvanderDBEventInfo info(event);
    // The links present now are called; a handler may destroy views (and their links)
    // or create new ones on the way.
    QList<QPointer<TNotifyLink>> links;
    for (TNotifyLink* link : TNotifyLink::Links())
        links.append(link);
    // A handler may destroy this component. The guard is tested before each link, and once it is
    // null the loop returns without touching a member.
    const QPointer<TKorvanderDB> self(this);
    // Taken once, so a handler that renames the component does not change who receives this event.
    const QString name = Name();
    for (const QPointer<TNotifyLink>& link : links) {
        if (!self)
            return;
        // Tested at the link's turn, not when the list was made: one that an earlier handler
        // destroyed, unbound or renamed is skipped.
        if (link && link->IsBound() && link->DataSourceName() == name && link->OnNotify) {
            // A copy, so that a handler replacing or destroying its own link stays safe.
            const TNotifyLink::TNotifyEvent handler = link->OnNotify;
            handler(this, &info);
        }
    }
}

// --- files -------------------------------------------------------------------------

QString TKorvanderDB::GetErrorText() const
{
    if (!FLocalError.isEmpty())
        return FLocalError;
    const char* text = FEntries->GetErrorText();
    if (!text)
        return QString();
    const QByteArray bytes(text);
    // Messages that quote a file name carry its bytes as the file system has them (UTF-8).
    // Decoded whole, translated whole and then cut, so that a cut never falls inside a
    // character and never hides the message's form.
    const QString utf8 = QString::fromUtf8(bytes);
    const bool isUtf8 = utf8.toUtf8() == bytes && !utf8.contains(QChar::ReplacementCharacter);
    QString cut = TLibraryMessages::Translate(isUtf8 ? utf8 : TWin1252::ToQString(bytes)).left(255);
    if (cut.size() == 255 && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

bool TKorvanderDB::PathFits(const QByteArray& path)
{
    FLocalError.clear();
    if (path.size() <= MaxPathBytes && !path.contains('\0'))
        return true;
    FLocalError = tr("The file name is too long: %1").arg(QFile::decodeName(path));
    return false;
}

void TKorvanderDB::NewDatabase()
{
    // Read before any event goes out, because a deCleared handler may already change the album or
    // the editing flag. The album events are sent in that case too.
    const bool hadAlbum = FCurrentAlbum || FEditing;
    FEntries->CleanupDb();
    FFileName.clear();
    Notify(deCleared);
    if (hadAlbum)
        SetCurrentAlbum(nullptr);
}

bool TKorvanderDB::LoadDB()
{
    const QByteArray path = QFile::encodeName(FFileName);
    if (!PathFits(path))
        return false;
    const bool hadAlbum = FCurrentAlbum || FEditing;
    // On failure no event is raised, and the current album and editing flag stay as they were.
    if (!FEntries->LoadDb(path.constData()))
        return false;
    Notify(deLoaded);
    if (hadAlbum)
        SetCurrentAlbum(nullptr);
    return true;
}

bool TKorvanderDB::SaveDB()
{
    const QByteArray path = QFile::encodeName(FFileName);
    if (!PathFits(path))
        return false;
    // SaveDb takes no path, so the library must be given the name beforehand.
    FEntries->SetFileName(path.constData());
    if (!FEntries->SaveDb())
        return false;
    Notify(deSaved);
    return true;
}

bool TKorvanderDB::MergeDB(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (!PathFits(bytes))
        return false;
    // A merge replaces every record with a new one, so the album on display would be
    // left holding a freed handle; it is let go while it is still valid.
    if (FCurrentAlbum || FEditing)
        SetCurrentAlbum(nullptr);
    // A failed merge raises no deRecordsAdded, but the current album has already been let go and
    // is not put back.
    if (!FEntries->MergeDb(bytes.constData()))
        return false;
    Notify(deRecordsAdded);
    return true;
}

bool TKorvanderDB::ExportToDBase(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (!PathFits(bytes))
        return false;
    return FEntries->ExportToDBase(bytes.constData()) != 0;
}

bool TKorvanderDB::GetChanged() const { return FEntries->GetDbChanged() != 0; }

// --- records -----------------------------------------------------------------------

void TKorvanderDB::DeleteAlbum(const TKorvanderRecord* album)
{
    if (!dynamic_cast<const TKorvanderAlbum*>(album))
        throw EInvalidCast(WrongClass("DeleteAlbum", "TKorvanderAlbum"));
    if (FCurrentAlbum && FCurrentAlbum->Handle() == album->Handle())
        SetCurrentAlbum(nullptr);
    if (album->Handle())
        FEntries->DeleteAlbum(album->Handle());
    Notify(deAlbumDeleted);
}

// The pattern of the list queries: ask for the count, allocate an array of that size, let the
// library fill it, then make objects from the handles. If the array cannot be allocated the answer
// is an empty list.
TOwnerList<TKorvanderAlbum> TKorvanderDB::GetAllAlbums() const
{
    const qint16 n = FEntries->GetAlbumCount();
    TBigArrayGuard a(*FEntries, n);
    if (!a.Get())
        return {};
    FEntries->GetAllAlbums(a.Get());
    // Record objects take a non-const component, since their constructors may still fill function
    // groups in Entries().
    return ListOf<TKorvanderAlbum>(const_cast<TKorvanderDB*>(this), a, n);
}

TOwnerList<TKorvanderArtist> TKorvanderDB::GetAllArtists() const
{
    const qint16 n = FEntries->GetArtistCount();
    TBigArrayGuard a(*FEntries, n);
    if (!a.Get())
        return {};
    FEntries->GetAllArtists(a.Get());
    return ListOf<TKorvanderArtist>(const_cast<TKorvanderDB*>(this), a, n);
}

TOwnerList<TKorvanderSong> TKorvanderDB::GetAllSongs() const
{
    const qint16 n = FEntries->GetSongCount();
    TBigArrayGuard a(*FEntries, n);
    if (!a.Get())
        return {};
    FEntries->GetAllSongs(a.Get());
    return ListOf<TKorvanderSong>(const_cast<TKorvanderDB*>(this), a, n);
}

TOwnerList<TKorvanderAlbum> TKorvanderDB::GetAlbumsByArtist(const TKorvanderRecord* artist) const
{
    if (!dynamic_cast<const TKorvanderArtist*>(artist))
        throw EInvalidCast(WrongClass("GetAlbumsByArtist", "TKorvanderArtist"));
    if (!artist->Handle())
        return {};
    const qint16 room = FEntries->GetAlbumsByArtist(nullptr, artist->Handle());
    TBigArrayGuard a(*FEntries, room);
    if (!a.Get())
        return {};
    const qint16 n = FEntries->GetAlbumsByArtist(a.Get(), artist->Handle());
    return ListOf<TKorvanderAlbum>(const_cast<TKorvanderDB*>(this), a, n);
}

TOwnerList<TKorvanderSong> TKorvanderDB::GetSongsByArtist(const TKorvanderRecord* artist) const
{
    if (!dynamic_cast<const TKorvanderArtist*>(artist))
        throw EInvalidCast(WrongClass("GetSongsByArtist", "TKorvanderArtist"));
    if (!artist->Handle())
        return {};
    TBigArrayGuard a(*FEntries, FEntries->GetSongCount());
    if (!a.Get())
        return {};
    const qint16 n = FEntries->GetSongsByArtist(a.Get(), artist->Handle());
    return ListOf<TKorvanderSong>(const_cast<TKorvanderDB*>(this), a, n);
}

TOwnerList<TKorvanderSong> TKorvanderDB::GetSongsOnAlbum(const TKorvanderRecord* album) const
{
    // Unlike the artist queries, a null record gives an empty list here and not an exception.
    if (!album || !album->Handle())
        return {};
    // There is no count of one album's songs; the database's song count is always
    // enough, so an album of any size (from a file or a merge) is listed whole.
    const qint32 room = qMax<qint32>(200, FEntries->GetSongCount());
    // A database of 40 songs still gets 200 places, and one of 3000 gets 3000. Only the n entries
    // reported below are read.
    TBigArrayGuard a(*FEntries, room);
    if (!a.Get())
        return {};
    const qint16 n = FEntries->GetSongsOnAlbum(a.Get(), album->Handle());
    return ListOf<TKorvanderSong>(const_cast<TKorvanderDB*>(this), a, n);
}

std::unique_ptr<TKorvanderAlbum> TKorvanderDB::GetAlbumOfSong(const TKorvanderRecord* song) const
{
    if (!dynamic_cast<const TKorvanderSong*>(song))
        throw EInvalidCast(WrongClass("GetAlbumOfSong", "TKorvanderSong"));
    quint32 handle = 0;
    if (song->Handle()) {
        TBigArrayGuard a(*FEntries, 1);
        if (a.Get()) {
            FEntries->GetAlbumOfSong(a.Get(), song->Handle());
            handle = a.At(0);
        }
    }
    return std::make_unique<TKorvanderAlbum>(const_cast<TKorvanderDB*>(this), handle);
}

std::unique_ptr<TKorvanderArtist> TKorvanderDB::GetArtistOfSong(const TKorvanderRecord* song) const
{
    if (!dynamic_cast<const TKorvanderSong*>(song))
        throw EInvalidCast(WrongClass("GetArtistOfSong", "TKorvanderSong"));
    quint32 handle = 0;
    if (song->Handle()) {
        TBigArrayGuard a(*FEntries, 1);
        if (a.Get()) {
            FEntries->GetArtistOfSong(a.Get(), song->Handle());
            handle = a.At(0);
        }
    }
    return std::make_unique<TKorvanderArtist>(const_cast<TKorvanderDB*>(this), handle);
}

void TKorvanderDB::SetSortByTime(bool byTime)
{
    FEntries->SetSortByTime(byTime ? 1 : 0);
    // Song lists fetched earlier keep their old order until they are fetched again.
    Notify(deSortChanged);
}

// --- user fields -------------------------------------------------------------------
// The library ends the program on a field other than 1 or 2 or an item outside 0-9;
// such numbers give empty answers here and change nothing.

QString TKorvanderDB::GetUserTextFieldInfo(qint16 field, bool* inUse) const
{
    // Set before the field number is checked, so the caller's variable is defined even when the
    // number is refused.
    if (inUse)
        *inUse = false;
    if (!Is1Or2(field))
        return QString();
    // Zero-filled, so the text reads as empty if the library writes nothing.
    char buffer[100] = {};
    qint16 flag = 0;
    FEntries->GetUserTextFieldInfo(field, buffer, sizeof buffer, &flag);
    if (inUse)
        *inUse = flag != 0;
    return TWin1252::ToQString(buffer);
}

void TKorvanderDB::SetUserTextFieldInfo(qint16 field, const QString& label, bool inUse)
{
    if (!Is1Or2(field))
        return;
    FEntries->SetUserTextFieldInfo(field, TWin1252::FromQString(label, 20).constData(), inUse ? 1 : 0);
    Notify(deFieldsChanged);
}

QString TKorvanderDB::GetUserChoiceFieldInfo(qint16 field, qint16* itemCount) const
{
    if (itemCount)
        *itemCount = 0;
    if (!Is1Or2(field))
        return QString();
    char buffer[100] = {};
    // A local receives the count because the caller may pass no pointer for it.
    qint16 count = 0;
    FEntries->GetUserChoiceFieldInfo(field, buffer, sizeof buffer, &count);
    if (itemCount)
        *itemCount = count;
    return TWin1252::ToQString(buffer);
}

void TKorvanderDB::SetUserChoiceFieldInfo(qint16 field, const QString& label, qint16 itemCount)
{
    if (!Is1Or2(field))
        return;
    FEntries->SetUserChoiceFieldInfo(field, TWin1252::FromQString(label, 20).constData(), itemCount);
    Notify(deFieldsChanged);
}

QString TKorvanderDB::GetUserChoiceFieldItem(qint16 field, qint16 item) const
{
    // Items count from 0: 9 is the last one accepted, and 10 gives an empty text without reaching
    // the library.
    if (!Is1Or2(field) || item < 0 || item > 9)
        return QString();
    char buffer[100] = {};
    FEntries->GetUserChoiceFieldItem(field, item, buffer, sizeof buffer);
    return TWin1252::ToQString(buffer);
}

void TKorvanderDB::SetUserChoiceFieldItem(qint16 field, qint16 item, const QString& text)
{
    // A refused number returns before the event, so links hear only of changes handed to the
    // library.
    if (!Is1Or2(field) || item < 0 || item > 9)
        return;
    FEntries->SetUserChoiceFieldItem(field, item, TWin1252::FromQString(text, 14).constData());
    Notify(deFieldsChanged);
}

// The resequencing calls raise no event; a caller whose views depend on the result has to refresh
// them itself.
void TKorvanderDB::ResequenceAlbums() { FEntries->ResequenceAlbums(); }

void TKorvanderDB::ResequenceArtists() { FEntries->ResequenceArtists(); }

void TKorvanderDB::ResequenceSongs() { FEntries->ResequenceSongs(); }
