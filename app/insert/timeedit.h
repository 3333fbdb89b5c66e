// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A one-line field holding a time as text ("90:00"). The text is its only state: Time
// parses it whenever asked. Typing lets through digits, the time separator, the period
// and backspace; Enter moves on to the next control as Tab does.
class TTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget* parent = nullptr);

    // Seconds shown, -1 when the text is not a valid time.
    qint16 Time() const;
    // Replaces the text by the written form of seconds.
    void SetTime(qint16 seconds);

Q_SIGNALS:
    // The field was left with text that is not a valid time; sent before Exited.
    void InvalidText(TTimeEdit* sender);
    // The focus has moved to another control of the window (not merely to another
    // window or a popup).
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
