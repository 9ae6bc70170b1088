/*
 * Painting helpers for the art generators, plus an open-book drawing built on PageShape.
 * drawOpenBook sizes a left PageShape from the box, copies it with side flipped for the right
 * page, and draws any covers before both pages. Each page then gets its stacked sheets, its own
 * outline, fold shading and text lines, and finally a spine line is drawn over both. One generator
 * seeded from style.seed is shared by both pages, left first, so a seed always yields the same
 * line lengths.
 */
#include "painting.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

QImage canvas(QSize size, const QColor& fill) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

void prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

void setDensity(QImage& img, int pixelsPerDesignPixel) {
  // 96 dots per inch divided by 0.0254 metres per inch gives dots per metre; for a factor of 2, 96
  // / 0.0254 * 2 ≈ 7559.06, stored as 7559.
  const int dotsPerMeter = int(std::lround(96 / 0.0254 * pixelsPerDesignPixel));
  img.setDotsPerMeterX(dotsPerMeter);
  img.setDotsPerMeterY(dotsPerMeter);
}

void saveBmp(const QImage& img, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  // Converting to 24-bit drops alpha; the density is set on the converted copy explicitly so the
  // saved file carries it.
  QImage rgb = img.convertToFormat(QImage::Format_RGB888);
  rgb.setDotsPerMeterX(img.dotsPerMeterX());
  rgb.setDotsPerMeterY(img.dotsPerMeterY());
  if (!rgb.save(path, "BMP")) throw std::runtime_error("cannot write " + path.toStdString());
}

void fillVertical(QPainter& painter, const QRectF& rect, const QGradientStops& stops) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setStops(stops);
  painter.fillRect(rect, gradient);
}

void addGrain(QImage& img, int amplitude, quint32 seed) {
  QRandomGenerator rng(seed);
  for (int y = 0; y < img.height(); ++y) {
    // Each scanline is read as 32-bit pixels, which matches the format canvas() creates.
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // bounded's upper bound is exclusive, so delta lies in -amplitude..amplitude. One delta
      // shifts all three colour channels alike, alpha is kept, and clamping holds each channel in
      // 0..255.
      const int delta = rng.bounded(-amplitude, amplitude + 1);
      const auto shift = [delta](int c) { return std::clamp(c + delta, 0, 255); };
      const QRgb p = line[x];
      line[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
    }
  }
}

void washToward(QImage& img, const QColor& colour, double amount) {
  QPainter painter(&img);
  // Opacity blends the fill over the existing pixels, so amount 0.25 moves each pixel a quarter of
  // the way to colour.
  painter.setOpacity(amount);
  painter.fillRect(img.rect(), colour);
}

QColor mix(const QColor& a, const QColor& b, double t) {
  // Each channel, alpha included, is interpolated in floating point; mixing black and white at t =
  // 0.5 gives mid grey.
  const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                          float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QFont requireFont(const QString& family, int pixelSize, QFont::Weight weight) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  // QFontInfo reports the family actually matched, so a substituted font fails the comparison and
  // throws.
  const QFontInfo info(font);
  if (info.family() != family) throw std::runtime_error("font not installed: " + family.toStdString());
  return font;
}

namespace {

// Geometry of one page of an open book. u runs from the spine (0) to the
// outer edge (1), v from the top (0) to the bottom (1) of the page.
struct PageShape {
  double spineX;
  double top;
  double halfWidth;
  double height;
  double dip;  // how far the paper sinks into the fold
  int side;    // -1 left page, +1 right page

  QPointF at(double u, double v) const {
    // The sink falls off quadratically from the spine; with dip 12, u = 0.5 sinks by 3 and u = 1
    // by 0.
    const double sink = dip * (1.0 - u) * (1.0 - u);
    return {spineX + side * u * halfWidth, top + sink + v * height};
  }

  // The same page moved down by drop and widened by grow: the sheets
  // stacked below it, or the cover board.
  PageShape below(double drop, double grow) const {
    PageShape shape = *this;
    shape.top += drop;
    shape.halfWidth += grow;
    return shape;
  }

  QPainterPath outline() const {
    constexpr int steps = 40;
    QPolygonF points;
    // Traces the top edge out to the edge, then the bottom edge back, so both curved edges close
    // into one shape of 82 points.
    for (int i = 0; i <= steps; ++i) points << at(double(i) / steps, 0.0);
    for (int i = steps; i >= 0; --i) points << at(double(i) / steps, 1.0);
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
  }

