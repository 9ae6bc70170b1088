#include "view/art/painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace sk::art {

void prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

void washToward(QPainter& painter, const QRectF& rect, const QColor& colour, double amount) {
  painter.save();
  painter.setOpacity(amount);
  painter.fillRect(rect, colour);
  painter.restore();
}

QPainterPath flattened(const QPainterPath& path) {
  // Flattened at eight times the picture's size, fine enough for any screen.
  constexpr double kFineness = 8;
  const QTransform up = QTransform::fromScale(kFineness, kFineness);
  const QTransform down = QTransform::fromScale(1 / kFineness, 1 / kFineness);
  QPainterPath out;
  out.setFillRule(path.fillRule());
  for (const QPolygonF& polygon : path.toSubpathPolygons(up)) out.addPolygon(down.map(polygon));
  return out;
}

QFont letteringFont(int pixelSize, QFont::Weight weight) {
  QFont font(kLetteringFamily);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

namespace {

// Whether a top-to-bottom gradient can be filled as bands of one colour on the
// device: the painter neither turns nor flips the picture.
bool fillsInBands(const QTransform& toDevice, const QGradientStops& stops) {
  return toDevice.type() <= QTransform::TxScale && toDevice.m22() > 0 && stops.size() >= 2;
}

// The bands of one colour each that make a gradient from top to bottom (in the
// coordinates toDevice maps), one for every step a channel takes between two
// stops, on whole pixels: fill(bandTop, bandBottom, colour) gets each, in
// device coordinates. A gradient as the screen shows it, filled the way a plain
// colour is: a gradient over a large area goes to Qt's helper threads in
// pieces, and on a small machine handing them over and waiting costs more
// than the fill.
template <typename Fill>
void forEachBand(const QTransform& toDevice, double top, double bottom, const QGradientStops& stops, const Fill& fill) {
  const double deviceTop = toDevice.map(QPointF(0, top)).y();
  const double deviceBottom = toDevice.map(QPointF(0, bottom)).y();
  const auto yAt = [&](double position) { return deviceTop + position * (deviceBottom - deviceTop); };
  double bandTop = deviceTop;
  for (qsizetype stop = 1; stop < stops.size(); ++stop) {
    const QColor& from = stops[stop - 1].second;
    const QColor& to = stops[stop].second;
    const double segmentTop = yAt(stops[stop - 1].first), segmentBottom = yAt(stops[stop].first);
    const int steps = std::max({1, std::abs(to.red() - from.red()), std::abs(to.green() - from.green()),
                                std::abs(to.blue() - from.blue()), std::abs(to.alpha() - from.alpha())});
    for (int step = 0; step < steps; ++step) {
      const bool last = stop + 1 == stops.size() && step + 1 == steps;
      const double bandBottom =
          last ? deviceBottom : std::round(segmentTop + (segmentBottom - segmentTop) * (step + 1) / steps);
      if (bandBottom <= bandTop) continue;
      fill(bandTop, bandBottom, mix(from, to, (step + 0.5) / steps));
      bandTop = bandBottom;
    }
  }
}

QLinearGradient verticalGradient(double top, double bottom, const QGradientStops& stops) {
  QLinearGradient gradient(0, top, 0, bottom);
  gradient.setStops(stops);
  return gradient;
}

}  // namespace

void fillVertical(QPainter& painter, const QRectF& rect, const QGradientStops& stops) {
  const QTransform toDevice = painter.worldTransform();
  if (!fillsInBands(toDevice, stops)) {
    painter.fillRect(rect, verticalGradient(rect.top(), rect.bottom(), stops));
    return;
  }
  const QRectF area = toDevice.mapRect(rect);
  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  forEachBand(toDevice, rect.top(), rect.bottom(), stops, [&painter, &area](double top, double bottom, QColor colour) {
    painter.fillRect(QRectF(area.left(), top, area.width(), bottom - top), colour);
  });
  painter.restore();
}

void fillInStrips(QPainter& painter, const QPainterPath& path, const QBrush& brush) {
  constexpr int kStripRows = 88;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QTransform toDevice = painter.worldTransform();
  if (toDevice.type() > QTransform::TxScale) {
    painter.fillPath(path, brush);
    painter.restore();
    return;
  }
  // The window's pixels may be smaller than the painter's (a screen at scale 2).
  const double strip = std::max(1.0, std::floor(kStripRows / painter.device()->devicePixelRatioF()));
  const QRectF area = toDevice.mapRect(path.controlPointRect());
  for (double y = std::floor(area.top()); y < area.bottom(); y += strip) {
    painter.save();
    painter.resetTransform();
    painter.setClipRect(QRectF(area.left() - 1, y, area.width() + 2, strip), Qt::IntersectClip);
    painter.setTransform(toDevice);
    painter.fillPath(path, brush);
    painter.restore();
  }
  painter.restore();
}

void fillInStrips(QPainter& painter, const QRectF& rect, const QBrush& brush) {
  QPainterPath path;
  path.addRect(rect);
  fillInStrips(painter, path, brush);
}

void fillOutlinedVertical(QPainter& painter, const QPainterPath& path, double top, double bottom,
                          const QGradientStops& stops, const QPen& outline) {
  fillInStrips(painter, path, verticalGradient(top, bottom, stops));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.strokePath(path, outline);
  painter.restore();
}

QColor mix(const QColor& a, const QColor& b, double t) {
  const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                          float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QColor whitened(const QColor& colour, double amount) {
  return withAlpha(mix(colour, Qt::white, amount), colour.alpha());
}

QGradientStops whitened(QGradientStops stops, double amount) {
  for (auto& stop : stops) stop.second = whitened(stop.second, amount);
  return stops;
}

void drawFlatShadow(QPainter& painter, QPointF centre, double radius, double flatness, const QRadialGradient& shade) {
  painter.save();
  painter.translate(centre);
  painter.scale(1.0, flatness);
  painter.translate(-centre);
  // The shade fades out before its edge: filled without antialiasing, it costs
  // one run of pixels a row.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

QPainterPath strokeOf(const QPainterPath& path, const QPen& pen) {
  QPainterPathStroker stroker(pen);
  return flattened(stroker.createStroke(path));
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

  // The page from the spine (u 0) to its outer edge (u 1), or a strip of it.
  QPainterPath outline(double uFrom = 0, double uTo = 1) const {
    constexpr int steps = 40;
    QPolygonF points;
    for (int i = 0; i <= steps; ++i) points << at(uFrom + (uTo - uFrom) * i / steps, 0.0);
    for (int i = steps; i >= 0; --i) points << at(uFrom + (uTo - uFrom) * i / steps, 1.0);
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
  }

  // What shows of a sheet below the page: the end of its top edge beyond the
  // page, its outer edge and its bottom edge.
  QPainterPath visibleEdge() const {
    constexpr int steps = 40;
    QPolygonF points;
    for (int i = 0; i <= 4; ++i) points << at(0.9 + 0.1 * i / 4, 0.0);
    for (int i = steps; i >= 0; --i) points << at(double(i) / steps, 1.0);
    QPainterPath path;
    path.addPolygon(points);
    return path;
  }

  QPolygonF line(double v, double uFrom, double uTo) const {
    constexpr int steps = 24;
    QPolygonF points;
    for (int i = 0; i <= steps; ++i) points << at(uFrom + (uTo - uFrom) * i / steps, v);
    return points;
  }
};

QPainterPath polylinePath(const QPolygonF& points) {
  QPainterPath path;
  path.addPolygon(points);
  return path;
}

// An open book's shapes, made once for its box and style: a paint only fills
// them. Each sheet's face is filled without antialiasing and its rim, filled
// antialiased over it, gives the sheet its edge.
struct BookShapes {
  struct Sheet {
    QPainterPath face;
    QPainterPath rim;
  };
  struct Fold {
    QPainterPath strip;
    QLinearGradient shade;
  };
  std::vector<QPainterPath> covers;
  // Per page, left then right: the sheets below it, the page, its fold and text.
  struct Page {
    std::vector<Sheet> sheets;
    Fold fold;
    std::vector<QPainterPath> text;
  };
  std::vector<Page> pages;
  QPainterPath spine;
};

// Lines of "text": each starts at the page's left margin (the outer edge of
// a left page, the fold of a right page); paragraph ends are shorter. One
// shape for each line: an antialiased fill costs more the taller its shape and
// the more edges it has, so many lines in one shape fill several times slower.
std::vector<QPainterPath> pageText(const PageShape& page, const BookStyle& style, QRandomGenerator& rng) {
  const QPen pen(style.text, style.textWidth, Qt::SolidLine, Qt::RoundCap);
  const double inner = 0.14, outer = 0.86;
  const double first = 0.12, last = 0.88;
  std::vector<QPainterPath> lines;
  for (int i = 0; i < style.linesPerPage; ++i) {
    const double v = first + (last - first) * i / std::max(1, style.linesPerPage - 1);
    const bool paragraphEnd = rng.bounded(4) == 0 || i == style.linesPerPage - 1;
    const double length = (outer - inner) * (paragraphEnd ? 0.3 + rng.bounded(0.45) : 1.0);
    const QPolygonF line = page.side < 0 ? page.line(v, outer, outer - length) : page.line(v, inner, inner + length);
    lines.push_back(strokeOf(polylinePath(line), pen));
  }
  return lines;
}

double sheetStep(const PageShape& page) { return page.height * 0.022; }

BookShapes::Page pageShapes(const PageShape& page, const BookStyle& style, QRandomGenerator& rng) {
  const double step = sheetStep(page);
  const QPen edgePen(style.pageEdge, style.edgeWidth);
  BookShapes::Page shapes;
  // The sheets below the page show only their outer and bottom edges; the page its whole rim.
  for (int k = 2; k >= 1; --k) {
    const PageShape sheet = page.below(step * k, step * 0.8 * k);
    shapes.sheets.push_back({sheet.outline(), strokeOf(sheet.visibleEdge(), edgePen)});
  }
  shapes.sheets.push_back({page.outline(), strokeOf(page.outline(), edgePen)});
  // Each sheet's face is filled only where no sheet above it lies: the stack
  // is filled once, not four times over.
  QPainterPath above;
  for (auto sheet = shapes.sheets.rbegin(); sheet != shapes.sheets.rend(); ++sheet) {
    const QPainterPath whole = sheet->face;
    if (!above.isEmpty()) sheet->face = whole.subtracted(above);
    above = above.isEmpty() ? whole : above.united(whole);
  }
  // The shade into the fold, on the strip of the page next to the spine.
  constexpr double foldWidth = 0.22;
  QLinearGradient fold(QPointF(page.spineX, 0), QPointF(page.spineX + page.side * page.halfWidth * foldWidth, 0));
  fold.setColorAt(0, style.spineShadow);
  fold.setColorAt(1, withAlpha(style.spineShadow, 0));
  shapes.fold = {page.outline(0, foldWidth), fold};
  // The lines of text keep inside the page by themselves.
  shapes.text = pageText(page, style, rng);
  return shapes;
}

BookShapes bookShapes(const QRectF& box, const BookStyle& style) {
  const double dip = box.height() * 0.12;
  const double margin = box.width() * 0.04;
  PageShape left{
      box.center().x(), box.top(), box.width() / 2 - margin, box.height() - dip - box.height() * 0.12, dip, -1};
  PageShape right = left;
  right.side = +1;
  QRandomGenerator rng(style.seed);
  BookShapes shapes;
  for (const PageShape& page : {left, right}) {
    const double step = sheetStep(page);
    if (style.cover.alpha() > 0) shapes.covers.push_back(page.below(step * 4.5, step * 3.5).outline());
  }
  shapes.pages.push_back(pageShapes(left, style, rng));
  shapes.pages.push_back(pageShapes(right, style, rng));
  QPainterPath spine(left.at(0, 0));
  spine.lineTo(left.at(0, 1));
  shapes.spine = strokeOf(spine, QPen(style.pageEdge, style.edgeWidth));
  return shapes;
}

}  // namespace

namespace {

void paintBook(QPainter& painter, const BookShapes& shapes, const BookStyle& style) {
  painter.save();
  for (const QPainterPath& cover : shapes.covers) painter.fillPath(cover, style.cover);
  for (const BookShapes::Page& page : shapes.pages) {
    for (const BookShapes::Sheet& sheet : page.sheets) {
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.fillPath(sheet.face, style.page);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.fillPath(sheet.rim, style.pageEdge);
    }
    // The strip's edges lie under the rim, or where its shade has faded out.
    fillInStrips(painter, page.fold.strip, page.fold.shade);
    for (const QPainterPath& line : page.text) painter.fillPath(line, style.text);
  }
  painter.fillPath(shapes.spine, style.pageEdge);
  painter.restore();
}

}  // namespace

void drawOpenBook(QPainter& painter, const QRectF& box, const BookStyle& style, BookShapesKept kept) {
  if (kept == BookShapesKept::Discarded) {
    paintBook(painter, bookShapes(box, style), style);
    return;
  }
  // Made once for each kept book (told apart by their box and seed).
  static std::map<std::tuple<double, double, double, double, quint32>, BookShapes> made;
  const auto key = std::make_tuple(box.x(), box.y(), box.width(), box.height(), style.seed);
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, bookShapes(box, style)).first;
  paintBook(painter, it->second, style);
}

}  // namespace sk::art
