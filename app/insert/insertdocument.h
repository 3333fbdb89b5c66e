// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TSongArrangement;

// What the insert is, apart from how the window shows it: the texts, fonts and alignments
// of the two flaps, the fonts of the side lists, the layout, the background picture and its
// placement, and the songs in their arrangement. The window's controls edit it and follow
// its signals; printing, preview and export read only the document.
class TInsertDocument : public QObject {
    Q_OBJECT
public:
    enum TFlap { FrontFlap = 0, EdgeFlap = 1 };
    enum TSide { Side1 = 0, Side2 = 1 };

    struct TFlapText {
        QStringList Lines;
        QFont Font;
        TAlignment Alignment = TAlignment::Left;

        bool operator==(const TFlapText&) const = default;
    };

    explicit TInsertDocument(QObject* owner = nullptr);
    ~TInsertDocument() override;

    // The font the flaps and side lists start with: "Arial", 13 pixels.
    static QFont DefaultFont();

    // flap and side outside their ranges are taken as the front flap and side 1.
    const TFlapText& Flap(int flap) const;
    void SetFlapLines(int flap, const QStringList& lines);
    void SetFlapFont(int flap, const QFont& font);
    // A value that names no alignment is left.
    void SetFlapAlignment(int flap, TAlignment alignment);
    const QFont& SideFont(int side) const;
    void SetSideFont(int side, const QFont& font);

    InsertArrangement Layout() const { return FLayout; }
    // False (and nothing changes) for a value that names no layout.
    bool SetLayout(InsertArrangement layout);

    // The picture printed under the sides (null for none) and its placement.
    const QImage& Background() const { return FBackground; }
    TPictureLayout BackgroundLayout() const { return FBackgroundLayout; }
    // Where the picture came from, and the file's path when it came from one.
    TBackgroundSelection BackgroundSelection() const { return FBackgroundSelection; }
    const QString& BackgroundFile() const { return FBackgroundFile; }
    // Without a selection, a picture counts as one from a file and no picture as none.
    void SetBackground(const QImage& picture, TPictureLayout pictureLayout,
                       std::optional<TBackgroundSelection> selection = std::nullopt, const QString& file = QString());

    // Whether each side's heading on the printed insert gives the time the side takes.
    bool PrintSideTotals() const { return FPrintSideTotals; }
    void SetPrintSideTotals(bool on);

    // Screen resolution the fonts' pixel sizes refer to, so that print keeps their size.
    int ScreenDpi() const { return FScreenDpi; }
    void SetScreenDpi(int dpi) { FScreenDpi = dpi > 0 ? dpi : 96; }

    // Owned by the document.
    TSongArrangement* SongArrangement() const { return FSongArrangement; }

Q_SIGNALS:
    void FlapChanged(int flap);
    void SideFontChanged(int side);
    void LayoutChanged(InsertArrangement layout);
    void BackgroundChanged();
    void SideTotalsChanged(bool on);
    // After any change of the document, including a redistribution of its songs.
    void Changed();

private:
    TFlapText& FlapRef(int flap);
    // Sets one part of a flap's text and tells about it, unless it is already so.
    template <class T>
    void ChangeFlap(int flap, T TFlapText::*part, const T& value);

    std::array<TFlapText, 2> FFlaps;
    std::array<QFont, 2> FSideFonts;
    InsertArrangement FLayout = InsertArrangement::iaHCassetteUp;
    QImage FBackground;
    TPictureLayout FBackgroundLayout = TPictureLayout::Center;
    TBackgroundSelection FBackgroundSelection = TBackgroundSelection::NoPicture;
    QString FBackgroundFile;
    bool FPrintSideTotals = false;
    int FScreenDpi = 96;
    TSongArrangement* FSongArrangement = nullptr;
};
