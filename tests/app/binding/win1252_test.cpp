// SPDX-License-Identifier: GPL-3.0-or-later
#include "win1252.h"

#include <QTest>

// Checks the conversion between QString and Windows-1252 bytes in both directions, and the repair
// of text that was decoded with the wrong character set. Apart from the round trip over the byte
// values, the tests come in pairs: a function ending in _data fills a table of named rows, and its
// partner runs once per row, fetches the columns and compares. The class holds no state of its
// own, so a row leaves nothing behind for the next. Where the text cannot be kept as it is, two
// results are judged: the bytes, and a flag that says whether something was changed.
class TWin1252Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesAndEncodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Abbey Road") << QStringLiteral("Abbey Road");
        QTest::newRow("latin-1 range") << QByteArray("Bj\xf6rk \xc9l\xe9gie \xff") << QStringLiteral("Björk Élégie ÿ");
        // A hex escape in C++ swallows the hex digits that follow it, so literals further down are
        // split where the next letter is one, as in "\x9a" "a". Here H and x end the escape by
        // themselves.
        QTest::newRow("euro and quotes") << QByteArray("\x80 \x93Hi\x94 \x91x\x92")
                                         << QStringLiteral("€ “Hi” ‘x’");
        QTest::newRow("dashes, ellipsis, trade mark") << QByteArray("\x96\x97\x85\x99")
                                                      << QStringLiteral("–—…™");
        QTest::newRow("caron letters") << QByteArray("\x8a\x9a\x8e\x9e") << QStringLiteral("ŠšŽž");
        QTest::newRow("oe, y diaeresis, florin, daggers") << QByteArray("\x8c\x9c\x9f\x83\x86\x87")
                                                          << QStringLiteral("ŒœŸƒ†‡");
        // The first byte, 0x88, stands for U+02C6, which is put in front by its code and not
        // written in the literal.
        QTest::newRow("modifier letters, per mille, guillemets") << QByteArray("\x88\x98\x89\x8b\x9b\x82\x84\x95")
                                                                 << QStringLiteral("˜‰‹›‚„•").prepend(QChar(0x02C6));
    }
    void decodesAndEncodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The pointer overload has to find the end by the terminating NUL, so the rows hold no
        // zero byte; the QByteArray overload must give the same text.
        QCOMPARE(TWin1252::ToQString(bytes.constData()), text);
        QCOMPARE(TWin1252::ToQString(bytes), text);
        QCOMPARE(TWin1252::FromQString(text), bytes);
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        // Starts at 1 because a NUL does not come back: FromQString turns it into "?", as the
        // "nul" row below expects. The range includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which
        // Windows-1252 assigns no character; they must survive too.
        for (int b = 1; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = TWin1252::ToQString(all);
        // One UTF-16 unit per byte: a byte that was dropped or decoded to two units would show
        // here.
        QCOMPARE(text.size(), qsizetype(255));
        QCOMPARE(TWin1252::FromQString(text), all);
    }

    // Stored bytes of texts with characters outside Windows-1252, and whether the text counts
    // as changed (what an import names to the user).
    void foreignCharactersGetTheNearestLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("changed");
        QTest::newRow("cyrillic") << QStringLiteral("Кино") << QByteArray("Kino") << true;
        QTest::newRow("cyrillic ju, š") << QStringLiteral("Катюша") << QByteArray("Katju\x9a" "a") << true;
        QTest::newRow("ukrainian ji, je, ja") << QStringLiteral("Київ Європа Ялта")
                                              << QByteArray("Kijiv Jevropa Jalta") << true;
        // Letters ICU would write with accents that Windows-1252 lacks.
        QTest::newRow("cyrillic ch, šch") << QStringLiteral("Чайковский Щукин") << QByteArray("Chajkovskij \x8a" "chukin")
                                          << true;
        QTest::newRow("serbian lj, nj, dž") << QStringLiteral("Љубљана Његош Џез")
                                            << QByteArray("Ljubljana Njego\x9a D\x9e" "ez") << true;
        // The letter that becomes two follows the case of its surroundings: Ю gives JU in the word
        // in capitals but Ju before a small letter.
        QTest::newRow("capitals stay capitals") << QStringLiteral("ЮРИЙ Юрий") << QByteArray("JURIJ Jurij") << true;
        QTest::newRow("han amid latin") << QStringLiteral("東京 Night") << QByteArray("dong jing Night") << true;
        // Pinyin without its tones: Windows-1252 has some of their accents, not all.
        QTest::newRow("han without tones") << QStringLiteral("月亮代表我的心") << QByteArray("yue liang dai biao wo de xin")
                                           << true;
        // A space separates the syllables and parts them from a Latin letter, but none is added
        // next to a bracket. The long vowel mark at the end leaves no trace in "tawa".
        QTest::newRow("han beside letters and brackets") << QStringLiteral("Night東京(東京)タワー")
                                                         << QByteArray("Night dong jing(dong jing)tawa") << true;
        // Han characters get their Chinese reading even in a Japanese name, and the spaces already
        // there are not doubled.
        QTest::newRow("japanese amid latin") << QStringLiteral("A 坂本 B") << QByteArray("A ban ben B") << true;
        QTest::newRow("kana") << QStringLiteral("カタカナ") << QByteArray("katakana") << true;
        QTest::newRow("greek keeps the accent Windows-1252 has")
            << QStringLiteral("Ελληνικά") << QByteArray("Ellenik\xe1") << true;
        QTest::newRow("hangul") << QStringLiteral("한국어") << QByteArray("hangug-eo") << true;
        // Letters Windows-1252 has beside ones it lacks: ó stays, ź loses its accent, Ł is L.
        QTest::newRow("polish") << QStringLiteral("Łódź") << QByteArray("L\xf3" "dz") << true;
        // U+01D8 is u with diaeresis and acute. No Windows-1252 letter has both, so the result
        // falls back to 0xFC, u with the diaeresis alone.
        QTest::newRow("an accent kept, one dropped") << QStringLiteral("\u01d8") << QByteArray("\xfc") << true;
        QTest::newRow("ligature") << QStringLiteral("\ufb01ne") << QByteArray("fine") << true;
        QTest::newRow("Windows-1252 letters beside foreign ones stay")
            << QStringLiteral("Café “Кино” – € Œuvre ž")
            << QByteArray("Caf\xe9 \x93Kino\x94 \x96 \x80 \x8c" "uvre \x9e") << true;
        // Typed as letter and accent: one letter, as written.
        QTest::newRow("decomposed accent") << QStringLiteral("Cafe\u0301") << QByteArray("Caf\xe9") << false;
        // No composed letter exists for x with an acute, so the accent is dropped without a "?" in
        // its place, and that counts as a change.
        QTest::newRow("accent no letter here carries") << QStringLiteral("x\u0301y") << QByteArray("xy") << true;
        // One character outside the Basic Multilingual Plane is one "?", not two.
        QTest::newRow("emoji") << QStringLiteral("x\U0001F3B5y") << QByteArray("x?y") << true;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << true;
        // A NUL would end the text early inside the library.
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("ab") << QByteArray("?ab") << true;
        QTest::newRow("plain") << QStringLiteral("Abbey Road") << QByteArray("Abbey Road") << false;
    }
    void foreignCharactersGetTheNearestLetters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, changed);
        // Seeded with the opposite of the expected value, so the comparison fails if FromQString
        // leaves the flag unwritten.
        bool wasChanged = !changed;
        // A maximum of -1 means no cut, unlike 0, which gives an empty result in the "nothing" row
        // below.
        QCOMPARE(TWin1252::FromQString(text, -1, &wasChanged), bytes);
        QCOMPARE(wasChanged, changed);
        // The same call without limit and flag must give the same bytes, so callers that don't ask
        // about changes get no other text.
        QCOMPARE(TWin1252::FromQString(text), bytes);
    }

    void cutsToCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("changed");
        // The euro sign counts as one character of the four, being one byte here, though it takes
        // three in UTF-8.
        QTest::newRow("euro") << QStringLiteral("€uro Vision") << 4 << QByteArray("\x80uro") << false;
        // Each emoji is two UTF-16 units but one stored "?", so a limit of 2 lets two of them
        // through; counting units would give one.
        QTest::newRow("emoji") << QStringLiteral("\U0001F3B5\U0001F3B5\U0001F3B5") << 2 << QByteArray("??") << true;
        QTest::newRow("nothing") << QStringLiteral("abc") << 0 << QByteArray() << false;
        // The cut counts stored characters, after the transliteration.
        QTest::newRow("after transliteration") << QStringLiteral("東京") << 5 << QByteArray("dong ") << true;
        // "Abc " fills the four characters, so the Cyrillic word never reaches the result and must
        // not raise the flag.
        QTest::newRow("foreign only beyond the cut") << QStringLiteral("Abc Кино") << 4 << QByteArray("Abc ") << false;
        QTest::newRow("long foreign text") << QString(100000, QChar(0x0414)) << 255 << QByteArray(255, 'D') << true;
    }
    void cutsToCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, maxChars);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, changed);
        bool wasChanged = !changed;
        QCOMPARE(TWin1252::FromQString(text, maxChars, &wasChanged), bytes);
        QCOMPARE(wasChanged, changed);
        // The cast picks the pointer overload, since a bare nullptr would not say which one is
        // meant. A null pointer has to give an empty text.
        QCOMPARE(TWin1252::ToQString(static_cast<const char*>(nullptr)), QString());
    }

    // Texts that a tag library handed over as ISO-8859-1 although their bytes were UTF-8 or
    // Windows-1252.
    void misreadLatin1IsReadAgain_data()
    {
        QTest::addColumn<QString>("misread");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ascii") << QStringLiteral("Abbey Road") << QStringLiteral("Abbey Road");
        QTest::newRow("empty") << QString() << QString();
        // The two bytes 0xC3 0xA9 arrive as two characters. Taken back to bytes they are valid
        // UTF-8 for one letter, é.
        QTest::newRow("utf-8 accent") << QString::fromLatin1("Caf\xc3\xa9") << QStringLiteral("Café");
        QTest::newRow("utf-8 dash and quotes") << QString::fromLatin1("a \xe2\x80\x93 \xe2\x80\x9c" "b\xe2\x80\x9d")
                                               << QStringLiteral("a – “b”");
        QTest::newRow("utf-8 cyrillic") << QString::fromLatin1("\xd0\x9a\xd0\xb8\xd0\xbd\xd0\xbe")
                                        << QStringLiteral("Кино");
        // 0x93 cannot begin a UTF-8 sequence, so the whole text is read as Windows-1252.
        QTest::newRow("windows-1252 punctuation") << QString::fromLatin1("\x93Hi\x94 \x96 \x80" "5 \x85")
                                                  << QStringLiteral("“Hi” – €5 …");
        QTest::newRow("windows-1252 letters") << QString::fromLatin1("Bj\xf6rk \x8a" "ibenik")
                                              << QStringLiteral("Björk Šibenik");
        // Not valid UTF-8 as a whole: every byte is Windows-1252, even the one that looks
        // like the start of a UTF-8 letter.
        QTest::newRow("latin-1 that is no utf-8") << QString::fromLatin1("\xc3 la carte")
                                                  << QStringLiteral("Ã la carte");
        // The first part alone would read as "Café", but the Cyrillic letter lies above U+00FF and
        // cannot come from a Latin-1 decoding, so the whole text stays untouched.
        QTest::newRow("beyond latin-1 is kept") << QStringLiteral("Caf\u00c3\u00a9 \u041a")
                                                << QStringLiteral("Caf\u00c3\u00a9 \u041a");
    }
    void misreadLatin1IsReadAgain()
    {
        QFETCH(QString, misread);
        QFETCH(QString, text);
        QCOMPARE(TWin1252::FromMisreadLatin1(misread), text);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TWin1252Test)
#include "win1252_test.moc"
