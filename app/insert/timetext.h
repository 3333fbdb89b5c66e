// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class QLocale;

// Playing times as text: minutes, the time separator, two digits of seconds ("90:00").

// The time separator of the user's locale, read anew on every call; ":" when the
// locale's time format has none.
QString TimeSeparator();
// The separator a locale's short time format uses between hours and minutes.
QString TimeSeparatorOf(const QLocale& locale);

// Sums of times may exceed 16 bits, so any number of seconds is written truly.
// A negative time is written with a leading minus ("-0:05").
QString TimeToText(qint64 seconds);
QString TimeToText(qint64 seconds, const QString& separator);

// Reads "M:SS", ":SS" or "SS" (blanks around it allowed, minutes of any number of
// digits). False for anything else, for seconds above 59 and for a time that does not
// fit a 16-bit song time (above 32767 seconds); minutes and seconds are then 0.
bool TextToTime(const QString& text, int& minutes, int& seconds);
bool TextToTime(const QString& text, const QString& separator, int& minutes, int& seconds);

// The time of a text in seconds, -1 when the text is not a valid time.
qint16 TextToSeconds(const QString& text);
qint16 TextToSeconds(const QString& text, const QString& separator);
