// SPDX-License-Identifier: GPL-3.0-or-later
#include "cassettesection.h"

#include "dialogs.h"
#include "guardedcommand.h"
#include "insertcontrols.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

// Lets the user edit plain lines of text that share one alignment and one font. FAlignment is the
// record of the choice: SetAlignment stores it, ticks the matching menu item and has
// ApplyAlignment write it into the text blocks, and a later change of the text runs ApplyAlignment
// again. A font is set on the widget itself, and changeEvent announces it whether it came from the
// menu or from outside. Lines and SetLines exchange the text alone, without alignment or font.
TCassetteSection::TCassetteSection(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Without wrapping, a line on screen is exactly one entry of Lines().
    setLineWrapMode(QTextEdit::NoWrap);
    setTabChangesFocus(true);
    FMenu = new QMenu(this);
    FLeft = FMenu->addAction(tr("&Left"));
    FCenter = FMenu->addAction(tr("&Center"));
    FRight = FMenu->addAction(tr("&Right"));
    FMenu->addSeparator();
    FFont = FMenu->addAction(tr("&Font..."));
    for (QAction* a : {FLeft, FCenter, FRight})
        a->setCheckable(true);
    // The group is exclusive by default, so choosing one alignment clears the tick of the others.
    auto* group = new QActionGroup(this);
    group->addAction(FLeft);
    group->addAction(FCenter);
    group->addAction(FRight);
    FLeft->setChecked(true);
    ConnectCommand(FLeft, &QAction::triggered, this, [this] { SetAlignment(TAlignment::Left); });
    ConnectCommand(FCenter, &QAction::triggered, this, [this] { SetAlignment(TAlignment::Center); });
    ConnectCommand(FRight, &QAction::triggered, this, [this] { SetAlignment(TAlignment::Right); });
    ConnectCommand(FFont, &QAction::triggered, this, &TCassetteSection::ChooseFont);
    // Lines typed or pasted later take the flap's alignment too.
    connect(this, &QTextEdit::textChanged, this, &TCassetteSection::ApplyAlignment);
}

TCassetteSection::~TCassetteSection() = default;

void TCassetteSection::SetAlignment(TAlignment alignment)
{
    if (!InsertValues::IsChoice(alignment))
        alignment = TAlignment::Left;
    const bool changed = alignment != FAlignment;
    // Stored before ApplyAlignment, which reads it. The setChecked calls emit toggled and not
    // triggered, so they do not come back here.
    FAlignment = alignment;
    FLeft->setChecked(alignment == TAlignment::Left);
    FCenter->setChecked(alignment == TAlignment::Center);
    FRight->setChecked(alignment == TAlignment::Right);
    ApplyAlignment();
    if (changed)
        Q_EMIT AlignmentChanged(alignment);
}

void TCassetteSection::ApplyAlignment()
{
    const Qt::Alignment a = FAlignment == TAlignment::Right    ? Qt::AlignRight
                            : FAlignment == TAlignment::Center ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    QTextDocument* doc = document();
    bool needed = false;
    // Looks for a block that differs before touching the document, so that ordinary typing does
    // not reformat the whole text each time.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().alignment() != a) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return;
    // Reformatting can emit textChanged, which would call this method again. The blocker ends with
    // the method, so SetAlignment can still emit AlignmentChanged afterwards.
    const QSignalBlocker blocker(this);
    QTextCursor c(doc);
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(a);
    // Merging sets the alignment alone and keeps the other properties of each block.
    c.mergeBlockFormat(f);
    viewport()->update();
}

QStringList TCassetteSection::Lines() const
{
    const QString text = toPlainText();
    // Splitting an empty text would give one empty string, so no lines are returned instead. A
    // line break at the end does count: "a" followed by one gives "a" and an empty line.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TCassetteSection::SetLines(const QStringList& lines)
{
    // This normally reaches ApplyAlignment through textChanged already; the direct call also
    // covers a caller that has blocked the widget's signals.
    setPlainText(lines.join(QLatin1Char('\n')));
    ApplyAlignment();
}

void TCassetteSection::contextMenuEvent(QContextMenuEvent* event)
{
    // From the menu key: at the text cursor, not wherever the mouse happens to be.
    FMenu->exec(event->reason() == QContextMenuEvent::Keyboard ? viewport()->mapToGlobal(cursorRect().bottomLeft())
                                                               : event->globalPos());
    event->accept();
}

void TCassetteSection::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Q_EMIT FontChanged();
}

void TCassetteSection::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (hasFocus())
        InsertControls::PaintFocusRing(viewport(), palette());
}

void TCassetteSection::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    viewport()->update();
}

void TCassetteSection::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void TCassetteSection::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    // Scrolling moves what is drawn, the ring with it; it is drawn again at the edge.
    if (hasFocus())
        viewport()->update();
}

void TCassetteSection::ChooseFont()
{
    QFont f = font();
    if (TDialogs::Font(this, f, tr("Font")))
        setFont(f);
}
