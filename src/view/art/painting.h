#pragma once
// A small painting toolbox shared by the pictures the program draws itself (the
// backgrounds and the pictures stored with windows) and by the art generator,
// which paints the same pictures into the bitmaps the program ships.
#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

namespace sk::art {

// Size of every background picture, in its own pixels. The program centres a
// background on the window's design area (about 640 x 430 pixels) and enlarges
// it only when the window is wider or taller than the picture's margins reach, so
// each picture keeps its composition inside the middle 640 x 430 and fills the
// margins around it with more of the same scene.
inline const QSize kBackgroundSize(960, 560);

// Size of the title window's artwork, in its own pixels: the window's size.
inline const QSize kTitleSize(408, 307);

// Top-left corner, in the picture, of a design area of the given size centred in
// a background picture: where design coordinates start.
inline QPointF designOrigin(QSizeF designArea) {
  return {(kBackgroundSize.width() - designArea.width()) / 2, (kBackgroundSize.height() - designArea.height()) / 2};
}

// Antialiasing and smooth pixmap transforms switched on.
void prepare(QPainter& painter);

// Fills rect with a top-to-bottom gradient, as bands of one colour on whole
// pixels of the device.
void fillVertical(QPainter& painter, const QRectF& rect, const QGradientStops& stops);

// Mixes everything painted in rect toward colour by the given amount (0 keeps,
// 1 replaces).
void washToward(QPainter& painter, const QRectF& rect, const QColor& colour, double amount);

// Fills path with brush without antialiasing, a strip of the window's rows at
// a time. Qt hands a fill of more than about a hundred runs of pixels (a
// gradient, a picture, a see-through colour) to its helper threads in pieces
// and waits for them; on a small machine the hand-over costs more than the
// fill. Filled without antialiasing, a simple shape has one run a row, and a
// strip has too few for a hand-over. For shapes whose edges need no
// smoothing: a fill that fades out before its edge, or an edge drawn over.
void fillInStrips(QPainter& painter, const QPainterPath& path, const QBrush& brush);
// The rectangle.
void fillInStrips(QPainter& painter, const QRectF& rect, const QBrush& brush);

// Fills path without antialiasing with a top-to-bottom gradient from top to
// bottom, and strokes its outline with the pen, antialiased: the outline
// covers the fill's stepped edge. A large shape is drawn several times faster
// so than with an antialiased fill.
void fillOutlinedVertical(QPainter& painter, const QPainterPath& path, double top, double bottom,
                          const QGradientStops& stops, const QPen& outline);

// The path with its curves made into straight segments fine enough for any
// screen: a shape drawn again and again fills several times faster so.
QPainterPath flattened(const QPainterPath& path);

// The shape a pen draws along path, flattened: filling it once made costs far
// less than stroking the path at every paint.
QPainterPath strokeOf(const QPainterPath& path, const QPen& pen);

// Linear mix of two colours, t in 0..1.
QColor mix(const QColor& a, const QColor& b, double t);

// Same colour with alpha 0..255.
QColor withAlpha(QColor colour, int alpha);

// The colour mixed toward white by amount (0 keeps, 1 white), its alpha kept;
// and every stop of a gradient so. A see-through white over an opaque colour
// or gradient gives the same picture as the whitened one laid on whole.
QColor whitened(const QColor& colour, double amount);
QGradientStops whitened(QGradientStops stops, double amount);

// A shadow on the floor: the radial shade, a circle of radius about centre,
// squashed to flatness of its height.
void drawFlatShadow(QPainter& painter, QPointF centre, double radius, double flatness, const QRadialGradient& shade);

// The lettering of the artwork: DejaVu Sans at a size in the picture's pixels.
inline const QString kLetteringFamily = QStringLiteral("DejaVu Sans");
QFont letteringFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Colours of an open book (see drawOpenBook).
struct BookStyle {
  QColor cover;        // board behind the pages; transparent for none
  QColor page;         // page paper
  QColor pageEdge;     // outline and the stacked page edges
  QColor text;         // lines that stand for printed text
  QColor spineShadow;  // shading into the fold
  int linesPerPage = 9;
  double edgeWidth = 1.2;
  double textWidth = 1.7;  // pen width of the text lines
  quint32 seed = 1;        // varies the length of the text lines
};

// An open book seen from the front, filling box: two curved pages that dip
// into the spine, a few stacked page edges and lines of "text" that follow
// the curve of the paper. A book of a picture painted again and again keeps
// its shapes; one painted once or twice (the title's) makes them each time
// rather than hold them for the rest of the run.
enum class BookShapesKept { Kept, Discarded };
void drawOpenBook(QPainter& painter, const QRectF& box, const BookStyle& style,
                  BookShapesKept kept = BookShapesKept::Kept);

}  // namespace sk::art
