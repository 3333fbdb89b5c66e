// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderselector.h"

// Every album of the database, one per row, in the library's album order.
class TAlbumSelector : public TKorvanderSelector {
    Q_OBJECT
public:
    explicit TAlbumSelector(QWidget* parent = nullptr);
    void LoadItems() override;
};
