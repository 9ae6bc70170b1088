#pragma once
// One copy of the program per data folder. The settings file holds every score,
// and a second copy writing it would put back what it read at its own start;
// so a second start on the same folder brings the running copy to the front and
// ends. The running copy holds a lock on a file of the data folder
// (skimtrak.lock) for as long as it runs, and listens on a local socket named
// after the folder, where a later start asks it to come to the front.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sk {

inline constexpr const char* kInstanceLockFileName = "skimtrak.lock";

class SingleInstance {
 public:
  enum class Role {
    // This copy holds the folder (or the folder cannot be locked at all: it
    // then goes on, and the data folder's own messages say why).
    Alone,
    // Another copy holds the folder and came to the front: this one ends.
    Raised,
    // Another copy holds the folder but did not answer in time: this one ends
    // without writing anything.
    NoAnswer,
  };

  // Claims the data folder (creating it when it does not exist yet). A copy
  // that holds the lock but is still starting is waited for up to `patience`.
  explicit SingleInstance(const std::filesystem::path& dataDir,
                          std::chrono::milliseconds patience = std::chrono::seconds(5));
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  Role role() const { return role_; }
  // Alone: what to do when a later start asks this copy to come to the front.
  void onRaiseRequest(std::function<void()> raise) { raise_ = std::move(raise); }

  // The socket of a data folder: in the user's runtime folder (or the temporary
  // folder), named after the folder's canonical path and the user.
  static std::string socketName(const std::filesystem::path& canonicalDataDir);

 private:
  class Listener;

  void listen(const std::string& name);
  // Asks the copy listening there to come to the front; true once it said so.
  static bool askToRaise(const std::string& name, std::chrono::milliseconds timeout);

  int lockFd_ = -1;
  // Plain local sockets watched by the event loop: Qt's network module would
  // cost every start its libraries for one line of talk.
  std::unique_ptr<Listener> listener_;
  std::function<void()> raise_;
  Role role_ = Role::Alone;
};

}  // namespace sk
