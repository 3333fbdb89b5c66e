/*
 * Hands view drags to one shared, replaceable function, falling back to StartRecordDrag while that
 * function is empty.
 */
#include "viewdrag.h"

#include "recorddrag.h"

namespace {
TViewDragStarter& Starter()
{
    static TViewDragStarter starter;
    return starter;
}
}

void SetViewDragStarter(TViewDragStarter starter)
{
    Starter() = std::move(starter);
}

Qt::DropAction StartViewDrag(QWidget* source, TKorvanderRecord* record)
{
    // Checked before either path, so a replacement starter never receives a null pointer.
    if (!source || !record)
        return Qt::IgnoreAction;
    if (Starter())
        return Starter()(source, record);
    return StartRecordDrag(source, record);
}
