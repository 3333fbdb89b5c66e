// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertglyphs.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QPalette;
class QToolButton;
class QWidget;
class TCassetteList;
class TCassetteSection;
class TStatusLine;
class TInsertDocument;

// Small builders for the insert window's controls.
namespace InsertControls {
// A flat 25 x 25 button for a command: text, glyph, hints, checked and enabled state are
// the action's, and its accessible description is the action's status tip.
QToolButton* CommandButton(QWidget* parent, int x, int y, QAction* action);
// The size (and weight) the design gives; the family is the window's.
QFont PixelFont(int pixels, bool bold = false);
// The font a flap or a side list is printed in, as the card shows it before it is changed.
QFont PrintedFont();
// The card of the insert is shown as it is printed, black on white paper, whatever the
// desktop's colours: its ground and its text colours are set here together.
void PaintAsPaper(QWidget* widget);
// Ground and text of a control drawn like the window's buttons (the excess songs, which
// are not printed), both from the desktop's palette.
void PaintAsButton(QWidget* widget);
// A ring inside the edge of a part of the card while it has the focus: the style's own sign
// (a caret, a dotted item) is easily missed on the card, and an empty list has none at all.
void PaintFocusRing(QWidget* viewport, const QPalette& palette);
// The name a screen reader gives a control and, when the name is not enough, what it is for.
void NameControl(QWidget* widget, const QString& name, const QString& description = QString());
// The sunken "Excess Songs:" panel; its list is handed back in list.
QFrame* ExcessPanel(QWidget* parent, TCassetteList** list);
TStatusLine* StatusLine(QWidget* parent);
// A sunken time panel of the status line.
QLabel* LengthPanel(QWidget* parent, int x, const QString& hint);
} // namespace InsertControls

// Keeps the flaps and the side lists of the window and the document in step: what is typed,
// aligned or chosen as a font goes into the document, and whatever changes the document
// (a tape being opened) is shown in the controls. Takes the controls' fonts as the document's.
class TInsertDocumentLink : public QObject {
    Q_OBJECT
public:
    TInsertDocumentLink(TInsertDocument* document, const std::array<TCassetteSection*, 2>& flaps,
                        const std::array<TCassetteList*, 2>& sides, QObject* owner);

private:
    void ShowFlap(int flap);
    void ShowSideFont(int side);

    TInsertDocument* FDocument;
    std::array<QPointer<TCassetteSection>, 2> FFlaps;
    std::array<QPointer<TCassetteList>, 2> FSides;
};
