#include "artgen.h"
#include "painting.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <vector>

// Background pictures (art::BackgroundSize). The menu's buttons stand in the
// left third of the design area, so the menu pictures keep their detail to the
// right of them; the exercise pictures sit behind buttons and labels everywhere
// and are washed out much further. Every detail lies inside the design area, so
// that a 16:9 and a 3:2 window both show the whole scene.

namespace {

using art::BackgroundSize;

// ---------------------------------------------------------------- landscape

struct Wave {
  double amplitude;
  double wavelength;
  double phase;
};

struct Hill {
  double baseY;
  QColor colour;
  std::vector<Wave> waves;
};

double ridgeY(const Hill& hill, double x) {
  double y = hill.baseY;
  for (const Wave& w : hill.waves) y += w.amplitude * std::sin(2 * M_PI * x / w.wavelength + w.phase);
  return y;
}

const std::vector<Hill>& hills() {
  static const std::vector<Hill> layers = {
      {305, QColor(184, 208, 212), {{18, 520, 0.4}, {9, 190, 1.3}}},
      {352, QColor(166, 204, 164), {{22, 700, 2.1}, {9, 260, 0.2}}},
      {408, QColor(143, 190, 128), {{24, 880, 4.0}, {7, 310, 2.5}}},
      {470, QColor(126, 178, 111), {{16, 1100, 1.0}, {6, 240, 3.3}}},
  };
  return layers;
}

void paintSky(QPainter& painter) {
  const QRectF all(QPointF(0, 0), BackgroundSize);
  art::fillVertical(painter, all,
                    {{0.0, QColor(172, 206, 236)}, {0.55, QColor(226, 238, 245)}, {1.0, QColor(244, 244, 236)}});
  QRadialGradient sun(QPointF(760, 130), 260);
  sun.setColorAt(0, QColor(255, 251, 228, 235));
  sun.setColorAt(0.12, QColor(255, 247, 215, 200));
  sun.setColorAt(1, QColor(255, 247, 215, 0));
  painter.fillRect(all, sun);
}

void paintCloud(QPainter& painter, QPointF centre, double scale) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  const QRectF puffs[] = {{-60, -8, 120, 30}, {-38, -26, 50, 40}, {-6, -34, 56, 50}, {30, -18, 44, 32}};
  QPainterPath cloud;
  cloud.setFillRule(Qt::WindingFill);
  for (const QRectF& puff : puffs) cloud.addEllipse(puff);
  painter.save();
  painter.translate(centre);
  painter.scale(scale, scale);
  painter.drawPath(cloud.simplified());
  painter.restore();
}

void paintHill(QPainter& painter, const Hill& hill) {
  QPainterPath path(QPointF(0, BackgroundSize.height()));
  for (int x = 0; x <= BackgroundSize.width(); x += 4) path.lineTo(x, ridgeY(hill, x));
  path.lineTo(BackgroundSize.width(), BackgroundSize.height());
  path.closeSubpath();

  QLinearGradient shade(0, hill.baseY - 40, 0, BackgroundSize.height());
  shade.setColorAt(0, hill.colour.lighter(106));
  shade.setColorAt(1, hill.colour.darker(104));
  painter.setPen(Qt::NoPen);
  painter.fillPath(path, shade);
}

// A tree whose foot stands at foot; height in pixels.
void paintTree(QPainter& painter, QPointF foot, double height, const QColor& leaves, bool conifer) {
  const QColor trunk(132, 120, 96);
  painter.setPen(Qt::NoPen);
  painter.setBrush(trunk);
  painter.drawRect(QRectF(foot.x() - height * 0.04, foot.y() - height * 0.35, height * 0.08, height * 0.37));
  painter.setBrush(leaves);
  if (conifer) {
    for (int tier = 0; tier < 3; ++tier) {
      const double base = foot.y() - height * (0.2 + 0.22 * tier);
      const double half = height * (0.28 - 0.06 * tier);
      painter.drawPolygon(
          QPolygonF{{foot.x() - half, base}, {foot.x() + half, base}, {foot.x(), base - height * 0.42}});
    }
    return;
  }
  painter.drawEllipse(QPointF(foot.x(), foot.y() - height * 0.62), height * 0.3, height * 0.34);
  painter.setBrush(leaves.lighter(108));
  painter.drawEllipse(QPointF(foot.x() - height * 0.08, foot.y() - height * 0.7), height * 0.16, height * 0.16);
}

