#pragma once
// The event loop run by hand, for the measuring tools that drive the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace sk::bench {

// Runs the event loop until done() holds; false when timeoutMs pass first.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Runs the event loop for ms milliseconds.
inline void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace sk::bench
