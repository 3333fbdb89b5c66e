// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QPair>

namespace {
// The font with only its family changed: size, weight, slant and the rest stay the desktop's.
QFont InFamily(QFont font, const QString& family)
{
    font.setFamilies({family});
    // A style name of the old family ("Book", "Regular") may not exist in the new one.
    font.setStyleName(QString());
    return font;
}
} // namespace

QStringList TFonts::DesignedFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("System")};
}

QString TFonts::StandIn()
{
    const QString liberation = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(liberation))
        return liberation;
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    // QFontInfo describes the font Qt really matched, not the one asked for, so a monospaced
    // fallback shows up here; the empty name then makes Install change nothing.
    const QFontInfo info(sans);
    return info.fixedPitch() ? QString() : info.family();
}

QStringList TFonts::DesktopFontClasses()
{
    // The names Qt files a platform theme's fonts under, and the controls a desktop may style.
    return {QStringLiteral("QMenu"), QStringLiteral("QMenuBar"), QStringLiteral("QMenuItem"),
            QStringLiteral("QMessageBox"), QStringLiteral("QLabel"), QStringLiteral("QTipLabel"),
            QStringLiteral("QStatusBar"), QStringLiteral("QMdiSubWindowTitleBar"),
            QStringLiteral("QDockWidgetTitle"), QStringLiteral("QPushButton"), QStringLiteral("QCheckBox"),
            QStringLiteral("QRadioButton"), QStringLiteral("QToolButton"),
            QStringLiteral("QAbstractItemView"), QStringLiteral("QListView"), QStringLiteral("QTreeView"),
            QStringLiteral("QTableView"), QStringLiteral("QHeaderView"), QStringLiteral("QListBox"),
            QStringLiteral("QComboMenuItem"), QStringLiteral("QComboLineEdit"), QStringLiteral("QComboBox"),
            QStringLiteral("QLineEdit"), QStringLiteral("QAbstractSpinBox"), QStringLiteral("QTextEdit"),
            QStringLiteral("QPlainTextEdit"), QStringLiteral("QTabBar"), QStringLiteral("QTabWidget"),
            QStringLiteral("QGroupBox"), QStringLiteral("QSmallFont"), QStringLiteral("QMiniFont")};
}

void TFonts::Install()
{
    const QString standIn = StandIn();
    if (standIn.isEmpty())
        return;
    const QStringList designed = DesignedFamilies();
    for (const QString& family : designed) {
        if (QFontDatabase::hasFamily(family))
            continue;
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, standIn);
    }

    // Setting the application's font drops the desktop's class fonts, so they are read first
    // and set again in the new family; a class without a font of its own reads as the
    // application's and is left to follow it.
    const QFont desktop = QApplication::font();
    QList<QPair<QByteArray, QFont>> classFonts;
    const QStringList classes = DesktopFontClasses();
    for (const QString& name : classes) {
        const QByteArray className = name.toLatin1();
        const QFont font = QApplication::font(className.constData());
        if (font != desktop)
            classFonts.append({className, InFamily(font, standIn)});
    }
    QApplication::setFont(InFamily(desktop, standIn));
    for (const auto& [className, font] : std::as_const(classFonts))
        QApplication::setFont(font, className.constData());
}
