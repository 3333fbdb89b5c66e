// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// A notice for displays of more than 256 colours, offered once per run after the splash.
class TColorNotice : public QDialog {
    Q_OBJECT
public:
    explicit TColorNotice(QWidget* parent = nullptr);

    // Shown only on displays of more than 8 bits per pixel, and only while the
    // user has not asked never to see it again ([ColorNotice] DoNotDisplay).
    static bool ShouldShow(int bitsPerPixel);

    QPlainTextEdit* Memo() const { return FMemo; }
    QCheckBox* DoNotShow() const { return FDoNotShow; }
    QPushButton* OKBtn() const { return FOKBtn; }

    void OKBtnClick();

private:
    QPlainTextEdit* FMemo;
    QCheckBox* FDoNotShow;
    QPushButton* FOKBtn;
};
