// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class TDocumentCommands;
class TKorvanderDB;
class TKorvanderDBEventInfo;
class TNotifyLink;

// File > Open Recent: the last music files opened or saved (ten, most recent first), kept in
// "Korvand.ini". The menu numbers them (&1 ... &9, 1&0) under short names and gives each
// one's whole path as its tip. Choosing one opens it as File > Open does after its
// questions; one that has gone is said to be gone and taken off the list.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    // menu: the Open Recent menu, filled each time it opens. dialogParent parents the message.
    TRecentFiles(TKorvanderDB* db, TDocumentCommands* documents, QMenu* menu, QWidget* dialogParent,
                 QObject* owner = nullptr);
    ~TRecentFiles() override;

    // As kept in the settings file: absolute paths, the most recent first.
    QStringList Files() const;
    // Puts the file at the top (a file already listed moves there); the list keeps ten.
    void Add(const QString& path);
    void Remove(const QString& path);
    // The menu entry's command.
    void Choose(const QString& path);
    // Fills the menu from the list; runs whenever the menu opens.
    void FillMenu();

    // The caption of entry index (from 0) for path: its number as access key and the name.
    static QString EntryText(int index, const QString& path, const QString& home);
    // A name for the menu that fits: the home folder as "~", and for a long path the file's
    // name with as many of its nearest folders as fit behind ".../".
    static QString ShortName(const QString& path, const QString& home);

private:
    void Save(const QStringList& files);
    void UpdateMenuItem();

    TKorvanderDB* FDB;
    QPointer<TDocumentCommands> FDocuments;
    QPointer<QMenu> FMenu;
    QPointer<QWidget> FDialogParent;
    TNotifyLink* FLink;
};
