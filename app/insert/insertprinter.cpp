// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertprinter.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "insertdocument.h"
#include "songarrangement.h"
#include "timetext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace {
// Fills four sections with text, places them in tenths of an inch for one of four arrangements,
// and draws them over an optional background. The sections are the shared state: loading sets
// their lines, fonts and alignment, LayOut derives positions and heights from these, and Print and
// DrawBackground only read the result. So the order is load, LayOut, Print, with the same painter
// for the last two, because the heights of the sides depend on the device's font metrics.
// Cancelling is a flag that Print looks at between parts.
constexpr qint16 InsertWidth = 40;
constexpr qint16 FrontFlapHeight = 7;
constexpr qint16 EdgeFlapHeight = 5;
constexpr qint16 SideBandHeight = 26;

// Handlers run inside this call, so a Cancel press can set FCancelled before the caller goes on.
// Other handlers can run here too, in the middle of a print.
void LetEventsThrough()
{
    QCoreApplication::processEvents();
}
} // namespace

TInsertPrinter::TInsertPrinter(QObject* owner) : QObject(owner)
{
    // Without a screen the default of 96 dpi stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetScreenDpi(qRound(screen->logicalDotsPerInchX()));
    for (TInsertSection& s : FSections)
        s.Border = true;
}

QFont TInsertPrinter::PointFont(const QFont& font, int screenDpi)
{
    // A font set in points has no positive pixel size and is returned unchanged. One of 16 pixels
    // on a 96 dpi screen becomes 16 * 72 / 96 = 12 points.
    QFont f(font);
    if (font.pixelSize() > 0)
        f.setPointSizeF(font.pixelSize() * 72.0 / (screenDpi > 0 ? screenDpi : 96));
    return f;
}

void TInsertPrinter::LoadFromControl(int section, const TCassetteSection* flap)
{
    TInsertSection& s = Section(section);
    // Cleared before the null check, so that a missing flap leaves an empty section and not the
    // texts of an earlier load.
    s.Lines.clear();
    if (!flap)
        return;
    s.Lines = flap->Lines();
    s.HeadingLines = 0;
    s.Font = PointFont(flap->font(), flap->logicalDpiY());
    s.Alignment = flap->Alignment();
}

void TInsertPrinter::LoadFromControl(int section, const TCassetteList* list)
{
    TInsertSection& s = Section(section);
    s.Lines.clear();
    s.HeadingLines = 0;
    if (!list)
        return;
    // The items are copied in list order as plain text; later changes in the list do not reach the
    // section until it is loaded again.
    for (int i = 0; i < list->count(); ++i)
        s.Lines.append(list->item(i)->text());
    s.Font = PointFont(list->font(), list->logicalDpiY());
    s.Alignment = TAlignment::Left;
}

void TInsertPrinter::LoadFromDocument(const TInsertDocument& document)
{
    // The side and flap fonts are converted with the document's own screen resolution, not with
    // FScreenDpi, which serves the tiling of the picture.
    const int dpi = document.ScreenDpi();
    for (int flap : {int(TInsertDocument::FrontFlap), int(TInsertDocument::EdgeFlap)}) {
        const TInsertDocument::TFlapText& f = document.Flap(flap);
        TInsertSection& s = Section(flap == TInsertDocument::FrontFlap ? FrontFlapSection : EdgeFlapSection);
        s.Lines = f.Lines;
        s.HeadingLines = 0;
        s.Font = PointFont(f.Font, dpi);
        s.Alignment = f.Alignment;
    }
    const TSongArrangement* songs = document.SongArrangement();
    for (int side : {int(TInsertDocument::Side1), int(TInsertDocument::Side2)}) {
        TInsertSection& s = Section(side == TInsertDocument::Side1 ? Side1Section : Side2Section);
        s.Lines.clear();
        s.HeadingLines = 0;
        const auto which = side == TInsertDocument::Side1 ? TSongArrangement::Side1 : TSongArrangement::Side2;
        if (document.PrintSideTotals()) {
            const bool first = side == TInsertDocument::Side1;
            // The heading is an ordinary first line as far as the layout goes, so it takes up room
            // in the first band. HeadingLines tells the section to measure and draw it in bold.
            s.Lines.append(SideHeading(first ? 1 : 2, first ? songs->Side1Time() : songs->Side2Time()));
            s.HeadingLines = 1;
        }
        for (const TKorvanderSong* song : songs->SongsOnSide(which))
            s.Lines.append(song->GetTitle());
        s.Font = PointFont(document.SideFont(side), dpi);
        s.Alignment = TAlignment::Left;
    }
    // LayOut reads the arrangement, so it has to be set before the sections are placed.
    SetLayout(document.Layout());
}

QString TInsertPrinter::SideHeading(int side, qint64 seconds)
{
    return tr("Side %1 (%2)").arg(side).arg(TimeToText(seconds, QStringLiteral(":")));
}

