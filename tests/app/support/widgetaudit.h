// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks a window as a screen reader and a user with a dark palette meet it: every control
// has an accessible name, and every text stands out from what it is drawn on.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyleFactory>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace WidgetAudit {

inline QString Describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(no object name)") : w->objectName();
    return name + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

// A control the user can reach or act on: it takes the focus, or it is a button or a list.
inline bool IsControl(const QWidget* w)
{
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QAbstractItemView*>(w);
}

// The controls of window (itself excluded) shown with it whose accessible name is empty,
// each as "objectName (class)". Inner parts of a composite control (a spin box's line edit,
// a combo box's edit, a view's viewport and scroll bars) are named by their control.
inline QStringList UnnamedControls(QWidget* window)
{
    QStringList unnamed;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || !IsControl(w))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)
                       || qobject_cast<const QAbstractItemView*>(parent)
                       || qobject_cast<const QAbstractItemView*>(parent->parentWidget())))
            continue;
        if (w->inherits("QScrollBar") || w->inherits("QTabBar") || w->inherits("QMenu"))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed.append(Describe(w));
    }
    return unnamed;
}

// A dark palette as a desktop's dark theme gives it: light text on dark ground everywhere.
inline QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Highlight, QColor(0x2a, 0x64, 0xb4));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x46, 0x46, 0x46));
        p.setColor(group, QPalette::Mid, QColor(0x33, 0x33, 0x33));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    return p;
}

// Sets the dark palette (and the Fusion style, which draws with the palette) for as long as
// it lives, as a desktop's dark theme does before the windows are made.
class TDarkPalette {
public:
    TDarkPalette() : FPalette(QApplication::palette()), FStyle(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    ~TDarkPalette()
    {
        QApplication::setStyle(QStyleFactory::create(FStyle));
        QApplication::setPalette(FPalette);
    }
    TDarkPalette(const TDarkPalette&) = delete;
    TDarkPalette& operator=(const TDarkPalette&) = delete;

private:
    QPalette FPalette;
    QString FStyle;
};

inline double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a picture is mostly drawn in: the ground its text stands on.
inline QRgb GroundColour(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] & 0xffffff];
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return ground;
}

// The text a widget shows of its own, or empty.
inline QString OwnText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    return QString();
}

// The widgets of window showing a text of their own that stands out from its ground by less
// than minimum (3 is the least for large text, 4.5 for body text), each as
// "objectName (class): ratio".
inline QStringList LowContrastTexts(QWidget* window, double minimum = 3.0)
{
    QStringList low;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || OwnText(w).trimmed().isEmpty() || w->width() < 4 || w->height() < 4)
            continue;
        // The text's colour is the palette's; the ground is what the widget really draws, so a
        // ground fixed in code under a text colour from the desktop's palette is caught.
        const QRgb text = w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                             w->foregroundRole()).rgb();
        const double ratio = Contrast(GroundColour(w->grab().toImage()), text);
        if (ratio < minimum)
            low.append(Describe(w) + QStringLiteral(": ") + QString::number(ratio, 'f', 2));
    }
    return low;
}

} // namespace WidgetAudit
