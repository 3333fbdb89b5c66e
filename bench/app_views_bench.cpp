// SPDX-License-Identifier: GPL-3.0-or-later
// A full database (15,000 artists, albums and songs) behind the whole browsing and album
// area: storing one edited album, including the rebuild of every view that it sets off,
// beside loading a music file; also switching pages and a Find over every row. A music
// file holds at most 65,535 names and titles (one per artist and song, three per album),
// so the file that is loaded is the largest of that shape: 13,000 of each.
#include "albumeditor.h"
#include "benchratio.h"
#include "dialogs.h"
#include "autoheightpanel.h"
#include "finder.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "songsgrid.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Records = 15000;
constexpr int FileRecords = 13000;

// Messages would stop a benchmark: count them instead.
class TSilentResponder : public TDialogResponder {
public:
    int Messages = 0;
    TMsgResult Message(const TMessageRequest& request) override
    {
        ++Messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.Text));
        return TMsgResult::Cancel;
    }
    QString FileName(const TFileRequest&) override { return {}; }
    bool Print(QPrinter&, int*) override { return false; }
    bool PrinterSetup(QPrinter&) override { return false; }
    bool Font(QFont&, const QString&) override { return false; }
};

// One album and one song for each artist.
void Fill(TKorvanderDB* db, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i).rightJustified(5, u'0');
        auto artist = TKorvanderArtist::CreateNew(db, QStringLiteral("Artist ") + n);
        auto album = TKorvanderAlbum::CreateNew(db, QStringLiteral("Album ") + n, QString(), QString(), 1, 0, 0);
        album->BeginAddSong();
        album->AddSong(QStringLiteral("Song ") + n, static_cast<qint16>(60 + i % 600), artist.get(), 1);
        album->FinishAddSong();
    }
    db->ResequenceArtists();
    db->ResequenceAlbums();
    db->ResequenceSongs();
}

struct TWorld {
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<TKorvanderDB> DB;
    std::unique_ptr<QWidget> Form;
    TKorvanderSelectionNoteBook* Book = nullptr;
    QList<TKorvanderFieldCtrl*> Fields;
    TSongsGrid* Grid = nullptr;
    TAlbumEditor* Editor = nullptr;
    TSilentResponder Silent;

    TWorld()
    {
        qputenv("KORVANDER_CONFIG_DIR", Dir.path().toLocal8Bit());
        File = QDir(Dir.path()).filePath(QStringLiteral("full.mus"));
        TDialogs::SetResponder(&Silent);
        DB = std::make_unique<TKorvanderDB>();
        DB->SetName(QStringLiteral("KorvanderDB"));
        DB->NewDatabase();
        Fill(DB.get(), FileRecords);
        DB->SetFileName(File);
        if (!DB->SaveDB())
            std::fprintf(stderr, "saving failed: %s\n", qPrintable(DB->GetErrorText()));
    }

    // The full database and every view over it, built after the file has been timed.
    void EnsureViews()
    {
        if (Form)
            return;
        DB->NewDatabase();
        Fill(DB.get(), Records);
        Form = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(Form.get());
        Book = new TKorvanderSelectionNoteBook;
        layout->addWidget(Book);
        auto* panel = new TAutoHeightPanel;
        auto* right = new QVBoxLayout;
        right->addWidget(panel);
        Grid = new TSongsGrid;
        Grid->setObjectName(QStringLiteral("SongsGrid"));
        right->addWidget(Grid, 1);
        layout->addLayout(right, 1);
        Book->SetDataSource(DB.get());
        Fields = TKorvanderFieldCtrl::CreateAlbumFields(panel, DB.get());
        Grid->SetDataSource(DB.get());
        Grid->SetReadOnly(true);
        Editor = new TAlbumEditor(DB.get(), Fields, Grid, Form.get(), Form.get());
        Form->resize(800, 600);
        Form->show();
        DB->Notify(deLoaded);
        QCoreApplication::processEvents();
    }

    // What a click on a row of the album list does.
    void ShowAlbumAt(int row)
    {
        TKorvanderSelector* albums = Book->Selector(0);
        albums->TakeOver();
        albums->SetRow(row);
    }
};

// Made on first use and destroyed before the application object goes.
std::unique_ptr<TWorld> GWorld;

TWorld& World()
{
    if (!GWorld)
        GWorld = std::make_unique<TWorld>();
    return *GWorld;
}

void LoadFile(benchmark::State& state)
{
    TWorld& w = World();
    // The library alone reads the file: no view exists yet.
    w.DB->SetFileName(w.File);
    for (auto _ : state) {
        if (!w.DB->LoadDB()) {
            state.SkipWithError(qPrintable(w.DB->GetErrorText()));
            break;
        }
    }
}

// What a load sets off in the views: every list rebuilt and the album area emptied.
void RebuildAllViews(benchmark::State& state)
{
    TWorld& w = World();
    w.EnsureViews();
    for (auto _ : state) {
        w.DB->Notify(deLoaded);
        w.DB->SetCurrentAlbum(nullptr);
        QCoreApplication::processEvents();
    }
}

void StoreAlbum(benchmark::State& state)
{
    TWorld& w = World();
    w.EnsureViews();
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.ShowAlbumAt(row++ % 1000);
        w.Editor->EditAlbum();
        w.Fields.at(0)->SetText(w.Fields.at(0)->Text() + QStringLiteral("x"));
        state.ResumeTiming();
        if (!w.Editor->SaveChangesClick())
            state.SkipWithError("store failed");
        QCoreApplication::processEvents();
    }
}

void SwitchPages(benchmark::State& state)
{
    TWorld& w = World();
    w.EnsureViews();
    int page = 0;
    for (auto _ : state) {
        w.Book->SetPageIndex(++page % 3);
        QCoreApplication::processEvents();
    }
}

void FindLastRow(benchmark::State& state)
{
    TWorld& w = World();
    w.EnsureViews();
    TKorvanderSelector* albums = w.Book->Selector(0);
    TFindOptions options;
    options.WholeWord = true;
    for (auto _ : state) {
        state.PauseTiming();
        albums->TakeOver();
        albums->SetRow(0);
        state.ResumeTiming();
        if (!albums->Find(QStringLiteral("14999"), options))
            state.SkipWithError("not found");
    }
}

BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildAllViews)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreAlbum)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchPages)->Unit(benchmark::kMillisecond);
BENCHMARK(FindLastRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.SecondsOf("LoadFile");
    if (load > 0) {
        std::printf("\nLoading a music file of %d artists, albums and songs: %.2f ms\n", FileRecords, load * 1e3);
        std::printf("Full database of %d artists, albums and songs, against that load:\n", Records);
        for (const char* name : {"RebuildAllViews", "StoreAlbum", "SwitchPages", "FindLastRow"}) {
            if (reporter.Seconds.count(name))
                std::printf("  %-18s %8.2f ms  %5.2f x load\n", name, reporter.SecondsOf(name) * 1e3,
                            reporter.SecondsOf(name) / load);
        }
    }
    std::fflush(stdout);
    GWorld.reset();
    benchmark::Shutdown();
    return 0;
}
