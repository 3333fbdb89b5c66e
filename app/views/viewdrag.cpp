// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewdrag.h"

#include "recorddrag.h"

#include <QCoreApplication>

namespace {
TViewDragStarter& Starter()
{
    // Built on the first call, so it can be used whatever the order in which static objects are
    // initialised. It begins as an empty function, which StartViewDrag takes to mean
    // StartRecordDrag.
    static TViewDragStarter starter;
    return starter;
}
}

QString ViewDragHint()
{
    return QCoreApplication::translate("ViewDrag", "You can drag music to the cassette insert button.");
}

void SetViewDragStarter(TViewDragStarter starter)
{
    Starter() = std::move(starter);
}

Qt::DropAction StartViewDrag(QWidget* source, TKorvanderRecord* record)
{
    if (!source || !record)
        return Qt::IgnoreAction;
    if (Starter())
        return Starter()(source, record);
    return StartRecordDrag(source, record);
}
