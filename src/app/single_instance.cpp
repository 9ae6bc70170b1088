#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "runtime/descriptor.h"

namespace sk {

namespace {

constexpr std::string_view kRaiseRequest = "raise\n";
constexpr std::string_view kRaised = "ok\n";
// Longer than any line of the talk: a peer that sends more is not one of ours.
constexpr std::size_t kLongestLine = 64;

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  return static_cast<int>(
      std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

// A socket path too long for the address cannot be listened on or reached.
bool toAddress(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (name.empty() || name.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, name.data(), name.size());
  return true;
}

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

bool waitUntilReady(int fd, short events, Clock::time_point deadline) {
  pollfd watched{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&watched, 1, msLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool sendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    } else if (!waitUntilReady(fd, POLLOUT, deadline)) {
      return false;
    }
  }
  return true;
}

// The socket lives in the user's own folder; a peer of another user is still not listened to.
bool sameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// One later start talking to this copy: it closes its socket when it goes.
class Connection : public QSocketNotifier {
 public:
  Connection(int fd, QObject* parent) : QSocketNotifier(fd, QSocketNotifier::Read, parent) {}
  ~Connection() override {
    setEnabled(false);
    ::close(static_cast<int>(socket()));
  }
  std::string line;
};

}  // namespace

// The listening socket, watched by the event loop; it removes its socket file when it goes.
class SingleInstance::Listener {
 public:
  Listener(int fd, std::string path, const std::function<void()>& raise)
      : fd_(fd), path_(std::move(path)), raise_(raise), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { acceptAll(); });
  }
  ~Listener() {
    notifier_.setEnabled(false);
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  void acceptAll() {
    for (;;) {
      const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      // None left (or a failure that the next wake retries).
      if (fd < 0) return;
      if (!sameUser(fd)) {
        ::close(fd);
        continue;
      }
      // Children of the listening notifier: whatever is still open goes with it.
      auto* connection = new Connection(fd, &notifier_);
      QObject::connect(connection, &QSocketNotifier::activated, connection, [this, connection] { read(*connection); });
    }
  }

  void read(Connection& connection) {
    const int fd = static_cast<int>(connection.socket());
    char buffer[kLongestLine];
    const ssize_t received = ::recv(fd, buffer, sizeof buffer, 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (received > 0) connection.line.append(buffer, static_cast<std::size_t>(received));
    const bool whole = connection.line.find('\n') != std::string::npos;
    if (!whole && received > 0 && connection.line.size() < kLongestLine) return;
    if (connection.line == kRaiseRequest) {
      if (raise_) raise_();
      ::send(fd, kRaised.data(), kRaised.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    connection.setEnabled(false);
    connection.deleteLater();
  }

  int fd_;
  std::string path_;
  const std::function<void()>& raise_;
  QSocketNotifier notifier_;
};

SingleInstance::SingleInstance(const std::filesystem::path& dataDir, std::chrono::milliseconds patience) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::filesystem::path folder = std::filesystem::canonical(dataDir, ec);
  // A folder that cannot be made or opened: the start tells why, and nothing can be written there anyway.
  if (ec) return;
  lockFd_ = ::open((folder / kInstanceLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd_ < 0) return;
  const std::string name = socketName(folder);
  const Clock::time_point deadline = Clock::now() + patience;
  for (;;) {
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
      listen(name);
      return;
    }
    // A file system without locks: each copy goes on, with the settings file's merge as the only guard.
    if (errno != EWOULDBLOCK) return;
    // The copy holding the lock answers as soon as its event loop runs; while
    // it starts, it may not listen yet.
    const int left = msLeft(deadline);
    if (left == 0) {
      role_ = Role::NoAnswer;
      return;
    }
    if (askToRaise(name, std::chrono::milliseconds(std::min(left, 1000)))) {
      role_ = Role::Raised;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
  }
}

SingleInstance::~SingleInstance() {
  listener_.reset();
  // The lock goes with the descriptor; the file stays, for the next start to lock.
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::string SingleInstance::socketName(const std::filesystem::path& canonicalDataDir) {
  QString dir = QDir::tempPath();
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && QDir(runtime).exists())
    dir = QString::fromLocal8Bit(runtime);
  const QByteArray key =
      QCryptographicHash::hash(QByteArray::fromStdString(canonicalDataDir.string()), QCryptographicHash::Sha256)
          .toHex()
          .left(24);
  return (dir + "/skimtrak-" + QString::number(::getuid()) + "-" + QString::fromLatin1(key) + ".socket").toStdString();
}

void SingleInstance::listen(const std::string& name) {
  sockaddr_un address;
  if (!toAddress(name, address)) return;
  Descriptor fd(newSocket());
  if (fd.get() < 0) return;
  // Left behind by a copy that crashed: the lock was free, so no one listens there.
  ::unlink(name.c_str());
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
  if (::chmod(name.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), 8) != 0) {
    ::unlink(name.c_str());
    return;
  }
  listener_ = std::make_unique<Listener>(fd.release(), name, raise_);
}

bool SingleInstance::askToRaise(const std::string& name, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  sockaddr_un address;
  if (!toAddress(name, address)) return false;
  const Descriptor fd(newSocket());
  // A local connection is made at once or not at all (no one listening, or a full queue: asked again).
  if (fd.get() < 0 || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  if (!sendAll(fd.get(), kRaiseRequest, deadline)) return false;
  std::string reply;
  while (reply.find('\n') == std::string::npos && reply.size() < kLongestLine) {
    if (!waitUntilReady(fd.get(), POLLIN, deadline)) return false;
    char buffer[kLongestLine];
    const ssize_t received = ::recv(fd.get(), buffer, sizeof buffer, 0);
    if (received == 0) return false;
    if (received < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    reply.append(buffer, static_cast<std::size_t>(received));
  }
  return reply == kRaised;
}

}  // namespace sk
