// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorddrag.h"

#include <QDrag>
#include <QPixmap>
#include <QWidget>

// Carries a record through a drag inside the program as a plain pointer, not as serialised data.
// StartRecordDrag wraps the record and its source control in this object, and RecordOf and
// SourceOf get them back by recognising its class. The MIME entry has no content and serves only
// to name the format.
TRecordMimeData::TRecordMimeData(TKorvanderRecord* record, QObject* source)
    : FRecord(record), FSource(source)
{
    setData(MimeType(), QByteArray());
}

TKorvanderRecord* TRecordMimeData::RecordOf(const QMimeData* data)
{
    const auto* own = qobject_cast<const TRecordMimeData*>(data);
    return own ? own->Record() : nullptr;
}

QObject* TRecordMimeData::SourceOf(const QMimeData* data)
{
    const auto* own = qobject_cast<const TRecordMimeData*>(data);
    return own ? own->Source() : nullptr;
}

Qt::DropAction StartRecordDrag(QWidget* source, TKorvanderRecord* record)
{
    if (!source || !record)
        return Qt::IgnoreAction;
    auto* drag = new QDrag(source);
    drag->setMimeData(new TRecordMimeData(record, source));
    const QPixmap cursor(QStringLiteral(":/cursors/dragmusic.png"));
    // If the image cannot be loaded, Qt's standard drag cursors remain.
    if (!cursor.isNull()) {
        drag->setDragCursor(cursor, Qt::MoveAction);
        drag->setDragCursor(cursor, Qt::CopyAction);
    }
    return drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}
