// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <QPointer>

class QWidget;
class TKorvanderRecord;

// A drag of music inside the program carries the record object of the source row or
// field (the source control's Tag). Drop targets accept only drags whose data is one
// of these and holds a record; everything else (files, text from other programs) is refused.
class TRecordMimeData : public QMimeData {
    Q_OBJECT
public:
    static QString MimeType() { return QStringLiteral("application/x-korvander-record"); }

    explicit TRecordMimeData(TKorvanderRecord* record, QObject* source);
    TKorvanderRecord* Record() const { return FSource ? FRecord : nullptr; }
    // The control the drag started from (a selector, the songs grid, a side list...).
    QObject* Source() const { return FSource; }

    // The record of a drag, or nullptr when the drag is not one of ours.
    static TKorvanderRecord* RecordOf(const QMimeData* data);
    static QObject* SourceOf(const QMimeData* data);

private:
    TKorvanderRecord* FRecord;
    // The record belongs to the source control; a drag outliving it carries nothing.
    QPointer<QObject> FSource;
};

// Runs a move drag of record from source with the "DRAGMUSIC" cursor; returns the
// drop action (Qt::IgnoreAction when nothing took it). The record stays the source's.
Qt::DropAction StartRecordDrag(QWidget* source, TKorvanderRecord* record);
