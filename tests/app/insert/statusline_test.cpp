// SPDX-License-Identifier: GPL-3.0-or-later
// The status line with panels on it: its text stays left of the panels, whole when it
// fits and elided when it does not.
#include "statusline.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>

namespace {
const QString LongHint = QStringLiteral("Enter the length in minutes:seconds of the tape");

// A panel that draws nothing, so that whatever shows in its place is the line's own drawing.
class TClearPanel : public QWidget {
public:
    using QWidget::QWidget;
};
}

class TStatusLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textKeepsLeftOfThePanels_data()
    {
        QTest::addColumn<int>("panelX");
        QTest::addColumn<bool>("whole");
        QTest::newRow("room enough") << 600 << true;
        QTest::newRow("too narrow") << 120 << false;
    }
    void textKeepsLeftOfThePanels()
    {
        QFETCH(int, panelX);
        QFETCH(bool, whole);
        TStatusLine line;
        line.resize(700, 23);
        line.setIndent(4);
        line.setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto* panel = new TClearPanel(&line);
        panel->setGeometry(panelX, 3, 47, 18);
        line.setText(LongHint);
        QCOMPARE(line.text(), LongHint);
        QVERIFY(line.TextRect().right() < panelX);
        QVERIFY(line.TextRect().left() >= 4);
        const QString shown = line.ShownText();
        QVERIFY(line.fontMetrics().horizontalAdvance(shown) <= line.TextRect().width());
        if (whole) {
            QCOMPARE(shown, LongHint);
        } else {
            QVERIFY(shown.size() < LongHint.size());
            QVERIFY(shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("...")));
            QVERIFY(shown.startsWith(QStringLiteral("Ent")));
        }
        // Nothing of the text is drawn from the panel on: that strip looks as it does without text.
        const QImage withText = line.grab().toImage();
        line.clear();
        const QImage without = line.grab().toImage();
        const qreal ratio = withText.devicePixelRatio();
        const QRect strip(QPoint(int(panelX * ratio), 0), QPoint(withText.width() - 1, withText.height() - 1));
        QCOMPARE(withText.copy(strip), without.copy(strip));
        QVERIFY(withText != without);
    }

    void fittingNarrowsTheFontOnlyAsFarAsNeeded_data()
    {
        QTest::addColumn<double>("room"); // the room left of the panel, in widths of the hint as it is
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<bool>("whole");
        QTest::newRow("room enough") << 1.05 << false << true;
        QTest::newRow("a little short") << 0.92 << true << true;
        QTest::newRow("far too short") << 0.6 << true << false;
    }
    void fittingNarrowsTheFontOnlyAsFarAsNeeded()
    {
        QFETCH(double, room);
        QFETCH(bool, narrowed);
        QFETCH(bool, whole);
        TStatusLine line;
        line.resize(900, 23);
        const QFont before = line.font();
        const int natural = QFontMetrics(before).horizontalAdvance(LongHint);
        auto* panel = new TClearPanel(&line);
        panel->setGeometry(line.TextRect().left() + int(natural * room) + 5, 3, 47, 18);
        const int width = line.TextRect().width();
        line.FitTexts({QStringLiteral("Short"), LongHint});
        // The family stays; only the width changes, and not for nothing.
        QCOMPARE(QFontInfo(line.font()).family(), QFontInfo(before).family());
        QCOMPARE(line.font().pixelSize(), before.pixelSize());
        QCOMPARE(line.font().stretch() < 100 && line.font().stretch() > 0, narrowed);
        line.setText(LongHint);
        QCOMPARE(line.ShownText() == LongHint, whole);
        QVERIFY(line.fontMetrics().horizontalAdvance(line.ShownText()) <= width);
        if (narrowed && whole) {
            // No wider step would have done.
            QFont wider = line.font();
            wider.setStretch(line.font().stretch() + 6);
            QVERIFY(QFontMetrics(wider).horizontalAdvance(LongHint) > width);
        }
    }

    void hiddenPanelsLeaveTheirRoom()
    {
        TStatusLine line;
        line.resize(700, 23);
        auto* panel = new TClearPanel(&line);
        panel->setGeometry(100, 3, 47, 18);
        line.setText(LongHint);
        QVERIFY(line.ShownText() != LongHint);
        panel->hide();
        QCOMPARE(line.TextRect(), line.contentsRect());
        QCOMPARE(line.ShownText(), LongHint);
    }
};

QTEST_MAIN(TStatusLineTest)
#include "statusline_test.moc"
