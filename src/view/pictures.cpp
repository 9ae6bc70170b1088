#include "view/pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "runtime/files.h"

namespace sk::view {

namespace {

constexpr double kDotsPerMeterAt96Dpi = 96 / 0.0254;
// The prefix of the pictures stored with the program rather than in the data folder.
constexpr const char* kStoredPrefix = ":/forms/";

std::filesystem::path& shippedFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Whether two files hold the same bytes, read a piece at a time.
bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec1, ec2;
  const auto size = std::filesystem::file_size(a, ec1);
  if (ec1 || size != std::filesystem::file_size(b, ec2) || ec2) return false;
  ReadableFile inA(a), inB(b);
  char bufferA[64 * 1024], bufferB[64 * 1024];
  for (;;) {
    const long gotA = inA.readFull(bufferA, sizeof bufferA);
    const long gotB = inB.readFull(bufferB, sizeof bufferB);
    if (gotA < 0 || gotA != gotB || !std::equal(bufferA, bufferA + gotA, bufferB)) return false;
    if (gotA < static_cast<long>(sizeof bufferA)) return true;
  }
}

// A picture of the data folder that is still the one shipped under that name
// (by its bytes, whatever the letter case of its own name), so that the program
// may draw it from its drawing. Known once per file as it stands.
bool isShippedFile(const std::filesystem::path& file, const char* shippedName) {
  if (shippedFolder().empty()) return false;
  struct Known {
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    bool shipped;
  };
  static std::map<std::filesystem::path, Known> known;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  const auto it = known.find(file);
  if (it != known.end() && it->second.size == size && it->second.written == written) return it->second.shipped;
  const bool shipped = sameContent(file, shippedFolder() / shippedName);
  known[file] = {size, written, shipped};
  return shipped;
}

// The drawing a picture path stands for, if the program has one and the file is
// still the shipped picture.
const art::ShippedArt* drawingFor(const std::string& path) {
  const bool stored = path.rfind(kStoredPrefix, 0) == 0;
  const std::string name = stored ? path.substr(std::char_traits<char>::length(kStoredPrefix))
                                  : std::filesystem::path(path).filename().string();
  const art::ShippedArt* art = art::shippedArtNamed(name);
  if (!art || art->storedWithWindow != stored) return nullptr;
  return stored || isShippedFile(path, art->fileName) ? art : nullptr;
}

// A bitmap shown behind windows, decoded once while any window shows it.
QImage sharedBitmap(const std::string& path) {
  static std::map<std::string, QImage> shown;
  // Bitmaps that no backdrop holds any more are let go.
  std::erase_if(shown, [](const auto& entry) { return entry.second.isDetached(); });
  if (const auto it = shown.find(path); it != shown.end()) return it->second;
  QImage image = loadPicture(path);
  if (!image.isNull()) shown.emplace(path, image);
  return image;
}

}  // namespace

void setShippedDataFolder(const std::filesystem::path& folder) { shippedFolder() = folder; }

QImage loadPicture(const std::string& path) { return QImage(QString::fromStdString(path)); }

std::string picturePath(const Form& form) {
  if (!form.picture.empty()) return form.picture;
  if (!form.storedPicture.empty()) return kStoredPrefix + form.storedPicture;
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

Backdrop::Backdrop(const std::string& picturePath) {
  if (picturePath.empty()) return;
  art_ = drawingFor(picturePath);
  if (!art_) image_ = sharedBitmap(picturePath);
}

QSizeF Backdrop::designSize() const {
  if (art_) return QSizeF(art_->size);
  return designSizeOf(image_);
}

void Backdrop::draw(QPainter& painter, const QRectF& where) const {
  if (isNull() || where.isEmpty()) return;
  painter.save();
  if (art_) {
    // A drawing keeps inside its own picture.
    painter.translate(where.topLeft());
    painter.scale(where.width() / art_->size.width(), where.height() / art_->size.height());
    art_->paint(painter);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(where, image_);
  }
  painter.restore();
}

}  // namespace sk::view
