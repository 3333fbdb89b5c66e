// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's style, with the focus made plain where the styles hide it: a flat tool
// button with the keyboard gets a ring in the highlight colour, as the program's lists and
// flaps do, since the styles mark it with a frame a keyboard user can hardly see.
class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    // Wraps the application's style, unless it is one of ours already.
    static void Install();
    // The ring the program draws around a control that has the focus.
    static void PaintFocusRing(QPainter* painter, const QRect& rect, const QPalette& palette);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
