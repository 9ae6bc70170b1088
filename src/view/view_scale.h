#pragma once
// Design units to pixels: 15 twips a pixel at the design's 96 dots per inch.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <algorithm>

#include "runtime/controls.h"

namespace sk::view {

struct ViewScale {
  double factor = 1.0;  // pixels per design pixel
  QPointF origin;       // where the design area's top-left corner stands

  QRect rect(int left, int top, int width, int height) const {
    return QRect(QPoint(static_cast<int>(origin.x() + left / 15.0 * factor + 0.5),
                        static_cast<int>(origin.y() + top / 15.0 * factor + 0.5)),
                 QSize(static_cast<int>(width / 15.0 * factor + 0.5), static_cast<int>(height / 15.0 * factor + 0.5)));
  }
  QPoint toTwips(QPointF pixel) const {
    return QPoint(static_cast<int>((pixel.x() - origin.x()) / factor * 15.0 + 0.5),
                  static_cast<int>((pixel.y() - origin.y()) / factor * 15.0 + 0.5));
  }
  int pixels(double twips) const { return static_cast<int>(twips / 15.0 * factor + 0.5); }
};

// The design area scaled uniformly to fit a window of the given pixels, centred.
inline ViewScale fitDesign(double windowWidth, double windowHeight, int designWidthTwips, int designHeightTwips) {
  const double designW = designWidthTwips / 15.0;
  const double designH = designHeightTwips / 15.0;
  const double factor = std::min(windowWidth / designW, windowHeight / designH);
  return ViewScale{factor, QPointF((windowWidth - designW * factor) / 2.0, (windowHeight - designH * factor) / 2.0)};
}

inline QColor toQColor(Color c) {
  return QColor(static_cast<int>(redOf(c)), static_cast<int>(greenOf(c)), static_cast<int>(blueOf(c)));
}

// The design font's size in pixels at the window's scale (points at the design's
// 96 dots per inch), before rounding.
inline double designPixelSize(const Font& font, double factor) { return font.size * 96.0 / 72.0 * factor; }

// The design font at the window's scale; "MS Sans Serif" becomes the system sans font.
QFont scaledFont(const Font& font, double factor);

}  // namespace sk::view
