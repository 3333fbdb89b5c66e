// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertfit.h"

#include "insertdocument.h"
#include "insertprinter.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>

namespace {
// Finds out what of the insert would be lost on a page, and words it for the user. Check lays the
// document out with the printing code on a tiny image of the printer's resolution and records
// sizes, line counts and lines that are too wide. Problems turns these into sentences, and Fits is
// true when there are none. The helpers here only format numbers, lines and section names.
QString Inches(int pixels, int dpi)
{
    return QString::number(double(pixels) / (dpi > 0 ? dpi : 1), 'f', 2);
}

// A line as the message names it: in quotes, a long one shortened.
QString Quoted(const QString& line)
{
    // The limit includes the dots: a line of 50 characters is cut to 37, trimmed, and gets three
    // dots, so at most 40 stand between the quotes.
    constexpr int Longest = 40;
    const QString shown = line.size() > Longest ? line.left(Longest - 3).trimmed() + QStringLiteral("...") : line;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The lines named one by one, at most three of them, and how many more there are.
QString Named(const QStringList& lines)
{
    constexpr int Named = 3;
    QStringList quoted;
    for (qsizetype i = 0; i < lines.size() && i < Named; ++i)
        quoted.append(Quoted(lines.at(i)));
    const QString list = quoted.join(QStringLiteral(", "));
    if (lines.size() <= Named)
        return list;
    // Five lines give three in quotes "and 2 more"; tr fills in %n, and arg then puts the list in
    // place of %1.
    return TInsertFit::tr("%1 and %n more", nullptr, int(lines.size() - Named)).arg(list);
}

QString SectionName(int section)
{
    switch (section) {
    case TInsertPrinter::FrontFlapSection: return TInsertFit::tr("the front flap");
    case TInsertPrinter::EdgeFlapSection: return TInsertFit::tr("the edge flap");
    case TInsertPrinter::Side1Section: return TInsertFit::tr("side 1");
    default: return TInsertFit::tr("side 2");
    }
}
} // namespace

TInsertFit TInsertFit::Check(const TInsertDocument& document, const QPageLayout& page, int dpi)
{
    TInsertFit fit;
    fit.FDpiX = dpi;
    fit.FDpiY = dpi;
    // Fonts measure on a picture of the printer's resolution as they do on the printer.
    QImage probe(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 600 dpi gives 23622 dots per metre. This has to be set before the
    // painter starts on the image, or fonts would be measured at another resolution.
    probe.setDotsPerMeterX(qRound(dpi / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&probe);
    TInsertPrinter printer;
    printer.LoadFromDocument(document);
    // The sections are measured only after loading and layout. The size comes back in tenths of an
    // inch and is turned into pixels to compare with the printable area.
    const QSize tenths = printer.LayOut(painter, 0, 0);
    fit.FInsert = QSize(TInsertSection::ToPixels(tenths.width(), dpi), TInsertSection::ToPixels(tenths.height(), dpi));
    fit.FPrintable = page.paintRectPixels(dpi).size();
    for (int s = 0; s < 4; ++s) {
        const TInsertSection& section = printer.Section(s);
        fit.FLines.at(std::size_t(s)) = int(section.Lines.size());
        fit.FFitting.at(std::size_t(s)) = section.LinesThatFit(painter);
        // CutLines gives indexes into the section's lines; the texts themselves are stored, so
        // that the result does not depend on the printer object.
        for (int line : section.CutLines(painter))
            fit.FTooWide.at(std::size_t(s)).append(section.Lines.at(line));
    }
    return fit;
}

// Rests on the messages themselves, so a new kind of problem added to Problems also makes the user
// be asked.
bool TInsertFit::Fits() const { return Problems().isEmpty(); }

QStringList TInsertFit::Problems() const
{
    QStringList p;
    if (TooTall())
        p.append(tr("The insert is %1 inches tall, but the printable area of the page is only %2 inches tall: the "
                    "bottom of the insert would not be printed.")
                     .arg(Inches(FInsert.height(), FDpiY), Inches(FPrintable.height(), FDpiY)));
    if (TooWide())
        p.append(tr("The insert is %1 inches wide, but the printable area of the page is only %2 inches wide: the "
                    "right of the insert would not be printed.")
                     .arg(Inches(FInsert.width(), FDpiX), Inches(FPrintable.width(), FDpiX)));
    for (int s = 0; s < 4; ++s) {
        const std::size_t i = std::size_t(s);
        // With 12 lines and room for 10, the message says only 10 of the 12 fit.
        if (FFitting.at(i) < FLines.at(i))
            p.append(tr("Only %1 of the %2 lines of %3 fit in it: the others would not be printed.")
                         .arg(FFitting.at(i))
                         .arg(FLines.at(i))
                         .arg(SectionName(s)));
    }
    for (int s = 0; s < 4; ++s) {
        const QStringList& wide = FTooWide.at(std::size_t(s));
        // Both messages pass their texts in a single arg call, which replaces the markers
        // together. A line that itself contains "%2" is therefore printed as typed.
        if (wide.size() == 1)
            p.append(tr("The line %1 is too wide for %2: it would be cut off at the edge.")
                         .arg(Quoted(wide.first()), SectionName(s)));
        else if (wide.size() > 1)
            p.append(tr("%n lines are too wide for %1 and would be cut off at the edge: %2.", nullptr, int(wide.size()))
                         .arg(SectionName(s), Named(wide)));
    }
    return p;
}
