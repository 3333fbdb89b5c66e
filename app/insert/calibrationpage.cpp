#include "calibrationpage.h"

#include "insertdocument.h"
#include "insertprinter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <tuple>

namespace {
// One ruler along +x from (0, 0), ticks rising (towards -y); count steps of unit pixels,
// a long tick every major steps and a middle one every half of it.
void Ruler(QPainter& p, double unit, int count, int major, int dpi, const QString& caption)
{
    const int w = TInsertSection::LineWidth(dpi);
    const int length = int(std::lround(unit * count));
    p.fillRect(QRect(0, 0, length + w, w), Qt::black);
    for (int i = 0; i <= count; ++i) {
        const int x = int(std::lround(unit * i));
        int h = dpi / 10;
        if (i % major == 0)
            h = dpi / 4;
        else if (major % 2 == 0 && i % (major / 2) == 0)
            h = dpi * 18 / 100;
        p.fillRect(QRect(x, -h, w, h), Qt::black);
        if (i % major == 0) {
            const QString n = QString::number(i / major);
            const QFontMetrics fm(p.font(), p.device());
            p.drawText(QPoint(x - fm.horizontalAdvance(n) / 2, w + fm.ascent()), n);
        }
    }
    const QFontMetrics fm(p.font(), p.device());
    p.drawText(QPoint(length + dpi / 8, w + fm.ascent()), caption);
}
} // namespace

TCalibrationPage::TPlaces TCalibrationPage::Paint(QPainter& painter, const TInsertDocument& document)
{
    TPlaces places;
    const int dpiX = painter.device()->logicalDpiX();
    const int dpiY = painter.device()->logicalDpiY();

    // The outline at the insert's own place and size, without its texts.
    TInsertPrinter insert;
    insert.LoadFromDocument(document);
    const QSize size = insert.LayOut(painter, 0, 0);
    for (int s = 0; s < 4; ++s) {
        insert.Section(s).Lines.clear();
        insert.Section(s).Print(painter);
    }

    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    painter.setFont(QFont(font, painter.device()));
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font(), painter.device());

    const int insertBottom = TInsertSection::ToPixels(size.height(), dpiY);
    const int insertRight = TInsertSection::ToPixels(size.width(), dpiX);
    const int rulerGap = dpiY * 3 / 4;
    const int below = insertBottom + dpiY / 2 + dpiY / 4;
    // Under the insert when there is room on the page, else beside it, running downwards.
    places.Vertical = below + rulerGap + dpiY / 2 + 3 * fm.height() > painter.device()->height();
    const QString note =
        tr("Korvander calibration page: measured with a ruler, the rulers must be exactly 4 inches and 10 cm long.");
    const QString note2 =
        tr("If they are shorter or longer, turn off \"fit to page\" or any scaling before printing the insert.");
    const QString inches = tr("4 inches");
    const QString centimetres = tr("10 cm");
    if (!places.Vertical) {
        places.InchRuler = QPoint(0, below);
        places.CmRuler = QPoint(0, below + rulerGap + dpiY / 4);
        painter.save();
        painter.translate(places.InchRuler);
        Ruler(painter, dpiX / 10.0, 40, 10, dpiX, inches);
        painter.restore();
        painter.save();
        painter.translate(places.CmRuler);
        Ruler(painter, dpiX / 25.4, 100, 10, dpiX, centimetres);
        painter.restore();
        const int textTop = places.CmRuler.y() + 2 * fm.height();
        painter.drawText(QPoint(0, textTop + fm.ascent()), note);
        painter.drawText(QPoint(0, textTop + fm.height() + fm.ascent()), note2);
    } else {
        places.InchRuler = QPoint(insertRight + dpiX, 0);
        places.CmRuler = QPoint(insertRight + 2 * dpiX, 0);
        for (const auto& [at, unit, count, caption] :
             {std::tuple{places.InchRuler, dpiY / 10.0, 40, inches},
              std::tuple{places.CmRuler, dpiY / 25.4, 100, centimetres}}) {
            painter.save();
            painter.translate(at);
            painter.rotate(90);
            Ruler(painter, unit, count, 10, dpiY, caption);
            painter.restore();
        }
        const int textTop = 4 * dpiY + dpiY;
        painter.drawText(QPoint(insertRight + dpiX / 4, textTop + fm.ascent()), note);
        painter.drawText(QPoint(insertRight + dpiX / 4, textTop + fm.height() + fm.ascent()), note2);
    }
    painter.restore();
    return places;
}
