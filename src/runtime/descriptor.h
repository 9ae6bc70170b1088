#pragma once
// Closes a file descriptor on every way out of a function.
#include <unistd.h>

#include <utility>

namespace sk {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result (a delayed write error shows here).
  int close() { return ::close(std::exchange(fd_, -1)); }
  // Hands the descriptor over to another owner.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace sk
