/*
 * Builds small widgets in a fixed style, and ties two text sections and two lists to a document.
 * The builders return widgets owned by the parent they are given. The link works both ways: a
 * control's signal calls a setter of the document, and the document's change signal updates the
 * control. Both directions do nothing when the value is already equal, which is what ends the
 * round trip.
 */
#include "insertcontrols.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "hint.h"
#include "insertdocument.h"
#include "statusline.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace InsertControls {
QToolButton* SpeedButton(QWidget* parent, int x, int y, InsertGlyphs::TGlyph glyph, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setGeometry(x, y, 25, 25);
    b->setIcon(InsertGlyphs::Icon(glyph));
    // The glyphs are drawn at 20 x 20, so this size shows them unscaled, with 2 to 3 pixels to
    // spare on each side.
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for instance in a flap being typed.
    b->setFocusPolicy(Qt::NoFocus);
    SetHint(b, hint);
    return b;
}

QFont PixelFont(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    // Pixels rather than points keep the text in proportion to the fixed geometries, whatever the
    // screen's resolution.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* LengthPanel(QWidget* parent, int x, const QString& hint)
{
    auto* l = new QLabel(QStringLiteral("00:00"), parent);
    l->setGeometry(x, 3, 47, 18);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    SetHint(l, hint);
    return l;
}

// excess is written without a test, so it must point to a variable; the list itself belongs to the
// panel.
QFrame* ExcessPanel(QWidget* parent, TCassetteList** excess)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("ExcessPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* excessLayout = new QVBoxLayout(panel);
    excessLayout->setContentsMargins(1, 1, 1, 1);
    excessLayout->setSpacing(0);
    auto* excessLabel = new QLabel(QStringLiteral("Excess Songs:"), panel);
    excessLabel->setFont(PixelFont(QStringLiteral("System"), 13, true));
    excessLabel->setAlignment(Qt::AlignCenter);
    excessLayout->addWidget(excessLabel);
    auto* list = new TCassetteList(panel);
    list->setObjectName(QStringLiteral("ExcessSongs"));
    list->SetSetableFont(false);
    QPalette ep = list->palette();
    // The list's background takes the button colour, so that it blends with the panel around it.
    ep.setColor(QPalette::Base, ep.color(QPalette::Button));
    list->setPalette(ep);
    excessLayout->addWidget(list, 1);
    *excess = list;
    return panel;
}

TStatusLine* StatusLine(QWidget* parent)
{
    auto* status = new TStatusLine(parent);
    status->setObjectName(QStringLiteral("CassetteStatus"));
    // Without MS Sans Serif, a font as narrow keeps the long hints clear of the side lengths.
    QFont statusFont = PixelFont(QStringLiteral("MS Sans Serif"), 12);
    // Replaces the single family set above; Qt tries these names in order.
    statusFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    status->setFont(statusFont);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status->setFrameStyle(QFrame::Panel | QFrame::Raised);
    status->setIndent(4);
    return status;
}
} // namespace InsertControls

TInsertDocumentLink::TInsertDocumentLink(TInsertDocument* document, const std::array<TCassetteSection*, 2>& flaps,
                                         const std::array<TCassetteList*, 2>& sides, QObject* owner)
    : QObject(owner), FDocument(document)
{
    FDocument->SetScreenDpi(flaps[0]->logicalDpiY());
    for (int flap = 0; flap < 2; ++flap) {
        TCassetteSection* section = flaps[std::size_t(flap)];
        FFlaps[std::size_t(flap)] = section;
        FDocument->SetFlapFont(flap, section->font());
        // The lambda runs only on a signal of the section it captures, so that pointer is alive
        // then; with this as context, the connection also ends with the link.
        connect(section, &QTextEdit::textChanged, this,
                [this, section, flap] { FDocument->SetFlapLines(flap, section->Lines()); });
        connect(section, &TCassetteSection::AlignmentChanged, this,
                [this, flap](int alignment) { FDocument->SetFlapAlignment(flap, alignment); });
        connect(section, &TCassetteSection::FontChanged, this,
                [this, section, flap] { FDocument->SetFlapFont(flap, section->font()); });
    }
    for (int side = 0; side < 2; ++side) {
        TCassetteList* list = sides[std::size_t(side)];
        FSides[std::size_t(side)] = list;
        FDocument->SetSideFont(side, list->font());
        connect(list, &TCassetteList::FontChanged, this,
                [this, list, side] { FDocument->SetSideFont(side, list->font()); });
    }
    // Connected last, so that the fonts set above go only from the controls to the document.
    // Connected earlier, each would have called ShowFlap and overwritten the section's lines and
    // alignment with the document's.
    connect(FDocument, &TInsertDocument::FlapChanged, this, &TInsertDocumentLink::ShowFlap);
    connect(FDocument, &TInsertDocument::SideFontChanged, this, &TInsertDocumentLink::ShowSideFont);
}

void TInsertDocumentLink::ShowFlap(int flap)
{
    TCassetteSection* section = FFlaps.at(flap == TInsertDocument::EdgeFlap ? 1 : 0);
    // The controls are held by QPointer, as they can be gone before the document is.
    if (!section)
        return;
    const TInsertDocument::TFlapText& f = FDocument->Flap(flap);
    // Typing arrives here too, by way of SetFlapLines and FlapChanged; the lines are equal by
    // then, so the text is not set again while the user edits it.
    if (section->Lines() != f.Lines)
        section->SetLines(f.Lines);
    if (section->font() != f.Font)
        section->setFont(f.Font);
    if (section->Alignment() != f.Alignment)
        section->SetAlignment(f.Alignment);
}

void TInsertDocumentLink::ShowSideFont(int side)
{
    TCassetteList* list = FSides.at(side == TInsertDocument::Side2 ? 1 : 0);
    if (list && list->font() != FDocument->SideFont(side))
        list->setFont(FDocument->SideFont(side));
}
