/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. One table of
 * byte and text pairs is read both ways, so a wrong entry shows as a failed decode or a failed
 * encode. The rest covers what has no exact counterpart: characters outside the set turn into
 * question marks, a length limit cuts the result, and a null pointer gives empty text.
 */
#include "win1252.h"

#include <QTest>

class TWin1252Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesAndEncodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Abbey Road") << QStringLiteral("Abbey Road");
        QTest::newRow("latin-1 range") << QByteArray("Bj\xf6rk \xc9l\xe9gie \xff") << QStringLiteral("Björk Élégie ÿ");
        QTest::newRow("euro and quotes") << QByteArray("\x80 \x93Hi\x94 \x91x\x92")
                                         << QStringLiteral("€ “Hi” ‘x’");
        QTest::newRow("dashes, ellipsis, trade mark") << QByteArray("\x96\x97\x85\x99")
                                                      << QStringLiteral("–—…™");
        QTest::newRow("caron letters") << QByteArray("\x8a\x9a\x8e\x9e") << QStringLiteral("ŠšŽž");
        QTest::newRow("oe, y diaeresis, florin, daggers") << QByteArray("\x8c\x9c\x9f\x83\x86\x87")
                                                          << QStringLiteral("ŒœŸƒ†‡");
        // U+02C6, the character for byte 0x88, is prepended by its code point because it is easily
        // mistaken for an ASCII caret in the source.
        QTest::newRow("modifier letters, per mille, guillemets") << QByteArray("\x88\x98\x89\x8b\x9b\x82\x84\x95")
                                                                 << QStringLiteral("˜‰‹›‚„•").prepend(QChar(0x02C6));
    }
    void decodesAndEncodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TWin1252::ToQString(bytes.constData()), text);
        QCOMPARE(TWin1252::ToQString(bytes), text);
        QCOMPARE(TWin1252::FromQString(text), bytes);
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        // Starts at 1 because a NUL does not survive encoding: it becomes "?". The 255 bytes
        // include those to which Windows-1252 assigns no character, such as 0x81, so these too
        // need a distinct character each to come back unchanged.
        for (int b = 1; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = TWin1252::ToQString(all);
        QCOMPARE(text.size(), qsizetype(255));
        QCOMPARE(TWin1252::FromQString(text), all);
    }

    void foreignCharactersBecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cyrillic") << QStringLiteral("Кино") << QByteArray("????");
        QTest::newRow("japanese amid latin") << QStringLiteral("A 坂本 B") << QByteArray("A ?? B");
        // One character outside the Basic Multilingual Plane is one "?", not two.
        QTest::newRow("emoji") << QStringLiteral("x\U0001F3B5y") << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        // A NUL would end the text early inside the library.
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("ab") << QByteArray("?ab");
    }
    void foreignCharactersBecomeQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TWin1252::FromQString(text), bytes);
    }

    void cutsToCharacters()
    {
        QCOMPARE(TWin1252::FromQString(QStringLiteral("€uro Vision"), 4), QByteArray("\x80uro"));
        // The limit counts resulting characters, not UTF-16 units. Three emoji are six units;
        // cutting the text at two units would leave one emoji and give a single "?".
        QCOMPARE(TWin1252::FromQString(QStringLiteral("\U0001F3B5\U0001F3B5\U0001F3B5"), 2), QByteArray("??"));
        // A limit of 0 means no characters at all, not "no limit".
        QCOMPARE(TWin1252::FromQString(QStringLiteral("abc"), 0), QByteArray());
        QCOMPARE(TWin1252::ToQString(static_cast<const char*>(nullptr)), QString());
    }
};

QTEST_MAIN(TWin1252Test)
#include "win1252_test.moc"
