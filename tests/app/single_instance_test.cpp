// One copy per data folder: the claim, the raise request of a later start and
// peers that do not follow the talk, with the real sockets and the event loop.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace sk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SingleInstanceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "single_instance_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("skimtrak_instance_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A later start's claim, made on another thread while this one's event loop answers.
  SingleInstance::Role laterStart(std::chrono::milliseconds patience = 3s) {
    auto role = std::async(std::launch::async, [&] { return SingleInstance(folder_, patience).role(); });
    while (role.wait_for(5ms) != std::future_status::ready) QCoreApplication::processEvents();
    return role.get();
  }
  std::string socketPath() const { return SingleInstance::socketName(fs::canonical(folder_)); }

  fs::path folder_;
};

// A raw connection to the running copy's socket.
int connectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST_F(SingleInstanceTest, ALaterStartRaisesTheRunningCopyThroughASocketOnlyTheUserCanReach) {
  SingleInstance running(folder_);
  ASSERT_EQ(running.role(), SingleInstance::Role::Alone);
  int raised = 0;
  running.onRaiseRequest([&] { ++raised; });

  struct stat status {};
  ASSERT_EQ(::stat(socketPath().c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  EXPECT_EQ(laterStart(), SingleInstance::Role::Raised);
  EXPECT_EQ(laterStart(), SingleInstance::Role::Raised);
  EXPECT_EQ(raised, 2);
}

TEST_F(SingleInstanceTest, PeersThatDoNotFollowTheTalkRaiseNothingAndHoldUpNoOne) {
  SingleInstance running(folder_);
  ASSERT_EQ(running.role(), SingleInstance::Role::Alone);
  int raised = 0;
  running.onRaiseRequest([&] { ++raised; });

  const int silent = connectTo(socketPath());
  ASSERT_GE(silent, 0);
  for (const std::string& talk : {std::string("lower\n"), std::string(200, 'r'), std::string("raise")}) {
    const int peer = connectTo(socketPath());
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::send(peer, talk.data(), talk.size(), MSG_NOSIGNAL), static_cast<ssize_t>(talk.size()));
    if (talk.back() == 'e') ::shutdown(peer, SHUT_WR);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    char reply[8];
    EXPECT_LE(::recv(peer, reply, sizeof reply, MSG_DONTWAIT), 0) << "answered " << talk;
    ::close(peer);
  }
  EXPECT_EQ(raised, 0);

  // The silent peer still connected, a real start is answered at once.
  EXPECT_EQ(laterStart(), SingleInstance::Role::Raised);
  EXPECT_EQ(raised, 1);
  ::close(silent);
}

TEST_F(SingleInstanceTest, TheFolderIsFreeOnceTheCopyHasGoneEvenWithASocketFileLeftBehind) {
  { SingleInstance first(folder_); }
  EXPECT_FALSE(fs::exists(socketPath())) << "a copy that ended normally leaves no socket";

  // What a crashed copy leaves: a socket file no one listens on, and no lock.
  std::ofstream(socketPath()) << "stale";
  SingleInstance next(folder_);
  ASSERT_EQ(next.role(), SingleInstance::Role::Alone);
  bool raised = false;
  next.onRaiseRequest([&] { raised = true; });
  EXPECT_EQ(laterStart(), SingleInstance::Role::Raised);
  EXPECT_TRUE(raised);
}

TEST_F(SingleInstanceTest, ACopyThatHoldsTheFolderButDoesNotListenLeavesTheLaterStartWithNoAnswer) {
  SingleInstance running(folder_);
  ASSERT_EQ(running.role(), SingleInstance::Role::Alone);
  fs::remove(socketPath());
  EXPECT_EQ(laterStart(300ms), SingleInstance::Role::NoAnswer);
}

}  // namespace
}  // namespace sk
