// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reaches the test controls of the stand-in library that a TKorvanderDB has loaded.
#include "korvanderdb.h"

#include <QCoreApplication>
#include <QString>
#include <QTest>

#include <cstring>
#include <dlfcn.h>

inline QString StubLibraryPath(const char* name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lib") + QLatin1String(name)
        + QStringLiteral(".so");
}

class TStubControl {
public:
    // RTLD_NOLOAD loads nothing: it gives a handle, and one more reference, only if the library is
    // already in the process, and null otherwise. IsLoaded() reports which it was.
    explicit TStubControl(const QString& path)
        : FModule(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD))
    {
    }
    ~TStubControl()
    {
        if (FModule)
            dlclose(FModule);
    }
    TStubControl(const TStubControl&) = delete;
    TStubControl& operator=(const TStubControl&) = delete;

    bool IsLoaded() const { return FModule != nullptr; }

    void Reset() { Call<void (*)()>("STUB_RESET")(); }
    void SetCounts(qint16 albums, qint16 artists, qint16 songs)
    {
        Call<void (*)(qint16, qint16, qint16)>("STUB_SETCOUNTS")(albums, artists, songs);
    }
    void SetAlbumSongs(qint16 n) { Call<void (*)(qint16)>("STUB_SETALBUMSONGS")(n); }
    void SetArtist(qint16 songs, qint16 albums) { Call<void (*)(qint16, qint16)>("STUB_SETARTIST")(songs, albums); }
    void SetFileResult(qint16 result, const char* error)
    {
        Call<void (*)(qint16, const char*)>("STUB_SETFILERESULT")(result, error);
    }
    void SetFieldItemIndex(qint16 value) { Call<void (*)(qint16)>("STUB_SETFIELDITEMINDEX")(value); }
    QString Log() const { return QString::fromLatin1(Call<const char* (*)()>("STUB_LOG")()).trimmed(); }
    // Despite the export's name this is the last text handed over by any call that stores one,
    // field names included.
    QByteArray LastText() const { return QByteArray(Call<const char* (*)()>("STUB_FILENAME")()); }
    int Allocs() const { return Call<int (*)()>("STUB_ALLOCS")(); }
    int Frees() const { return Call<int (*)()>("STUB_FREES")(); }
    int Violations() const { return Call<int (*)()>("STUB_VIOLATIONS")(); }
    qint32 LastAlloc() const { return Call<qint32 (*)()>("STUB_LASTALLOC")(); }

private:
    // F must match the export's signature exactly, as nothing checks it. A missing library or
    // export ends the test program through qFatal.
    template <class F>
    F Call(const char* name) const
    {
        void* address = FModule ? dlsym(FModule, name) : nullptr;
        if (!address)
            qFatal("stand-in library control %s missing", name);
        F function;
        static_assert(sizeof function == sizeof address);
        std::memcpy(&function, &address, sizeof address);
        return function;
    }

    void* FModule;
};

// Records the events a component delivers to one link.
class TEventRecorder {
public:
    // The handler keeps a pointer to this recorder, so a recorder must stay where it was built.
    explicit TEventRecorder(TKorvanderDB* db)
    {
        Link.SetDataSource(db);
        Link.OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { Events.append(info->Event); };
    }
    TNotifyLink Link;
    QList<int> Events;
};
