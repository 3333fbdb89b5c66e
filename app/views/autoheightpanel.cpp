// SPDX-License-Identifier: GPL-3.0-or-later
#include "autoheightpanel.h"

#include <QChildEvent>
#include <QEvent>

#include <algorithm>

TAutoHeightPanel::TAutoHeightPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TAutoHeightPanel::FitHeight()
{
    // A panel lower than its highest child's top settles on the second pass.
    for (int pass = 0; pass < 2; ++pass) {
    // Children at y 8 (20 high) and y 32 (24 high) give top 8, bottom 56 and height 64. From a
    // height of 5 the first pass gives 56 + 5 = 61 and the second 64. With no visible child the
    // sum is the present height, so nothing changes.
    int top = height();
    int bottom = 0;
    for (QObject* o : children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || child->isHidden())
            continue;
        top = std::min(top, child->y());
        bottom = std::max(bottom, child->y() + child->height());
    }
    const int h = bottom + top;
    if (h != height()) {
        // Fixed, so that a layout holding the panel gives the rest to what lies below.
        setFixedHeight(h);
    } else {
        return;
    }
    }
}

bool TAutoHeightPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Paint)
        FitHeight();
    return QFrame::event(event);
}

void TAutoHeightPanel::childEvent(QChildEvent* event)
{
    QFrame::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool TAutoHeightPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        // A child moved to another parent still has this filter installed; its events must not
        // resize this panel.
        if (watched->parent() == this)
            FitHeight();
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}
