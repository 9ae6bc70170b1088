#pragma once
// A disk that takes no more bytes, for tests of what a write does when it
// fails: the process's file size limit, which holds for root too and needs no
// mount. Writes past it fail with EFBIG instead of ending the process.
#include <sys/resource.h>

#include <csignal>

namespace sk::test {

class FullDisk {
 public:
  // Files may grow to `bytes` bytes and no further while this lives.
  explicit FullDisk(rlim_t bytes = 0) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace sk::test
