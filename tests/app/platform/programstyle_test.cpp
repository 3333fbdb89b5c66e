// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// Flat tool buttons show the keyboard's focus as plainly as the program's lists do.
class TProgramStyleTest : public QObject {
    Q_OBJECT

    // The pixels of a picture drawn in exactly the colour.
    static int CountOf(const QImage& image, const QColor& colour)
    {
        // Only exact matches count, so pixels blended with the background by smoothing are left
        // out. That is why the test below allows some slack.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).rgb() == colour.rgb();
        return count;
    }

private Q_SLOTS:
    // Runs once before the tests, so the style is in place before a widget is created.
    void initTestCase() { TProgramStyle::Install(); }

    void aFlatToolButtonShowsTheFocusAsARing_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::newRow("flat") << true;
        QTest::newRow("raised") << false;
    }
    void aFlatToolButtonShowsTheFocusAsARing()
    {
        QFETCH(bool, flat);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The line edit gives the focus another place to be, so the button can be drawn without it
        // first.
        auto* edit = new QLineEdit;
        auto* button = new QToolButton;
        QAction action(QStringLiteral("Optimize"));
        button->setDefaultAction(&action);
        button->setAutoRaise(flat);
        button->setFocusPolicy(Qt::TabFocus);
        // The fixed size gives the pixel sums below their 25.
        button->setFixedSize(25, 25);
        layout->addWidget(edit);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        // A widget has the keyboard's focus only in an active window, so the hasFocus() checks
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QColor highlight = button->palette().color(QPalette::Active, QPalette::Highlight);

        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        const int without = CountOf(button->grab().toImage(), highlight);
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const int with = CountOf(button->grab().toImage(), highlight);
        if (flat) {
            // A ring two pixels wide round the whole button.
            QCOMPARE(without, 0);
            // The outer ring of a 25 pixel square has 4 * 25 - 4 = 96 pixels and the one inside it
            // 88, together 184. The limit is 2 * 96 - 16 = 176, which leaves 8 pixels for corners.
            QVERIFY2(with >= 2 * (4 * 25 - 4) - 16, qPrintable(QString::number(with)));
        } else {
            // A raised button is left as the desktop's style draws it.
            QVERIFY(with < 2 * (4 * 25 - 4) - 16);
        }
    }

    void installingTwiceWrapsOnce()
    {
        TProgramStyle::Install();
        QStyle* style = QApplication::style();
        TProgramStyle::Install();
        // The same pointer after a second call shows that the style was not wrapped in itself
        // again.
        QCOMPARE(QApplication::style(), style);
        QVERIFY(qobject_cast<TProgramStyle*>(style));
    }
};

QTEST_MAIN(TProgramStyleTest)
#include "programstyle_test.moc"
