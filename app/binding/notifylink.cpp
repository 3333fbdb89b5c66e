// SPDX-License-Identifier: GPL-3.0-or-later
#include "notifylink.h"

#include "korvanderdb.h"

namespace {

// The process-wide list exists while at least one link exists.
QList<TNotifyLink*>* LinkList = nullptr;

} // namespace

TNotifyLink::TNotifyLink(QObject* owner)
    : QObject(owner)
{
    if (!LinkList)
        LinkList = new QList<TNotifyLink*>;
    LinkList->append(this);
}

TNotifyLink::~TNotifyLink()
{
    if (!LinkList)
        return;
    LinkList->removeAll(this);
    if (LinkList->isEmpty()) {
        delete LinkList;
        LinkList = nullptr;
    }
}

void TNotifyLink::SetDataSource(TKorvanderDB* db)
{
    FDataSource = db;
    // At most the first 255 characters of the name are kept.
    FDataSourceName = db ? db->Name().left(255) : QString();
    // Kept apart from the pointer, which QPointer clears when the component is destroyed; the link
    // still counts as bound then.
    FBound = db != nullptr;
}

QList<TNotifyLink*> TNotifyLink::Links()
{
    // Returns a copy, so links made or destroyed during a walk do not disturb it, but it can still
    // hold a link destroyed since.
    return LinkList ? *LinkList : QList<TNotifyLink*>();
}
