// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiosource.h"

#include <QDir>
#include <QRegularExpression>

namespace {
// A stretch at the end of a text: "#start-end" or "#start-".
const QRegularExpression& StretchPattern()
{
    static const QRegularExpression pattern(QStringLiteral("#([0-9]{1,12})-([0-9]{0,12})$"));
    return pattern;
}
} // namespace

QString TAudioSource::ToText() const
{
    if (IsRange())
        return Path + QStringLiteral("#%1-%2").arg(StartMs).arg(EndMs < 0 ? QString() : QString::number(EndMs));
    // A whole file whose name itself ends like a stretch is written as one from its start, so
    // that it reads back as the whole file.
    if (StretchPattern().match(Path).hasMatch())
        return Path + QStringLiteral("#0-");
    return Path;
}

std::optional<TAudioSource> TAudioSource::FromText(const QString& text)
{
    TAudioSource source;
    source.Path = text;
    const QRegularExpressionMatch stretch = StretchPattern().match(text);
    if (stretch.hasMatch()) {
        source.Path = text.left(stretch.capturedStart());
        source.StartMs = stretch.captured(1).toLongLong();
        source.EndMs = stretch.captured(2).isEmpty() ? -1 : stretch.captured(2).toLongLong();
        if (source.EndMs >= 0 && source.EndMs <= source.StartMs)
            return std::nullopt;
    }
    if (source.Path.isEmpty() || !QDir::isAbsolutePath(source.Path) || source.Path.contains(QChar(0)))
        return std::nullopt;
    return source;
}
