// `skimtrak --export-history` as a real process, with its output where users
// send it: a device, a named pipe, /dev/stdout into a pipe, a closed or full
// standard output, a file with an unrelated FILE.tmp beside it; and a data
// folder that does not exist. Every failure is named on standard error.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) { return sk::test::fileBytes(path); }

// Where the program's standard output goes.
enum class Output { Pipe, Closed, FullDevice };

struct Finished {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

class ExportProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skimtrak-export-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // A device node of the test's own, so that an export that replaced it could
  // not touch /dev; the system's own where nodes cannot be made.
  fs::path device(const char* name, unsigned minor) const {
    const fs::path node = dir / name;
    if (fs::exists(node)) return node;
    return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0 ? node : fs::path("/dev") / name;
  }

  Finished run(const std::vector<std::string>& arguments, Output output) const {
    int outPipe[2];
    if (::pipe(outPipe) != 0) return {};
    const fs::path errFile = dir / "stderr.txt";
    const fs::path full = output == Output::FullDevice ? device("full", 7) : fs::path();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Every descriptor in place before standard output is closed, which
      // would otherwise hand its number to the next one opened.
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int fullDevice = output == Output::FullDevice ? ::open(full.c_str(), O_WRONLY) : -1;
      ::dup2(err, STDERR_FILENO);
      if (output == Output::Pipe) ::dup2(outPipe[1], STDOUT_FILENO);
      if (output == Output::FullDevice) ::dup2(fullDevice, STDOUT_FILENO);
      if (output == Output::Closed) ::close(STDOUT_FILENO);
      for (int fd : {outPipe[0], outPipe[1], err, fullDevice})
        if (fd > STDERR_FILENO) ::close(fd);
      std::vector<char*> argv{const_cast<char*>(SKIMTRAK_EXECUTABLE)};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(outPipe[1]);
    Finished finished;
    char buffer[4096];
    for (ssize_t n; (n = ::read(outPipe[0], buffer, sizeof buffer)) > 0;)
      finished.out.append(buffer, static_cast<std::size_t>(n));
    ::close(outPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.err = readFile(errFile);
    return finished;
  }
  Finished exportTo(const std::string& file, Output output = Output::Pipe) const {
    return run({"--data-dir", (dir / "data").string(), "--export-history", file}, output);
  }

  fs::path dir;
};

TEST_F(ExportProcess, EveryOutputGetsTheCsvOrAReason) {
  const Finished reference = exportTo("-");
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::string csv = reference.out;
  ASSERT_NE(csv.find("started_utc"), std::string::npos) << csv;

  {
    SCOPED_TRACE("/dev/stdout into a pipe");
    const Finished f = exportTo("/dev/stdout");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, csv);
    EXPECT_EQ(f.err, "");
  }
  {
    SCOPED_TRACE("a null device: written into, still a device, nothing beside it");
    const fs::path null = device("null", 3);
    const Finished f = exportTo(null.string());
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_FALSE(fs::exists(null.string() + "-answers.csv"));
  }
  {
    SCOPED_TRACE("a named pipe: its reader gets the CSV, the pipe stays");
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The reader is there before the export starts (the CSV fits in the
    // pipe's buffer), so a pipe that was replaced cannot hang the test.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Finished f = exportTo(pipe.string());
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(got, csv);
    EXPECT_TRUE(fs::is_fifo(pipe));
  }
  {
    SCOPED_TRACE("a file with an unrelated report.csv.tmp beside it");
    std::ofstream(dir / "report.csv.tmp") << "the user's own notes";
    const Finished f = exportTo((dir / "report.csv").string());
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(readFile(dir / "report.csv.tmp"), "the user's own notes");
    EXPECT_EQ(readFile(dir / "report.csv") + "\r\n" + readFile(dir / "report-answers.csv"), csv);
  }
  const struct {
    const char* name;
    std::string file;
    Output output;
    std::string err;
  } failures[] = {
      {"- with standard output closed", "-", Output::Closed,
       "skimtrak: cannot write the history to standard output: it is closed\n"},
      {"/dev/stdout with standard output closed", "/dev/stdout", Output::Closed,
       "skimtrak: cannot write the history to standard output: it is closed\n"},
      {"- into a full device", "-", Output::FullDevice,
       "skimtrak: cannot write the history to standard output: the disk is full\n"},
      {"/dev/stdout into a full device", "/dev/stdout", Output::FullDevice,
       "skimtrak: cannot write /dev/stdout: the disk is full\n"},
      {"a full device named", device("full", 7).string(), Output::Pipe,
       "skimtrak: cannot write " + device("full", 7).string() + ": the disk is full\n"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.name);
    const Finished f = exportTo(c.file, c.output);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, c.err);
    EXPECT_TRUE(fs::is_character_file(device("full", 7)));
  }
}

TEST_F(ExportProcess, AMistypedDataFolderIsNamedAndNothingIsWritten) {
  const struct {
    const char* name;
    fs::path folder;
    std::string err;
  } cases[] = {
      {"missing", dir / "dta",
       "skimtrak: cannot export the history: the data folder " + (dir / "dta").string() + " does not exist\n"},
      {"a file", dir / "data.txt",
       "skimtrak: cannot export the history: " + (dir / "data.txt").string() + " is not a folder\n"},
  };
  std::ofstream(dir / "data.txt") << "not a folder";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished f = run({"--data-dir", c.folder.string(), "--export-history", "-"}, Output::Pipe);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.err, c.err);
  }
}

}  // namespace
