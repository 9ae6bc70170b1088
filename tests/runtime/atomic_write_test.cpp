// Writing a file whole while other writers and other files share its folder:
// two writers of one file never take each other's temporary file, nothing but
// what a write created is ever removed, and only a regular file is replaced;
// a device or a pipe is written into as it stands.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/files.h"
#include "support/full_disk.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Each test works in its own fresh folder from mkdtemp, removed whole afterwards, so entries()
// lists only what the test and the code under test left there.
class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skimtrak-atomic-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer of pattern.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // The names are sorted so the listing compares equal to a fixed vector whatever order the
    // folder gives.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(AtomicWrite, TwoWritersOfOneFileAtOnceNeverCollide) {
  const fs::path file = dir / "setup.txt";
  constexpr int kWriters = 4, kWrites = 40;
  std::vector<std::string> contents;
  // Four 200000-byte texts, each of one letter from 'a' to 'd', so any mix of two writes shows in
  // the final file.
  for (int w = 0; w < kWriters; ++w) contents.push_back(std::string(200000, static_cast<char>('a' + w)));
  std::vector<std::vector<std::string>> errors(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < kWrites; ++i)
        if (std::string e = writeFileAtomically(file, contents[w], FolderSync::Later); !e.empty())
          errors[w].push_back(e);
    });
  for (std::thread& writer : writers) writer.join();
  // errors[w][0] is reached only when the expectation fails, because the streamed message is built
  // only then; an empty vector is never indexed.
  for (int w = 0; w < kWriters; ++w) EXPECT_TRUE(errors[w].empty()) << errors[w].size() << " failed: " << errors[w][0];
  // One writer's whole text, never a mix; nothing else left in the folder.
  const std::string last = read(file);
  EXPECT_NE(std::find(contents.begin(), contents.end(), last), contents.end()) << last.size() << " bytes";
  EXPECT_EQ(entries(), std::vector<std::string>{"setup.txt"});
}

// For both namings, two temporaries aim at one name. The first to take it gets 0; the second gets
// EEXIST and the target keeps "first". Destroying a temporary, whether refused or abandoned, must
// leave only the target, and replaceTarget puts new content over an existing file.
TEST_F(AtomicWrite, ATemporaryFileTakesItsNameOnlyWhenWholeAndLeavesNothingElse) {
  using Naming = TemporaryFile::Naming;
  for (const Naming naming : {Naming::NamelessWherePossible, Naming::FreshName}) {
    SCOPED_TRACE(naming == Naming::FreshName ? "under a fresh name" : "nameless");
    const fs::path file = dir / "bknat1.bmp";
    {
      TemporaryFile first(file, naming), second(file, naming);
      ASSERT_GE(first.fd(), 0) << std::strerror(first.error());
      ASSERT_GE(second.fd(), 0) << std::strerror(second.error());
      ASSERT_EQ(writeAll(first.fd(), "first"), 0);
      ASSERT_EQ(writeAll(second.fd(), "second"), 0);
      // A file is never put over another: the second finds the name taken.
      EXPECT_EQ(first.takeFreeTarget(), 0);
      EXPECT_EQ(second.takeFreeTarget(), EEXIST);
      EXPECT_EQ(read(file), "first");
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"bknat1.bmp"}) << "the second one is gone";
    {
      TemporaryFile replacement(file, naming);
      ASSERT_EQ(writeAll(replacement.fd(), "replaced"), 0);
      EXPECT_EQ(replacement.replaceTarget(), 0);
    }
    EXPECT_EQ(read(file), "replaced");
    { TemporaryFile abandoned(file, naming); }
    EXPECT_EQ(entries(), std::vector<std::string>{"bknat1.bmp"});
    // The target is removed so the next naming starts with no file there.
    fs::remove(file);
  }
}

