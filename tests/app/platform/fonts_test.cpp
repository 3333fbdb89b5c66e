// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Fontconfig reads its fonts once per process, so each font set is tried in a child run of
// this program that sees only a private font folder and prints what the names resolved to.
namespace {
// Its presence in the environment turns a run into a child run, and its value is the folder in
// which the child writes its PDF.
const char* const ChildVariable = "KORVANDER_FONTS_CHILD";

// QFontInfo tells which family is really used after matching and substitution; QFont::family()
// would only repeat the name that was asked for.
QString ResolvedScreen(const QString& family)
{
    return QFontInfo(QFont(family, 10)).family();
}

// Asks the same question for printing, where the font is resolved against the PDF device instead
// of the screen. The painter is declared after the writer, so it ends before its device is
// destroyed.
QString ResolvedPaper(const QString& family, const QString& pdfPath)
{
    QPdfWriter pdf(pdfPath);
    QPainter painter(&pdf);
    painter.setFont(QFont(family, 10));
    return painter.fontInfo().family();
}

// The child's whole job: set up desktop fonts, install the program's fonts and print the outcome.
// The parent reads the first six lines by position (before, app, size, menu, list, again), so a
// line added among them shifts its checks; the screen and paper lines are searched for by content.
int ChildMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("before=%s fixed=%d\n", qPrintable(QFontInfo(QApplication::font()).family()),
                int(QFontInfo(QApplication::font()).fixedPitch()));
    // A desktop gives menus and lists fonts of their own, as a platform theme does.
    const QFont desktop = QApplication::font();
    QFont menu = desktop;
    // Seven points here, and 13 points italic for the lists, are set apart from the application
    // font so that a size or slant lost while the family is exchanged shows up in the output.
    menu.setPointSize(7);
    // A font set for a widget class overrides the application font for that class, so changing the
    // application font alone would leave the menus in the old family.
    QApplication::setFont(menu, "QMenu");
    QFont list = desktop;
    list.setPointSize(13);
    list.setItalic(true);
    QApplication::setFont(list, "QAbstractItemView");
    TFonts::Install();
    std::printf("app=%s\n", qPrintable(QFontInfo(QApplication::font()).family()));
    // Prints the size before and after side by side, as in "size 9=9", so the parent can compare
    // them without knowing the platform's default.
    std::printf("size %d=%d\n", desktop.pointSize(), QApplication::font().pointSize());
    const QFont menuAfter = QApplication::font("QMenu");
    std::printf("menu=%s %d\n", qPrintable(QFontInfo(menuAfter).family()), menuAfter.pointSize());
    const QFont listAfter = QApplication::font("QAbstractItemView");
    std::printf("list=%s %d %d\n", qPrintable(QFontInfo(listAfter).family()), listAfter.pointSize(),
                int(listAfter.italic()));
    TFonts::Install(); // a second run changes nothing
    std::printf("again=%s %d\n", qPrintable(QFontInfo(QApplication::font("QMenu")).family()),
                QApplication::font("QMenu").pointSize());
    const QString pdfPath = QDir(qEnvironmentVariable(ChildVariable)).filePath(QStringLiteral("paper.pdf"));
    const QStringList designed = TFonts::DesignedFamilies();
    // Each designed name is resolved twice, since screen and paper are separate devices. All
    // rounds write to the same PDF path, because only the resolved name matters and not the file.
    for (const QString& family : designed) {
        std::printf("screen %s=%s\n", qPrintable(family), qPrintable(ResolvedScreen(family)));
        std::printf("paper %s=%s\n", qPrintable(family), qPrintable(ResolvedPaper(family, pdfPath)));
    }
    return 0;
}

// The first folder that has the file wins. An empty result means the font is not installed, and
// the callers then skip the test instead of failing it.
QString SystemFontFile(const QString& name)
{
    const QStringList folders = {QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                                 QStringLiteral("/usr/share/fonts/truetype/liberation")};
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}
} // namespace