// Trees on the second and third hills, right of the menu buttons and inside the
// design area.
struct Grove {
  size_t layer;
  int count;
  double height;
};
const Grove Groves[] = {{1, 9, 38}, {2, 6, 64}};

void paintGrove(QPainter& painter, const Grove& grove, QRandomGenerator& rng) {
  const Hill& hill = hills()[grove.layer];
  const QColor leaves = art::mix(hill.colour, QColor(60, 110, 70), 0.45);
  for (int i = 0; i < grove.count; ++i) {
    const double x = 390 + rng.bounded(400.0);
    const double h = grove.height * (0.8 + rng.bounded(0.4));
    paintTree(painter, {x, ridgeY(hill, x) + h * 0.1}, h, leaves, rng.bounded(3) == 0);
  }
}

struct LandscapeStyle {
  bool detail;  // clouds and trees
  double wash;  // how far the scene is faded toward white
};

QImage landscape(const LandscapeStyle& style) {
  QImage img = art::canvas(BackgroundSize);
  QPainter painter(&img);
  art::prepare(painter);
  paintSky(painter);
  if (style.detail) {
    paintCloud(painter, {600, 140}, 1.1);
    paintCloud(painter, {760, 245}, 0.7);
    paintCloud(painter, {420, 200}, 0.8);
  }
  QRandomGenerator rng(7);
  for (size_t layer = 0; layer < hills().size(); ++layer) {
    paintHill(painter, hills()[layer]);
    for (const Grove& grove : Groves)
      if (style.detail && grove.layer == layer) paintGrove(painter, grove, rng);
  }
  painter.end();
  art::washToward(img, Qt::white, style.wash);
  art::addGrain(img, 2, 11);
  return img;
}

// -------------------------------------------------------------------- plain

QImage plainPaper() {
  QImage img = art::canvas(BackgroundSize);
  QPainter painter(&img);
  QLinearGradient tone(0, 0, BackgroundSize.width(), BackgroundSize.height());
  tone.setColorAt(0, QColor(251, 250, 246));
  tone.setColorAt(1, QColor(238, 236, 229));
  painter.fillRect(img.rect(), tone);
  QRadialGradient light(QPointF(560, 260), 620);
  light.setColorAt(0, QColor(255, 255, 255, 150));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(img.rect(), light);
  painter.end();
  art::addGrain(img, 3, 23);
  return img;
}

// ---------------------------------------------------------------- blueprint

struct BlueprintStyle {
  QColor paper;
  QColor minorGrid;
  QColor majorGrid;
  QColor circuit;      // traces, pads and chips; transparent for none
  double circuitLeft;  // no circuit left of this x
};

constexpr int Cell = 12;       // minor grid spacing
constexpr int MajorEvery = 5;  // a major line every five cells

void paintGrid(QPainter& painter, const BlueprintStyle& style) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i * Cell <= std::max(BackgroundSize.width(), BackgroundSize.height()); ++i) {
    painter.setPen(QPen(i % MajorEvery ? style.minorGrid : style.majorGrid, 1));
    const int at = i * Cell;
    painter.drawLine(at, 0, at, BackgroundSize.height());
    painter.drawLine(0, at, BackgroundSize.width(), at);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
}

void paintPad(QPainter& painter, QPointF at, const QColor& colour) {
  painter.setPen(QPen(colour, 1.6));
  painter.setBrush(art::withAlpha(colour, 70));
  painter.drawEllipse(at, 4.5, 4.5);
}

// A trace leaving a pin: one cell straight out, a 45 degree jog of fan
// cells away from the chip's middle, straight on, and a pad at the end.
// Traces of one side jog at the same place, so they fan out without crossing.
void paintTrace(QPainter& painter, QPointF pin, int direction, double fan, double length, const QColor& colour) {
  const double jog = fan * Cell;
  QPolygonF trace{pin, pin + QPointF(direction * Cell, 0)};
  trace << trace.last() + QPointF(direction * std::abs(jog), jog);
  trace << trace.last() + QPointF(direction * length, 0);
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(trace);
  paintPad(painter, trace.last(), colour);
}

