#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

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
        // 0 left, 1 right, 2 centred, as the flaps and the printed sections number them.
        int Alignment = 0;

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
    // An alignment outside 0..2 is left.
    void SetFlapAlignment(int flap, int alignment);
    const QFont& SideFont(int side) const;
    void SetSideFont(int side, const QFont& font);

    // Layout number 0..3 as the insert window numbers them; false (and nothing changes)
    // for any other number.
    int Layout() const { return FLayout; }
    bool SetLayout(int layout);

    // The picture printed under the sides (null for none) and its placement: 0 tile,
    // 1 centre, 2 stretch.
    const QImage& Background() const { return FBackground; }
    int BackgroundLayout() const { return FBackgroundLayout; }
    // Where the picture came from, as the background dialog numbers it: 0 none,
    // 1 the built-in staff, 2 the file named.
    int BackgroundSelection() const { return FBackgroundSelection; }
    const QString& BackgroundFile() const { return FBackgroundFile; }
    void SetBackground(const QImage& picture, int pictureLayout, int selection = -1, const QString& file = QString());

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
    void LayoutChanged(int layout);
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
    int FLayout = 2;
    QImage FBackground;
    int FBackgroundLayout = 1;
    int FBackgroundSelection = 0;
    QString FBackgroundFile;
    bool FPrintSideTotals = false;
    int FScreenDpi = 96;
    TSongArrangement* FSongArrangement = nullptr;
};
