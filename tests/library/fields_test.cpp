// SPDX-License-Identifier: GPL-3.0-or-later
// Album fields: the fixed fields, the user-defined fields, their numbering, values and the
// clean-up that keeps albums consistent with the definitions.
#include "librarytest.h"

#include <cstring>
#include <string>
#include <vector>

using namespace libtest;
using Strings = std::vector<std::string>;

namespace {

// Defines user fields, adds albums and reads both back through the library's getters, using small
// static wrappers that own the buffers and return strings or numbers. A field index counts 0 to 2
// for the fixed fields and then only the user fields in use, so the same index can mean another
// field after a definition changes. Item indexes count from 0, but the value stored in an album
// counts from 1, with 0 for no choice. Definitions are tidied when a field's name and count are
// set, so the items must be set before that.
class FieldsTest : public LibraryTest {
protected:
    struct Info {
        std::string label;
        int16_t isChoice;
        bool operator==(const Info&) const = default;
    };
    static Info FieldInfo(int16_t fieldIndex)
    {
        char buf[21];
        // The odd starting value shows whether the call wrote to it: 42 coming back means that the
        // index was beyond the last field.
        int16_t isChoice = 42; // left alone for a field beyond those in use
        GETALBUMFIELDINFO(fieldIndex, buf, sizeof buf, &isChoice);
        return { buf, isChoice };
    }
    static std::string ChoiceItem(int16_t fieldIndex, int16_t itemIndex)
    {
        char buf[15];
        GETALBUMCHOICEFIELDITEM(fieldIndex, itemIndex, buf, sizeof buf);
        return buf;
    }
    static std::string FieldText(HALBUM album, int16_t fieldIndex)
    {
        char buf[50];
        GETALBUMFIELDTEXT(album, fieldIndex, buf, sizeof buf);
        return buf;
    }
    // For a choice field GETALBUMFIELDTEXT puts a 16-bit number into the buffer instead of text.
    // It is copied out with memcpy because a char buffer need not be aligned for an int16_t.
    static int16_t FieldValue(HALBUM album, int16_t fieldIndex)
    {
        char buf[50];
        // Fills the buffer so that a call which wrote nothing would give 0x7878 and not pass for
        // the value 0.
        std::memset(buf, 'x', sizeof buf);
        GETALBUMFIELDTEXT(album, fieldIndex, buf, sizeof buf);
        int16_t value;
        std::memcpy(&value, buf, sizeof value);
        return value;
    }
    static void DefineChoice(int16_t which, const char* name, const Strings& items)
    {
        // Items come first: setting the name and count of a field whose first item is empty would
        // switch it off again.
        for (size_t i = 0; i < items.size(); ++i)
            SETUSERCHOICEFIELDITEM(which, static_cast<int16_t>(i), items[i].c_str());
        SETUSERCHOICEFIELDINFO(which, name, static_cast<int16_t>(items.size()));
    }
    static std::string ChoiceName(int16_t which, int16_t* count = nullptr)
    {
        char buf[21];
        int16_t n = -1;
        const int16_t r = GETUSERCHOICEFIELDINFO(which, buf, sizeof buf, &n);
        // The getter delivers the count twice, as its result and through the pointer, and both
        // must agree. Starting from -1 exposes a pointer that was not written.
        EXPECT_EQ(r, n);
        if (count)
            *count = n;
        return buf;
    }
    static std::string TextName(int16_t which, int16_t* inUse = nullptr)
    {
        char buf[21];
        int16_t n = -1;
        const int16_t r = GETUSERTEXTFIELDINFO(which, buf, sizeof buf, &n);
        // The in-use flag is also delivered both ways, so they are compared here for each caller.
        EXPECT_EQ(r, n);
        if (inUse)
            *inUse = n;
        return buf;
    }
};

TEST_F(FieldsTest, NewDatabaseHasTheThreeFixedFields)
{
    EXPECT_EQ(GETALBUMFIELDCOUNT(), 3);
    EXPECT_EQ(FieldInfo(0), (Info { "&Album", 0 }));
    EXPECT_EQ(FieldInfo(1), (Info { "A&rtist", 0 }));
    EXPECT_EQ(FieldInfo(2), (Info { "&Media", 1 }));
    EXPECT_EQ(FieldInfo(3), (Info { "", 42 }));
    EXPECT_EQ(FieldInfo(-1), (Info { "", 42 }));
}

TEST_F(FieldsTest, UserFieldsAreNumberedInUseOrder)
{
    SETUSERTEXTFIELDINFO(2, "Notes", 1);
    EXPECT_EQ(GETALBUMFIELDCOUNT(), 4);
    // The only user field in use gets index 3 although it is the second text field. Once the other
    // three are defined it moves to 6.
    EXPECT_EQ(FieldInfo(3), (Info { "Notes", 0 }));
    EXPECT_EQ(FieldInfo(4), (Info { "", 42 }));

    DefineChoice(2, "Mood", { "Happy", "Sad" });
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    DefineChoice(1, "Genre", { "Rock" });
    EXPECT_EQ(GETALBUMFIELDCOUNT(), 7);
    // Choice fields 1 and 2 come before text fields 1 and 2, whatever the order in which they were
    // defined.
    EXPECT_EQ(FieldInfo(3), (Info { "Genre", 1 }));
    EXPECT_EQ(FieldInfo(4), (Info { "Mood", 1 }));
    EXPECT_EQ(FieldInfo(5), (Info { "Label", 0 }));
    EXPECT_EQ(FieldInfo(6), (Info { "Notes", 0 }));
    EXPECT_EQ(FieldInfo(7), (Info { "", 42 }));
    EXPECT_EQ(ChoiceItem(4, 1), "Sad");
    // Index 5 is a text field, which has no items and so gives an empty text.
    EXPECT_EQ(ChoiceItem(5, 0), "");
}

TEST_F(FieldsTest, CleanUpSwitchesIncompleteFieldsOff)
{
    // A choice field needs a name, a count and a first item; a text field a name and in-use.
    SETUSERCHOICEFIELDITEM(1, 1, "Second");
    SETUSERCHOICEFIELDINFO(1, "Genre", 3);
    int16_t count = -1;
    EXPECT_EQ(ChoiceName(1, &count), "");
    EXPECT_EQ(count, 0);
    char buf[15];
    GETUSERCHOICEFIELDITEM(1, 1, buf, sizeof buf);
    EXPECT_STREQ(buf, "Second"); // the other items stay

    DefineChoice(2, "", { "Item" });
    EXPECT_EQ(ChoiceName(2, &count), "");
    EXPECT_EQ(count, 0);
    GETUSERCHOICEFIELDITEM(2, 0, buf, sizeof buf);
    // A field without a name loses its first item as well as its count.
    EXPECT_STREQ(buf, "");

    // Each text field lacks one of the two conditions: the first has no name, the second is not in
    // use. Both end with an empty name and a flag of 0.
    SETUSERTEXTFIELDINFO(1, "", 1);
    SETUSERTEXTFIELDINFO(2, "Notes", 0);
    int16_t inUse = -1;
    EXPECT_EQ(TextName(1, &inUse), "");
    EXPECT_EQ(inUse, 0);
    EXPECT_EQ(TextName(2, &inUse), "");
    EXPECT_EQ(inUse, 0);
    EXPECT_EQ(GETALBUMFIELDCOUNT(), 3);
}

TEST_F(FieldsTest, SettingAnItemRunsNoCleanUp)
{
    DefineChoice(1, "Genre", { "Rock" });
    // Leaves the field without a first item, which would switch it off if the clean-up ran. Name
    // and count survive because only the calls that set a field's name run it.
    SETUSERCHOICEFIELDITEM(1, 0, "");
    int16_t count = 0;
    EXPECT_EQ(ChoiceName(1, &count), "Genre");
    EXPECT_EQ(count, 1);
}

TEST_F(FieldsTest, LoweringAnItemCountClearsAlbumsThatPointedPastIt)
{
    DefineChoice(1, "Genre", { "a", "b", "c", "d", "e" });
    DefineChoice(2, "Mood", { "x", "y" });
    std::vector<HALBUM> albums;
    // One album for each possible value: 0 for no choice and 1 to 5 for the items a to e.
    for (int16_t v = 0; v <= 5; ++v)
        albums.push_back(ADDALBUM(("Album " + std::to_string(v)).c_str(), nullptr, nullptr, 0, v, 2));
    SETUSERCHOICEFIELDINFO(1, "Genre", 2);
    // With two items left, values 1 and 2 still point at a and b, while 3, 4 and 5 become 0 and
    // are not lowered to 2.
    const int16_t expected[] = { 0, 1, 2, 0, 0, 0 };
    for (size_t i = 0; i < albums.size(); ++i) {
        EXPECT_EQ(GETALBUMFIELDITEMINDEX(albums[i], 3), expected[i]) << i;
        EXPECT_EQ(FieldValue(albums[i], 3), expected[i]) << i;
        // The second choice field keeps its value, so the clean-up touches only the field whose
        // count shrank.
        EXPECT_EQ(GETALBUMFIELDITEMINDEX(albums[i], 4), 2);
    }
}

TEST_F(FieldsTest, TurningATextFieldOffErasesItInEveryAlbum)
{
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    SETUSERTEXTFIELDINFO(2, "Notes", 1);
    const HALBUM a = ADDALBUM("A", "label a", "notes a", 0, 0, 0);
    const HALBUM b = ADDALBUM("B", "label b", "notes b", 0, 0, 0);
    EXPECT_EQ(FieldText(a, 3), "label a");
    EXPECT_EQ(FieldText(b, 4), "notes b");
    SETUSERTEXTFIELDINFO(1, "Label", 0);
    EXPECT_EQ(FieldText(a, 3), "notes a"); // text field 2 is now field 3
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    // Switching the field on again brings back an empty text, which proves that the old one was
    // erased and not merely hidden.
    EXPECT_EQ(FieldText(a, 3), "");
    EXPECT_EQ(FieldText(b, 3), "");
    EXPECT_EQ(FieldText(b, 4), "notes b");
}

TEST_F(FieldsTest, ChoiceItemTable)
{
    DefineChoice(1, "Genre", { "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9" });
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    struct Case {
        int16_t field, item;
        const char* text;
    };
    // Covers both ends of each list and the fields without items. With one choice and one text
    // field in use, 3 is the choice, 4 the text and 5 lies past the last field.
    const Case cases[] = {
        { 2, 0, "CD" },
        { 2, 1, "LP" },
        { 2, 2, "Cassette" },
        { 2, 3, "DAT" },
        { 2, 4, "45" },
        { 2, 5, "3\" CD" },
        { 2, 6, "" },
        { 2, -1, "" },
        { 0, 0, "" },
        { 1, 0, "" },
        { 3, 0, "g0" },
        { 3, 9, "g9" },
        { 3, 10, "" },
        { 3, -1, "" },
        { 4, 0, "" },
        { 5, 0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceItem(c.field, c.item), c.text) << c.field << "," << c.item;

    // Listing until the first empty text gives exactly the ten items.
    int16_t n = 0;
    // Ends because index 10 gives an empty text instead of failing, even though all ten items are
    // filled.
    while (!ChoiceItem(3, n).empty())
        ++n;
    EXPECT_EQ(n, 10);
}

TEST_F(FieldsTest, AlbumFieldTexts)
{
    SETUSERTEXTFIELDINFO(2, "Notes", 1);
    DefineChoice(2, "Mood", { "x", "y", "z" });
    const HALBUM one
        = AddAlbumWithSongs(std::string(60, 'T'), { { "a", "Solo", 1, 1 }, { "b", "solo", 1, 2 } });
    // Adds "Solo" after the first album's "solo". Both are the same artist, so this later spelling
    // is the one that the first album shows as well.
    const HALBUM two = AddAlbumWithSongs("Duo", { { "a", "Solo", 1, 1 }, { "b", "Other", 1, 2 } });
    const HALBUM none = ADDALBUM("Empty", "t1", std::string(30, 'n').c_str(), 4, 0, 3);
    // The 60 letters come back as 49, which fill the 50-byte buffer together with the closing NUL.
    EXPECT_EQ(FieldText(one, 0), std::string(49, 'T'));
    EXPECT_EQ(FieldText(one, 1), "Solo"); // the spelling last given
    // An album has an artist text only if its songs share one artist. Two different artists, or no
    // songs at all, give an empty text.
    EXPECT_EQ(FieldText(two, 1), "");
    EXPECT_EQ(FieldText(none, 1), "");
    EXPECT_EQ(FieldValue(none, 2), 4);
    EXPECT_EQ(GETALBUMFIELDITEMINDEX(none, 2), 4);
    // Index 3 is the second choice field, the only one in use, so the value comes from the last
    // argument of ADDALBUM.
    EXPECT_EQ(FieldValue(none, 3), 3);
    EXPECT_EQ(FieldText(none, 4), std::string(25, 'n'));
    // Past the last field the start of the buffer is still cleared, so 0 is read and not the
    // filler.
    EXPECT_EQ(FieldValue(none, 5), 0);
    EXPECT_EQ(GETALBUMFIELDITEMINDEX(none, 0), 0);
}

TEST_F(FieldsTest, DefinitionTextsAreCut)
{
    SETUSERTEXTFIELDINFO(1, std::string(30, 'L').c_str(), 1);
    EXPECT_EQ(TextName(1), std::string(20, 'L'));
    // Items can be stored in a field that has no name or count yet, including the last index, 9.
    SETUSERCHOICEFIELDITEM(2, 9, std::string(20, 'i').c_str());
    char buf[15];
    GETUSERCHOICEFIELDITEM(2, 9, buf, sizeof buf);
    EXPECT_EQ(std::string(buf), std::string(14, 'i'));
    // A choice field has ten items; a larger count is taken as ten.
    DefineChoice(1, "Genre", { "a" });
    // The count need not match the filled items: only the first one is set here, and the field
    // still reports ten.
    SETUSERCHOICEFIELDINFO(1, "Genre", 12);
    int16_t count = 0;
    ChoiceName(1, &count);
    EXPECT_EQ(count, 10);
}

TEST_F(FieldsTest, FieldContractViolations)
{
    char buf[64];
    int16_t n;
    // The field numbers 0, 3 and -1 lie just outside 1 and 2, and the buffer sizes are one byte
    // below the limit, so a check that is off by one shows up.
    EXPECT_CONTRACT_VIOLATION(GETUSERTEXTFIELDINFO(0, buf, 21, &n), "i == 1 || i == 2", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(SETUSERTEXTFIELDINFO(3, "x", 1), "i == 1 || i == 2", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETUSERCHOICEFIELDINFO(3, buf, 21, &n), "i == 1 || i == 2", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(SETUSERCHOICEFIELDINFO(-1, "x", 1), "i == 1 || i == 2", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(SETUSERCHOICEFIELDITEM(0, 0, "x"), "i == 1 || i == 2", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETUSERTEXTFIELDINFO(1, buf, 20, &n), "bufSize >= 21", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETUSERCHOICEFIELDINFO(2, buf, 20, &n), "bufSize >= 21", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETALBUMFIELDINFO(0, buf, 20, &n), "bufSize >= 21", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETUSERCHOICEFIELDITEM(1, 10, buf, 15), "index >= 0 && index < 10", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(SETUSERCHOICEFIELDITEM(1, -1, "x"), "index >= 0 && index < 10", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETUSERCHOICEFIELDITEM(1, 0, buf, 14), "bufSize >= 15", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETALBUMCHOICEFIELDITEM(2, 0, buf, 14), "bufSize >= 15", "ALBUM");
    // A valid album is needed for the buffer check, since the calls below show that a zero handle
    // is a violation of its own.
    const HALBUM album = ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    EXPECT_CONTRACT_VIOLATION(GETALBUMFIELDTEXT(album, 0, buf, 49), "bufSize >= 50", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETALBUMFIELDTEXT(0, 0, buf, 50), "XVerify(album)", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETALBUMFIELDITEMINDEX(0, 2), "XVerify(album)", "ALBUM");
}

} // namespace
