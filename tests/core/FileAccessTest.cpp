/*
 * Checks the static helpers of CFileAccess against real files in a temporary directory: joining
 * and cutting paths, finding a file and its absolute path, and reading its bytes. QueryStatus and
 * ReadWhole return a bool and fill a string given by the caller. The tests set that string
 * beforehand, to see that success replaces it and failure leaves it alone. Rules on letter case
 * are tested outside Windows and rules on file sharing on Windows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/CTempDirectory.h"
#include "TestSupport.h"
#include "fileio/CFileAccess.h"

using coretest::SameBytes;
using coretest::WriteBytes;

namespace {

// A string rather than a char, so that "dir" + kSep joins text; a literal plus a char would move a
// pointer.
const std::string kSep(1, CFileAccess::kSeparator);

TEST(FileAccess, JoinPathPutsOneSeparatorBetween) {
    EXPECT_EQ("dir" + kSep + "Macro.txt", CFileAccess::JoinPath("dir", "Macro.txt"));
    // An empty directory still gets the separator, so the result is not the bare file name.
    EXPECT_EQ(kSep + "Macro.txt", CFileAccess::JoinPath("", "Macro.txt"));
}

TEST(FileAccess, DirectoryOfCutsAtTheLastSeparator) {
    EXPECT_EQ("a" + kSep + "b", CFileAccess::DirectoryOf("a" + kSep + "b" + kSep + "f.txt"));
    // The separator itself is cut off too, so a file directly below the root and a name without a
    // directory both give an empty string.
    EXPECT_EQ("", CFileAccess::DirectoryOf(kSep + "f.txt"));
    EXPECT_EQ("", CFileAccess::DirectoryOf("f.txt"));
}

TEST(FileAccess, QueryStatusOfAMissingFileLeavesThePathAlone) {
    CTempDirectory dir;
    // The three calls share this string, so one check at the end covers a missing file, a missing
    // directory and an empty path.
    std::string absolute = "untouched";
    EXPECT_FALSE(CFileAccess::QueryStatus(dir.File("none.txt"), absolute));
    EXPECT_FALSE(CFileAccess::QueryStatus(dir.File("no-dir") + kSep + "none.txt", absolute));
    EXPECT_FALSE(CFileAccess::QueryStatus("", absolute));
    EXPECT_EQ("untouched", absolute);
}

TEST(FileAccess, QueryStatusGivesTheAbsolutePath) {
    CTempDirectory dir;
    WriteBytes(dir.File("f.txt"), "x");
    // The directory must exist, since on POSIX systems a path through a missing directory cannot
    // be resolved, even when ".." leaves it again at once.
    std::filesystem::create_directory(dir.File("sub"));
    std::string absolute;
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("sub") + kSep + ".." + kSep + "f.txt", absolute));
    EXPECT_EQ(dir.File("f.txt"), absolute);
}

TEST(FileAccess, ANameInOtherLetterCaseReachesTheFile) {
    CTempDirectory dir;
    WriteBytes(dir.File("CommTemp.txt"), "templates");
    std::string absolute;
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("Commtemp.txt"), absolute));
    std::string bytes;
    ASSERT_TRUE(CFileAccess::ReadWhole(absolute, bytes));
    EXPECT_EQ("templates", bytes);
#ifndef _WIN32
    EXPECT_EQ(dir.File("CommTemp.txt"), absolute);  // the entry that really exists
#endif
}

#ifndef _WIN32
TEST(FileAccess, ExactSpellingWinsOverCaseVariants) {
    CTempDirectory dir;
    // The two names differ only in the case of one letter, and each must lead to its own file, so
    // a search that ignores case may run only after the exact name was not found.
    WriteBytes(dir.File("CommTemp.txt"), "upper T");
    WriteBytes(dir.File("Commtemp.txt"), "lower t");
    std::string absolute;
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("Commtemp.txt"), absolute));
    EXPECT_EQ(dir.File("Commtemp.txt"), absolute);
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("CommTemp.txt"), absolute));
    EXPECT_EQ(dir.File("CommTemp.txt"), absolute);
}

TEST(FileAccess, AmongCaseVariantsTheFirstInByteOrderIsTaken) {
    CTempDirectory dir;
    // None of the three is spelled like the name asked for. Upper case letters come before lower
    // case in byte order, so COMMTEMP.TXT is first, then CommTemp.TXT, then commtemp.txt. The
    // winner is created second, so taking the oldest or the newest file would fail.
    WriteBytes(dir.File("commtemp.txt"), "a");
    WriteBytes(dir.File("COMMTEMP.TXT"), "b");
    WriteBytes(dir.File("CommTemp.TXT"), "c");
    std::string absolute;
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("Commtemp.txt"), absolute));
    EXPECT_EQ(dir.File("COMMTEMP.TXT"), absolute);
}
#endif

TEST(FileAccess, ReadWholeKeepsEveryByte) {
    CTempDirectory dir;
    // CR LF, a lone CR, NUL, Ctrl-Z (the end of a file in text mode) and bytes above 127.
    const std::string bytes("line 1\r\nline 2\rline 3\n\0\x1A\xE9\xFF end", 30);
    WriteBytes(dir.File("bytes.txt"), bytes);
    std::string read = "previous";
    ASSERT_TRUE(CFileAccess::ReadWhole(dir.File("bytes.txt"), read));
    EXPECT_TRUE(SameBytes(bytes, read));
}

TEST(FileAccess, ReadWholeOfAnEmptyFileGivesNoBytes) {
    CTempDirectory dir;
    WriteBytes(dir.File("empty.txt"), "");
    std::string read = "previous";
    // An empty file counts as read: the result is true and the old content is gone, unlike a
    // failure, which gives false and keeps it.
    ASSERT_TRUE(CFileAccess::ReadWhole(dir.File("empty.txt"), read));
    EXPECT_EQ("", read);
}

TEST(FileAccess, ReadWholeThatFailsLeavesTheBytesAlone) {
    CTempDirectory dir;
    std::filesystem::create_directory(dir.File("a directory"));
    std::string read = "previous";
    EXPECT_FALSE(CFileAccess::ReadWhole(dir.File("missing.txt"), read));
    std::string absolute;
    ASSERT_TRUE(CFileAccess::QueryStatus(dir.File("a directory"), absolute));  // it exists...
    EXPECT_FALSE(CFileAccess::ReadWhole(absolute, read));                      // ...but is no file
    EXPECT_EQ("previous", read);
}

#ifdef _WIN32
TEST(FileAccess, AFileHeldWithoutSharingCannotBeRead) {
    CTempDirectory dir;
    WriteBytes(dir.File("held.txt"), "bytes");
    win::UniqueFile held = coretest::HoldWithoutSharing(dir.File("held.txt"));
    ASSERT_TRUE(held) << "cannot hold the file open";
    std::string read = "previous";
    EXPECT_FALSE(CFileAccess::ReadWhole(dir.File("held.txt"), read));
    EXPECT_EQ("previous", read);
    // Closes the handle, so the next read shows that the hold alone caused the failure.
    held.reset();
    EXPECT_TRUE(CFileAccess::ReadWhole(dir.File("held.txt"), read));
    EXPECT_EQ("bytes", read);
}

// Two programs reading the same templates file at once (two tavelin runs,
// or the add-in and tavelin) must both get it; only a writer keeps them out.
TEST(FileAccess, AFileAnotherReaderHoldsCanBeReadButNotOneBeingWritten) {
    CTempDirectory dir;
    WriteBytes(dir.File("shared.txt"), "bytes");
    {
        // This handle shares reading only, so ReadWhole gets the file only if it asks for no write
        // access. The block closes the handle before the writer opens; otherwise its share mode
        // would refuse GENERIC_WRITE.
        const win::UniqueFile reader(::CreateFileA(dir.File("shared.txt").c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(reader) << "cannot open the file for reading";
        std::string read;
        EXPECT_TRUE(CFileAccess::ReadWhole(dir.File("shared.txt"), read));
        EXPECT_EQ("bytes", read);
    }
    // The writer itself shares both reading and writing, so the refusal must come from ReadWhole,
    // which does not open a file while another handle may write to it.
    const win::UniqueFile writer(::CreateFileA(dir.File("shared.txt").c_str(), GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer) << "cannot open the file for writing";
    std::string read = "previous";
    EXPECT_FALSE(CFileAccess::ReadWhole(dir.File("shared.txt"), read));
    EXPECT_EQ("previous", read);
}
#endif

}  // namespace
