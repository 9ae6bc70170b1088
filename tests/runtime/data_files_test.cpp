// The data folder as users have it: files in other encodings, far too long,
// binary, cut short, or a folder, pipe or device where a file belongs; links
// that point elsewhere; and a first start that was killed half-way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/data_folder.h"
#include "runtime/files.h"
#include "runtime/shipped_copy.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test gets its own mkdtemp folder, removed whole in TearDown. write uses binary mode so the
// bytes, line ends included, reach the file exactly as given.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skimtrak-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path fifo(const std::string& name) {
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros return from the function and
    // work only in functions returning void.
    EXPECT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
    return dir / name;
  }
  fs::path dir;
};

// UTF-16 bytes of a text, with the byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian) {
  // The mark comes first, then each 16-bit unit as two bytes in the chosen order. A character
  // outside the basic plane is already two units in the u16string, so it needs no handling here.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::string shipped(const std::string& name) {
  std::ifstream in(fs::path(SKIMTRAK_SOURCE_DATA_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every case must come out as the same lines from both readers. CR LF, CR and LF line ends are
// removed, and a last line end adds no empty line.
TEST_F(DataFiles, EveryEncodingAnEditorSavesIsDecoded) {
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"UTF-8", "élève\r\nnext", {"élève", "next"}},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "élève\r\nnext\r\n",
       {"élève", "next"}},
      {"UTF-16 little-endian", utf16(u"élève\r\nnext\r\n", false), {"élève", "next"}},
      {"UTF-16 big-endian", utf16(u"élève\r\nnext\r\n", true), {"élève", "next"}},
      {"UTF-16 with a character outside the basic plane", utf16(u"clef \U0001D11E\nend", false), {"clef 𝄞", "end"}},
      {"UTF-16 with CR line ends", utf16(u"a\rb\r", true), {"a", "b"}},
      {"Windows-1252", "caf\xe9\r\n\x80 \x9c\r\n", {"café", "€ œ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = write("t.txt", c.bytes);
    const TextRead lines = readTextLines(path, 40);
    ASSERT_TRUE(lines.ok()) << lines.problem.describe();
    EXPECT_EQ(lines.items, c.lines);
    EXPECT_EQ(readTextFields(path, 40).items, c.lines);
  }
}

// UTF-16 without a byte-order mark must count as not text, unlike the marked UTF-16 that was
// decoded above.
TEST_F(DataFiles, WhatIsNotATextFileIsReportedAsSuch) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NUL bytes", std::string("Recognition\0Span\r\n", 18)},
      {"UTF-16 without a byte-order mark", std::string("a\0b\0\r\0\n\0", 8)},
      {"a picture", shipped("pic1.bmp")},
      {"control characters", "\x01\x02\x03\x04\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = write("t.txt", c.bytes);
    EXPECT_EQ(readTextLines(path, 40).problem.kind, FileProblem::NotText);
    EXPECT_EQ(readTextFields(path, 33).problem.kind, FileProblem::NotText);
    EXPECT_EQ(readTextLines(path, 40).problem.describe(), "it is not a text file");
  }
}

TEST_F(DataFiles, FoldersPipesDevicesAndMissingFilesSayWhatStandsThere) {
  fs::create_directory(dir / "folder.txt");
  fifo("pipe.txt");  // opening it must not wait for a writer
  // Links are followed: a link to a device reads as NotAFile, and a link to no file reads as
  // Missing.
  fs::create_symlink("/dev/zero", dir / "device.txt");
  fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
  const struct {
    const char* name;
    FileProblem::Kind kind;
  } cases[] = {
      {"folder.txt", FileProblem::Folder},    {"pipe.txt", FileProblem::NotAFile},
      {"device.txt", FileProblem::NotAFile},  {"missing.txt", FileProblem::Missing},
      {"dangling.txt", FileProblem::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readTextLines(dir / c.name, 40).problem.kind, c.kind);
    EXPECT_EQ(readTextFields(dir / c.name, 30).problem.kind, c.kind);
    EXPECT_EQ(checkBitmap(dir / c.name).kind, c.kind);
    // readWholeLines must convert to false for every one of these targets.
    EXPECT_FALSE(readWholeLines(dir / c.name));
  }
  if (::geteuid() != 0) {  // root reads every file whatever its mode
    const fs::path locked = write("locked.txt", "secret\r\n");
    // With no permissions, the file exists but cannot be opened. It must be reported as Unreadable
    // with a message containing "ermission", which matches either capital.
    fs::permissions(locked, fs::perms::none);
    const TextRead read = readTextLines(locked, 40);
    EXPECT_EQ(read.problem.kind, FileProblem::Unreadable);
    EXPECT_NE(read.problem.describe().find("ermission"), std::string::npos) << read.problem.describe();
  }
}

