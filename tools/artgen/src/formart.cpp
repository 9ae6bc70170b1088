#include "artgen.h"
#include "painting.h"
#include "sportscar.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

// Pictures stored with windows: the title artwork, the picture behind the
// Setup screen's controls and the background of the help window.

namespace {

const QString TitleFamily = QStringLiteral("DejaVu Sans");
const QColor Amber(244, 185, 66);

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
    fade.setColorAt(0, art::withAlpha(Amber, 0));
    fade.setColorAt(1, Amber);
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
  rule.setColorAt(0, art::withAlpha(Amber, 0));
  rule.setColorAt(0.5, Amber);
  rule.setColorAt(1, art::withAlpha(Amber, 0));
  painter.setPen(QPen(QBrush(rule), 2));
  painter.drawLine(QPointF(centreX - halfLength, y), QPointF(centreX + halfLength, y));
}

QImage titleArt() {
  QImage img = art::canvas(QSize(408, 307));
  QPainter painter(&img);
  art::prepare(painter);
  const QRectF area = img.rect();
  const double centreX = area.center().x();
  paintTitleBackdrop(painter, area);

  const QRectF book(178, 30, 150, 100);
  paintSpeedStreaks(painter, book.left() - 8, book.top() + 6, book.height() * 0.7);
  art::drawOpenBook(painter, book,
                    {QColor(196, 138, 38), QColor(251, 248, 240), QColor(176, 165, 145), QColor(150, 168, 190),
                     QColor(0, 0, 0, 60), 7, 1.0, 1.7, 3});

  QFont name = art::requireFont(TitleFamily, 68, QFont::Bold);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  paintWordmark(painter, name, centreX, 214, {{"Skim", Qt::white}, {"trak", Amber}});
  paintAccentRule(painter, centreX, 234, 130);

  QFont subtitle = art::requireFont(TitleFamily, 19);
  subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  paintWordmark(painter, subtitle, centreX, 266, {{"Speed reading trainer", QColor(208, 224, 236)}});
  return img;
}

// -------------------------------------------------------------- setup car

// The Setup screen's controls leave one free band across the middle of its
// design area (644 x 435): the car stands there, on the floor line, with the
// bottom row of buttons below it on the floor and nothing behind any caption.
QImage setupCar() {
  QImage img = art::canvas(art::BackgroundSize);
  QPainter painter(&img);
  art::prepare(painter);
  const QPointF origin = art::designOrigin(QSizeF(644, 435));
  const double floorLine = origin.y() + 298;
  // A studio: pale wall fading into a slightly darker floor line, then a
  // floor that lightens toward the viewer.
  const double h = img.height();
  art::fillVertical(painter, img.rect(),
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
  painter.end();
  art::addGrain(img, 1, 31);
  return img;
}

// ------------------------------------------------------------------- help

// Behind the About Speed Reading window (design area 649 x 425): an open book
// whose pages show around the buttons and the text box.
QImage helpBackground() {
  QImage img = art::canvas(art::BackgroundSize);
  QPainter painter(&img);
  art::prepare(painter);
  art::fillVertical(painter, img.rect(), {{0.0, QColor(252, 249, 240)}, {1.0, QColor(243, 235, 219)}});
  const QPointF origin = art::designOrigin(QSizeF(649, 425));
  art::drawOpenBook(painter, QRectF(origin + QPointF(50, 40), QSizeF(540, 360)),
                    {Qt::transparent, QColor(254, 252, 245), QColor(226, 214, 192), QColor(238, 229, 211),
                     QColor(190, 170, 140, 50), 14, 1.4, 3.0, 9});
  const QPointF centre(img.width() / 2.0, img.height() / 2.0);
  QRadialGradient vignette(centre, 560);
  vignette.setColorAt(0.6, QColor(120, 90, 40, 0));
  vignette.setColorAt(1, QColor(120, 90, 40, 28));
  painter.fillRect(img.rect(), vignette);
  painter.end();
  art::addGrain(img, 2, 41);
  return img;
}

}  // namespace

void writeFormArt(const QDir& dir) {
  art::saveBmp(titleArt(), dir, "title.bmp");
  art::saveBmp(setupCar(), dir, "setupcar.bmp");
  art::saveBmp(helpBackground(), dir, "helpbg.bmp");
}
