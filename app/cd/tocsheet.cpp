// SPDX-License-Identifier: GPL-3.0-or-later
#include "tocsheet.h"

#include "cuesheet.h"
#include "win1252.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Turns the bytes of a sheet into rewritten lines and takes the CD-Text titles and artists aside,
// in a single pass. Read splits the text into lines, Tokenize breaks each line into words, strings
// and braces, and a stack of open blocks decides whether a token is CD-Text or is copied to the
// output line. The block state lives on from line to line, while the output line starts anew.
// Errors leave through Fail, which empties the results, so a caller gets either the whole sheet or
// nothing but the error text.
struct TToken {
    enum class TKind { Word, String, Open, Close };
    TKind Kind = TKind::Word;
    QByteArray Text; // a word as written, or a string's bytes with its escapes undone
};

// One line's tokens; a "//" outside a string ends the line. False on an open quote.
bool Tokenize(const QByteArray& line, QVector<TToken>& tokens)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto special = [](char c) { return c == '"' || c == '{' || c == '}'; };
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '/' && i + 1 < n && line[i + 1] == '/') {
            break;
        } else if (c == '{' || c == '}') {
            tokens.append({c == '{' ? TToken::TKind::Open : TToken::TKind::Close, QByteArray(1, c)});
            ++i;
        } else if (c == '"') {
            TToken t{TToken::TKind::String, {}};
            ++i;
            bool closed = false;
            while (i < n) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash takes one to three octal digits as one byte, so \344 gives 3*64 +
                // 4*8 + 4 = 228, the byte 0xE4. Before any other character it only drops out, so
                // \" puts a quote in the text without ending the string.
                if (d == '\\' && i + 1 < n) {
                    const char e = line[i + 1];
                    if (e >= '0' && e <= '7') {
                        int value = 0;
                        qsizetype k = i + 1;
                        for (int digits = 0; digits < 3 && k < n && line[k] >= '0' && line[k] <= '7'; ++digits, ++k)
                            value = value * 8 + (line[k] - '0');
                        // Three digits reach 511 (\777); the mask keeps the low eight bits, here
                        // 255.
                        t.Text.append(char(value & 0xFF));
                        i = k;
                    } else {
                        t.Text.append(e);
                        i += 2;
                    }
                    continue;
                }
                t.Text.append(d);
                ++i;
            }
            if (!closed)
                return false;
            tokens.append(t);
        } else {
            // The branches above have ruled out a blank, quote, brace or "//" at i, so the loop
            // below takes at least one character and the outer loop moves on. A "//" also ends a
            // word with no blank before it: AUDIO//x gives AUDIO.
            TToken t;
            while (i < n && !special(line[i]) && line[i] != ' ' && line[i] != '\t' && line[i] != '\r'
                   && !(line[i] == '/' && i + 1 < n && line[i + 1] == '/'))
                t.Text.append(line[i++]);
            tokens.append(t);
        }
    }
    return true;
}

// The kinds of brace block on Read's stack. Only Language yields texts; the others are stacked so
// that each "}" closes the innermost block and the contents of a binary item are passed over.
enum class TBlock { CdText, LanguageMap, Language, Binary };

// What a string handed to libcdio may hold: no quote or tab (its token ends), no control
// character, no backslash (libcdio takes it as it stands, this reader as an escape).
QByteArray Clean(const QByteArray& bytes)
{
    QByteArray out;
    // Without the cast, bytes from 0x80 up would be negative where char is signed (0xE4 is -28)
    // and accented letters would be dropped as control characters.
    for (char c : bytes)
        if (c != '"' && c != '\\' && quint8(c) >= 0x20 && c != 0x7F)
            out.append(c);
    return out;
}

} // namespace

bool TTocSheet::Fail(int line, const QString& reason)
{
    FError = line > 0 ? tr("line %1: %2").arg(line).arg(reason) : reason;
    FPlain.clear();
    FFiles.clear();
    FTracks = 0;
    FAlbumTitle.clear();
    FAlbumArtist.clear();
    FTitles.clear();
    FArtists.clear();
    return false;
}

