// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pages of a PDF file turned back into pictures by poppler's pdftoppm (poppler-utils), so
// that tests can look at what a PDF viewer or a printer would show, pixel by pixel.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace PdfPages {
inline QString Renderer() { return QStandardPaths::findExecutable(QStringLiteral("pdftoppm")); }

// Every page at dpi pixels per inch, in page order; empty when the file could not be rendered.
inline QList<QImage> Render(const QString& pdf, int dpi)
{
    QList<QImage> pages;
    QTemporaryDir dir;
    if (Renderer().isEmpty() || !dir.isValid())
        return pages;
    QProcess p;
    p.start(Renderer(), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                         dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return pages;
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files);
    // page-1 ... page-10 have numbers of different lengths: shorter names come first.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& f : files)
        pages.append(QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// Pages as the file lists them, without rendering it.
inline int CountPages(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

inline bool AnyDark(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}
} // namespace PdfPages

#define KORV_REQUIRE_PDFTOPPM()                                                                                        \
    do {                                                                                                               \
        if (PdfPages::Renderer().isEmpty())                                                                            \
            QSKIP("pdftoppm is not installed (Debian package poppler-utils): the PDF cannot be rendered back to "      \
                  "pixels");                                                                                           \
    } while (false)
