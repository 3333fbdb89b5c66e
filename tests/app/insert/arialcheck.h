// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printed designs ask for "Arial"; positions measured in these tests only mean what
// they say when the font found for it is Arial or Liberation Sans (fonts-liberation2), as
// fontconfig maps it. Any other fallback skips the test with the name of the font it got.
#include <QFont>
#include <QFontInfo>
#include <QString>
#include <QTest>

inline QString ArialFallback(const QFont& font)
{
    const QString got = QFontInfo(font).family();
    if (got.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
        got.compare(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("\"Arial\" is drawn in \"%1\" here; install fonts-liberation2 so that fontconfig maps it "
                          "to Liberation Sans")
        .arg(got);
}

#define KORV_REQUIRE_ARIAL(font)                                                                                      \
    do {                                                                                                               \
        const QString fallback_ = ArialFallback(font);                                                                 \
        if (!fallback_.isEmpty())                                                                                      \
            QSKIP(qPrintable(fallback_));                                                                              \
    } while (false)
