/*
 * Runs the INI read, write and batch functions on real files in a temporary folder and checks the
 * returned values and the full text left on disk. Reads go through a cache that outlives a call,
 * so the fixture makes an all-null IniGetString call before and after each test, and several tests
 * vary the order of reads and writes to expose stale data. Written text is checked with
 * TempFolder::Read, which goes past that cache. Folder entries are counted where a leftover
 * temporary would show, and inodes compared where no rewrite may happen.
 */
#include "util/ini/ini_file.h"

#include "util/ini/ini_batch.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false); }
    void TearDown() override { IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false); }

    // Reads one value with the write-back flag off, so a lookup leaves the file alone. The text
    // "def" marks a missing key, while a key without a value gives an empty string.
    std::string Get(const std::string& path, const char* section, const char* key,
                    int* result = nullptr, const char* defaultValue = "def") {
        char out[256];
        int found = IniGetString(path.c_str(), section, key, out, sizeof(out), defaultValue, false);
        if (result)
            *result = found;
        return out;
    }

    TempFolder folder_;
};

TEST_F(IniFileTest, ReadsValuesByTheFileRules) {
    std::string path = folder_.Write("user.dat",
                                     "; settings\n"
                                     "[main]\n"
                                     "width=800\n"
                                     "x=1 ; old value 2\n"
                                     "semi=a;b\n"
                                     "  spaced=3\n"
                                     "blank = 7\n"
                                     "noequals\n"
                                     "width=900\n"
                                     "[mainmenu]\n"
                                     "menu=1\n"
                                     "[other]\n"
                                     "y=2\n"
                                     "last=tail");
    struct Case {
        const char* section;
        const char* key;
        int found;
        const char* value;
    } cases[] = {
        {"main", "Width", 1, "800"},      // case-insensitive key, first line wins
        {"MAIN", "x", 1, "1"},            // comment cut, then trimmed
        {"main", "semi", 1, "a"},         // a value holding ';' is cut at it
        {"main", "spaced", 1, "3"},       // reads trim the line
        {"main", "blank", 0, "def"},      // "blank " is not "blank"
        {"main", "blank ", 1, " 7"},      // nothing trimmed around '='
        {"main", "noequals", 1, ""},      // key without value
        {"main", "y", 0, "def"},          // sections end at the next header
        {"mai", "width", 1, "800"},       // header prefix test: ']' is not looked at
        {"mainmenu", "menu", 1, "1"},
        {"other", "last", 1, "tail"},     // last line without newline
        {"missing", "x", 0, "def"},
    };
    for (const Case& c : cases) {
        int found = -1;
        EXPECT_EQ(c.value, Get(path, c.section, c.key, &found)) << c.section << "/" << c.key;
        EXPECT_EQ(c.found, found) << c.section << "/" << c.key;
    }
}

// The name is compared as the prefix "[main", without the closing bracket. "[mainmenu]" comes
// first and fits it, so the exact header further down is not reached.
TEST_F(IniFileTest, SectionPrefixMatchesTheFirstHeaderThatBeginsWithIt) {
    std::string path = folder_.Write("a.ini", "[mainmenu]\nk=menu\n[main]\nk=main\n");
    EXPECT_EQ("menu", Get(path, "main", "k"));
}

TEST_F(IniFileTest, OutputIsBoundedAndTerminated) {
    std::string path = folder_.Write("a.ini", "[s]\nk=abcdef\n");
    // Room for three characters and the terminator: "abcdef" becomes "abc" and the default
    // "defaults" becomes "def". A null default gives an empty string.
    char out[4];
    EXPECT_EQ(1, IniGetString(path.c_str(), "s", "k", out, sizeof(out), nullptr, false));
    EXPECT_STREQ("abc", out);
    EXPECT_EQ(0, IniGetString(path.c_str(), "s", "none", out, sizeof(out), "defaults", false));
    EXPECT_STREQ("def", out);
    EXPECT_EQ(0, IniGetString(path.c_str(), "s", "none", out, sizeof(out), nullptr, false));
    EXPECT_STREQ("", out);
}

