// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

// A panel whose height follows its visible children: the lowest child's bottom edge plus
// a margin as large as the highest child's distance from the top.
class TAutoHeightPanel : public QFrame {
    Q_OBJECT
public:
    explicit TAutoHeightPanel(QWidget* parent = nullptr);

    void FitHeight();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
};