void paintChip(QPainter& painter, QPointF topLeft, int pinsPerSide, QRandomGenerator& rng, const QColor& colour) {
  const double width = Cell * 6, height = Cell * (pinsPerSide + 1);
  const QRectF body(topLeft, QSizeF(width, height));
  for (int pin = 0; pin < pinsPerSide; ++pin) {
    const double y = body.top() + (pin + 1) * Cell;
    const double fan = pin - (pinsPerSide - 1) / 2.0;
    for (int direction : {-1, +1}) {
      const QPointF at(direction < 0 ? body.left() : body.right(), y);
      paintTrace(painter, at, direction, fan, Cell * (2 + rng.bounded(5)), colour);
    }
  }
  painter.setPen(QPen(colour, 1.8));
  painter.setBrush(art::mix(colour, Qt::white, 0.8));
  painter.drawRoundedRect(body, 4, 4);
  painter.drawEllipse(body.topLeft() + QPointF(9, 9), 3, 3);
}

// Parallel traces along a route given in grid cells, one cell apart, each
// starting at a pad.
void paintBus(QPainter& painter, const QPolygonF& route, int lines, const QColor& colour) {
  for (int k = 0; k < lines; ++k) {
    QPolygonF trace;
    for (const QPointF& cell : route) trace << (cell + QPointF(0, k)) * Cell;
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(trace);
    paintPad(painter, trace.first(), colour);
  }
}

// A drafting mark: concentric circles with centre lines, like a part drawing.
void paintDraftingMark(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, 1.4));
  painter.drawEllipse(centre, radius, radius);
  painter.drawEllipse(centre, radius * 0.45, radius * 0.45);
  for (int bolt = 0; bolt < 6; ++bolt) {
    const double a = bolt * M_PI / 3;
    painter.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.72, radius * 0.07, radius * 0.07);
  }
  painter.setPen(QPen(colour, 1, Qt::DashDotLine));
  painter.drawLine(centre - QPointF(radius * 1.25, 0), centre + QPointF(radius * 1.25, 0));
  painter.drawLine(centre - QPointF(0, radius * 1.25), centre + QPointF(0, radius * 1.25));
}

// The circuit drawn in the design area's coordinates, right of circuitLeft.
void paintCircuits(QPainter& painter, const BlueprintStyle& style) {
  QRandomGenerator rng(5);
  const struct {
    int col;
    int row;
    int pins;
  } chips[] = {{31, 3, 4}, {44, 9, 3}, {38, 22, 5}, {24, 24, 3}};
  for (const auto& chip : chips) {
    const QPointF at(chip.col * Cell, chip.row * Cell);
    if (at.x() >= style.circuitLeft) paintChip(painter, at, chip.pins, rng, style.circuit);
  }
  paintBus(painter, QPolygonF{{35, 18}, {41, 18}, {44, 15}, {50, 15}}, 3, style.circuit);
  paintDraftingMark(painter, {45 * Cell, 30 * Cell}, 50, style.circuit);
}

QImage blueprint(const BlueprintStyle& style) {
  QImage img = art::canvas(BackgroundSize, style.paper);
  QPainter painter(&img);
  art::prepare(painter);
  QRadialGradient light(QPointF(480, 280), 700);
  light.setColorAt(0, QColor(255, 255, 255, 90));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(img.rect(), light);
  paintGrid(painter, style);
  if (style.circuit.alpha() > 0) {
    painter.translate(art::designOrigin(QSizeF(640, 430)));
    paintCircuits(painter, style);
  }
  return img;
}

}  // namespace

void writeBackgrounds(const QDir& dir) {
  art::saveBmp(landscape({true, 0.12}), dir, "bknat1.bmp");
  art::saveBmp(landscape({false, 0.62}), dir, "bknat.bmp");
  art::saveBmp(plainPaper(), dir, "emptey.bmp");
  art::saveBmp(
      blueprint({QColor(226, 236, 246), QColor(210, 224, 239), QColor(186, 206, 228), QColor(150, 178, 210), 200}), dir,
      "bktec2.bmp");
  art::saveBmp(
      blueprint({QColor(240, 245, 251), QColor(230, 237, 246), QColor(216, 227, 240), QColor(206, 219, 236), 0}), dir,
      "bktec.bmp");
}
