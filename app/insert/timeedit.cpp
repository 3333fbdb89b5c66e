// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeedit.h"

#include "timetext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

TTimeEdit::TTimeEdit(QWidget* parent) : QLineEdit(parent) {}

qint16 TTimeEdit::Time() const { return TextToSeconds(text()); }

void TTimeEdit::SetTime(qint16 seconds) { setText(TimeToText(seconds)); }

void TTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter finishes the entry the way Tab does, so the window checks it on leaving.
        QKeyEvent tabDown(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QKeyEvent tabUp(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(this, &tabDown);
        QApplication::sendEvent(this, &tabUp);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (arrows, Delete, Home), control characters (Backspace,
    // Escape) and shortcuts (Ctrl+C, Ctrl+V, Ctrl+Z) keep their normal meaning; whatever
    // reaches the text that way is checked when the field is left.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shortcut = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    bool allowed = typed.isEmpty() || shortcut;
    if (!allowed) {
        const QString separator = TimeSeparator();
        allowed = true;
        for (const QChar c : typed) {
            const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!control && !digit && c != QLatin1Char('.') && !separator.contains(c)) {
                allowed = false;
                break;
            }
        }
    }
    if (!allowed) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a menu does not leave the field; reacting
    // to it would also fire again for the very message box that reports bad text.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (Time() < 0)
        Q_EMIT InvalidText(this);
    Q_EMIT Exited();
}