TEST_F(AtomicWrite, WhatStandsInPlaceOfTheFileDecidesHowItIsWritten) {
  // A device node of the test's own (as root), so that a write that replaces
  // it cannot touch /dev; the system's own where nodes cannot be made.
  const auto device = [&](const char* name, unsigned minor) {
    const fs::path node = dir / name;
    // mknod needs root. Without it, the node of the same name under /dev is used instead.
    return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0 ? node : fs::path("/dev") / name;
  };
  {
    SCOPED_TRACE("an unrelated report.csv.tmp beside the file stays as it is");
    std::ofstream(dir / "report.csv.tmp") << "the user's own notes";
    // An empty string means success. The write must neither use nor remove the user's own
    // report.csv.tmp.
    ASSERT_EQ(writeFileAtomically(dir / "report.csv", "runs"), "");
    EXPECT_EQ(read(dir / "report.csv"), "runs");
    EXPECT_EQ(read(dir / "report.csv.tmp"), "the user's own notes");
    EXPECT_EQ(entries(), (std::vector<std::string>{"report.csv", "report.csv.tmp"}));
  }
  {
    SCOPED_TRACE("a null device is written into and stays a device");
    const fs::path null = device("null", 3);
    // WriteInto writes into a target that is not a file. The default call below refuses the same
    // target and gives the quoted reason.
    EXPECT_EQ(writeFileAtomically(null, "runs", FolderSync::Now, MessageLanguage::English, NonFileTarget::WriteInto),
              "");
    EXPECT_TRUE(fs::is_character_file(null));
    // Where a data file is expected, it is refused and left alone.
    const std::string refused = writeFileAtomically(null, "runs");
    EXPECT_NE(refused.find("it is a pipe, a device or a socket, not a file"), std::string::npos) << refused;
    EXPECT_TRUE(fs::is_character_file(null));
  }
  {
    SCOPED_TRACE("a full device is told in the program's words");
    const fs::path full = device("full", 7);
    const std::string error =
        writeFileAtomically(full, "runs", FolderSync::Now, MessageLanguage::English, NonFileTarget::WriteInto);
    EXPECT_EQ(error, "cannot write " + full.string() + ": the disk is full");
    EXPECT_TRUE(fs::is_character_file(full));
  }
  {
    SCOPED_TRACE("a pipe is fed to its reader and stays a pipe");
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Nothing reads from it yet: told at once, not waited on.
    const std::string noReader =
        writeFileAtomically(pipe, "runs", FolderSync::Now, MessageLanguage::English, NonFileTarget::WriteInto);
    EXPECT_EQ(noReader, "cannot write " + pipe.string() + ": no program reads from that pipe");
    std::string got;
    // The reader thread opens the pipe and reads until the writer closes it. WaitAndWriteInto
    // waits for that reader, whereas WriteInto above returned at once because no reader was there.
    std::thread reader([&] { got = read(pipe); });
    EXPECT_EQ(
        writeFileAtomically(pipe, "runs", FolderSync::Now, MessageLanguage::English, NonFileTarget::WaitAndWriteInto),
        "");
    // The thread is joined after the write returns, so got holds everything sent.
    reader.join();
    EXPECT_EQ(got, "runs");
    EXPECT_TRUE(fs::is_fifo(pipe));
  }
  {
    SCOPED_TRACE("a folder is never replaced");
    fs::create_directory(dir / "folder.csv");
    // Unlike a device, a folder is refused with "cannot replace" and stays a folder.
    EXPECT_EQ(writeFileAtomically(dir / "folder.csv", "runs"),
              "cannot replace " + (dir / "folder.csv").string() + ": it is a folder, not a file");
    EXPECT_TRUE(fs::is_directory(dir / "folder.csv"));
  }
}

TEST_F(AtomicWrite, AFailedWriteLeavesTheOldFileAndRemovesOnlyWhatItMade) {
  std::ofstream(dir / "setup.txt") << "old";
  std::ofstream(dir / "setup.txt.tmp") << "the user's own notes";
  std::string error;
  {
    test::FullDisk full;
    error = writeFileAtomically(dir / "setup.txt", std::string(10000, 'n'));
  }
  // rfind at position 0 tests that the error begins with "cannot write <path>: "; the cause after
  // it is not fixed.
  EXPECT_EQ(error.rfind("cannot write " + (dir / "setup.txt").string() + ": ", 0), 0u) << error;
  EXPECT_EQ(read(dir / "setup.txt"), "old");
  // The old file and the user's .tmp beside it must both be untouched after the failed write.
  EXPECT_EQ(read(dir / "setup.txt.tmp"), "the user's own notes");
  EXPECT_EQ(entries(), (std::vector<std::string>{"setup.txt", "setup.txt.tmp"}));
}

}  // namespace
}  // namespace sk