// Each test fills a temporary folder with copies of chosen fonts, writes a fontconfig file that
// names only that folder, and starts this same program again with the environment pointing at
// both. The child makes its own QApplication and prints what it resolved; the parent only compares
// the text, so the fonts of its own process play no part in the result.
class TFontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // desktopSans is the family that the sans-serif names lead to before the program steps in,
    // expected the one after. In the first row "before=Liberation Mono" has to become
    // "app=Liberation Sans".
    void designedFontsAreProportional_data()
    {
        QTest::addColumn<QStringList>("fontFiles");
        QTest::addColumn<QString>("desktopSans");
        QTest::addColumn<QString>("expected");
        // A minimal Debian with only the Liberation fonts: sans-serif comes out monospaced.
        QTest::newRow("only Liberation Mono and Sans")
            << QStringList{QStringLiteral("LiberationMono-Regular.ttf"), QStringLiteral("LiberationSans-Regular.ttf")}
            << QStringLiteral("Liberation Mono") << QStringLiteral("Liberation Sans");
        // A desktop with a proportional font of its own: the windows still draw in one
        // family, the one their designed fonts stand in for.
        QTest::newRow("Liberation Sans and a proportional desktop font")
            << QStringList{QStringLiteral("LiberationSerif-Regular.ttf"), QStringLiteral("LiberationSans-Regular.ttf")}
            << QStringLiteral("Liberation Serif") << QStringLiteral("Liberation Sans");
        // Without Liberation Sans the desktop's own proportional font is the next best.
        QTest::newRow("no Liberation Sans, proportional desktop font")
            << QStringList{QStringLiteral("LiberationMono-Regular.ttf"), QStringLiteral("LiberationSerif-Regular.ttf")}
            << QStringLiteral("Liberation Serif") << QStringLiteral("Liberation Serif");
    }
    void designedFontsAreProportional()
    {
        QFETCH(QStringList, fontFiles);
        QFETCH(QString, desktopSans);
        QFETCH(QString, expected);

        // Holds the fonts, the configuration, the cache and the child's PDF. It is deleted at the
        // end of the test, so the child must have finished by then.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fontDir = dir.filePath(QStringLiteral("fonts"));
        QVERIFY(QDir().mkpath(fontDir));
        for (const QString& name : fontFiles) {
            const QString source = SystemFontFile(name);
            // QSKIP returns from the function, so only the current row is skipped and the others
            // still run.
            if (source.isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is missing; tools/deps.sh installs fonts-liberation2").arg(name)));
            QVERIFY(QFile::copy(source, QDir(fontDir).filePath(name)));
        }
        const QString config = dir.filePath(QStringLiteral("fonts.conf"));
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // The single dir entry keeps the machine's other fonts out, and the private cachedir keeps
        // the cache apart from the user's. Both spellings of the generic name are aliased to the
        // chosen family. The three values go in with one arg() call, so a percent sign inside a
        // path is not taken for a later placeholder.
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                  "<fontconfig><dir>%1</dir><cachedir>%2</cachedir>\n"
                                  "<alias><family>sans-serif</family><prefer><family>%3</family></prefer></alias>\n"
                                  "<alias><family>Sans Serif</family><prefer><family>%3</family></prefer></alias>\n"
                                  "</fontconfig>\n")
                       .arg(fontDir, dir.filePath(QStringLiteral("cache")), desktopSans)
                       .toUtf8());
        // Closing flushes the text to disk; the child could otherwise read an incomplete
        // configuration.
        conf.close();

        QProcess child;
        // Starts from a copy of the parent's environment, so settings such as library paths still
        // reach the child, and then adds to it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), dir.path());
        env.insert(QStringLiteral("KORVANDER_TEST_MACHINE_FONTS"), QStringLiteral("1"));
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        // The offscreen platform needs no display, so the child can run on a machine without one.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // Runs the same executable without arguments; main() sees the variable and takes the
        // child's path instead of running the tests again.
        child.start(QCoreApplication::applicationFilePath(), {});
        // Gives up after 60 seconds, and also fails if the program could not be started, so a
        // hanging child cannot block the test run for good.
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // The lines are read with value(), which gives an empty string past the end, so output
        // that is too short fails a comparison instead of an index check.
        const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'));

        // The fixture must give the desktop font it claims, or the case shows nothing.
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("before=%1 ").arg(desktopSans)), qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), QStringLiteral("app=%1").arg(expected));
        // The family changes, the desktop's sizes stay: the application's, the menus', the lists'.
        const QStringList size = lines.value(2).mid(5).split(QLatin1Char('='));
        // From "size 9=9", mid(5) removes "size " and the split leaves "9" and "9". The count is
        // checked first because at() below needs both parts.
        QCOMPARE(size.size(), 2);
        QCOMPARE(size.at(1), size.at(0));
        QCOMPARE(lines.value(3), QStringLiteral("menu=%1 7").arg(expected));
        // 13 is the point size the child gave the lists and 1 stands for italic; both must survive
        // the change of family, as the 7 does for the menus.
        QCOMPARE(lines.value(4), QStringLiteral("list=%1 13 1").arg(expected));
        QCOMPARE(lines.value(5), QStringLiteral("again=%1 7").arg(expected));
        // Parent and child each ask for this list, so every name looked up here must be one that
        // the child printed.
        const QStringList designed = TFonts::DesignedFamilies();
        for (const QString& family : designed) {
            // Searches all lines, so the order of the families does not matter. On failure the
            // whole output is shown, joined by bars.
            QVERIFY2(lines.contains(QStringLiteral("screen %1=%2").arg(family, expected)), qPrintable(lines.join(u'|')));
            QVERIFY2(lines.contains(QStringLiteral("paper %1=%2").arg(family, expected)), qPrintable(lines.join(u'|')));
        }
    }

    void monospacedOnlyLeavesTheFontsAlone()
    {
        // With no proportional font at all nothing is substituted and nothing breaks.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fontDir = dir.filePath(QStringLiteral("fonts"));
        QVERIFY(QDir().mkpath(fontDir));
        const QString mono = SystemFontFile(QStringLiteral("LiberationMono-Regular.ttf"));
        if (mono.isEmpty())
            QSKIP("LiberationMono-Regular.ttf is missing; tools/deps.sh installs fonts-liberation2");
        // The only font copied, so every name the child asks for can only end up monospaced.
        QVERIFY(QFile::copy(mono, QDir(fontDir).filePath(QStringLiteral("LiberationMono-Regular.ttf"))));
        const QString config = dir.filePath(QStringLiteral("fonts.conf"));
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // No aliases are needed here: with one font in the folder, fontconfig has nothing else to
        // offer for the generic names.
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                       .arg(fontDir, dir.filePath(QStringLiteral("cache")))
                       .toUtf8());
        conf.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), dir.path());
        env.insert(QStringLiteral("KORVANDER_TEST_MACHINE_FONTS"), QStringLiteral("1"));
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        // Checked before the exit code, which means nothing if the child crashed.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // This line is printed after the install step, so still finding the monospaced family
        // shows that nothing took its place.
        QVERIFY(QString::fromLocal8Bit(child.readAllStandardOutput()).contains(QStringLiteral("app=Liberation Mono")));
    }
};

// Written by hand because the variable has to be tested before any QApplication exists: a process
// may have only one, and the child creates its own after its environment has named the private
// fonts.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(ChildVariable))
        return ChildMain(argc, argv);
    QApplication app(argc, argv);
    TFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
