#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "view/art/painting.h"
#include "view/art/shipped_art.h"

// Background pictures (kBackgroundSize). The menu's buttons stand in the
// left third of the design area, so the menu pictures keep their detail to the
// right of them; the exercise pictures sit behind buttons and labels everywhere
// and are washed out much further. Every detail lies inside the design area, so
// that a 16:9 and a 3:2 window both show the whole scene.

namespace sk::art {
namespace {

const QRectF kWhole(QPointF(0, 0), kBackgroundSize);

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

// The whole scene faded toward white by one amount. Washing each colour as it
// is painted (its alpha kept) gives the same picture as a pass of white over
// the finished scene, without that pass.
struct Wash {
  double amount;
  QColor operator()(const QColor& colour) const { return whitened(colour, amount); }
  QGradientStops operator()(const QGradientStops& stops) const { return whitened(stops, amount); }
};

double belowTheRidges();

// The sky from top to bottom, and the sun's glow from its middle out.
const QGradientStops& skyStops() {
  static const QGradientStops stops = {
      {0.0, QColor(172, 206, 236)}, {0.55, QColor(226, 238, 245)}, {1.0, QColor(244, 244, 236)}};
  return stops;
}
const QPointF kSunCentre(760, 130);
constexpr double kSunRadius = 260;
const QGradientStops& sunStops() {
  static const QGradientStops stops = {
      {0.0, QColor(255, 251, 228, 235)}, {0.12, QColor(255, 247, 215, 200)}, {1.0, QColor(255, 247, 215, 0)}};
  return stops;
}

// The colour of stops at position t (0 to 1).
QColor colourAt(const QGradientStops& stops, double t) {
  if (t <= stops.front().first) return stops.front().second;
  for (qsizetype i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first)
      return mix(stops[i - 1].second, stops[i].second,
                 (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
  return stops.back().second;
}

// The sky as painted at a point: its gradient with the sun's glow over it.
QColor skyAt(QPointF at, const Wash& wash) {
  const QColor sky = colourAt(wash(skyStops()), at.y() / kBackgroundSize.height());
  const QPointF fromSun = at - kSunCentre;
  const QColor glow = colourAt(wash(sunStops()), std::sqrt(QPointF::dotProduct(fromSun, fromSun)) / kSunRadius);
  QColor lit = mix(sky, glow, glow.alphaF());
  lit.setAlpha(255);
  return lit;
}

void paintSky(QPainter& painter, const Wash& wash) {
  // Only down to where the hills cover the rest: no pixel is filled twice.
  const QRectF all(0, 0, kBackgroundSize.width(), belowTheRidges());
  painter.save();
  painter.setClipRect(all, Qt::IntersectClip);
  fillVertical(painter, kWhole, wash(skyStops()));
  painter.restore();
  QRadialGradient sun(kSunCentre, kSunRadius);
  sun.setStops(wash(sunStops()));
  // Beyond its radius the glow is clear: only the square around it is filled.
  const QRectF glow(kSunCentre - QPointF(kSunRadius, kSunRadius), QSizeF(2 * kSunRadius, 2 * kSunRadius));
  fillInStrips(painter, glow.intersected(all), sun);
}

// The outline of a cloud: overlapping puffs made one shape.
const QPainterPath& cloudOutline() {
  static const QPainterPath outline = [] {
    const QRectF puffs[] = {{-60, -8, 120, 30}, {-38, -26, 50, 40}, {-6, -34, 56, 50}, {30, -18, 44, 32}};
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    for (const QRectF& puff : puffs) cloud.addEllipse(puff);
    return flattened(cloud).simplified();
  }();
  return outline;
}

// A cloud lets a little of the sky through: its colour is the sky behind its
// middle, mostly whitened, laid on whole (a see-through fill of a shape this
// size costs Qt a hand-over to its helper threads at every paint).
void paintCloud(QPainter& painter, QPointF centre, double scale, const Wash& wash) {
  painter.save();
  painter.translate(centre);
  painter.scale(scale, scale);
  painter.fillPath(cloudOutline(), whitened(skyAt(centre, wash), 150 / 255.0));
  painter.restore();
}

// A hill from its ridge down to the ridge of the hill in front of it (a little
// below, under that ridge's soft edge), or to the bottom for the front hill:
// whatever lies lower is covered by the hill in front.
QPainterPath hillOutline(const Hill& hill, const Hill* inFront) {
  constexpr double underTheEdge = 2;
  QPainterPath path;
  path.moveTo(0, ridgeY(hill, 0));
  for (int x = 4; x <= kBackgroundSize.width(); x += 4) path.lineTo(x, ridgeY(hill, x));
  if (inFront) {
    for (int x = kBackgroundSize.width(); x >= 0; x -= 4) path.lineTo(x, ridgeY(*inFront, x) + underTheEdge);
  } else {
    path.lineTo(kBackgroundSize.width(), kBackgroundSize.height());
    path.lineTo(0, kBackgroundSize.height());
  }
  path.closeSubpath();
  return path;
}

// The outline of each hill, made once.
const std::vector<QPainterPath>& hillOutlines() {
  static const std::vector<QPainterPath> outlines = [] {
    std::vector<QPainterPath> made;
    for (size_t layer = 0; layer < hills().size(); ++layer)
      made.push_back(hillOutline(hills()[layer], layer + 1 < hills().size() ? &hills()[layer + 1] : nullptr));
    return made;
  }();
  return outlines;
}

// The lowest point of the back hill's ridge: everything below it is covered by the hills.
double belowTheRidges() {
  static const double lowest = [] {
    double y = 0;
    for (int x = 0; x <= kBackgroundSize.width(); x += 4) y = std::max(y, ridgeY(hills().front(), x));
    return std::ceil(y) + 1;
  }();
  return lowest;
}

void paintHill(QPainter& painter, const Hill& hill, const QPainterPath& path, const Wash& wash) {
  const double top = hill.baseY - 40;
  const QColor light = wash(hill.colour.lighter(106)), dark = wash(hill.colour.darker(104));
  // A thin soft line of the shade at the ridge's height smooths the ridge.
  QPen ridge(mix(light, dark, (hill.baseY - top) / (kBackgroundSize.height() - top)), 1);
  ridge.setCosmetic(true);
  fillOutlinedVertical(painter, path, top, kBackgroundSize.height(), {{0.0, light}, {1.0, dark}}, ridge);
}

// A shape of the scene and its colour, made once.
struct ColouredShape {
  QPainterPath path;
  QColor colour;
};

// A tree whose foot stands at foot; height in pixels.
void addTree(std::vector<ColouredShape>& shapes, QPointF foot, double height, const QColor& leaves, bool conifer) {
  const QColor trunk(132, 120, 96);
  QPainterPath stem;
  stem.addRect(QRectF(foot.x() - height * 0.04, foot.y() - height * 0.35, height * 0.08, height * 0.37));
  shapes.push_back({stem, trunk});
  if (conifer) {
    for (int tier = 0; tier < 3; ++tier) {
      const double base = foot.y() - height * (0.2 + 0.22 * tier);
      const double half = height * (0.28 - 0.06 * tier);
      QPainterPath tierShape;
      tierShape.addPolygon(
          QPolygonF{{foot.x() - half, base}, {foot.x() + half, base}, {foot.x(), base - height * 0.42}});
      tierShape.closeSubpath();
      shapes.push_back({tierShape, leaves});
    }
    return;
  }
  QPainterPath crown, light;
  crown.addEllipse(QPointF(foot.x(), foot.y() - height * 0.62), height * 0.3, height * 0.34);
  light.addEllipse(QPointF(foot.x() - height * 0.08, foot.y() - height * 0.7), height * 0.16, height * 0.16);
  shapes.push_back({flattened(crown), leaves});
  shapes.push_back({flattened(light), leaves.lighter(108)});
}

// Trees on the second and third hills, right of the menu buttons and inside the
// design area.
struct Grove {
  size_t layer;
  int count;
  double height;
};
const Grove Groves[] = {{1, 9, 38}, {2, 6, 64}};

// The trees of each hill, from a fixed seed, made once.
const std::vector<std::vector<ColouredShape>>& treesOnHills() {
  static const std::vector<std::vector<ColouredShape>> trees = [] {
    std::vector<std::vector<ColouredShape>> onHill(hills().size());
    QRandomGenerator rng(7);
    for (const Grove& grove : Groves) {
      const Hill& hill = hills()[grove.layer];
      const QColor leaves = mix(hill.colour, QColor(60, 110, 70), 0.45);
      for (int i = 0; i < grove.count; ++i) {
        const double x = 390 + rng.bounded(400.0);
        const double h = grove.height * (0.8 + rng.bounded(0.4));
        addTree(onHill[grove.layer], {x, ridgeY(hill, x) + h * 0.1}, h, leaves, rng.bounded(3) == 0);
      }
    }
    return onHill;
  }();
  return trees;
}

struct LandscapeStyle {
  bool detail;  // clouds and trees
  double wash;  // how far the scene is faded toward white
};

void paintLandscapeScene(QPainter& painter, const LandscapeStyle& style) {
  prepare(painter);
  const Wash wash{style.wash};
  paintSky(painter, wash);
  if (style.detail) {
    paintCloud(painter, {600, 140}, 1.1, wash);
    paintCloud(painter, {760, 245}, 0.7, wash);
    paintCloud(painter, {420, 200}, 0.8, wash);
  }
  for (size_t layer = 0; layer < hills().size(); ++layer) {
    paintHill(painter, hills()[layer], hillOutlines()[layer], wash);
    if (style.detail)
      for (const ColouredShape& shape : treesOnHills()[layer]) painter.fillPath(shape.path, wash(shape.colour));
  }
}

// -------------------------------------------------------------------- plain

void paintPaperTone(QPainter& painter) {
  // Lighter at the top (a gradient from top to bottom fills a window several
  // times faster than one across it).
  fillVertical(painter, kWhole, {{0.0, QColor(250, 249, 244)}, {1.0, QColor(239, 237, 230)}});
  QRadialGradient light(QPointF(560, 260), 620);
  light.setColorAt(0, QColor(255, 255, 255, 150));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  fillInStrips(painter, kWhole, light);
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

// One-pixel lines, each the column or row of pixels right of or below its
// place, filled as thin rectangles: sharp and quick at any scale.
void paintGrid(QPainter& painter, const BlueprintStyle& style) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i * Cell <= std::max(kBackgroundSize.width(), kBackgroundSize.height()); ++i) {
    const QColor& colour = i % MajorEvery ? style.minorGrid : style.majorGrid;
    const int at = i * Cell;
    if (at <= kBackgroundSize.width()) painter.fillRect(QRectF(at, 0, 1, kBackgroundSize.height()), colour);
    if (at <= kBackgroundSize.height()) painter.fillRect(QRectF(0, at, kBackgroundSize.width(), 1), colour);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
}

// The circuit's strokes made into shapes once, in the design area's
// coordinates, so that a paint only fills them (stroking them anew at every
// paint costs far more). Shapes of one list never overlap one another.
struct CircuitShapes {
  std::vector<QPainterPath> traces;     // the traces: the circuit's colour
  std::vector<QPainterPath> padFaces;   // the pads' faces: the colour, faint
  std::vector<QPainterPath> padRims;    // over the traces that end on them
  std::vector<QPainterPath> chipFaces;  // the chips' bodies: the colour mixed toward white
  std::vector<QPainterPath> overChips;  // the chips' outlines and the drafting mark: the colour
};

QPainterPath strokeOf(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::SquareCap,
                      Qt::PenJoinStyle join = Qt::BevelJoin, Qt::PenStyle style = Qt::SolidLine) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  stroker.setDashPattern(style);
  return flattened(stroker.createStroke(path));
}

QPainterPath ellipseAt(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

void addPad(CircuitShapes& shapes, QPointF at) {
  const QPainterPath pad = ellipseAt(at, 4.5);
  shapes.padFaces.push_back(flattened(pad));
  shapes.padRims.push_back(strokeOf(pad, 1.6));
}

// A trace leaving a pin: one cell straight out, a 45 degree jog of fan
// cells away from the chip's middle, straight on, and a pad at the end.
// Traces of one side jog at the same place, so they fan out without crossing.
void addTrace(CircuitShapes& shapes, QPointF pin, int direction, double fan, double length) {
  const double jog = fan * Cell;
  QPolygonF trace{pin, pin + QPointF(direction * Cell, 0)};
  trace << trace.last() + QPointF(direction * std::abs(jog), jog);
  trace << trace.last() + QPointF(direction * length, 0);
  QPainterPath path;
  path.addPolygon(trace);
  shapes.traces.push_back(strokeOf(path, 2, Qt::RoundCap, Qt::RoundJoin));
  addPad(shapes, trace.last());
}

void addChip(CircuitShapes& shapes, QPointF topLeft, int pinsPerSide, QRandomGenerator& rng) {
  const double width = Cell * 6, height = Cell * (pinsPerSide + 1);
  const QRectF body(topLeft, QSizeF(width, height));
  for (int pin = 0; pin < pinsPerSide; ++pin) {
    const double y = body.top() + (pin + 1) * Cell;
    const double fan = pin - (pinsPerSide - 1) / 2.0;
    for (int direction : {-1, +1}) {
      const QPointF at(direction < 0 ? body.left() : body.right(), y);
      addTrace(shapes, at, direction, fan, Cell * (2 + rng.bounded(5)));
    }
  }
  QPainterPath outline;
  outline.addRoundedRect(body, 4, 4);
  const QPainterPath dot = ellipseAt(body.topLeft() + QPointF(9, 9), 3);
  shapes.chipFaces.push_back(flattened(outline));
  shapes.overChips.push_back(strokeOf(outline, 1.8));
  shapes.overChips.push_back(strokeOf(dot, 1.8));
}

// Parallel traces along a route given in grid cells, one cell apart, each
// starting at a pad.
void addBus(CircuitShapes& shapes, const QPolygonF& route, int lines) {
  for (int k = 0; k < lines; ++k) {
    QPolygonF trace;
    for (const QPointF& cell : route) trace << (cell + QPointF(0, k)) * Cell;
    QPainterPath path;
    path.addPolygon(trace);
    shapes.traces.push_back(strokeOf(path, 2, Qt::RoundCap, Qt::RoundJoin));
    addPad(shapes, trace.first());
  }
}

// A drafting mark: concentric circles with centre lines, like a part drawing.
void addDraftingMark(CircuitShapes& shapes, QPointF centre, double radius) {
  shapes.overChips.push_back(strokeOf(ellipseAt(centre, radius), 1.4));
  shapes.overChips.push_back(strokeOf(ellipseAt(centre, radius * 0.45), 1.4));
  for (int bolt = 0; bolt < 6; ++bolt) {
    const double a = bolt * M_PI / 3;
    shapes.overChips.push_back(
        strokeOf(ellipseAt(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.72, radius * 0.07), 1.4));
  }
  for (const QPointF& half : {QPointF(radius * 1.25, 0), QPointF(0, radius * 1.25)}) {
    QPainterPath line(centre - half);
    line.lineTo(centre + half);
    shapes.overChips.push_back(strokeOf(line, 1, Qt::SquareCap, Qt::BevelJoin, Qt::DashDotLine));
  }
}

// The circuit in the design area's coordinates, right of circuitLeft.
CircuitShapes circuitShapes(double circuitLeft) {
  CircuitShapes shapes;
  QRandomGenerator rng(5);
  const struct {
    int col;
    int row;
    int pins;
  } chips[] = {{31, 3, 4}, {44, 9, 3}, {38, 22, 5}, {24, 24, 3}};
  for (const auto& chip : chips) {
    const QPointF at(chip.col * Cell, chip.row * Cell);
    if (at.x() >= circuitLeft) addChip(shapes, at, chip.pins, rng);
  }
  addBus(shapes, QPolygonF{{35, 18}, {41, 18}, {44, 15}, {50, 15}}, 3);
  addDraftingMark(shapes, {45 * Cell, 30 * Cell}, 50);
  return shapes;
}

void paintCircuits(QPainter& painter, const BlueprintStyle& style) {
  static std::map<double, CircuitShapes> made;
  auto it = made.find(style.circuitLeft);
  if (it == made.end()) it = made.emplace(style.circuitLeft, circuitShapes(style.circuitLeft)).first;
  const CircuitShapes& shapes = it->second;
  const auto fillAll = [&painter](const std::vector<QPainterPath>& paths, const QColor& colour) {
    for (const QPainterPath& path : paths) painter.fillPath(path, colour);
  };
  fillAll(shapes.traces, style.circuit);
  // The pads' faces faint: the colour a thin wash of the circuit's gives the
  // paper, laid on whole (a see-through fill costs Qt a hand-over to its
  // helper threads for every pad).
  fillAll(shapes.padFaces, mix(whitened(style.paper, 0.25), style.circuit, 70 / 255.0));
  fillAll(shapes.padRims, style.circuit);
  fillAll(shapes.chipFaces, mix(style.circuit, Qt::white, 0.8));
  fillAll(shapes.overChips, style.circuit);
}

// The paper of a blueprint, lit a little across its middle (a gradient from
// top to bottom, which fills a window several times faster than a round light).
void paintBlueprintPaper(QPainter& painter, const QColor& paper) {
  const QColor lit = mix(paper, Qt::white, 90 / 255.0);
  fillVertical(painter, kWhole, {{0.0, mix(paper, lit, 0.45)}, {0.5, lit}, {1.0, mix(paper, lit, 0.45)}});
}

void paintBlueprint(QPainter& painter, const BlueprintStyle& style) {
  prepare(painter);
  paintBlueprintPaper(painter, style.paper);
  paintGrid(painter, style);
  if (style.circuit.alpha() > 0) {
    painter.translate(designOrigin(QSizeF(640, 430)));
    paintCircuits(painter, style);
  }
}

}  // namespace

void paintLandscape(QPainter& painter) { paintLandscapeScene(painter, {true, 0.12}); }
void paintFadedLandscape(QPainter& painter) { paintLandscapeScene(painter, {false, 0.62}); }

void paintPlainPaper(QPainter& painter) { paintPaperTone(painter); }

void paintMenuBlueprint(QPainter& painter) {
  paintBlueprint(painter,
                 {QColor(226, 236, 246), QColor(210, 224, 239), QColor(186, 206, 228), QColor(150, 178, 210), 200});
}

void paintFadedBlueprint(QPainter& painter) {
  paintBlueprint(painter,
                 {QColor(240, 245, 251), QColor(230, 237, 246), QColor(216, 227, 240), QColor(206, 219, 236), 0});
}

}  // namespace sk::art
