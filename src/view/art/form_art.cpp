#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

#include "view/art/painting.h"
#include "view/art/shipped_art.h"
#include "view/art/sports_car.h"

// Pictures stored with windows: the title artwork, the picture behind the
// Setup screen's controls and the background of the help window.

namespace sk::art {
namespace {

const QColor kAmber(244, 185, 66);

// ------------------------------------------------------------------- title

void paintTitleBackdrop(QPainter& painter, const QRectF& area) {
  QLinearGradient sky(area.topLeft(), area.bottomRight());
  sky.setColorAt(0, QColor(17, 36, 72));
  sky.setColorAt(1, QColor(22, 92, 118));
  painter.fillRect(area, sky);
  QRadialGradient light(QPointF(area.center().x(), 80), 190);
  light.setColorAt(0, QColor(255, 255, 255, 46));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(area, light);
  painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(area.adjusted(6.5, 6.5, -6.5, -6.5), 8, 8);
}

// Streaks to the left of the book: the eye sweeping along the lines.
void paintSpeedStreaks(QPainter& painter, double rightX, double top, double height) {
  const struct {
    double y;
    double length;
    double width;
  } streaks[] = {{0.18, 58, 3}, {0.34, 82, 4}, {0.50, 66, 3.5}, {0.66, 90, 4}, {0.82, 50, 3}};
  for (const auto& streak : streaks) {
    const QPointF end(rightX, top + streak.y * height);
    const QPointF start = end - QPointF(streak.length, 0);
    QLinearGradient fade(start, end);
    fade.setColorAt(0, withAlpha(kAmber, 0));
    fade.setColorAt(1, kAmber);
    painter.setPen(QPen(QBrush(fade), streak.width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(start, end);
  }
}

// Draws text centred on centreX at baseline y, each part in its own colour,
// over a soft shadow.
void paintWordmark(QPainter& painter, const QFont& font, double centreX, double baseline,
                   const QList<QPair<QString, QColor>>& parts) {
  const QFontMetricsF metrics(font);
  QString whole;
  for (const auto& part : parts) whole += part.first;
  double x = centreX - metrics.horizontalAdvance(whole) / 2;
  for (const auto& part : parts) {
    QPainterPath glyphs;
    glyphs.addText(x, baseline, font, part.first);
    painter.setPen(Qt::NoPen);
    painter.fillPath(glyphs.translated(2, 3), QColor(0, 0, 0, 70));
    painter.fillPath(glyphs, part.second);
    x += metrics.horizontalAdvance(part.first);
  }
}

void paintAccentRule(QPainter& painter, double centreX, double y, double halfLength) {
  QLinearGradient rule(centreX - halfLength, y, centreX + halfLength, y);
  rule.setColorAt(0, withAlpha(kAmber, 0));
  rule.setColorAt(0.5, kAmber);
  rule.setColorAt(1, withAlpha(kAmber, 0));
  painter.setPen(QPen(QBrush(rule), 2));
  painter.drawLine(QPointF(centreX - halfLength, y), QPointF(centreX + halfLength, y));
}

}  // namespace

void paintTitleArt(QPainter& painter) {
  prepare(painter);
  const QRectF area(QPointF(0, 0), kTitleSize);
  const double centreX = area.center().x();
  paintTitleBackdrop(painter, area);

  const QRectF book(178, 30, 150, 100);
  paintSpeedStreaks(painter, book.left() - 8, book.top() + 6, book.height() * 0.7);
  drawOpenBook(painter, book,
               {QColor(196, 138, 38), QColor(251, 248, 240), QColor(176, 165, 145), QColor(150, 168, 190),
                QColor(0, 0, 0, 60), 7, 1.0, 1.7, 3},
               BookShapesKept::Discarded);

  QFont name = letteringFont(68, QFont::Bold);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  paintWordmark(painter, name, centreX, 214, {{"Skim", Qt::white}, {"trak", kAmber}});
  paintAccentRule(painter, centreX, 234, 130);
  // The tagline below the rule is the title window's own label, in the
  // interface's language.
}

// -------------------------------------------------------------- setup car

// The Setup screen's controls leave one free band across the middle of its
// design area (644 x 435): the car stands there, on the floor line, with the
// bottom row of buttons below it on the floor and nothing behind any caption.
void paintSetupCar(QPainter& painter) {
  prepare(painter);
  const QRectF whole(QPointF(0, 0), kBackgroundSize);
  const QPointF origin = designOrigin(QSizeF(644, 435));
  const double floorLine = origin.y() + 298;
  // A studio: pale wall fading into a slightly darker floor line, then a
  // floor that lightens toward the viewer.
  const double h = whole.height();
  fillVertical(painter, whole,
               {{0.0, QColor(248, 250, 252)},
                {(floorLine - 40) / h, QColor(234, 238, 244)},
                {floorLine / h, QColor(224, 229, 236)},
                {1.0, QColor(244, 246, 249)}});

  painter.translate(origin);
  // Faint streaks behind the car give it speed without busying the page.
  painter.setPen(QPen(QColor(212, 218, 227), 2, Qt::SolidLine, Qt::RoundCap));
  const double streakYs[] = {252, 266, 280, 292};
  for (int i = 0; i < 4; ++i) painter.drawLine(QPointF(196 + 24 * (i % 2), streakYs[i]), QPointF(282, streakYs[i]));
  paintSportsCar(painter, {292, 298}, 0.84);
}

// ------------------------------------------------------------------- help

// Behind the About Speed Reading window (design area 649 x 425): an open book
// whose pages show around the buttons and the text box.
void paintHelpBackground(QPainter& painter) {
  prepare(painter);
  const QRectF whole(QPointF(0, 0), kBackgroundSize);
  fillVertical(painter, whole, {{0.0, QColor(252, 249, 240)}, {1.0, QColor(243, 235, 219)}});
  const QPointF origin = designOrigin(QSizeF(649, 425));
  drawOpenBook(painter, QRectF(origin + QPointF(50, 40), QSizeF(540, 360)),
               {Qt::transparent, QColor(254, 252, 245), QColor(226, 214, 192), QColor(238, 229, 211),
                QColor(190, 170, 140, 50), 14, 1.4, 3.0, 9});
}

}  // namespace sk::art
