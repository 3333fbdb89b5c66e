// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TPicturePreview;

// "Background Picture": none, the built-in "Musical Staff" or a picture file, and how it is
// placed under the sides (tile, centre, stretch), with a preview. Creating it reads the
// stored choice from "Korvand.ini"; OK writes it back, Cancel leaves it alone.
class TBackgroundBitmapDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's names for the entries of its list and its layout buttons.
    static constexpr TBackgroundSelection SelectNone = TBackgroundSelection::NoPicture;
    static constexpr TBackgroundSelection SelectStaff = TBackgroundSelection::MusicalStaff;
    static constexpr TBackgroundSelection SelectFile = TBackgroundSelection::PictureFile;
    static constexpr TPictureLayout LayoutTile = TPictureLayout::Tile;
    static constexpr TPictureLayout LayoutCenter = TPictureLayout::Center;
    static constexpr TPictureLayout LayoutStretch = TPictureLayout::Stretch;
    // Larger pictures are refused: printing stretches them, so the paper gains nothing.
    static constexpr int MaxPictureSide = 8192;
    static constexpr qint64 MaxPicturePixels = 16LL * 1024 * 1024;
    // Longest picture path the choice keeps.
    static constexpr int MaxPicturePath = 255;

    explicit TBackgroundBitmapDlg(QWidget* parent = nullptr);
    ~TBackgroundBitmapDlg() override;

    // The chosen picture; null when there is none.
    const QImage& Bitmap() const { return FBitmap; }
    QString PictureFile() const { return FPictureFile; }
    TBackgroundSelection Selection() const { return FSelection; }
    // None or the staff; a file is chosen through SetBitmapFile.
    void SetSelection(TBackgroundSelection selection);
    // Chooses a picture file; false (after the message) when it cannot be loaded, and
    // the selection is then "[None]".
    bool SetBitmapFile(const QString& path);
    TPictureLayout PictureLayout() const { return FPictureLayout; }
    // A value that names no layout is tiling.
    void SetPictureLayout(TPictureLayout layout);

    // Loads a picture file; false with the reason when it is damaged, not a picture or
    // too large.
    static bool LoadPicture(const QString& path, QImage* image, QString* error);

    // The open dialog's filter: "All pictures" first, then one entry for each kind of picture
    // Qt reads on this machine.
    static QString PictureFilter();

    // Draws the preview of the current picture and layout into a box of that size.
    void PaintPreview(QPainter& painter, const QSize& box) const;

    QComboBox* BitmapCombo() const { return FBitmapCombo; }
    QGroupBox* LayoutGroup() const { return FLayout; }
    QRadioButton* LayoutButton(TPictureLayout layout) const;
    QPushButton* OKBtn() const { return FOKBtn; }
    QPushButton* CancelBtn() const { return FCancelBtn; }
    QPushButton* OpenBtn() const { return FOpenBtn; }
    QWidget* PaintBox() const;

public Q_SLOTS:
    void accept() override;

private:
    void ApplySelection(TBackgroundSelection selection);
    void ComboActivated(int index);
    void OpenClicked();
    void ReadStoredChoice();

    QImage FBitmap;
    QImage FStaffImage;
    QString FPictureFile;
    TBackgroundSelection FSelection = SelectNone;
    TPictureLayout FPictureLayout = LayoutCenter;
    TPicturePreview* FPaintBox = nullptr;
    QComboBox* FBitmapCombo = nullptr;
    QGroupBox* FLayout = nullptr;
    QButtonGroup* FLayoutButtons = nullptr;
    QPushButton* FOKBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    QPushButton* FOpenBtn = nullptr;
};
