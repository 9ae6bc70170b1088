// The floor that start-up time and memory are measured against: an empty
// maximised Qt widgets window, set up as the program sets up its application
// (Fusion style). Ends on SIGTERM like any program that does not catch it.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setStyle("Fusion");
  QWidget window;
  window.setWindowTitle("Floor");
  if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