// The order of reads matters. The first read of [s] is remembered as missing, so the second does
// not see the file written in between. Asking for [t] replaces that remembered state, and the last
// read finds the new file.
TEST_F(IniFileTest, MissingFileIsNotReopenedForTheSameSection) {
    std::string path = folder_ / "late.ini";
    EXPECT_EQ("def", Get(path, "s", "k"));
    folder_.Write("late.ini", "[s]\nk=v\n");
    // The cache remembers that the file was missing for this section.
    EXPECT_EQ("def", Get(path, "s", "k"));
    // A read from another section rescans the file.
    EXPECT_EQ("def", Get(path, "t", "k"));
    EXPECT_EQ("v", Get(path, "s", "k"));
}

// Both files have k in a section s, so a cache that compared the section name alone would answer
// the read from b.ini with 1. A set has to reach later reads too.
TEST_F(IniFileTest, CachedSectionSeesWritesAndOtherFiles) {
    std::string a = folder_.Write("a.ini", "[s]\nk=1\nj=2\n");
    std::string b = folder_.Write("b.ini", "[s]\nk=3\n");
    EXPECT_EQ("1", Get(a, "s", "k"));
    EXPECT_EQ("2", Get(a, "s", "j"));
    EXPECT_EQ("3", Get(b, "s", "k"));
    EXPECT_EQ(1, IniSetString(a.c_str(), "s", "k", "9"));
    EXPECT_EQ("9", Get(a, "s", "k"));
}

TEST_F(IniFileTest, ReadsMoveBetweenSectionsOfOneFileInAnyOrder) {
    std::string path = folder_.Write("fonts.dat", "[a]\nk=1\n[b]\nk=2\nj=5\n[c]\nk=3\n");
    struct Read {
        const char* section;
        const char* key;
        const char* value;
    };
    // Starts with the last section and goes backwards, so a search that only reads on from its
    // last position would fail. Missing sections in between must not spoil the reads that follow,
    // and a.j is missing although [b] has a j.
    for (const Read& read : {Read{"c", "k", "3"}, Read{"a", "k", "1"}, Read{"none", "k", "def"}, Read{"b", "j", "5"},
                             Read{"none", "k", "def"}, Read{"other", "k", "def"}, Read{"b", "k", "2"},
                             Read{"a", "j", "def"}, Read{"c", "k", "3"}})
        EXPECT_EQ(read.value, Get(path, read.section, read.key)) << read.section << "." << read.key;
}

