// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaEnum>
#include <QObject>

#include <optional>

// The choices an insert is made of, by name. Each keeps the number that tape files and
// "Korvand.ini" store for it, so these numbers never change.
namespace InsertValues {
Q_NAMESPACE

// The four layouts of the insert window and of the printed insert.
enum class InsertArrangement {
    iaVCassetteUp = 0,
    iaVCassetteDown = 1,
    iaHCassetteUp = 2,
    iaHCassetteDown = 3
};
Q_ENUM_NS(InsertArrangement)

// Where each line of a flap stands between its margins.
enum class TAlignment { Left = 0, Right = 1, Center = 2 };
Q_ENUM_NS(TAlignment)

// Where the picture under the sides comes from.
enum class TBackgroundSelection { NoPicture = 0, MusicalStaff = 1, PictureFile = 2 };
Q_ENUM_NS(TBackgroundSelection)

// How the picture is placed under the sides.
enum class TPictureLayout { Tile = 0, Center = 1, Stretch = 2 };
Q_ENUM_NS(TPictureLayout)

// The choice a stored number stands for; none for a number that names no choice.
template <class E> std::optional<E> FromNumber(int number)
{
    if (!QMetaEnum::fromType<E>().valueToKey(number))
        return std::nullopt;
    return E(number);
}

// Whether value is one of the choices (a number cast from outside may be none).
template <class E> bool IsChoice(E value)
{
    return FromNumber<E>(int(value)).has_value();
}

// The number a choice is stored as.
template <class E> constexpr int ToNumber(E value)
{
    return int(value);
}
} // namespace InsertValues

using InsertValues::InsertArrangement;
using InsertValues::TAlignment;
using InsertValues::TBackgroundSelection;
using InsertValues::TPictureLayout;
