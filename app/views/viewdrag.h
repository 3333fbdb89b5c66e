// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QWidget;
class TKorvanderRecord;

// Every drag of music out of a view goes through here: normally StartRecordDrag, in tests
// a recorder, so a drag can be checked without a nested drag loop.
using TViewDragStarter = std::function<Qt::DropAction(QWidget* source, TKorvanderRecord* record)>;

// The hint of every control that music is dragged from.
QString ViewDragHint();

// Replaces the starter; an empty function restores StartRecordDrag.
void SetViewDragStarter(TViewDragStarter starter);
Qt::DropAction StartViewDrag(QWidget* source, TKorvanderRecord* record);
