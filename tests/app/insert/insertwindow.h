// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The insert window under test with its controls and commands, found by their object names
// as a user's tools find them, not through getters of the window.
#include "cassetteinsert.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "insertvalues.h"
#include "statusline.h"
#include "timeedit.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QtGlobal>

#include <array>
#include <memory>

// Owns the window under test and looks up its controls once, when it is constructed, so that tests
// can use them as plain members. The control pointers are not owned: they belong to the window and
// stay valid as long as it lives, also after this wrapper is moved. A null window is accepted, but
// then the pointers stay null and only get() and the bool test may be used.
class TInsertWindow {
public:
    explicit TInsertWindow(std::unique_ptr<TCassetteInsert> window)
        : FWindow(std::move(window))
    {
        if (FWindow)
            Find();
    }

    TCassetteInsert* get() const { return FWindow.get(); }
    TCassetteInsert* operator->() const { return FWindow.get(); }
    TCassetteInsert& operator*() const { return *FWindow; }
    explicit operator bool() const { return bool(FWindow); }

    // A command by the name of its action ("PrintInsertAction").
    QAction* Action(const char* name) const { return Part<QAction>(name); }
    // The layout's number is the index; at() throws for a number outside 0 to 3 instead of reading
    // past the array.
    QToolButton* LayoutButton(InsertArrangement layout) const { return FLayoutButtons.at(Number(layout)); }
    QToolButton* LayoutButton(int layout) const { return LayoutButton(InsertArrangement(layout)); }
    QAction* LayoutMenuItem(InsertArrangement layout) const { return FLayoutItems.at(Number(layout)); }
    QAction* LayoutMenuItem(int layout) const { return LayoutMenuItem(InsertArrangement(layout)); }

    TCassetteSection* FrontFlap = nullptr;
    TCassetteSection* EdgeFlap = nullptr;
    TCassetteList* Side1Flap = nullptr;
    TCassetteList* Side2Flap = nullptr;
    TCassetteList* ExcessSongs = nullptr;
    QFrame* ExcessPanel = nullptr;
    TStatusLine* CassetteStatus = nullptr;
    QLabel* Side1Length = nullptr;
    QLabel* Side2Length = nullptr;
    TTimeEdit* TimeEdit = nullptr;
    QSpinBox* ExtraSongTime = nullptr;
    QToolButton* MarkButton = nullptr;
    QToolButton* PrintButton = nullptr;

private:
    static std::size_t Number(InsertArrangement layout)
    {
        return std::size_t(InsertValues::ToNumber(layout));
    }

    // Searches the window's whole tree for an object with both this name and this type, so a
    // control that changed its class counts as missing too. Needs a window, as FWindow is used
    // unchecked.
    template <class T> T* Part(const char* name) const
    {
        T* part = FWindow->findChild<T*>(QString::fromLatin1(name));
        // A control that lost its name is a fault of the window: no test can go on without it.
        if (!part)
            qFatal("The insert window has no %s named %s", T::staticMetaObject.className(), name);
        return part;
    }

    // Runs in the constructor's body, after the members' initialisers, so the null defaults do not
    // overwrite what is found here.
    void Find()
    {
        FrontFlap = Part<TCassetteSection>("FrontFlap");
        EdgeFlap = Part<TCassetteSection>("EdgeFlap");
        Side1Flap = Part<TCassetteList>("Side1Flap");
        Side2Flap = Part<TCassetteList>("Side2Flap");
        ExcessSongs = Part<TCassetteList>("ExcessSongs");
        ExcessPanel = Part<QFrame>("ExcessPanel");
        CassetteStatus = Part<TStatusLine>("CassetteStatus");
        Side1Length = Part<QLabel>("Side1Length");
        Side2Length = Part<QLabel>("Side2Length");
        TimeEdit = Part<TTimeEdit>("TimeEdit");
        ExtraSongTime = Part<QSpinBox>("ExtraSongTime");
        MarkButton = Part<QToolButton>("MarkButton");
        PrintButton = Part<QToolButton>("PrintButton");
        // In the order of the layouts' numbers.
        const char* layouts[4] = { "VerticalUp", "VerticalDown", "HorizontalUp", "HorizontalDown" };
        // Each name yields two objects: "VerticalUp" gives the button "VerticalUpLayout" and the
        // menu item "VerticalUpLayoutAction". Changing the order of the list would make
        // LayoutButton and LayoutMenuItem return the wrong layout.
        for (std::size_t i = 0; i < 4; ++i) {
            const QByteArray name(layouts[i]);
            FLayoutButtons.at(i) = Part<QToolButton>((name + "Layout").constData());
            FLayoutItems.at(i) = Part<QAction>((name + "LayoutAction").constData());
        }
    }

    std::unique_ptr<TCassetteInsert> FWindow;
    std::array<QToolButton*, 4> FLayoutButtons {};
    std::array<QAction*, 4> FLayoutItems {};
};