bool TTocSheet::Read(const QByteArray& bytes, const QString& sheetPath)
{
    // Drops what an earlier Read left: FTracks, FPlain and FFiles are only added to below and
    // would otherwise go on from the old sheet.
    Fail(0, QString());
    FError.clear();
    const QString dir = QFileInfo(sheetPath).absolutePath();
    if (bytes.contains('\0'))
        return Fail(0, tr("it is not a text file."));
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    QVector<TBlock> blocks;    // open CD_TEXT blocks, outermost first
    QList<QByteArray> pending; // words since the last brace or item inside CD_TEXT
    int cdTextLine = 0;
    bool awaitingBrace = false; // CD_TEXT read, its "{" not yet
    // Set by the first LANGUAGE block with a usable number and then held to the end, so that the
    // texts of the disc and of the tracks come from the same language.
    int language = -1;          // the language block whose texts are kept
    int currentLanguage = -1;
    // Entry 0 is the disc's and each TRACK appends one, so back() is the disc or the track being
    // read.
    QVector<QString> titles{QString()};
    QVector<QString> artists{QString()};
    int lineNo = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++lineNo;
        QVector<TToken> tokens;
        if (!Tokenize(line, tokens))
            return Fail(lineNo, tr("a quotation mark is not closed."));
        QByteArray out;
        bool fileName = false; // the next string names a data file
        for (qsizetype k = 0; k < tokens.size(); ++k) {
            const TToken& t = tokens[k];
            // The flag outlives the line, so the brace may stand on the line after CD_TEXT.
            if (awaitingBrace) {
                if (t.Kind != TToken::TKind::Open)
                    return Fail(lineNo, tr("CD_TEXT is not followed by \"{\"."));
                awaitingBrace = false;
                blocks.append(TBlock::CdText);
                pending.clear();
                continue;
            }
            if (!blocks.isEmpty()) {
                if (t.Kind == TToken::TKind::Open) {
                    // The first word since the last brace or item tells the kind of block:
                    // LANGUAGE 0 { leaves "LANGUAGE" and "0" in pending, SIZE_INFO { leaves a word
                    // that falls through to Binary.
                    const QByteArray first = pending.isEmpty() ? QByteArray() : pending.front();
                    if (first == "LANGUAGE_MAP")
                        blocks.append(TBlock::LanguageMap);
                    else if (first == "LANGUAGE" && blocks.back() == TBlock::CdText) {
                        bool ok = false;
                        currentLanguage = pending.size() > 1 ? pending[1].toInt(&ok) : -1;
                        if (!ok)
                            currentLanguage = -1;
                        if (language < 0 && currentLanguage >= 0)
                            language = currentLanguage;
                        blocks.append(TBlock::Language);
                    } else {
                        blocks.append(TBlock::Binary);
                    }
                    pending.clear();
                } else if (t.Kind == TToken::TKind::Close) {
                    blocks.removeLast();
                    pending.clear();
                } else if (t.Kind == TToken::TKind::String) {
                    // The word right before a string names the item, as in TITLE "x". A repeated
                    // item overwrites the earlier value.
                    if (blocks.back() == TBlock::Language && currentLanguage == language && !pending.isEmpty()) {
                        const QString value = TWin1252::FromUtf8OrWin1252(t.Text).trimmed();
                        if (pending.back() == "TITLE")
                            titles.back() = value;
                        else if (pending.back() == "PERFORMER")
                            artists.back() = value;
                    }
                    pending.clear();
                } else {
                    pending.append(t.Text);
                }
                continue;
            }
            if (t.Kind == TToken::TKind::Word && t.Text == "CD_TEXT") {
                awaitingBrace = true;
                cdTextLine = lineNo;
                pending = {t.Text};
                continue;
            }
            if (t.Kind == TToken::TKind::Open || t.Kind == TToken::TKind::Close)
                return Fail(lineNo, tr("a brace stands outside a CD_TEXT block."));
            if (fileName && t.Kind != TToken::TKind::String)
                return Fail(lineNo, tr("the file name after %1 is not in quotes.").arg(QString::fromLatin1(out)));
            if (!out.isEmpty())
                out += ' ';
            if (t.Kind == TToken::TKind::Word) {
                out += t.Text;
                // Since out holds the line so far, it equals "TRACK" only when that word opens the
                // line. The test for the file keywords below works the same way.
                if (t.Text == "TRACK" && out == "TRACK") {
                    if (++FTracks > 99)
                        return Fail(lineNo, tr("the sheet has more than 99 tracks, more than a CD holds."));
                    titles.append(QString());
                    artists.append(QString());
                }
                fileName = out == "FILE" || out == "AUDIOFILE" || out == "DATAFILE";
            } else if (fileName) {
                const QString named = TWin1252::FromUtf8OrWin1252(t.Text);
                const QString found = TCueSheet::FindDataFile(dir, named);
                if (found.isEmpty())
                    return Fail(0, tr("The file \"%1\" named in the sheet \"%2\" was not found.").arg(named, sheetPath));
                const QByteArray path = QFile::encodeName(QFileInfo(found).absoluteFilePath());
                // Cleaning the path would make it name another file, so a path that Clean would
                // change is refused instead, as is one with the "//" at which libcdio cuts.
                if (path != Clean(path) || path.contains("//"))
                    return Fail(lineNo, tr("the name of the file \"%1\" cannot be handed on.").arg(found));
                out += '"' + path + '"';
                // Several tracks may lie in one file, which is listed once.
                if (!FFiles.contains(found))
                    FFiles.append(found);
                fileName = false;
            } else {
                // libcdio cuts a line at "//", in a string or not.
                QByteArray value = Clean(t.Text);
                // One pass is not enough: "a///b" becomes "a//b" and only then "a/b".
                while (value.contains("//"))
                    value.replace("//", "/");
                out += '"' + value + '"';
            }
        }
        if (fileName)
            return Fail(lineNo, tr("%1 names no file.").arg(QString::fromLatin1(out)));
        // Measured on the rewritten line, as an absolute path can be much longer than the name in
        // the sheet. 500 bytes pass, 501 fail.
        if (out.size() > MaxLineBytes)
            return Fail(lineNo, tr("the line is too long."));
        if (!out.isEmpty())
            FPlain += out + '\n';
    }
    // A missing "}" swallows all that follows, TRACK lines included, so this comes before the
    // check for tracks and points to where the block began.
    if (awaitingBrace || !blocks.isEmpty())
        return Fail(cdTextLine, tr("the CD_TEXT block that begins here is not closed."));
    if (FTracks == 0)
        return Fail(0, tr("it has no tracks."));
    FAlbumTitle = titles.front();
    FAlbumArtist = artists.front();
    // Leaves out the disc's entry, so that one entry remains for each track.
    FTitles = titles.mid(1);
    FArtists = artists.mid(1);
    return true;
}