QSize TInsertPrinter::LayOut(QPainter& painter, qint16 x, qint16 y)
{
    TInsertSection& front = Section(FrontFlapSection);
    TInsertSection& edge = Section(EdgeFlapSection);
    TInsertSection& side1 = Section(Side1Section);
    TInsertSection& side2 = Section(Side2Section);

    front.Left = x;
    front.Width = InsertWidth;
    front.Height = FrontFlapHeight;
    // A band height of 0 marks a section of fixed height: RequiredHeight returns Height as it is
    // and no dividing lines are drawn.
    front.BandHeight = 0;
    edge.Left = x;
    edge.Width = InsertWidth;
    edge.Height = EdgeFlapHeight;
    edge.BandHeight = 0;
    side1.Left = x;
    side1.BandHeight = SideBandHeight;
    side2.BandHeight = SideBandHeight;

    const bool sideBySide =
        FLayout == InsertArrangement::iaHCassetteUp || FLayout == InsertArrangement::iaHCassetteDown;
    // Every section must end within 16 bits, or the ones below the sides would wrap round
    // to the top; sides of thousands of songs are held to whole bands that fit.
    int room = 32767 - std::max<int>(y, 0) - FrontFlapHeight - EdgeFlapHeight;
    if (!sideBySide)
        room /= 2;
    // Worked from y = 0: 32767 - 7 - 5 leaves 32755. Side by side that is cut to 1259 bands of 26,
    // or 32734. Stacked, each side gets half, 16377, cut to 629 bands or 16354; both sides and the
    // flaps then end at 32720. At least one band is granted however little room is left.
    const qint16 limit = qint16(std::max(int(SideBandHeight), room - room % SideBandHeight));
    if (sideBySide) {
        side1.Width = InsertWidth / 2;
        side2.Left = qint16(x + side1.Width);
        // The second side takes what the first leaves over, so the two always add up to the full
        // width, even if it were odd.
        side2.Width = qint16(InsertWidth - side1.Width);
        // Both sides get the height of the longer one, so their frames end on the same line and
        // the flaps below can follow either of them.
        const qint16 h = std::min(limit, std::max(side1.RequiredHeight(painter), side2.RequiredHeight(painter)));
        side1.Height = h;
        side2.Height = h;
    } else {
        side1.Width = InsertWidth;
        side2.Left = x;
        side2.Width = InsertWidth;
        side1.Height = std::min(limit, side1.RequiredHeight(painter));
        side2.Height = std::min(limit, side2.RequiredHeight(painter));
    }

    // Each case chains from the top down, every Top using the section placed just before it, so
    // the assignments cannot be reordered. The edge flap lies between the front flap and the sides
    // in all four arrangements.
    switch (FLayout) {
    case InsertArrangement::iaVCassetteUp:
        front.Top = y;
        edge.Top = qint16(front.Top + front.Height);
        side1.Top = qint16(edge.Top + edge.Height);
        side2.Top = qint16(side1.Top + side1.Height);
        break;
    case InsertArrangement::iaVCassetteDown:
        side1.Top = y;
        side2.Top = qint16(side1.Top + side1.Height);
        edge.Top = qint16(side2.Top + side2.Height);
        front.Top = qint16(edge.Top + edge.Height);
        break;
    case InsertArrangement::iaHCassetteDown:
        side1.Top = y;
        side2.Top = y;
        edge.Top = qint16(y + side1.Height);
        front.Top = qint16(edge.Top + edge.Height);
        break;
    case InsertArrangement::iaHCassetteUp:
    default:
        front.Top = y;
        edge.Top = qint16(front.Top + front.Height);
        side1.Top = qint16(edge.Top + edge.Height);
        side2.Top = side1.Top;
        break;
    }

    // The lowest edge is looked for instead of adding up heights, since sides next to each other
    // share their rows. With one band each, that gives 7 + 5 + 26 = 38 side by side and 64
    // stacked.
    int bottom = y;
    for (const TInsertSection& s : FSections)
        bottom = std::max(bottom, s.Top + s.Height);
    return QSize(InsertWidth, bottom - y);
}

void TInsertPrinter::Print(QPainter& painter, const QImage& picture, TPictureLayout pictureLayout)
{
    // The flag is read again after each pass of events. A cancel therefore takes effect at the
    // next part; a part already begun is drawn to its end.
    LetEventsThrough();
    if (!FCancelled)
        DrawBackground(painter, picture, pictureLayout);
    for (TInsertSection& s : FSections) {
        LetEventsThrough();
        if (!FCancelled)
            s.Print(painter);
    }
    // A last chance for a press made during the final section: the print job asks Cancelled()
    // after this returns.
    LetEventsThrough();
}

