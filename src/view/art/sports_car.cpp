#include "view/art/sports_car.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "view/art/painting.h"

// The car is drawn in its own frame: x from the rear bumper (0) to the nose
// (320), y upward from the ground as negative numbers.

namespace sk::art {
namespace {

constexpr double WheelRadius = 27;
constexpr double ArchRadius = 31;
constexpr double AxleY = -27;
constexpr double SillY = -14;  // lower edge of the body between the wheels
const QPointF RearWheel(68, AxleY);
const QPointF FrontWheel(252, AxleY);

QRectF circle(QPointF centre, double radius) {
  return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Carries the body's lower edge up and over one wheel.
void addWheelArch(QPainterPath& path, QPointF wheel) {
  const double below = std::asin((SillY - AxleY) / ArchRadius) * 180 / M_PI;
  path.arcTo(circle(wheel, ArchRadius), 180 + below, -(180 + 2 * below));
}

QPainterPath bodyOutline() {
  QPainterPath body(QPointF(10, SillY));
  addWheelArch(body, RearWheel);
  addWheelArch(body, FrontWheel);
  body.lineTo(306, SillY);
  body.cubicTo(314, -14, 320, -22, 320, -31);  // chin to nose
  body.cubicTo(319, -38, 306, -46, 280, -52);  // front wing
  body.cubicTo(252, -58, 226, -62, 206, -65);  // bonnet
  body.cubicTo(188, -78, 172, -92, 146, -95);  // windscreen
  body.cubicTo(116, -97, 86, -86, 54, -70);    // roof into fastback
  body.cubicTo(40, -64, 24, -62, 12, -61);     // rear deck
  body.cubicTo(6, -61, 3, -59, 2, -55);        // ducktail lip
  body.cubicTo(0, -44, 0, -26, 8, -16);        // tail
  body.closeSubpath();
  return body;
}

QPainterPath sideGlass() {
  QPainterPath glass(QPointF(76, -67));
  glass.cubicTo(98, -80, 122, -89, 146, -90);
  glass.cubicTo(166, -89, 182, -78, 196, -65);
  glass.lineTo(76, -67);
  glass.closeSubpath();
  return glass;
}

void paintGroundShadow(QPainter& painter) {
  const QPointF centre(162, 0);
  QRadialGradient shade(centre, 180);
  shade.setColorAt(0, QColor(30, 34, 40, 130));
  shade.setColorAt(0.75, QColor(30, 34, 40, 60));
  shade.setColorAt(1, QColor(30, 34, 40, 0));
  drawFlatShadow(painter, centre, 180, 0.06, shade);
}

void paintWheelWell(QPainter& painter, QPointF wheel) {
  // Only the part inside the arch, above the body's lower edge, shows.
  painter.save();
  painter.setClipRect(
      QRectF(wheel.x() - ArchRadius, wheel.y() - ArchRadius, 2 * ArchRadius, SillY - (wheel.y() - ArchRadius)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(22, 23, 26));
  painter.drawEllipse(wheel, ArchRadius + 1.5, ArchRadius + 1.5);
  painter.restore();
}

// The body's and the glass's shapes, made once in the car's frame: a paint
// fills them, with no clipping and no stroking of its own.
struct CarShapes {
  QPainterPath body;
  QPainterPath bodyRim;
  QPainterPath shoulderGlow;  // the crease's soft light, inside the body
  QPainterPath shoulderLine;  // its bright line
  QPainterPath flankGlow;     // the long reflection low on the flank
  QPainterPath glass;
  QPainterPath glassRim;
  QPainterPath glassGleam;  // the light across the window, inside the glass
  QPainterPath pillar;
};

CarShapes carShapes() {
  CarShapes shapes;
  shapes.body = bodyOutline();
  const QPainterPath inBody = flattened(shapes.body);
  shapes.bodyRim = strokeOf(shapes.body, QPen(QColor(6, 6, 8), 1));
  // Shoulder crease catching the light, from the rear haunch to the nose.
  QPainterPath shoulder(QPointF(6, -50));
  shoulder.cubicTo(60, -56, 200, -50, 314, -37);
  const auto inside = [&inBody](const QPainterPath& path, double width) {
    return strokeOf(path, QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap)).intersected(inBody);
  };
  shapes.shoulderGlow = inside(shoulder, 7);
  shapes.shoulderLine = inside(shoulder, 1.2);
  // Long soft reflection low on the flank.
  QPainterPath flank(QPointF(24, -28));
  flank.cubicTo(90, -31, 200, -30, 300, -25);
  shapes.flankGlow = inside(flank, 5);

  shapes.glass = sideGlass();
  shapes.glassRim = strokeOf(shapes.glass, QPen(Qt::black, 2));
  QPainterPath gleam;
  gleam.addPolygon(QPolygonF{{152, -94}, {168, -94}, {142, -62}, {126, -62}});
  gleam.closeSubpath();
  shapes.glassGleam = gleam.intersected(flattened(shapes.glass));
  QPainterPath pillar(QPointF(132, -90));
  pillar.lineTo(124, -66);
  shapes.pillar = strokeOf(pillar, QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
  return shapes;
}

const CarShapes& car() {
  static const CarShapes shapes = carShapes();
  return shapes;
}

// A see-through white over a gradient, as the opaque gradient the two make:
// each light lies inside the shape whose gradient it brightens. Qt hands a
// see-through fill of a long shape to its helper threads and waits for them;
// an opaque one it fills at once.
QLinearGradient whitenedGradient(QLinearGradient gradient, int alpha) {
  gradient.setStops(whitened(gradient.stops(), alpha / 255.0));
  return gradient;
}

void paintBody(QPainter& painter) {
  QLinearGradient paint(0, -98, 0, SillY);
  paint.setColorAt(0.0, QColor(82, 88, 98));
  paint.setColorAt(0.35, QColor(40, 43, 49));
  paint.setColorAt(0.55, QColor(18, 19, 22));
  paint.setColorAt(1.0, QColor(8, 8, 10));
  painter.fillPath(car().body, paint);
  painter.fillPath(car().bodyRim, QColor(6, 6, 8));
  const QLinearGradient shoulder = whitenedGradient(paint, 30);
  painter.fillPath(car().shoulderGlow, shoulder);
  painter.fillPath(car().shoulderLine, whitenedGradient(shoulder, 130));
  painter.fillPath(car().flankGlow, whitenedGradient(paint, 22));
}

void paintGlass(QPainter& painter) {
  QLinearGradient tint(0, -90, 0, -65);
  tint.setColorAt(0, QColor(158, 176, 196));
  tint.setColorAt(1, QColor(44, 56, 72));
  painter.fillPath(car().glass, tint);
  painter.fillPath(car().glassRim, QColor(8, 8, 10));
  painter.fillPath(car().glassGleam, whitenedGradient(tint, 60));
  painter.fillPath(car().pillar, QColor(10, 10, 12));  // B-pillar
}

void paintPanelDetails(QPainter& painter) {
  const QColor seam(62, 66, 74);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(seam, 1));
  QPainterPath door(QPointF(122, -64));
  door.cubicTo(120, -48, 120, -30, 124, -18);
  door.lineTo(204, -18);
  door.cubicTo(208, -38, 208, -54, 200, -64);
  painter.drawPath(door);

  painter.setPen(QPen(QColor(120, 126, 136), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(132, -53), QPointF(144, -53));  // door handle

  painter.setPen(QPen(seam, 1));
  painter.setBrush(QColor(4, 4, 5));
  painter.drawPolygon(QPolygonF{{101, -48}, {115, -50}, {113, -34}, {102, -35}});  // side intake
  painter.drawRoundedRect(QRectF(298, -25, 16, 6), 2, 2);                          // front intake

  painter.setPen(QPen(QColor(70, 76, 86), 1.5));
  painter.drawLine(QPointF(104, -16), QPointF(216, -16));  // sill highlight

  painter.setPen(QPen(QColor(6, 6, 8), 1));
  painter.setBrush(QColor(24, 26, 30));
  painter.drawEllipse(QPointF(200, -68), 6.5, 3.5);  // mirror
}

void paintLights(QPainter& painter) {
  const QPolygonF headlamp{{288, -47}, {313, -41}, {318, -35}, {292, -41}};
  QLinearGradient lamp(288, -47, 318, -35);
  lamp.setColorAt(0, QColor(190, 204, 220));
  lamp.setColorAt(1, QColor(255, 255, 255));
  painter.setPen(QPen(QColor(12, 12, 14), 1));
  painter.setBrush(lamp);
  painter.drawPolygon(headlamp);

  const QPolygonF taillamp{{3, -56}, {18, -58}, {18, -53}, {2, -51}};
  QLinearGradient red(0, -58, 0, -51);
  red.setColorAt(0, QColor(240, 80, 80));
  red.setColorAt(1, QColor(150, 18, 24));
  painter.setBrush(red);
  painter.drawPolygon(taillamp);

  // Glint on the headlamp: a soft glow and a small four-pointed star.
  const QPointF glint(313, -39);
  QRadialGradient glow(glint, 16);
  glow.setColorAt(0, QColor(255, 255, 255, 220));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  // The glow fades out before its edge: no antialiasing needed, and filled
  // without it the glow costs one run of pixels a row.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(glint, 16, 16);
  painter.restore();
  painter.setPen(QPen(QColor(255, 255, 255, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(glint - QPointF(14, 0), glint + QPointF(14, 0));
  painter.drawLine(glint - QPointF(0, 7), glint + QPointF(0, 7));
}

// The dark openings between the five spokes of a rim.
QPainterPath spokeGaps(QPointF centre, double inner, double outer) {
  QPainterPath gaps;
  for (int k = 0; k < 5; ++k) {
    const double start = 90 + k * 72 + 10;
    const double sweep = 52;
    QPainterPath gap;
    gap.arcMoveTo(circle(centre, outer), start);
    gap.arcTo(circle(centre, outer), start, sweep);
    gap.arcTo(circle(centre, inner), start + sweep, -sweep);
    gap.closeSubpath();
    gaps.addPath(gap);
  }
  return gaps;
}

void paintWheel(QPainter& painter, QPointF centre) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(18, 18, 20));
  painter.drawEllipse(centre, WheelRadius, WheelRadius);
  painter.setPen(QPen(QColor(48, 50, 54), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, WheelRadius - 4, WheelRadius - 4);

  const double rim = 19.5;
  QRadialGradient metal(centre - QPointF(5, 6), rim * 1.4);
  metal.setColorAt(0, QColor(246, 248, 250));
  metal.setColorAt(1, QColor(132, 138, 148));
  // The metal filled without antialiasing, its bright edge drawn over the steps.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(metal);
  painter.drawEllipse(centre, rim, rim);
  painter.restore();
  painter.setPen(QPen(QColor(236, 239, 243), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, rim, rim);

  const QPainterPath gaps = spokeGaps(centre, 6.5, rim - 2.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(36, 38, 44));
  painter.drawPath(gaps);
  painter.save();
  painter.setClipPath(gaps);
  painter.setPen(QPen(QColor(200, 38, 38), 5, Qt::SolidLine, Qt::FlatCap));
  painter.drawArc(circle(centre, rim - 7), 110 * 16, 60 * 16);  // brake caliper
  painter.restore();

  painter.setPen(QPen(QColor(90, 96, 106), 1));
  painter.setBrush(QColor(70, 74, 82));
  painter.drawEllipse(centre, 4.5, 4.5);
}

}  // namespace

void paintSportsCar(QPainter& painter, QPointF ground, double scale) {
  painter.save();
  painter.translate(ground);
  painter.scale(scale, scale);
  paintGroundShadow(painter);
  paintWheelWell(painter, RearWheel);
  paintWheelWell(painter, FrontWheel);
  paintBody(painter);
  paintGlass(painter);
  paintPanelDetails(painter);
  paintLights(painter);
  paintWheel(painter, RearWheel);
  paintWheel(painter, FrontWheel);
  painter.restore();
}

}  // namespace sk::art