TEST_F(DataFiles, TheTableHoldsWhatTheFirstLinesGiveHoweverLongTheFileIs) {
  std::string numbered;
  for (int n = 1; n <= 45; ++n) numbered += "line " + std::to_string(n) + "\r\n";
  // 45 numbered lines come first, then 4 MiB of empty lines. The readers must stop at their limit,
  // 40 lines or 33 fields, and return just the first lines.
  const fs::path endless = write("endless.txt", numbered + std::string(4 << 20, '\n') + "\0binary tail");
  const TextRead lines = readTextLines(endless, 40);
  ASSERT_TRUE(lines.ok());
  ASSERT_EQ(lines.items.size(), 40u);
  EXPECT_EQ(lines.items.front(), "line 1");
  EXPECT_EQ(lines.items.back(), "line 40");
  const TextRead fields = readTextFields(endless, 33);
  ASSERT_EQ(fields.items.size(), 33u);
  EXPECT_EQ(fields.items.back(), "line 33");

  // One line far longer than any table needs: cut, and the next line is the next entry.
  const fs::path longLine = write("long.txt", std::string(3 << 20, 'x') + "\r\nsecond\r\nthird");
  // With a limit of 2, the 3 MiB line is cut to its first kMaxLineBytes bytes and "second" follows
  // it; "third" is past the limit.
  const TextRead cut = readTextLines(longLine, 2);
  ASSERT_TRUE(cut.ok());
  ASSERT_EQ(cut.items.size(), 2u);
  EXPECT_EQ(cut.items[0], std::string(kMaxLineBytes, 'x'));
  EXPECT_EQ(cut.items[1], "second");
  EXPECT_EQ(readTextFields(longLine, 2).items, (Lines{std::string(kMaxLineBytes, 'x'), "second"}));

  // A cut through a character does not turn a UTF-8 file into Windows-1252.
  const fs::path straddling = write("utf8.txt", std::string(kMaxLineBytes - 1, 'a') + "é\r\nélève\r\n");
  const TextRead utf8 = readTextLines(straddling, 40);
  ASSERT_EQ(utf8.items.size(), 2u);
  EXPECT_EQ(utf8.items[0], std::string(kMaxLineBytes - 1, 'a'));
  EXPECT_EQ(utf8.items[1], "élève");
}

// The file reader must split into the same fields as readFields on the same string, both with room
// to spare (100) and when cut at 2 fields. The texts cover quotes, commas, empty lines and fields,
// CR-only line ends, an unclosed quote and an empty file.
TEST_F(DataFiles, FileFieldReaderSplitsAsTheFieldReaderDoes) {
  const char* texts[] = {
      "Recognition Span\r\nScore\r\n",
      "  Theory\r\n",
      "Easy, Advanced\r\n",
      "\"Words, and synonyms\"\r\nNext\r\n",
      "a,\r\nb\r\n",
      "a\r\n\r\nb",
      "last line without end",
      "\"unterminated, quote\r\nx\r\n",
      "",
      "\"q\" tail, next\rcr only\n,\n",
      ",,,\r\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readTextFields(write("f.txt", text), 100).items, readFields(text, 100));
    EXPECT_EQ(readTextFields(write("f.txt", text), 2).items, readFields(text, 2));
  }
}

