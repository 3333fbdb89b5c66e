// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetext.h"

#include <QLocale>

namespace {

constexpr qint64 MaxSongTime = 32767;

QString DefaultSeparator() { return QStringLiteral(":"); }

} // namespace

QString TimeSeparatorOf(const QLocale& locale)
{
    // The separator is whatever stands between the hour field and the minute field of
    // the short time format, quoted literals included ("HH 'h' mm" gives " h ").
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (i < 0)
        return DefaultSeparator();
    while (i < format.size() && (format.at(i) == QLatin1Char('h') || format.at(i) == QLatin1Char('H')))
        ++i;
    QString separator;
    bool quoted = false;
    for (; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                separator += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (!quoted && c == QLatin1Char('m'))
            break;
        if (!quoted && c.isLetter())
            return DefaultSeparator(); // something else follows the hours: no plain separator
        separator += c;
    }
    if (i >= format.size() || separator.isEmpty())
        return DefaultSeparator();
    for (const QChar c : separator) {
        if (c.isDigit())
            return DefaultSeparator();
    }
    return separator;
}

QString TimeSeparator() { return TimeSeparatorOf(QLocale::system()); }

QString TimeToText(qint64 seconds) { return TimeToText(seconds, TimeSeparator()); }

QString TimeToText(qint64 seconds, const QString& separator)
{
    // Only side totals with a negative per-song adjustment go below zero; a leading minus
    // reads better than the "0:0-5" of plain truncating division.
    const bool negative = seconds < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(seconds) : quint64(seconds);
    const quint64 secs = magnitude % 60;
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QString::number(magnitude / 60);
    text += separator;
    if (secs < 10)
        text += QLatin1Char('0');
    text += QString::number(secs);
    return text;
}

bool TextToTime(const QString& text, int& minutes, int& seconds)
{
    return TextToTime(text, TimeSeparator(), minutes, seconds);
}

bool TextToTime(const QString& text, const QString& separator, int& minutes, int& seconds)
{
    minutes = 0;
    seconds = 0;
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;

    bool valid = true;
    bool separatorSeen = false;
    bool tooLarge = false;
    int secondDigits = 0;
    qint64 secs = 0;
    qint64 mins = 0;
    qint64 place = 1;
    // Digits beyond this place can only make the time too large (or be leading zeros).
    constexpr qint64 PlaceLimit = 1000000;
    qsizetype i = last;
    while (i > first) {
        // A separator of several characters is matched whole, so that what TimeToText
        // writes always reads back.
        if (!separator.isEmpty() && i - first >= separator.size()
            && QStringView(text).sliced(i - separator.size(), separator.size()) == separator) {
            if (separatorSeen)
                valid = false;
            else {
                separatorSeen = true;
                place = 1;
            }
            i -= separator.size();
            continue;
        }
        --i;
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - '0';
            if (digit != 0 && place >= PlaceLimit)
                tooLarge = true;
            else if (separatorSeen)
                mins += digit * place;
            else {
                secs += digit * place;
                ++secondDigits;
            }
            if (place < PlaceLimit)
                place *= 10;
        } else {
            valid = false;
        }
    }
    if (!valid || tooLarge || secondDigits != 2 || secs > 59)
        return false;
    if (mins * 60 + secs > MaxSongTime)
        return false;
    minutes = int(mins);
    seconds = int(secs);
    return true;
}

qint16 TextToSeconds(const QString& text) { return TextToSeconds(text, TimeSeparator()); }

qint16 TextToSeconds(const QString& text, const QString& separator)
{
    int minutes = 0;
    int seconds = 0;
    if (!TextToTime(text, separator, minutes, seconds))
        return -1;
    return qint16(minutes * 60 + seconds);
}