  QPolygonF line(double v, double uFrom, double uTo) const {
    constexpr int steps = 24;
    QPolygonF points;
    // uTo may be smaller than uFrom, which lets left-page lines run back toward the spine.
    for (int i = 0; i <= steps; ++i) points << at(uFrom + (uTo - uFrom) * i / steps, v);
    return points;
  }
};

// Lines of "text": each starts at the page's left margin (the outer edge of
// a left page, the fold of a right page); paragraph ends are shorter.
void drawPageText(QPainter& painter, const PageShape& page, const BookStyle& style, QRandomGenerator& rng) {
  painter.setPen(QPen(style.text, style.textWidth, Qt::SolidLine, Qt::RoundCap));
  const double inner = 0.14, outer = 0.86;
  const double first = 0.12, last = 0.88;
  for (int i = 0; i < style.linesPerPage; ++i) {
    // std::max avoids dividing by zero for one line; with 9 lines, rows are 0.095 apart.
    const double v = first + (last - first) * i / std::max(1, style.linesPerPage - 1);
    // About one line in four ends a paragraph, and the last line always does. Such a line covers
    // 0.3 to 0.75 of the 0.72-wide text span.
    const bool paragraphEnd = rng.bounded(4) == 0 || i == style.linesPerPage - 1;
    const double length = (outer - inner) * (paragraphEnd ? 0.3 + rng.bounded(0.45) : 1.0);
    // u counts from the spine, so a left page starts at outer and shortens toward the fold.
    if (page.side < 0)
      painter.drawPolyline(page.line(v, outer, outer - length));
    else
      painter.drawPolyline(page.line(v, inner, inner + length));
  }
}

double sheetStep(const PageShape& page) { return page.height * 0.022; }

void drawCover(QPainter& painter, const PageShape& page, const BookStyle& style) {
  const double step = sheetStep(page);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.cover);
  // The cover sits 4.5 steps down and 3.5 wider, below the deepest sheet at 3 steps.
  painter.drawPath(page.below(step * 4.5, step * 3.5).outline());
}

void drawPage(QPainter& painter, const PageShape& page, const BookStyle& style, QRandomGenerator& rng) {
  const double step = sheetStep(page);
  const QPen edgePen(style.pageEdge, style.edgeWidth);

  painter.setPen(edgePen);
  painter.setBrush(style.page);
  // Deepest sheet first, so nearer sheets paint over it.
  for (int k = 3; k >= 1; --k) painter.drawPath(page.below(step * k, step * 0.8 * k).outline());

  const QPainterPath sheet = page.outline();
  painter.drawPath(sheet);

  painter.save();
  // The clip keeps the fold shading and text inside the curved sheet until restore.
  painter.setClipPath(sheet);
  QLinearGradient fold(QPointF(page.spineX, 0), QPointF(page.spineX + page.side * page.halfWidth * 0.22, 0));
  fold.setColorAt(0, style.spineShadow);
  fold.setColorAt(1, withAlpha(style.spineShadow, 0));
  painter.fillPath(sheet, fold);
  drawPageText(painter, page, style, rng);
  painter.restore();
}

}  // namespace

void drawOpenBook(QPainter& painter, const QRectF& box, const BookStyle& style) {
  // For a box 200 high, the dip is 24 and each page is 200 − 24 − 24 = 152 high, leaving room
  // below for the sink and the stacked sheets.
  const double dip = box.height() * 0.12;
  const double margin = box.width() * 0.04;
  PageShape page{
      box.center().x(), box.top(), box.width() / 2 - margin, box.height() - dip - box.height() * 0.12, dip, -1};
  PageShape right = page;
  right.side = +1;
  QRandomGenerator rng(style.seed);

  painter.save();
  // Covers go first so the pages overlap them, and they are skipped when the cover is fully
  // transparent.
  if (style.cover.alpha() > 0) {
    drawCover(painter, page, style);
    drawCover(painter, right, style);
  }
  drawPage(painter, page, style, rng);
  drawPage(painter, right, style, rng);
  painter.setPen(QPen(style.pageEdge, style.edgeWidth));
  // The spine line is drawn last, at u = 0, over both pages.
  painter.drawLine(page.at(0, 0), page.at(0, 1));
  painter.restore();
}

}  // namespace art