TEST_F(DataFiles, BitmapsAreCheckedBeforeTheyAreShown) {
  const std::string whole = shipped("pic1.bmp");
  // Each altered copy changes one byte of the shipped picture, and its case name says what the
  // change breaks.
  std::string noPlanes = whole;
  noPlanes[26] = 0;
  std::string offsetPastEnd = whole;
  offsetPastEnd[13] = '\x7F';
  // The smallest bitmap of the oldest kind: a 12-byte header, 1 x 1 pixel, 24 bits.
  const std::string oldest = std::string("BM\x1E\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x01\0\x01\0\x01\0\x18\0", 26) +
                             std::string("\x10\x20\x30\0", 4);
  const struct {
    const char* name;
    std::string bytes;
    bool usable;
  } cases[] = {
      {"a shipped picture", whole, true},
      {"the oldest kind of bitmap", oldest, true},
      {"a copy cut short", whole.substr(0, whole.size() / 2), false},
      {"BM and then text", "BM is not enough\r\n", false},
      {"no planes", noPlanes, false},
      {"pixels said to start past the end", offsetPastEnd, false},
      {"an empty file", "", false},
      {"a text file", "easy\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileProblem problem = checkBitmap(write("p.bmp", c.bytes));
    // A bitmap is expected to be either usable (None) or NotPicture; no other kind occurs here.
    EXPECT_EQ(problem.kind, c.usable ? FileProblem::None : FileProblem::NotPicture);
  }
}

TEST_F(DataFiles, SavingKeepsPermissionsAndLinks) {
  // Permissions, in the normal save.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read}) {
    // The two modes differ in their group and other bits. Each must be kept by a save that
    // replaces the file.
    const fs::path file = write("private.txt", "old");
    fs::permissions(file, mode);
    ASSERT_EQ(writeFileAtomically(file, "new"), "");
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), mode);
  }

  // A link to a file kept elsewhere (dotfiles): the file there is replaced, the link stays.
  fs::create_directory(dir / "dotfiles");
  fs::create_directory(dir / "data");
  write("dotfiles/setup.txt", "old");
  // second-link.txt points to setup.txt, which points into dotfiles. Writing through this chain
  // must replace the file at its end, keep both links as they were, and leave no .tmp in either
  // folder.
  fs::create_symlink("../dotfiles/setup.txt", dir / "data" / "setup.txt");
  fs::create_symlink("setup.txt", dir / "data" / "second-link.txt");  // a link to the link
  ASSERT_EQ(writeFileAtomically(dir / "data" / "second-link.txt", "new"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "data" / "setup.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "data" / "second-link.txt"));
  EXPECT_EQ(fs::read_symlink(dir / "data" / "setup.txt"), "../dotfiles/setup.txt");
  EXPECT_EQ(read(dir / "dotfiles" / "setup.txt"), "new");
  EXPECT_FALSE(fs::exists(dir / "data" / "setup.txt.tmp"));
  EXPECT_FALSE(fs::exists(dir / "dotfiles" / "setup.txt.tmp"));

  // A link to a file not made yet: the file is made where the link points.
  fs::create_symlink("../dotfiles/later.txt", dir / "data" / "later.txt");
  ASSERT_EQ(writeFileAtomically(dir / "data" / "later.txt", "first"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "data" / "later.txt"));
  EXPECT_EQ(read(dir / "dotfiles" / "later.txt"), "first");
}

TEST_F(DataFiles, AFileSetAsideTakesTheFirstNameNoEarlierCopyHolds) {
  const struct {
    const char* name;
    std::vector<std::string> present;  // files there before; "link:" a broken link
    const char* keptAs;
  } cases[] = {
      {"NothingYet", {}, "h.bad"},
      {"AnEarlierCopy", {"h.bad"}, "h.bad2"},
      {"TwoEarlierCopies", {"h.bad", "h.bad2"}, "h.bad3"},
      {"ABrokenLink", {"link:h.bad"}, "h.bad2"},
      {"AGapIsFilled", {"h.bad2"}, "h.bad"},
      {"TheCompanionOfAnEarlierCopy", {"h.bad-wal"}, "h.bad2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path sub = dir / c.name;
    fs::create_directory(sub);
    for (const std::string& p : c.present) {
      // Entries marked "link:" become dangling links to "nowhere", named by what follows the
      // prefix.
      if (p.rfind("link:", 0) == 0)
        fs::create_symlink("nowhere", sub / p.substr(5));
      else
        std::ofstream(sub / p) << "earlier";
    }
    std::ofstream(sub / "h") << "damaged";
    std::ofstream(sub / "h-wal") << "journal";
    const KeptAside kept = moveAside(sub / "h", {"-wal"});
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_EQ(kept.name, sub / c.keptAs);
    EXPECT_EQ(read(sub / c.keptAs), "damaged");
    EXPECT_EQ(read(sub / (std::string(c.keptAs) + "-wal")), "journal") << "the journal goes with it";
    EXPECT_FALSE(fs::exists(sub / "h"));
    for (const std::string& p : c.present) {
      // Links are skipped because reading a dangling link gives nothing to compare.
      if (p.rfind("link:", 0) != 0) {
        EXPECT_EQ(read(sub / p), "earlier") << p;
      }
    }
  }
  // A copy leaves the file where it is.
  const fs::path file = write("options.ini", "damaged");
  write("options.ini.bad", "earlier");
  // copyAside picks its name as moveAside does, so options.ini.bad2, because options.ini.bad is
  // already held.
  const KeptAside copy = copyAside(file);
  EXPECT_EQ(copy.name, dir / "options.ini.bad2");
  EXPECT_EQ(read(copy.name), "damaged");
  EXPECT_EQ(read(file), "damaged");
  EXPECT_EQ(read(dir / "options.ini.bad"), "earlier");
}

TEST_F(DataFiles, NamesMatchInAnyCaseWhateverTheDesktopsLanguage) {
  // Under a Turkish locale the C library lowers "I" to no ASCII letter at all.
  write("MINDI.TXT", "sentences\r\n");
  write("ReadInt1.Txt", "theory\r\n");
  // find takes the lowercase name and must return the path with the name as it stands on disk.
  const DataFolder folder(dir);
  ASSERT_TRUE(folder.find("mindi.txt"));
  EXPECT_EQ(folder.find("mindi.txt")->filename(), "MINDI.TXT");
  ASSERT_TRUE(folder.find("readint1.txt"));
  EXPECT_EQ(folder.find("readint1.txt")->filename(), "ReadInt1.Txt");
}

TEST_F(DataFiles, AKilledFirstStartIsRepairedAtTheNext) {
  const fs::path defaults = dir / "defaults";
  const fs::path data = dir / "data";
  fs::create_directories(defaults);
  fs::create_directories(data);
  for (const char* name : {"bknat1.bmp", "easy.txt", "setup.txt"})
    fs::copy_file(fs::path(SKIMTRAK_SOURCE_DATA_DIR) / name, defaults / name);
  // What a start killed in the middle of a copy leaves: part of a file under the temporary name.
  write("data/bknat1.bmp.tmp", shipped("bknat1.bmp").substr(0, 1000));
  // The defaults hold three files. The repair must finish bknat1.bmp from its default copy, remove
  // the 1000-byte leftover .tmp and end with exactly those three entries, giving an empty report.
  EXPECT_EQ(fillFromDefaults(DataFolder(data), defaults), "");
  EXPECT_EQ(read(data / "bknat1.bmp"), shipped("bknat1.bmp"));
  EXPECT_EQ(read(data / "easy.txt"), shipped("easy.txt"));
  EXPECT_FALSE(fs::exists(data / "bknat1.bmp.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 3);
}

TEST_F(DataFiles, FoldersAndPipesWhereShippedFilesBelongAreNamedOnceAndNeverWaitedOn) {
  const fs::path defaults = dir / "defaults";
  const fs::path data = dir / "data";
  fs::create_directories(defaults);
  fs::create_directories(data / "bknat1.bmp");
  for (const char* name : {"bknat1.bmp", "easy.txt", "hard.txt", "setup.txt"})
    fs::copy_file(fs::path(SKIMTRAK_SOURCE_DATA_DIR) / name, defaults / name);
  // EASY.TXT stands, in another letter case, where easy.txt belongs. The test requires it to be
  // reported without the test being left waiting on the pipe.
  ASSERT_EQ(::mkfifo((data / "EASY.TXT").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((defaults / "shipped-pipe.txt").c_str(), 0644), 0);  // a pipe among the shipped files
  fs::create_directories(data / "setup.txt");                             // reported where the settings are read

  // setup.txt, named in the third argument, is left out of the report. The other two blockers must
  // be named together once, in the program's words, with no system error text, and hard.txt must
  // be copied despite them.
  const std::string report = fillFromDefaults(DataFolder(data), defaults, {"setup.txt"});
  EXPECT_NE(report.find("\"EASY.TXT\" and \"bknat1.bmp\" in " + data.string()), std::string::npos) << report;
  EXPECT_NE(report.find("not a file but a folder, a pipe or a device"), std::string::npos) << report;
  EXPECT_EQ(report.find("setup.txt"), std::string::npos) << report;
  EXPECT_EQ(report.find("Invalid argument"), std::string::npos) << report;
  EXPECT_EQ(read(data / "hard.txt"), shipped("hard.txt"));  // the rest is copied all the same
  EXPECT_FALSE(fs::exists(data / "shipped-pipe.txt"));
  EXPECT_TRUE(fs::is_fifo(data / "EASY.TXT"));  // left as it was
  EXPECT_TRUE(fs::is_directory(data / "bknat1.bmp"));
}

TEST_F(DataFiles, ADataFolderPathThroughAFileIsToldInTheProgramsWords) {
  const fs::path file = write("notes.txt", "a file, not a folder");
  const struct {
    MessageLanguage language;
    const char* words;
  } cases[] = {{MessageLanguage::English, "a file stands where a folder belongs on its path"},
               {MessageLanguage::French, "un fichier se trouve là où son chemin demande un dossier"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // The data folder's path runs through notes.txt, a regular file, so the folder cannot be made.
    // The report must say so in the chosen language, without the system's ENOTDIR text.
    ShippedCopy copy(DataFolder(file / "skimtrak"), fs::path(SKIMTRAK_SOURCE_DATA_DIR), {});
    const std::string report = copy.copyNow({"setup.txt"}, c.language);
    EXPECT_NE(report.find(c.words), std::string::npos) << report;
    EXPECT_EQ(report.find(std::strerror(ENOTDIR)), std::string::npos) << report;
  }
}

TEST_F(DataFiles, TheFirstStartCopiesTheStartUpFilesAtOnceAndTheRestOnItsOwnThread) {
  const fs::path defaults = dir / "defaults";
  const fs::path data = dir / "data";
  fs::create_directories(defaults);
  for (const char* name : {"setup.txt", "headere.txt", "bknat1.bmp", "easy.txt", "hard.txt", "pic1.bmp"})
    fs::copy_file(fs::path(SKIMTRAK_SOURCE_DATA_DIR) / name, defaults / name);
  fs::create_directories(data / "easy.txt");       // in the way, found by the thread
  // Hard.txt matches hard.txt in any letter case, so the shipped copy must not be written beside
  // it.
  write("data/Hard.txt", "the user's own words");  // never overwritten, in any letter case

  // The third argument names the start-up files. copyNow copies them before it returns, and
  // copyTheRestMeanwhile starts the rest on its own thread. finish, called last, gives the report
  // in the language passed to it.
  ShippedCopy copy(DataFolder(data), defaults, {"setup.txt", "headere.txt"});
  EXPECT_EQ(copy.copyNow({"setup.txt", "headere.txt"}, MessageLanguage::English), "");
  EXPECT_EQ(read(data / "setup.txt"), shipped("setup.txt"));
  EXPECT_EQ(read(data / "headere.txt"), shipped("headere.txt"));
  copy.copyTheRestMeanwhile();
  // Told when the reader is ready for it, in the language of that moment.
  const std::string report = copy.finish(MessageLanguage::French);
  // The French report quotes easy.txt in guillemets with no-break spaces, because the folder there
  // blocked its copy.
  EXPECT_NE(report.find("«\u00A0easy.txt\u00A0»"), std::string::npos) << report;
  for (const char* name : {"setup.txt", "headere.txt", "bknat1.bmp", "pic1.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read(data / name), shipped(name));
  }
  EXPECT_EQ(read(data / "Hard.txt"), "the user's own words");
  EXPECT_FALSE(fs::exists(data / "hard.txt"));
  // Neither copy may leave a temporary file behind.
  for (const auto& entry : fs::directory_iterator(data)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

}  // namespace
}  // namespace sk
