// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "korvandini.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The about box is where a user copies what a bug report needs.
class TAboutBoxTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    void init()
    {
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        // The folder is named but not made; only its path matters to these tests.
        qputenv("KORVANDER_CONFIG_DIR", FDir->filePath(QStringLiteral("first")).toLocal8Bit());
    }

    void namesTheSettingsFileInUse()
    {
        TAboutBox about(nullptr);
        const QString first = QDir(FDir->filePath(QStringLiteral("first"))).filePath(QStringLiteral("Korvand.ini"));
        // Both paths are cleaned so that doubled or mixed separators make no difference here; the
        // next check wants the very text the ini object gives.
        QCOMPARE(QDir::cleanPath(about.SettingsField()->text()), QDir::cleanPath(first));
        QCOMPARE(about.SettingsField()->text(), TKorvandIni().FileName());

        // The box is made once at start; it names the file of the moment it is shown.
        qputenv("KORVANDER_CONFIG_DIR", FDir->filePath(QStringLiteral("second")).toLocal8Bit());
        // The variable changed after the box was made, so a path filled in by the constructor
        // alone would still name the first folder.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(about.SettingsField()->text().startsWith(FDir->filePath(QStringLiteral("second"))));
        QVERIFY(about.SettingsField()->text().endsWith(QStringLiteral("/Korvand.ini")));
    }

    void versionAndBuildAreNamed()
    {
        TAboutBox about(nullptr);
        QCOMPARE(about.VersionField()->text(), TAboutBox::VersionText());
        // The version is written out here, so this line must change along with it.
        QCOMPARE(about.VersionField()->text(), QStringLiteral("4.0c"));
        QCOMPARE(about.BuildField()->text(), TAboutBox::BuildText());
        // qVersion() is the version of the Qt library loaded at run time, and the build text has
        // to contain that one.
        QVERIFY2(about.BuildField()->text().contains(QLatin1String(qVersion())), qPrintable(about.BuildField()->text()));
    }

    void eachRowCanBeSelectedAndCopied_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("version") << 0;
        QTest::newRow("build") << 1;
        QTest::newRow("settings") << 2;
    }
    void eachRowCanBeSelectedAndCopied()
    {
        QFETCH(int, row);
        TAboutBox about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The order of this list must match the row numbers in the data function.
        QLineEdit* field = QList<QLineEdit*>{about.VersionField(), about.BuildField(), about.SettingsField()}[row];
        const QString text = field->text();
        // With an empty text the comparisons below would pass without proving anything.
        QVERIFY(!text.isEmpty());
        QVERIFY(field->isReadOnly());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keySequence(field, QKeySequence::SelectAll);
        QCOMPARE(field->selectedText(), text);
        // Cleared first, so that text left by an earlier row cannot pass for a copy.
        QApplication::clipboard()->clear();
        QTest::keySequence(field, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Typing changes nothing.
        QTest::keyClicks(field, QStringLiteral("xyz"));
        QCOMPARE(field->text(), text);
    }

    void rowsLieBetweenPictureAndButton()
    {
        TAboutBox about(nullptr);
        // The geometries are relative to the box, whose own area therefore starts at 0, 0.
        const QRect inside(QPoint(0, 0), about.size());
        // bottom() is the last pixel line inside a rectangle, so a row starting on the very next
        // line passes, while one sharing a line fails.
        int previousBottom = about.Image()->geometry().bottom();
        for (const QLineEdit* field : {about.VersionField(), about.BuildField(), about.SettingsField()}) {
            QVERIFY(inside.contains(field->geometry()));
            QVERIFY(field->geometry().top() > previousBottom);
            // Each row becomes the upper limit for the next, and the last one for the button.
            previousBottom = field->geometry().bottom();
        }
        QVERIFY(about.OKButton()->geometry().top() > previousBottom);
        QVERIFY(inside.contains(about.OKButton()->geometry()));
        QVERIFY(about.OKButton()->isDefault());
        QSignalSpy accepted(&about, &QDialog::accepted);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The key goes to the box, not to the button: QDialog passes Return on to its default
        // button, which must accept exactly once.
        QTest::keyClick(&about, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
    }
};

QTEST_MAIN(TAboutBoxTest)
#include "aboutbox_test.moc"
