// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// The drop-down list of a choice field: choices only, no typing. To a screen reader it is
// called by its accessible name (the field's caption) and holds its choice as its value;
// Qt's own list on this desktop gives the choice as the name, so "Media" would be read as
// "Cassette".
class TChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit TChoiceList(QWidget* parent = nullptr);
};
