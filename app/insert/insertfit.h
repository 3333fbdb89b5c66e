// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QStringList>

#include <array>

class QPageLayout;
class TInsertDocument;

// Whether an insert comes out whole on a page: the insert within the printable area (it is
// placed at its top left corner), and every line of each section within its frame, none of
// them wider than it.
class TInsertFit {
    Q_DECLARE_TR_FUNCTIONS(TInsertFit)

public:
    // Measures document as it prints at dpi on page.
    static TInsertFit Check(const TInsertDocument& document, const QPageLayout& page, int dpi);

    // Device pixels.
    QSize Insert() const { return FInsert; }
    QSize Printable() const { return FPrintable; }
    // Lines of the front flap, the edge flap, side 1 and side 2, and how many of them fit.
    int Lines(int section) const { return FLines.at(std::size_t(section)); }
    int Fitting(int section) const { return FFitting.at(std::size_t(section)); }
    // The lines of a section that would be printed but are too wide for it: they are cut at
    // its edge.
    const QStringList& TooWideLines(int section) const { return FTooWide.at(std::size_t(section)); }

    bool TooTall() const { return FInsert.height() > FPrintable.height(); }
    bool TooWide() const { return FInsert.width() > FPrintable.width(); }
    bool Fits() const;
    // One sentence for each thing that would not be printed; empty when the insert fits.
    QStringList Problems() const;

private:
    int FDpiX = 0;
    int FDpiY = 0;
    QSize FInsert;
    QSize FPrintable;
    std::array<int, 4> FLines{};
    std::array<int, 4> FFitting{};
    std::array<QStringList, 4> FTooWide;
};
