// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include "korvandini.h"
#include "programsettings.h"
#include "settingspath.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

enum { KFlags, KShowCmd, KMinX, KMinY, KMaxX, KMaxY, KNormL, KNormT, KNormR, KNormB };

// The show commands of the window manager run from 0 (hide) to 11.
constexpr qint16 LastShowCmd = 11;

QString Key(int index) { return QLatin1String(ProgramSettings::PlacementKeys[index]); }

QRect Desktop(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 640, 480);
}

bool IsMinimizedCmd(qint16 cmd) { return cmd == 2 || cmd == 6 || cmd == 7; }

} // namespace

TPlacement::TPlacement(QWidget* owner)
    : QObject(owner), FOwner(owner)
{
    if (owner)
        FSection = owner->objectName().left(255);
}

QString TPlacement::SectionName() const
{
    // A window named after its placement was made still finds its own section.
    if (FSection.isEmpty() && FOwner)
        return FOwner->objectName().left(255);
    return FSection;
}

TWindowPlacement TPlacement::ReadPlacement() const
{
    TWindowPlacement p;
    const QString section = SectionName();
    if (FIniFileName.isEmpty() || section.isEmpty())
        return p;
    const TKorvandIni ini(SettingsFilePath(FIniFileName));
    auto read = [&](int key, int def) { return ini.ReadInt16(section, Key(key), def); };

    p.Flags = static_cast<qint16>(read(KFlags, 0));
    p.ShowCmd = static_cast<qint16>(read(KShowCmd, TWindowPlacement::ShowNormal));
    if (p.ShowCmd < 0 || p.ShowCmd > LastShowCmd)
        p.ShowCmd = TWindowPlacement::ShowNormal;
    if (FForceInvisible)
        p.ShowCmd = TWindowPlacement::Hide;

    // The edges of the desktop; on a single screen 0 to its width and height.
    const QRect desk = Desktop(FOwner);
    const int left = desk.left(), top = desk.top();
    const int right = desk.left() + desk.width(), bottom = desk.top() + desk.height();
    auto pullX = [&](int x) { return x < left || x > right ? left : x; };
    auto pullY = [&](int y) { return y < top || y > bottom ? top : y; };

    p.MinPosX = pullX(read(KMinX, 0));
    p.MinPosY = pullY(read(KMinY, 0));
    p.MaxPosX = pullX(read(KMaxX, 0));
    p.MaxPosY = pullY(read(KMaxY, 0));

    p.NormLeft = read(KNormL, 0);
    p.NormTop = read(KNormT, 0);
    p.NormRight = read(KNormR, 0);
    p.NormBottom = read(KNormB, 0);
    // Off the screen: moved to its edge, keeping the size.
    if (p.NormLeft < left || p.NormLeft > right) {
        p.NormRight += left - p.NormLeft;
        p.NormLeft = left;
    }
    if (p.NormTop < top || p.NormTop > bottom) {
        p.NormBottom += top - p.NormTop;
        p.NormTop = top;
    }
    return p;
}

TWindowPlacement TPlacement::CurrentPlacement() const
{
    TWindowPlacement p;
    if (!FOwner)
        return p;
    const Qt::WindowStates state = FOwner->windowState();
    if (state & Qt::WindowMinimized) {
        p.ShowCmd = TWindowPlacement::ShowMinimized;
        if (state & Qt::WindowMaximized)
            p.Flags = TWindowPlacement::RestoreToMaximized;
    } else if (state & Qt::WindowMaximized) {
        p.ShowCmd = TWindowPlacement::ShowMaximized;
    }
    // A hidden window (closing hides it first) is stored as shown: hiding is the
    // restoring window's choice, not the file's.
    QRect normal = FOwner->normalGeometry();
    if (!normal.isValid())
        normal = FOwner->geometry();
    p.NormLeft = normal.x();
    p.NormTop = normal.y();
    p.NormRight = normal.x() + normal.width();
    p.NormBottom = normal.y() + normal.height();
    // The window manager keeps no icon or maximized positions here.
    return p;
}

void TPlacement::RestorePlacement()
{
    if (FIniFileName.isEmpty() || !FOwner)
        return;
    TWindowPlacement p = ReadPlacement();
    // Judged on the stored rectangle: a file without one leaves the window where it is,
    // also when only the position is restored.
    if (!p.IsValid())
        return;
    if (!FSetSize) {
        QRect current = FOwner->normalGeometry();
        if (!current.isValid())
            current = FOwner->geometry();
        p.NormBottom = p.NormTop + current.height();
        p.NormRight = p.NormLeft + current.width();
    }

    const int height = p.NormBottom - p.NormTop;
    FOwner->setGeometry(p.NormLeft, p.NormTop, p.NormRight - p.NormLeft, height > 0 ? height : 1);
    Qt::WindowStates state = FOwner->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (IsMinimizedCmd(p.ShowCmd)) {
        state |= Qt::WindowMinimized;
        if (p.Flags & TWindowPlacement::RestoreToMaximized)
            state |= Qt::WindowMaximized;
    } else if (p.ShowCmd == TWindowPlacement::ShowMaximized) {
        state |= Qt::WindowMaximized;
    }
    FOwner->setWindowState(state);
    if (p.ShowCmd == TWindowPlacement::Hide)
        FOwner->hide();
}

void TPlacement::SavePlacement()
{
    // Without a window there is no placement to keep; the settings stay as they are.
    const QString section = SectionName();
    if (FIniFileName.isEmpty() || !FOwner || section.isEmpty())
        return;
    // A window never shown and never placed has only the position Qt gives every new
    // window; the system places it when it is first shown, so nothing is kept yet.
    if (!FOwner->windowHandle() && !FOwner->testAttribute(Qt::WA_Moved))
        return;
    const TWindowPlacement p = CurrentPlacement();
    TKorvandIni ini(SettingsFilePath(FIniFileName));
    const int values[10] = {p.Flags,   p.ShowCmd, p.MinPosX,  p.MinPosY,  p.MaxPosX,
                            p.MaxPosY, p.NormLeft, p.NormTop, p.NormRight, p.NormBottom};
    for (int i = 0; i < 10; ++i)
        if (!ini.WriteInteger(section, Key(i), values[i]))
            return;
}
