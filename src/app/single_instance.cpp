#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace sk {

namespace {

constexpr const char* kRaiseRequest = "raise\n";
constexpr const char* kRaised = "ok\n";

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  return static_cast<int>(
      std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

}  // namespace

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
  if (server_) server_->close();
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
  const QString socket = QString::fromStdString(name);
  // Left behind by a copy that crashed: the lock was free, so no one listens there.
  QLocalServer::removeServer(socket);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socket)) {
    server_.reset();
    return;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (!client->canReadLine()) return;
        if (client->readLine() != kRaiseRequest) {
          client->disconnectFromServer();
          return;
        }
        if (raise_) raise_();
        client->write(kRaised);
        client->flush();
        client->disconnectFromServer();
      });
    }
  });
}

bool SingleInstance::askToRaise(const std::string& name, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(name));
  if (!socket.waitForConnected(msLeft(deadline))) return false;
  socket.write(kRaiseRequest);
  if (!socket.waitForBytesWritten(msLeft(deadline))) return false;
  while (!socket.canReadLine()) {
    if (msLeft(deadline) == 0 || !socket.waitForReadyRead(msLeft(deadline))) return false;
  }
  return socket.readLine() == kRaised;
}

}  // namespace sk
