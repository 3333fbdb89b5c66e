// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertsection.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <array>

class QPainter;
class TCassetteList;
class TCassetteSection;
class TInsertDocument;

// Lays the insert out in tenths of an inch and draws it on any painter (printer, PDF,
// picture): background under the sides, then the four framed sections.
class TInsertPrinter : public QObject {
    Q_OBJECT
public:
    enum TSectionIndex { FrontFlapSection = 0, EdgeFlapSection = 1, Side1Section = 2, Side2Section = 3 };

    explicit TInsertPrinter(QObject* owner = nullptr);

    TInsertSection& Section(int index) { return FSections.at(std::size_t(index)); }
    const TInsertSection& Section(int index) const { return FSections.at(std::size_t(index)); }

    InsertArrangement Layout() const { return FLayout; }
    void SetLayout(InsertArrangement layout) { FLayout = layout; }
    bool Cancelled() const { return FCancelled; }
    void Cancel() { FCancelled = true; }
    void ResetCancelled() { FCancelled = false; }

    // Screen resolution the picture's own size refers to (tiling prints it at screen size).
    int ScreenDpi() const { return FScreenDpi; }
    void SetScreenDpi(int dpi) { FScreenDpi = dpi > 0 ? dpi : 96; }

    // Copies texts, font and alignment of a flap, or the titles and font of a side list.
    void LoadFromControl(int section, const TCassetteSection* flap);
    void LoadFromControl(int section, const TCassetteList* list);
    // Loads all four sections and the layout from a document: its flaps, and the titles
    // its arrangement puts on each side in the side fonts, under a heading with the
    // side's time when the document asks for side totals.
    void LoadFromDocument(const TInsertDocument& document);
    // The heading of a side (1 or 2) that takes seconds: "Side 1 (44:30)".
    static QString SideHeading(int side, qint64 seconds);

    // Places the sections with the insert's top left corner at (x, y) (tenths of an inch);
    // returns the insert's size in tenths of an inch.
    QSize LayOut(QPainter& painter, qint16 x, qint16 y);
    // Background (when picture is not null) and the sections; lets pending events through
    // between the parts so that a Cancel button works, and stops once cancelled.
    void Print(QPainter& painter, const QImage& picture, TPictureLayout pictureLayout);
    // The background alone, restricted to the area of the two sides.
    void DrawBackground(QPainter& painter, const QImage& picture, TPictureLayout pictureLayout) const;

    // A screen font in pixels as the same font in points, so that it keeps its size on paper.
    static QFont PointFont(const QFont& font, int screenDpi);

private:
    std::array<TInsertSection, 4> FSections;
    InsertArrangement FLayout = InsertArrangement::iaHCassetteUp;
    bool FCancelled = false;
    int FScreenDpi = 96;
};
