// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertcontrols.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "hint.h"
#include "insertdocument.h"
#include "programstyle.h"
#include "statusline.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

namespace InsertControls {
// Builds and colours the small controls of the insert window, and ties its flaps and side lists to
// the document. The builders give each new widget a parent, which owns it, and return it for
// further use. TInsertDocumentLink first copies the controls' fonts into the document, then
// carries changes both ways: a control's signal calls a setter of the document, and the document's
// signal calls ShowFlap or ShowSideFont. Both directions skip values that are already equal, which
// is what ends the round trip.
QToolButton* CommandButton(QWidget* parent, int x, int y, QAction* action)
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setGeometry(x, y, 25, 25);
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    // Reached with Tab, not taken by a click: clicking a command leaves the focus where the
    // user was typing.
    b->setFocusPolicy(Qt::TabFocus);
    // The button takes over the action's text and icon by itself, but not the status tip as its
    // accessible description. It is copied now and again whenever the action changes; with b as
    // context, the connection ends with the button.
    const auto describe = [b, action] { b->setAccessibleDescription(action->statusTip()); };
    describe();
    QObject::connect(action, &QAction::changed, b, describe);
    return b;
}

QFont PixelFont(int pixels, bool bold)
{
    // Only what is set here overrides the window's font: the family stays the desktop's.
    QFont f;
    f.setPixelSize(pixels);
    if (bold)
        f.setBold(true);
    return f;
}

QFont PrintedFont()
{
    // The same family, hint and size as TInsertDocument::DefaultFont; a change to one belongs in
    // the other, or the card and a new document start with different fonts.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(13);
    return f;
}

void PaintAsPaper(QWidget* widget)
{
    QPalette p = widget->palette();
    // The groups are set one by one because disabled text gets a grey of its own, while the white
    // ground is the same in all three.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(0x6d, 0x6d, 0x6d) : QColor(Qt::black));
        p.setColor(group, QPalette::PlaceholderText, QColor(0x6d, 0x6d, 0x6d));
    }
    widget->setPalette(p);
}

void PaintAsButton(QWidget* widget)
{
    QPalette p = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Read per group, so that a disabled control keeps the desktop's disabled button colours.
        p.setColor(group, QPalette::Base, p.color(group, QPalette::Button));
        p.setColor(group, QPalette::Text, p.color(group, QPalette::ButtonText));
    }
    widget->setPalette(p);
}

void PaintFocusRing(QWidget* viewport, const QPalette& palette)
{
    // Qt allows painting on a widget only during its paint event, so this is to be called from the
    // one that paints this viewport.
    QPainter p(viewport);
    TProgramStyle::PaintFocusRing(&p, viewport->rect(), palette);
}

void NameControl(QWidget* widget, const QString& name, const QString& description)
{
    widget->setAccessibleName(name);
    // An empty description leaves one set earlier in place.
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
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

QFrame* ExcessPanel(QWidget* parent, TCassetteList** excess)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("ExcessPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* excessLayout = new QVBoxLayout(panel);
    excessLayout->setContentsMargins(1, 1, 1, 1);
    excessLayout->setSpacing(0);
    auto* excessLabel = new QLabel(QCoreApplication::translate("InsertControls", "Excess Songs:"), panel);
    excessLabel->setObjectName(QStringLiteral("ExcessLabel"));
    excessLabel->setFont(PixelFont(13, true));
    excessLabel->setAlignment(Qt::AlignCenter);
    excessLayout->addWidget(excessLabel);
    auto* list = new TCassetteList(panel);
    list->setObjectName(QStringLiteral("ExcessSongs"));
    list->SetSetableFont(false);
    // Not part of the printed card: drawn in the window's own colours.
    PaintAsButton(list);
    // Ties the heading to the list for assistive tools. The text has no ampersand, so no shortcut
    // comes with it.
    excessLabel->setBuddy(list);
    // The stretch of 1 gives the list all the height that the heading leaves.
    excessLayout->addWidget(list, 1);
    *excess = list;
    return panel;
}

TStatusLine* StatusLine(QWidget* parent)
{
    auto* status = new TStatusLine(parent);
    status->setObjectName(QStringLiteral("CassetteStatus"));
    status->setFont(PixelFont(12));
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
    // Set before the fonts are taken over, as their pixel sizes refer to this resolution. The
    // first flap stands for all the controls, and none of the four may be null.
    FDocument->SetScreenDpi(flaps[0]->logicalDpiY());
    for (int flap = 0; flap < 2; ++flap) {
        TCassetteSection* section = flaps[std::size_t(flap)];
        FFlaps[std::size_t(flap)] = section;
        // Only the font is taken over at once; lines and alignment reach the document when the
        // section next signals a change.
        FDocument->SetFlapFont(flap, section->font());
        connect(section, &QTextEdit::textChanged, this,
                [this, section, flap] { FDocument->SetFlapLines(flap, section->Lines()); });
        connect(section, &TCassetteSection::AlignmentChanged, this,
                [this, flap](TAlignment alignment) { FDocument->SetFlapAlignment(flap, alignment); });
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
    // Connected last, so that taking over the fonts above does not call back into controls that
    // are not all stored yet.
    connect(FDocument, &TInsertDocument::FlapChanged, this, &TInsertDocumentLink::ShowFlap);
    connect(FDocument, &TInsertDocument::SideFontChanged, this, &TInsertDocumentLink::ShowSideFont);
}

void TInsertDocumentLink::ShowFlap(int flap)
{
    // The window may destroy a control before this link; the QPointer is then null and the change
    // is passed over.
    TCassetteSection* section = FFlaps.at(flap == TInsertDocument::EdgeFlap ? 1 : 0);
    if (!section)
        return;
    const TInsertDocument::TFlapText& f = FDocument->Flap(flap);
    // While the user types, the document already holds these lines when its signal arrives.
    // Setting them again would replace the text under the caret.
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
    // The same test stops a font chosen in the list from being set on it a second time.
    if (list && list->font() != FDocument->SideFont(side))
        list->setFont(FDocument->SideFont(side));
}
