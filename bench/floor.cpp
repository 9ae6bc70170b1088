// The floor that start-up time and memory are measured against: an empty
// maximised Qt widgets window, set up as the program sets up its application
// (Fusion style). Ends on SIGTERM like any program that does not catch it.
// Built with SKIMTRAK_FLOOR_WITH_TEXT, the window shows a label and seven
// buttons: what any window with words costs (fonts, shaping, the font database).
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#ifdef SKIMTRAK_FLOOR_WITH_TEXT
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#endif

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setStyle("Fusion");
  QWidget window;
  window.setWindowTitle("Floor");
#ifdef SKIMTRAK_FLOOR_WITH_TEXT
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel("Recognition Span", &window);
  QFont bold = label->font();
  bold.setPointSize(12);
  bold.setBold(true);
  label->setFont(bold);
  layout->addWidget(label);
  for (const char* caption : {"Recognition Span", "Character Recognition", "Word Recognition", "Mind Imaging",
                              "About Speed Reading", "Setup", "Score"})
    layout->addWidget(new QPushButton(caption, &window));
#endif
  if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