void TInsertPrinter::DrawBackground(QPainter& painter, const QImage& picture, TPictureLayout pictureLayout) const
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    const int dpiX = painter.device()->logicalDpiX();
    const int dpiY = painter.device()->logicalDpiY();
    const TInsertSection& side1 = Section(Side1Section);
    const TInsertSection& side2 = Section(Side2Section);
    // Edges are converted, not widths, the same way PixelRect does it, so the background meets the
    // frames without a gap or overhang. Taking the outer edges of both sides serves stacked and
    // side by side alike.
    const int left = TInsertSection::ToPixels(side1.Left, dpiX);
    const int right = std::max(TInsertSection::ToPixels(side1.Left + side1.Width, dpiX),
                               TInsertSection::ToPixels(side2.Left + side2.Width, dpiX));
    const int top = TInsertSection::ToPixels(std::min(side1.Top, side2.Top), dpiY);
    const int bottom = TInsertSection::ToPixels(std::max(side1.Top + side1.Height, side2.Top + side2.Height), dpiY);
    const int areaW = right - left;
    const int areaH = bottom - top;
    if (areaW <= 0 || areaH <= 0)
        return;

    int pw = 0;
    int ph = 0;
    switch (pictureLayout) {
    case TPictureLayout::Tile:
        // Scaled from screen to device resolution: 200 pixels at 96 dpi become 200 * 600 / 96 =
        // 1250 on a 600 dpi printer. The product is formed in 64 bits so a large picture cannot
        // overflow it. FScreenDpi is never 0, as SetScreenDpi sees to that.
        pw = int(qint64(picture.width()) * dpiX / FScreenDpi);
        ph = int(qint64(picture.height()) * dpiY / FScreenDpi);
        break;
    case TPictureLayout::Stretch:
        pw = areaW;
        ph = areaH;
        break;
    case TPictureLayout::Center:
    default: {
        // Whole multiples only, so every picture pixel becomes an equal square block. A picture of
        // 300 by 200 in an area of 2400 by 1560 gets min(8, 7) = 7. One larger than the area gives
        // 0 and is drawn at its own size, cut by the clip.
        int s = std::min(areaW / picture.width(), areaH / picture.height());
        if (s == 0)
            s = 1;
        pw = picture.width() * s;
        ph = picture.height() * s;
        break;
    }
    }
    // A tiny picture on a coarse printer must still advance the tiling loop.
    pw = std::max(1, pw);
    ph = std::max(1, ph);
    // Tiles advance by their own height, the other layouts by one band, so these repeat the
    // picture in each band.
    const int step =
        std::max(1, pictureLayout == TPictureLayout::Tile ? ph : TInsertSection::ToPixels(SideBandHeight, dpiY));

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A PDF would otherwise take the picture as a JPEG, with block noise on line drawings.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    // Many small tiles are laid into one row picture once, tiled from its own top left, and
    // the row is drawn at each step: a printer's or PDF's own tiling would anchor the tiles
    // at the page's origin, and thousands of separate tiles would make a tiny picture crawl.
    const int across = (areaW + pw - 1) / pw;
    // Left null when the row is not used; the loop below tells the two ways apart by that. In an
    // area 2400 wide, tiles of 300 make exactly 8 and are drawn singly, tiles of 100 make 24 and
    // go through the row. The limit of 16 million pixels keeps the row to about 64 MB.
    QImage row;
    if (pictureLayout == TPictureLayout::Tile && across > 8 && qint64(areaW) * ph <= 16'000'000) {
        row = QImage(areaW, ph, QImage::Format_RGB32);
        // A new image holds undefined pixels, and transparent parts of the picture should show as
        // white paper.
        row.fill(Qt::white);
        QPainter rp(&row);
        rp.drawTiledPixmap(row.rect(), QPixmap::fromImage(picture.scaled(pw, ph, Qt::IgnoreAspectRatio,
                                                                          Qt::FastTransformation)));
    }
    for (int stepTop = top; stepTop < bottom; stepTop += step) {
        // The last step may be shorter than the others. The pictures are still drawn in full size,
        // and the clip keeps them from running below the sides.
        const int stepH = std::min(step, bottom - stepTop);
        painter.setClipRect(QRect(left, stepTop, areaW, stepH));
        if (pictureLayout == TPictureLayout::Tile) {
            if (!row.isNull()) {
                painter.drawImage(QPoint(left, stepTop), row);
            } else {
                for (int x = left; x < right; x += pw)
                    painter.drawImage(QRect(x, stepTop, pw, ph), picture);
            }
        } else if (pictureLayout == TPictureLayout::Stretch) {
            painter.drawImage(QRect(left, stepTop, areaW, step), picture);
        } else {
            const int l = left + (areaW - pw) / 2;
            // Negative when the picture is taller than the band; it then starts above the band and
            // loses equal parts at top and bottom.
            const int t = stepTop + (step - ph) / 2;
            painter.drawImage(QRect(l, t, pw, ph), picture);
        }
    }
    painter.setClipping(false);
    painter.restore();
}