// A header is a line that begins with '[' once its line end, its comment and
// the white space around it are gone; a line is read in pieces of at most 254
// characters, and a later piece that begins with '[' is a header too.
TEST_F(IniFileTest, SectionSearchTakesHeadersAsTheLinesReadAndTrimmed) {
    // "k=" and 252 filler characters make 254, exactly one full piece. What follows starts the
    // next piece: "[s]" is taken as a header and k is 8, while "y[s]" begins with another
    // character and the section stays unfound.
    const std::string longLine = "k=" + std::string(252, 'x');
    struct Case {
        // A std::string because one case holds a zero byte, with its length of 10 given
        // explicitly. That line reads as empty, so its "[s]" does not count and the later header
        // supplies 11.
        std::string text;
        const char* value;
    } cases[] = {
        {"[s]\nk=1\n", "1"},
        {" \t\v\f[s]\r\nk=2\n", "2"},
        {"\r\n\n; comment\n  ;[s]\n[s] ; header\nk=3\n", "3"},
        {"x[s]\nk=4\n[s\nk=5\n", "5"},
        {"[S]\nk=6\n", "6"},
        {"[t]\nk=7\n" + longLine + "[s]\nk=8\n", "8"},
        {"[t]\nk=7\n" + longLine + "y[s]\nk=9\n", "def"},
        {std::string("\0[s]\nk=10\n", 10) + "[s]\nk=11\n", "11"},
        {"[t]\n[ s]\nk=12\n", "def"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each text gets its own file, so no case is answered from the section cached for the one
        // before. The number shown on a failure is one above that in the file name.
        const std::string path = folder_.Write("case" + std::to_string(n++) + ".ini", c.text);
        EXPECT_EQ(c.value, Get(path, "s", "k")) << n;
    }
}

// Parsing stops at the first character that is no digit, so "12abc" gives 12, and the space before
// "-4" is skipped.
TEST_F(IniFileTest, GetIntReadsDecimalsAndWritesTheCallersDefault) {
    std::string path = folder_.Write("n.ini", "[s]\nn=12abc\nneg= -4\n");
    int value = 0;
    EXPECT_EQ(1, IniGetInt(path.c_str(), "s", "n", &value, 5, false));
    EXPECT_EQ(12, value);
    EXPECT_EQ(1, IniGetInt(path.c_str(), "s", "neg", &value, 5, false));
    EXPECT_EQ(-4, value);
    EXPECT_EQ(0, IniGetInt(path.c_str(), "s", "missing", &value, 5, false));
    EXPECT_EQ(5, value);
    EXPECT_EQ(TempFolder::Read(path), "[s]\nn=12abc\nneg= -4\n");

    // A missing key still returns 0 when its default is stored. The next call passes 0 as default,
    // so its 14 can only come from the file.
    EXPECT_EQ(0, IniGetInt(path.c_str(), "s", "saveinfo", &value, 14, true));
    EXPECT_EQ(14, value);
    EXPECT_EQ("[s]\nsaveinfo=14\nn=12abc\nneg= -4\n", TempFolder::Read(path));
    EXPECT_EQ(1, IniGetInt(path.c_str(), "s", "saveinfo", &value, 0, true));
    EXPECT_EQ(14, value);
}

TEST_F(IniFileTest, GetStringWritesTheDefaultBackOnlyWhenAsked) {
    std::string path = folder_.Write("w.ini", "[s]\n");
    char out[32];
    IniGetString(path.c_str(), "s", "name", out, sizeof(out), "Bob", false);
    EXPECT_EQ("[s]\n", TempFolder::Read(path));
    // A null default leaves nothing to write, even with the flag on.
    IniGetString(path.c_str(), "s", "name", out, sizeof(out), nullptr, true);
    EXPECT_EQ("[s]\n", TempFolder::Read(path));
    IniGetString(path.c_str(), "s", "name", out, sizeof(out), "Bob", true);
    EXPECT_EQ("[s]\nname=Bob\n", TempFolder::Read(path));
}

// A replaced line is built anew from the caller's key and value: "A=1 ; c" becomes "a=5", without
// the old spelling or comment. Where the last line lacks a line end, one is added before the new
// text.
TEST_F(IniFileTest, SetStringRewritesByTheRules) {
    struct Case {
        const char* name;
        const char* before;  // null: no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"new key goes first in its section", "[a]\nx=1\n[main]\nold=1\n; keep\n", "main", "new",
         "v", "[a]\nx=1\n[main]\nnew=v\nold=1\n; keep\n"},
        {"existing key replaced in place", "[main]\nA=1 ; c\nb=2\n", "main", "a", "5",
         "[main]\na=5\nb=2\n"},
        {"same key in another section untouched", "[x]\nk=1\n[y]\nk=2\n", "y", "k", "3",
         "[x]\nk=1\n[y]\nk=3\n"},
        {"missing section appended", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"missing file created", nullptr, "main", "k", "v", "[main]\nk=v\n"},
        {"last line without newline", "[a]\nx=1", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"header without newline", "[a]", "a", "k", "v", "[a]\nk=v\n"},
        {"indented key is appended again", "[s]\n  k=1\n", "s", "k", "2",
         "[s]\n  k=1\n[s]\nk=2\n"},
        {"comments and blank lines kept", "; top\n\n[s]\n\n k ; x\nz=1\n", "s", "z", "2",
         "; top\n\n[s]\n\n k ; x\nz=2\n"},
    };
    for (const Case& c : cases) {
        // The case's index names its file. The loop variable has to stay a reference, as a copy
        // would lie outside the array and spoil the pointer difference.
        std::string path = folder_ / (std::string("set_") + std::to_string(&c - cases) + ".ini");
        if (c.before)
            folder_.Write(path.substr(folder_.Path().size() + 1), c.before);
        EXPECT_EQ(1, IniSetString(path.c_str(), c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(c.after, TempFolder::Read(path)) << c.name;
    }
}

// Writing and reading look for keys differently. The set does not match the indented line and
// appends a second [s] with k=2, while a read trims lines and stops at the first k, so it still
// gives 1.
TEST_F(IniFileTest, IndentedKeyKeepsReadingTheFirstOccurrence) {
    std::string path = folder_.Write("i.ini", "[s]\n  k=1\n");
    IniSetString(path.c_str(), "s", "k", "2");
    EXPECT_EQ("1", Get(path, "s", "k"));
}

// Section and key differ from the file only in case and the value is the same, so nothing needs
// writing. A replacement by a new file would change the inode, a write in place the modification
// time.
TEST_F(IniFileTest, UnchangedValueLeavesTheFileUntouched) {
    std::string path = folder_.Write("u.ini", "[s]\nk=v\n");
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    EXPECT_EQ(1, IniSetString(path.c_str(), "S", "K", "v"));
    struct stat after;
    ASSERT_EQ(0, stat(path.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(IniFileTest, SetIntAndNoTemporaryFilesLeft) {
    std::string path = folder_.Write("n.ini", "[s]\n");
    EXPECT_EQ(1, IniSetInt(path.c_str(), "s", "key", -3));
    EXPECT_EQ("[s]\nkey=-3\n", TempFolder::Read(path));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(1, entries);
}

TEST_F(IniFileTest, FailedWritesAreReportedAndChangeNothing) {
    // No folder to hold the temporary file.
    EXPECT_EQ(0, IniSetString((folder_ / "none/x.ini").c_str(), "s", "k", "1"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none"));
    // The old "file" cannot be read: it is a folder, and stays one.
    std::filesystem::create_directory(folder_ / "dir.ini");
    EXPECT_EQ(0, IniSetString((folder_ / "dir.ini").c_str(), "s", "k", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "dir.ini"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder_.Path()),
                               std::filesystem::directory_iterator()));
}

TEST_F(IniFileTest, ARewriteKeepsTheFilesModeAndAFileThatMayNotBeWrittenStaysAsItWas) {
    std::string readOnly = folder_.Write("ro.ini", "[s]\nk=1\n");
    std::string secret = folder_.Write("secret.ini", "[s]\nk=1\n");
    ASSERT_EQ(0, chmod(readOnly.c_str(), 0444));
    ASSERT_EQ(0, chmod(secret.c_str(), 0600));
    // A user who may write the folder but not the file (root may write any
    // file, so the child takes an unprivileged user's rights).
    ASSERT_EQ(0, chmod(folder_.Path().c_str(), 0777));
    // Rights are dropped in a child because a process that gives up root this way cannot take it
    // back, and the later cases need the original rights.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is changed, the process may no longer change its
        // group. Exit code 2 keeps a failed drop apart from the set's own 0 and 1.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        _exit(IniSetString(readOnly.c_str(), "s", "k", "2"));
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("[s]\nk=1\n", TempFolder::Read(readOnly));

    // Whoever may write it gets the change, and the file keeps its mode.
    struct Case {
        const std::string& path;
        mode_t mode;
    };
    for (const Case& c : {Case{secret, 0600}, Case{readOnly, 0444}}) {
        SCOPED_TRACE(c.path);
        // Root alone can write a file of mode 0444, so other users skip this case.
        if (c.mode == 0444 && getuid() != 0)
            continue;
        EXPECT_EQ(1, IniSetString(c.path.c_str(), "s", "k", "2"));
        EXPECT_EQ("[s]\nk=2\n", TempFolder::Read(c.path));
        struct stat info;
        ASSERT_EQ(0, stat(c.path.c_str(), &info));
        EXPECT_EQ(c.mode, info.st_mode & 07777);
    }
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder_.Path()),
                               std::filesystem::directory_iterator()));
}

TEST_F(IniFileTest, DataNamesResolveWithoutRegardToCase) {
    folder_.Write("Settings/User.DAT", "[Main]\nWidth=1024\n");
    // Differs from the real path in case and separators. The set must reach that same file; a
    // second one in lower case would leave User.DAT without the height line.
    std::string name = folder_.Path() + "\\settings\\user.dat";
    EXPECT_EQ("1024", Get(name, "main", "width"));
    EXPECT_EQ(1, IniSetString(name.c_str(), "main", "height", "768"));
    EXPECT_EQ("[Main]\nheight=768\nWidth=1024\n", TempFolder::Read(folder_ / "Settings/User.DAT"));
}

// New keys go to the top of their section, so ten sets in rising order end with entry9 first.
// entry0 existed and is replaced where it stood, below the others, and [new] is appended after
// [main].
TEST_F(IniFileTest, ABatchWritesItsKeysInOneRewriteAndReadsSeeThemMeanwhile) {
    std::string path = folder_.Write("user.dat", "[quick]\nentry0=old\n[main]\nwidth=800\n");
    {
        IniWriteBatch batch(path.c_str());
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(1, IniSetInt(path.c_str(), "quick", ("entry" + std::to_string(i)).c_str(), i));
        {
            // A batch opened on a path that already has one joins it: neither its Commit nor the
            // end of its scope writes the file.
            IniWriteBatch joined(path.c_str());
            EXPECT_EQ(1, IniSetString(path.c_str(), "new", "k", "v"));
            EXPECT_TRUE(joined.Commit()) << "the enclosing batch writes";
        }
        EXPECT_EQ("[quick]\nentry0=old\n[main]\nwidth=800\n", TempFolder::Read(path)) << "nothing written yet";
        // Answered from the pending content, since the file has neither entry9 nor [new] yet.
        EXPECT_EQ("9", Get(path, "quick", "entry9"));
        EXPECT_EQ("v", Get(path, "new", "k"));
        EXPECT_EQ("800", Get(path, "main", "width"));
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(1, IniSetString(path.c_str(), "main", "width", "1024")) << "after the commit a set writes at once";
    }
    // Read after the batch object is gone, so this also shows that its end does not write older
    // content over width=1024.
    EXPECT_EQ("[quick]\nentry9=9\nentry8=8\nentry7=7\nentry6=6\nentry5=5\nentry4=4\nentry3=3\nentry2=2\n"
              "entry1=1\nentry0=0\n[main]\nwidth=1024\n[new]\nk=v\n",
              TempFolder::Read(path));
    EXPECT_EQ("1024", Get(path, "main", "width"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder_.Path()),
                               std::filesystem::directory_iterator()));
}

TEST_F(IniFileTest, ABatchWithoutChangesOrThatCannotWriteLeavesTheFileAsItWas) {
    std::string path = folder_.Write("u.ini", "[s]\nk=v\n");
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    {
        IniWriteBatch batch(path.c_str());
        IniSetString(path.c_str(), "s", "k", "v");
        EXPECT_TRUE(batch.Commit());
    }
    struct stat after;
    ASSERT_EQ(0, stat(path.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);

    const std::string missing = folder_ / "none/user.dat";
    IniWriteBatch batch(missing.c_str());
    // Within a batch a set changes pending content only, so it returns 1 although the folder is
    // missing. The failure appears at Commit, whose result therefore has to be checked.
    EXPECT_EQ(1, IniSetString(missing.c_str(), "s", "k", "1"));
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none"));
}

}  // namespace
