/*
 * Checks that INI text can be read and changed without disturbing the bytes around a change. Two
 * tables drive the writing and the integer reading: each row brings its own file content and
 * expected result, and runs as a test of its own. A write is judged by the whole content
 * afterwards, so a change to any other line fails it. Strings, section listings, the trip to disk
 * and the byte-order mark have tests of their own. Chinese text is expected as GBK bytes.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "settings/IniFile.h"
#include "tests/support/NamedCase.h"

namespace {

// The text with each '#' made a NUL byte.
QByteArray withNul(const char* text) {
    // The NUL is put in afterwards because a QByteArray made from a C string ends at the first
    // NUL. Text passed here can therefore hold no real '#'.
    return QByteArray(text).replace('#', '\0');
}

// One row: an IniFile is made from before, write is applied to it once, and after is the complete
// content expected. The members stay in this order, as the designated initialisers of the table
// require.
struct WriteCase {
    const char* name = "";
    QByteArray before = {};
    // A callable, so that a row can choose between writeInteger and writeString along with the
    // section, key and value.
    std::function<void(IniFile&)> write = {};
    QByteArray after = {};
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheWrittenLines) {
    IniFile ini(GetParam().before);
    GetParam().write(ini);
    // std::string keeps its length, so bytes after a NUL are compared too, and a mismatch is
    // printed as text.
    EXPECT_EQ(ini.content().toStdString(), GetParam().after.toStdString());
}

// A replaced line takes the key's spelling from the call, while the section header stays as it
// was. A new key goes after the section's last key, ahead of blank lines and comments. Added lines
// end in CR LF even in a file that uses LF, and an unfinished last line is ended first. Writing
// the value already there changes nothing. A line break inside a value is dropped, or
// "1.2\r\nUserType=7" would add a second key. A line holding a NUL does not count as the key, so a
// new line is added before it.
const WriteCase writeCases[] = {
    {.name = "ReplaceInPlace",
     .before = "[A]\r\nx=1\r\ny=2\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"x", 5); },
     .after = "[A]\r\nx=5\r\ny=2\r\n"},
    {.name = "CaseInsensitiveMatch",
     .before = "[timer]\r\ninterval=1\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"TIMER", u"Interval", 30); },
     .after = "[timer]\r\nInterval=30\r\n"},
    {.name = "PacingBecomesOneLine",
     .before = "[TTS]\r\nVolume=5\r\npacing=3\r\nSpeaker=0\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"TTS", u"Pacing", 7); },
     .after = "[TTS]\r\nVolume=5\r\nPacing=7\r\nSpeaker=0\r\n"},
    {.name = "AppendAfterLastKeyBeforeBlankLines",
     .before = "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"z", 3); },
     .after = "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {.name = "AppendBeforeTrailingComment",
     .before = "[A]\r\nx=1\r\n; about B\r\n[B]\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"z", 3); },
     .after = "[A]\r\nx=1\r\nz=3\r\n; about B\r\n[B]\r\n"},
    {.name = "AppendToEmptySection",
     .before = "[A]\r\n[B]\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"z", 3); },
     .after = "[A]\r\nz=3\r\n[B]\r\n"},
    {.name = "NewSectionAtEnd",
     .before = "[A]\r\nx=1\r\n",
     .write = [](IniFile& i) { i.writeString(u"C", u"k", "v"); },
     .after = "[A]\r\nx=1\r\n[C]\r\nk=v\r\n"},
    {.name = "NewSectionInEmptyFile",
     .before = "",
     .write = [](IniFile& i) { i.writeInteger(u"C", u"k", -4); },
     .after = "[C]\r\nk=-4\r\n"},
    {.name = "LastLineWithoutLineEnd",
     .before = "[A]\r\nx=1",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"z", 3); },
     .after = "[A]\r\nx=1\r\nz=3\r\n"},
    {.name = "NewSectionAfterLastLineWithoutLineEnd",
     .before = "[A]\nx=1",
     .write = [](IniFile& i) { i.writeString(u"C", u"k", "v"); },
     .after = "[A]\nx=1\r\n[C]\r\nk=v\r\n"},
    {.name = "ForeignLinesAndLineEndsKept",
     .before =
         "; top\n[DEBUG]\nUserType=2\nDebugOption=0\nUnknown line\n\n[CHARCODE]\rCharCode=1\r",
     .write = [](IniFile& i) { i.writeInteger(u"DEBUG", u"DebugOption", 1); },
     .after =
         "; top\n[DEBUG]\nUserType=2\nDebugOption=1\nUnknown line\n\n[CHARCODE]\rCharCode=1\r"},
    {.name = "UnchangedValueKeepsHandLayout",
     .before = "[A]\r\n  x = 1  \r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"x", 1); },
     .after = "[A]\r\n  x = 1  \r\n"},
    {.name = "OnlyFirstOfDuplicateSections",
     .before = "[A]\r\nx=1\r\n[a]\r\nx=2\r\n",
     .write = [](IniFile& i) { i.writeInteger(u"A", u"x", 9); },
     .after = "[A]\r\nx=9\r\n[a]\r\nx=2\r\n"},
    {.name = "LineBreaksInValueDropped",
     .before = "[LED]\r\n",
     .write = [](IniFile& i) { i.writeString(u"LED", u"IP", "1.2\r\nUserType=7"); },
     .after = "[LED]\r\nIP=1.2UserType=7\r\n"},
    {.name = "LineWithNulKeptAsWritten",
     .before = withNul("[LED]\r\nIP=1.2#3\r\n"),
     .write = [](IniFile& i) { i.writeString(u"LED", u"IP", "10.0.0.1"); },
     .after = withNul("[LED]\r\nIP=10.0.0.1\r\nIP=1.2#3\r\n")},
    {.name = "ChineseTextInGbk",
     .before = "[LED]\r\n",
     .write = [](IniFile& i) { i.writeString(u"LED", u"IP", QStringLiteral("中文")); },
     .after = "[LED]\r\nIP=\xD6\xD0\xCE\xC4\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, testing::ValuesIn(writeCases), CaseName());

// An expected 2 means that the key was not found or its value was refused. Rows that should find a
// value therefore never use 2 as that value.
struct ReadCase {
    const char* name = "";
    QByteArray content = {};
    // Points at a string literal, which lasts as long as the program, so the row need not own it.
    const char16_t* key = {};
    int expected = {}; // the default is 2
};

class IniReadInteger : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadInteger, YieldsValueOrDefault) {
    const IniFile ini(GetParam().content);
    EXPECT_EQ(ini.readInteger(u"LED", GetParam().key, 2), GetParam().expected);
}

// The whole value must be a number: 1x gives the default, not 1. 4294967296 is 2^32, which would
// wrap to 0 in 32 bits; the default shows that it was refused. A key counts only inside its own
// section, so one in [DEBUG] or before any header is not used.
const ReadCase readCases[] = {
    {.name = "Plain", .content = "[LED]\r\nLEDBaud=1\r\n", .key = u"LEDBaud", .expected = 1},
    {.name = "CaseInsensitiveNames",
     .content = "[led]\r\nledbaud=0\r\n",
     .key = u"LEDBaud",
     .expected = 0},
    {.name = "SpacesAroundNameAndValue",
     .content = "[ LED ]\r\n  LEDBaud =  7 \r\n",
     .key = u"LEDBaud",
     .expected = 7},
    {.name = "Negative", .content = "[LED]\r\nLEDBaud=-3\r\n", .key = u"LEDBaud", .expected = -3},
    {.name = "MissingKey", .content = "[LED]\r\nLEDAddr=1\r\n", .key = u"LEDBaud", .expected = 2},
    {.name = "MissingSection",
     .content = "[DEBUG]\r\nLEDBaud=1\r\n",
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "KeyBeforeAnySection",
     .content = "LEDBaud=1\r\n[LED]\r\n",
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "Letters", .content = "[LED]\r\nLEDBaud=abc\r\n", .key = u"LEDBaud", .expected = 2},
    {.name = "TrailingLetters",
     .content = "[LED]\r\nLEDBaud=1x\r\n",
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "Empty", .content = "[LED]\r\nLEDBaud=\r\n", .key = u"LEDBaud", .expected = 2},
    {.name = "TooLarge",
     .content = "[LED]\r\nLEDBaud=4294967296\r\n",
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "CommentedOut",
     .content = "[LED]\r\n;LEDBaud=1\r\n",
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "FirstOfDuplicates",
     .content = "[LED]\r\nLEDBaud=1\r\nLEDBaud=0\r\n",
     .key = u"LEDBaud",
     .expected = 1},
    {.name = "PacingUnderEitherSpelling",
     .content = "[LED]\r\nPacing=9\r\n",
     .key = u"pacing",
     .expected = 9},
    {.name = "NulInTheValue",
     .content = withNul("[LED]\r\nLEDBaud=1#2\r\n"),
     .key = u"LEDBaud",
     .expected = 2},
    {.name = "NulAfterTheValue",
     .content = withNul("[LED]\r\nLEDBaud=1#\r\n"),
     .key = u"LEDBaud",
     .expected = 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniReadInteger, testing::ValuesIn(readCases), CaseName());

TEST(IniReadString, PresentEmptyOrMissing) {
    const IniFile ini("[LED]\r\nIP = 10.0.0.1 \r\nSN=\r\nGW=\xD6\xD0\xCE\xC4\r\n");
    EXPECT_EQ(ini.readString(u"led", u"ip", "d"), "10.0.0.1");
    // A key that is present but empty gives the empty string; only a missing key, like BC below,
    // gives the default.
    EXPECT_EQ(ini.readString(u"LED", u"SN", "d"), "");
    EXPECT_EQ(ini.readString(u"LED", u"GW", "d"), QStringLiteral("中文"));
    EXPECT_EQ(ini.readString(u"LED", u"BC", "d"), "d");
}

TEST(IniEntries, ListKeysAndValuesOfOneSectionInOrder) {
    const IniFile ini("[A]\r\nx=1\r\n; c\r\n\r\nY = 2 \r\n[B]\r\nz=3\r\n");
    using Entries = QList<std::pair<QString, QString>>;
    // Section names match in either case, yet the keys come back as spelled in the file. Comments
    // and blank lines are left out, and values are trimmed.
    EXPECT_EQ(ini.entries(u"a"), (Entries{{"x", "1"}, {"Y", "2"}}));
    EXPECT_TRUE(ini.entries(u"C").isEmpty());
}

TEST(IniFileOnDisk, SaveAndLoadKeepBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    // A missing file gives no value at all, which a caller can tell from an empty file.
    EXPECT_FALSE(IniFile::load(path).has_value());
    // LF, CR LF and CR mixed, GBK bytes and no final line end: any tidying on the way to disk or
    // back would show.
    const QByteArray content("; c\n[A]\r\nx=1\r\n\r\n[B]\rIP=\xD6\xD0\xCE\xC4");
    ASSERT_TRUE(IniFile(content).save(path));
    const std::optional<IniFile> loaded = IniFile::load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->content(), content);
}

// An editor's UTF-8 byte-order mark before the first section neither hides it nor is lost.
TEST(IniByteOrderMark, IsPassedOverAndWrittenBack) {
    // Taken as part of the first line, the three mark bytes would hide the section header, and
    // ComType would read as the default 1 instead of 2.
    IniFile ini("\xEF\xBB\xBF[COMUNICATION]\r\nComType=2\r\nCom1=/dev/ttyUSB0\r\n");
    EXPECT_EQ(ini.readInteger(u"COMUNICATION", u"ComType", 1), 2);
    // The new key must join the existing section; a header that was not recognised would lead to a
    // second one at the end.
    ini.writeInteger(u"COMUNICATION", u"ComSelect", 3);
    EXPECT_EQ(ini.content(),
              "\xEF\xBB\xBF[COMUNICATION]\r\nComType=2\r\nCom1=/dev/ttyUSB0\r\nComSelect=3\r\n");
}

} // namespace
