#include "view/pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sk::view {

namespace {
constexpr double kDotsPerMeterAt96Dpi = 96 / 0.0254;
}  // namespace

const QImage& cachedImage(const std::string& path) {
  static std::map<std::string, QImage> cache;
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, QImage(QString::fromStdString(path))).first;
  return it->second;
}

std::string picturePath(const Form& form) {
  if (!form.picture.empty()) return form.picture;
  if (!form.storedPicture.empty()) return ":/forms/" + form.storedPicture;
  return {};
}

int pixelsPerDesignPixel(const QImage& image) {
  const double ratio = image.dotsPerMeterX() / kDotsPerMeterAt96Dpi;
  const double whole = std::round(ratio);
  // Only whole multiples: a photograph saved at 300 dots per inch keeps its pixel size.
  if (whole >= 2 && whole <= 4 && std::abs(ratio - whole) < 0.02) return static_cast<int>(whole);
  return 1;
}

QSizeF designSizeOf(const QImage& image) { return QSizeF(image.size()) / pixelsPerDesignPixel(image); }

QRectF backgroundRect(QSizeF pictureDesignSize, QSizeF designArea, const ViewScale& scale, QSizeF window) {
  if (pictureDesignSize.isEmpty()) return {};
  const QPointF centre = scale.origin + QPointF(designArea.width(), designArea.height()) * scale.factor / 2;
  const QSizeF atScale = pictureDesignSize * scale.factor;
  // The picture must reach from the centre past the farther edge on each side
  // (by a pixel, so that rounding leaves no hairline).
  const double reachX = std::max(centre.x(), window.width() - centre.x()) + 1;
  const double reachY = std::max(centre.y(), window.height() - centre.y()) + 1;
  const double zoom = std::max({1.0, 2 * reachX / atScale.width(), 2 * reachY / atScale.height()});
  const QSizeF size = atScale * zoom;
  return QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
}

}  // namespace sk::view
