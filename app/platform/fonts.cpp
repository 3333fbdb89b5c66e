/*
 * Chooses one proportional family and registers it as Qt's substitute for whichever designed
 * families the machine lacks, then gives a monospaced application font the same family.
 */
#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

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
    QFont appFont = QApplication::font();
    if (QFontInfo(appFont).fixedPitch()) {
        appFont.setFamilies({standIn});
        QApplication::setFont(appFont);
    }
}
