#pragma once

#include "insertglyphs.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;
class TCassetteList;
class TCassetteSection;
class TStatusLine;
class TInsertDocument;

// Small builders for the insert window's controls.
namespace InsertControls {
// A flat 25 x 25 button with a glyph, out of the focus chain, with its hint (hint.h).
QToolButton* SpeedButton(QWidget* parent, int x, int y, InsertGlyphs::TGlyph glyph, const QString& hint);
QFont PixelFont(const QString& family, int pixels, bool bold = false);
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
