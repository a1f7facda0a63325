/*
 * Checks how a list file becomes a QStringList and back, one entry to a line. A table of contents
 * with different line ends, encodings and blank lines covers loading; the other tests cover a
 * missing file and saving, which is checked both in bytes and by loading again.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "settings/Settings.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"

namespace {

struct LoadCase {
    const char* name = "";
    QByteArray content = {};
    QStringList entries = {};
};

class ListFileLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ListFileLoad, OneEntryPerLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(IpListFileName);
    ASSERT_TRUE(WriteFileBytes(path, GetParam().content));

    // Starts with an entry of its own, to show that loading replaces the list instead of adding to
    // it.
    QStringList entries{"192.168.1.99"};
    ASSERT_TRUE(LoadListFile(path, entries));
    EXPECT_EQ(entries, GetParam().entries);
}

// CR LF is one line end, but LF CR is two, with an empty entry between. A final line end adds no
// entry, so a lone one gives a single empty entry and an empty file none.
const LoadCase loadCases[] = {
    {.name = "CrLf",
     .content = "127.0.0.2\r\n127.0.0.3\r\n",
     .entries = {"127.0.0.2", "127.0.0.3"}},
    {.name = "Lf", .content = "1\n2\n", .entries = {"1", "2"}},
    {.name = "Cr", .content = "1\r2\r", .entries = {"1", "2"}},
    {.name = "Mixed", .content = "1\r\n2\n3\r4", .entries = {"1", "2", "3", "4"}},
    {.name = "LfThenCrIsTwoLineEnds", .content = "1\n\r2", .entries = {"1", "", "2"}},
    {.name = "BlankMiddleLine",
     .content = "127.0.0.2\r\n\r\n127.0.0.3\r\n",
     .entries = {"127.0.0.2", "", "127.0.0.3"}},
    {.name = "NoFinalLineEnd", .content = "1\r\n2", .entries = {"1", "2"}},
    {.name = "OnlyALineEnd", .content = "\r\n", .entries = {""}},
    {.name = "Empty", .content = ""},
    {.name = "NotTrimmed", .content = " 1 \t\r\n", .entries = {" 1 \t"}},
    {.name = "Gbk", .content = "\xD6\xD0\xCE\xC4\r\n", .entries = {QStringLiteral("中文")}},
    {.name = "ByteOrderMark",
     .content = "\xEF\xBB\xBF"
                "127.0.0.2\r\n127.0.0.3\r\n",
     .entries = {"127.0.0.2", "127.0.0.3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListFileLoad, testing::ValuesIn(loadCases), CaseName());

TEST(ListFile, MissingFileLeavesEntries) {
    QTemporaryDir dir;
    QStringList entries{"1"};
    EXPECT_FALSE(LoadListFile(dir.filePath(AddrListFileName), entries));
    EXPECT_EQ(entries, QStringList{"1"});
}

TEST(ListFile, SaveWritesEveryEntryWithCrLfAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(AddrListFileName);
    // Longer than the next version, so any remainder of it would show.
    ASSERT_TRUE(SaveListFile(path, {"a much longer first version", "of", "the", "file"}));

    const QStringList entries{"1", "", QStringLiteral("中文")};
    ASSERT_TRUE(SaveListFile(path, entries));
    EXPECT_EQ(ReadFileBytes(path), "1\r\n\r\n\xD6\xD0\xCE\xC4\r\n");

    QStringList loaded;
    ASSERT_TRUE(LoadListFile(path, loaded));
    EXPECT_EQ(loaded, entries);

    // loaded still holds three entries here, so an empty file must clear it.
    ASSERT_TRUE(SaveListFile(path, {}));
    ASSERT_TRUE(LoadListFile(path, loaded));
    EXPECT_TRUE(loaded.isEmpty());
}

} // namespace
