// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderselector.h"

// Every artist of the database; the sub-list shows the albums of an artist with several.
class TArtistSelector : public TKorvanderSelector {
    Q_OBJECT
public:
    explicit TArtistSelector(QWidget* parent = nullptr);
    void LoadItems() override;
};
