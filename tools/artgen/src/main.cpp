// artgen: paints every bitmap that Skimtrak ships.
//
//   artgen OUTDIR_DATA OUTDIR_ASSETS
//
// OUTDIR_DATA receives the picture cards and background pictures that the
// program reads from its data folder; OUTDIR_ASSETS receives the pictures
// stored with the title, setup and help windows.

#include "artgen.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

QDir outputDir(const char* arg) {
  QDir dir(QString::fromLocal8Bit(arg));
  if (!dir.mkpath(QStringLiteral("."))) throw std::runtime_error(std::string("cannot create ") + arg);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  if (argc != 3) {
    std::fprintf(stderr, "usage: artgen OUTDIR_DATA OUTDIR_ASSETS\n");
    return 2;
  }
  try {
    const QDir data = outputDir(argv[1]);
    const QDir assets = outputDir(argv[2]);
    writePictureCards(data, QDir(QStringLiteral(ARTGEN_EMOJI_DIR)));
    writeShippedArt(data, assets);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
