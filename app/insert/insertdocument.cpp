// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertdocument.h"

#include "songarrangement.h"

#include <QGuiApplication>
#include <QScreen>

// Holds the content of the insert and tells listeners about changes. The setters for flaps, side
// fonts, layout and side totals return silently when nothing changes; otherwise they store the
// value, emit their own signal and then Changed. SetBackground signals on each call. Flap and side
// numbers are brought into range first, so signals carry only valid ones.
TInsertDocument::TInsertDocument(QObject* owner) : QObject(owner)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetScreenDpi(qRound(screen->logicalDotsPerInchY()));
    for (TFlapText& f : FFlaps)
        f.Font = DefaultFont();
    for (QFont& f : FSideFonts)
        f = DefaultFont();
    // A child of the document, so that its messages find the window the document lives in.
    FSongArrangement = new TSongArrangement(this);
    // Passed on as Changed, so that a listener to the document alone also learns of moved songs.
    connect(FSongArrangement, &TSongArrangement::Redistributed, this, &TInsertDocument::Changed);
}

TInsertDocument::~TInsertDocument()
{
    // Deleted here, while the document's members still exist; left to QObject, it would go only
    // after them.
    delete FSongArrangement;
    FSongArrangement = nullptr;
}

QFont TInsertDocument::DefaultFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(13);
    return f;
}

const TInsertDocument::TFlapText& TInsertDocument::Flap(int flap) const
{
    return FFlaps.at(flap == EdgeFlap ? 1 : 0);
}

TInsertDocument::TFlapText& TInsertDocument::FlapRef(int flap)
{
    return FFlaps.at(flap == EdgeFlap ? 1 : 0);
}

// part picks the member to set, such as &TFlapText::Lines, so one comparison and one order of
// signals serve all three setters.
template <class T>
void TInsertDocument::ChangeFlap(int flap, T TFlapText::*part, const T& value)
{
    TFlapText& f = FlapRef(flap);
    if (f.*part == value)
        return;
    f.*part = value;
    // Sent after storing, so that a slot calling Flap reads the new value. A flap of 7 is reported
    // as FrontFlap.
    Q_EMIT FlapChanged(flap == EdgeFlap ? EdgeFlap : FrontFlap);
    Q_EMIT Changed();
}

void TInsertDocument::SetFlapLines(int flap, const QStringList& lines)
{
    ChangeFlap(flap, &TFlapText::Lines, lines);
}

void TInsertDocument::SetFlapFont(int flap, const QFont& font)
{
    ChangeFlap(flap, &TFlapText::Font, font);
}

void TInsertDocument::SetFlapAlignment(int flap, TAlignment alignment)
{
    // Replaced by Left before the comparison, so an invalid value on a left-aligned flap signals
    // nothing.
    ChangeFlap(flap, &TFlapText::Alignment, InsertValues::IsChoice(alignment) ? alignment : TAlignment::Left);
}

const QFont& TInsertDocument::SideFont(int side) const
{
    return FSideFonts.at(side == Side2 ? 1 : 0);
}

void TInsertDocument::SetSideFont(int side, const QFont& font)
{
    QFont& f = FSideFonts.at(side == Side2 ? 1 : 0);
    if (f == font)
        return;
    f = font;
    Q_EMIT SideFontChanged(side == Side2 ? Side2 : Side1);
    Q_EMIT Changed();
}

bool TInsertDocument::SetLayout(InsertArrangement layout)
{
    if (!InsertValues::IsChoice(layout))
        return false;
    // Asking for the current layout succeeds without a signal.
    if (layout != FLayout) {
        FLayout = layout;
        Q_EMIT LayoutChanged(layout);
        Q_EMIT Changed();
    }
    return true;
}

void TInsertDocument::SetBackground(const QImage& picture, TPictureLayout pictureLayout,
                                    std::optional<TBackgroundSelection> selection, const QString& file)
{
    FBackground = picture;
    FBackgroundLayout = pictureLayout;
    // Without a stated source, a picture can only have been given directly.
    FBackgroundSelection =
        selection.value_or(picture.isNull() ? TBackgroundSelection::NoPicture : TBackgroundSelection::PictureFile);
    // A path is kept only for a picture from a file; with another selection the given one is
    // dropped.
    FBackgroundFile = FBackgroundSelection == TBackgroundSelection::PictureFile ? file : QString();
    Q_EMIT BackgroundChanged();
    Q_EMIT Changed();
}

void TInsertDocument::SetPrintSideTotals(bool on)
{
    if (FPrintSideTotals == on)
        return;
    FPrintSideTotals = on;
    Q_EMIT SideTotalsChanged(on);
    Q_EMIT Changed();
}
