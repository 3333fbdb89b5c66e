// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Two bars, left channel over right, showing the highest sample of what is heard on a scale
// of decibels below full scale, green up to -12 dB, yellow to -3 dB, red above.
class TLevelMeter : public QWidget {
    Q_OBJECT
public:
    static constexpr double FloorDb = -48.0;

    explicit TLevelMeter(QWidget* parent = nullptr);

    // Linear, 1.0 = full scale.
    void SetLevel(float left, float right);
    float Left() const { return FLeft; }
    float Right() const { return FRight; }

    // The level in dB below full scale, FloorDb for silence.
    static double Decibels(float level);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float FLeft = 0;
    float FRight = 0;
};
