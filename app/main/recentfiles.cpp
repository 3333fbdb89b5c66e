// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentfiles.h"

#include "dialogs.h"
#include "documentcommands.h"
#include "guardedcommand.h"
#include "korvanderdb.h"
#include "korvandini.h"
#include "mainsettings.h"
#include "notifylink.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace {
// Longer names make the menu wider than most windows.
constexpr qsizetype ShortNameLength = 48;
// One character, so it counts as 1 in the length sums of ShortName.
const QChar Ellipsis(0x2026);

// Gives a file one spelling, so that entries can be compared as plain text: "/music/old/../a"
// becomes "/music/a". Links are not resolved, so a file reached by two links counts as two. An
// empty path stays empty, which Files() and Add() take as no entry.
QString Normalized(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A settings line cannot hold a line break.
bool Storable(const QString& path)
{
    return !path.isEmpty() && !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}
} // namespace

TRecentFiles::TRecentFiles(TKorvanderDB* db, TDocumentCommands* documents, QMenu* menu, QWidget* dialogParent,
                           QObject* owner)
    : QObject(owner), FDB(db), FDocuments(documents), FMenu(menu), FDialogParent(dialogParent),
      FLink(new TNotifyLink(this))
{
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) {
        if (info->Event == deLoaded || info->Event == deSaved)
            Add(FDB->FileName());
    };
    // Attached only once the handler is set, so no event reaches the link without it.
    FLink->SetDataSource(db);
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &TRecentFiles::FillMenu);
    UpdateMenuItem();
}

TRecentFiles::~TRecentFiles() = default;

// The list is not held in memory: each call reads it from the settings. Empty entries are passed
// over, and of entries that are the same after Normalized() the first, more recent one stays.
QStringList TRecentFiles::Files() const
{
    const TKorvandIni ini;
    QStringList files;
    for (int n = 1; n <= MainSettings::RecentFileCount; ++n) {
        const QString path = Normalized(
            ini.ReadString(MainSettings::RecentFilesSection(), MainSettings::RecentFileKey(n), QString()));
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void TRecentFiles::Save(const QStringList& files)
{
    TKorvandIni ini;
    // Without this a list that got shorter would leave its old last keys behind, and Files() would
    // bring those entries back.
    ini.EraseSection(MainSettings::RecentFilesSection());
    // The limit is applied here: what lies beyond it is dropped, so Add() may pass one entry too
    // many.
    for (int i = 0; i < files.size() && i < MainSettings::RecentFileCount; ++i)
        ini.WriteString(MainSettings::RecentFilesSection(), MainSettings::RecentFileKey(i + 1), files.at(i));
    UpdateMenuItem();
}

void TRecentFiles::Add(const QString& path)
{
    const QString file = Normalized(path);
    if (!Storable(file))
        return;
    QStringList files = Files();
    // Saving the same file again and again ends here without writing the settings.
    if (!files.isEmpty() && files.constFirst() == file)
        return;
    // Taken out before it is put on top, so a file listed third moves to first and the others keep
    // their order.
    files.removeAll(file);
    files.prepend(file);
    Save(files);
}

void TRecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    if (files.removeAll(Normalized(path)) > 0)
        Save(files);
}

void TRecentFiles::Choose(const QString& path)
{
    // A folder now under that name counts as gone too.
    if (!QFileInfo(path).isFile()) {
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          tr("The music file %1 is no longer there. It has been taken off the list of recent files.")
                              .arg(QDir::toNativeSeparators(path)));
        Remove(path);
        return;
    }
    if (FDocuments)
        FDocuments->OpenFile(path);
}

void TRecentFiles::FillMenu()
{
    if (!FMenu)
        return;
    FMenu->clear();
    const QStringList files = Files();
    const QString home = QDir::homePath();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QAction* entry = FMenu->addAction(EntryText(i, path, home));
        // A path may hold "|", so it is the tip as it stands rather than a hint.
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        // The command holds its own copy of the path, not a place in the list, so it still means
        // the same file if the list changes.
        ConnectCommand(entry, &QAction::triggered, this, [this, path] { Choose(path); });
    }
}

// A disabled submenu cannot be opened, so filling it on opening could not enable it again. The
// state is therefore set at the start and after each Save().
void TRecentFiles::UpdateMenuItem()
{
    if (FMenu)
        FMenu->menuAction()->setEnabled(!Files().isEmpty());
}

QString TRecentFiles::EntryText(int index, const QString& path, const QString& home)
{
    const int number = index + 1;
    // The tenth takes its last digit as the key, as 1 to 9 take theirs.
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number)
                                    : QString::number(number / 10) + QLatin1Char('&') + QString::number(number % 10);
    QString name = ShortName(path, home);
    // A single "&" would mark an access key: "R&B" is passed as "R&&B" and shown as "R&B". Only
    // the name is treated, as the "&" in key must keep its meaning.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return key + QLatin1Char(' ') + name;
}

QString TRecentFiles::ShortName(const QString& path, const QString& home)
{
    QString shown = QDir::cleanPath(path);
    // The slash after the folder is part of the comparison: with the home "/home/u", "/home/u/a"
    // becomes "~/a", while "/home/u2/a" stays as it is. This comes before the change to native
    // separators because cleanPath() gives "/".
    const QString homeDir = home.isEmpty() ? QString() : QDir::cleanPath(home);
    if (!homeDir.isEmpty() && homeDir != QStringLiteral("/")
        && (shown == homeDir || shown.startsWith(homeDir + QLatin1Char('/'))))
        shown = QLatin1Char('~') + shown.mid(homeDir.size());
    shown = QDir::toNativeSeparators(shown);
    if (shown.size() <= ShortNameLength)
        return shown;
    const QChar separator = QDir::separator();
    QStringList folders = shown.split(separator);
    QString name = folders.takeLast();
    if (name.size() > ShortNameLength) {
        // A name too long on its own keeps its start and its end, with the suffix.
        const qsizetype half = ShortNameLength / 2 - 1;
        // With a limit of 48, half is 23, so the result has 23 + 1 + 23 = 47 characters.
        return name.left(half) + Ellipsis + name.right(half);
    }
    const QString gap = QString(Ellipsis) + separator;
    // Adds folders from the nearest outwards and stops at the first that does not fit, so the path
    // shown has no holes. With a name of 20, a folder of 10 makes 2 + 10 + 1 + 20 = 33; one of 14
    // then makes 2 + 14 + 1 + 31 = 48 and just fits. As the whole path is over the limit, at least
    // its first part stays out and the ellipsis is true.
    while (!folders.isEmpty() && gap.size() + folders.constLast().size() + 1 + name.size() <= ShortNameLength)
        name = folders.takeLast() + separator + name;
    return gap + name;
}
