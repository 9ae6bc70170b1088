/*
 * Gives the art generator's bitmaps a filled 32-bit canvas, a pixel density, a reproducible grain
 * and a 24-bit BMP file, and checks that a font is installed. Callers fill a canvas, may mark its
 * density and add grain, then pass it to saveBmp.
 */
#include "bitmap_file.h"

#include <QFont>
#include <QFontInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

QImage canvas(QSize size, const QColor& fill) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

void setDensity(QImage& img, int pixelsPerDesignPixel) {
  // 96 dots per inch is 96 / 0.0254 ≈ 3779.5 dots per metre, so a density of 2 gives 7559 (192
  // dpi).
  const int dotsPerMeter = int(std::lround(96 / 0.0254 * pixelsPerDesignPixel));
  img.setDotsPerMeterX(dotsPerMeter);
  img.setDotsPerMeterY(dotsPerMeter);
}

void addGrain(QImage& img, int amplitude, quint32 seed) {
  QRandomGenerator rng(seed);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // bounded(-amplitude, amplitude + 1) yields -amplitude..amplitude inclusive, and a fixed
      // seed repeats the same grain.
      const int delta = rng.bounded(-amplitude, amplitude + 1);
      const auto shift = [delta](int c) { return std::clamp(c + delta, 0, 255); };
      const QRgb p = line[x];
      line[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
    }
  }
}

void saveBmp(const QImage& img, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QImage rgb = img.convertToFormat(QImage::Format_RGB888);
  // Copied from img so that the saved file keeps the density that setDensity set.
  rgb.setDotsPerMeterX(img.dotsPerMeterX());
  rgb.setDotsPerMeterY(img.dotsPerMeterY());
  if (!rgb.save(path, "BMP")) throw std::runtime_error("cannot write " + path.toStdString());
}

void requireFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(20);
  // QFontInfo names the family actually matched, so a substituted font fails this comparison.
  if (QFontInfo(font).family() != family) throw std::runtime_error("font not installed: " + family.toStdString());
}

}  // namespace artgen
