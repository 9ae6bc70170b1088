// Where a window's picture goes: it covers windows of any proportions, and lines
// up with the controls as long as its margins reach the window's edges. The
// pictures the program ships are drawn from their drawings, sharp at any size,
// while they are the shipped ones; a picture of the user's own is scaled from
// its pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "view/art/shipped_art.h"
#include "view/pictures.h"

namespace sk::view {
namespace {

struct Shape {
  const char* name;
  QSizeF window;
  bool marginsReach;  // the picture's margins reach the window's edges at the controls' scale
};

class BackgroundPlacement : public ::testing::TestWithParam<Shape> {};

// The menu's design area and a 960 x 560 background composed around it.
const QSizeF kDesignArea(637, 436);
const QSizeF kPicture(960, 560);

ViewScale scaleFor(QSizeF window) {
  ViewScale scale;
  scale.factor = std::min(window.width() / kDesignArea.width(), window.height() / kDesignArea.height());
  scale.origin = QPointF((window.width() - kDesignArea.width() * scale.factor) / 2,
                         (window.height() - kDesignArea.height() * scale.factor) / 2);
  return scale;
}

TEST_P(BackgroundPlacement, CoversTheWindow) {
  const QSizeF window = GetParam().window;
  const QRectF placed = backgroundRect(kPicture, kDesignArea, scaleFor(window), window);
  EXPECT_TRUE(placed.contains(QRectF(QPointF(0, 0), window)))
      << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
}

TEST_P(BackgroundPlacement, CentredOnTheControlsAndEnlargedOnlyWhereTheMarginsFallShort) {
  const QSizeF window = GetParam().window;
  const ViewScale scale = scaleFor(window);
  const QRectF placed = backgroundRect(kPicture, kDesignArea, scale, window);
  const QPointF designCentre = scale.origin + QPointF(kDesignArea.width(), kDesignArea.height()) * scale.factor / 2;
  EXPECT_NEAR(placed.center().x(), designCentre.x(), 1e-6);
  EXPECT_NEAR(placed.center().y(), designCentre.y(), 1e-6);
  if (GetParam().marginsReach)
    EXPECT_NEAR(placed.width(), kPicture.width() * scale.factor, 1e-6) << "drawn at the controls' scale";
  else
    EXPECT_GT(placed.width(), kPicture.width() * scale.factor) << "enlarged to cover the window";
}

INSTANTIATE_TEST_SUITE_P(Windows, BackgroundPlacement,
                         ::testing::Values(Shape{"DesignSize", {637, 436}, true},
                                           Shape{"FullHd16to9", {1920, 1050}, true},
                                           Shape{"Laptop3to2", {1500, 1000}, true}, Shape{"Old4to3", {1024, 768}, true},
                                           Shape{"Portrait", {800, 1280}, false},
                                           Shape{"UltraWide", {3440, 1400}, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(PictureDensity, WholeMultiplesOf96DotsPerInchOnly) {
  const struct {
    const char* name;
    int dotsPerMeter;
    int expected;
  } rows[] = {{"96 dpi", 3780, 1},   {"72 dpi", 2835, 1},         {"192 dpi", 7559, 2},
              {"288 dpi", 11339, 3}, {"300 dpi photo", 11811, 1}, {"no resolution", 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QImage image(300, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(row.dotsPerMeter);
    image.setDotsPerMeterY(row.dotsPerMeter);
    EXPECT_EQ(pixelsPerDesignPixel(image), row.expected);
    EXPECT_EQ(designSizeOf(image), QSizeF(300.0 / row.expected, 400.0 / row.expected));
  }
}

// ---- The pictures the program ships and draws itself ---------------------------

namespace fs = std::filesystem;

const fs::path kShippedData = SKIMTRAK_SOURCE_DATA_DIR;
const fs::path kStoredPictures = kShippedData.parent_path() / "assets" / "forms";

// How far apart two images of one size are: the mean and the largest difference
// of a channel, and the share of pixels that differ by more than slack.
struct Difference {
  double mean = 0;
  int largest = 0;
  double shareBeyond = 0;
};
Difference differenceOf(const QImage& a, const QImage& b, int slack) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  Difference d;
  long beyond = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      const int most =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      d.mean += most;
      d.largest = std::max(d.largest, most);
      if (most > slack) ++beyond;
    }
  const double pixels = double(x.width()) * x.height();
  d.mean /= pixels;
  d.shareBeyond = beyond / pixels;
  return d;
}

TEST(ShippedPictures, EachDrawingIsTheShippedBitmapOfItsName) {
  // The bitmaps hold the drawings at their own size with a faint grain: the two
  // are one picture, whichever a reader ends up seeing.
  for (const art::ShippedArt& art : art::shippedArt()) {
    SCOPED_TRACE(art.fileName);
    const fs::path bitmap = (art.storedWithWindow ? kStoredPictures : kShippedData) / art.fileName;
    const QImage shipped(QString::fromStdString(bitmap.string()));
    ASSERT_EQ(shipped.size(), art.size);
    const Difference d = differenceOf(art::drawnImage(art), shipped, art.grain + 2);
    EXPECT_LT(d.mean, art.grain + 0.5);
    EXPECT_LT(d.shareBeyond, 0.002);
  }
}

// A row of pixels of a picture drawn behind a maximised 1920 x 1080 window at
// scale 2 (3840 x 2160 pixels), across one of the blueprint's major grid lines.
std::vector<QRgb> acrossAGridLine(const std::string& picturePath) {
  const Backdrop backdrop(picturePath);
  const QSizeF window(1920, 1080), designArea(637, 436);
  ViewScale scale;
  scale.factor = std::min(window.width() / designArea.width(), window.height() / designArea.height());
  scale.origin = QPointF((window.width() - designArea.width() * scale.factor) / 2,
                         (window.height() - designArea.height() * scale.factor) / 2);
  const QRectF where = backgroundRect(backdrop.designSize(), designArea, scale, window);
  QImage screen(3840, 2160, QImage::Format_ARGB32_Premultiplied);
  screen.setDevicePixelRatio(2);
  screen.fill(Qt::black);
  QPainter painter(&screen);
  backdrop.draw(painter, where);
  painter.end();
  // The line at x = 120 of the picture, between the rows of the grid.
  const double perPicturePixel = where.width() / backdrop.designSize().width() * 2;
  const int x = static_cast<int>((where.left() * 2) + 120 * perPicturePixel);
  const int y = static_cast<int>((where.top() * 2) + 126 * perPicturePixel);
  std::vector<QRgb> row;
  for (int at = x - 16; at <= x + 16; ++at) row.push_back(screen.pixel(at, y));
  return row;
}

// The steepest step between neighbouring pixels, against the whole contrast of the row.
double sharpness(const std::vector<QRgb>& row) {
  int darkest = 255, lightest = 0, steepest = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    darkest = std::min(darkest, qRed(row[i]));
    lightest = std::max(lightest, qRed(row[i]));
    if (i > 0) steepest = std::max(steepest, std::abs(qRed(row[i]) - qRed(row[i - 1])));
  }
  return lightest > darkest ? double(steepest) / (lightest - darkest) : 0;
}

TEST(ShippedPictures, AShippedPictureIsSharpAtScaleTwoOnA4kScreenAndTheUsersOwnIsScaledAsBefore) {
  setShippedDataFolder(kShippedData);
  const fs::path folder = fs::temp_directory_path() / ("skimtrak-pictures-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The same picture saved by the user under a name of their own.
  fs::copy_file(kShippedData / "bktec2.bmp", folder / "mine.bmp", fs::copy_options::overwrite_existing);
  const double drawn = sharpness(acrossAGridLine((kShippedData / "bktec2.bmp").string()));
  const double scaled = sharpness(acrossAGridLine((folder / "mine.bmp").string()));
  EXPECT_GT(drawn, 0.6) << "the line's edge is a step of a pixel or two";
  EXPECT_LT(scaled, 0.4) << "a bitmap enlarged five times is soft";
  fs::remove_all(folder);
  setShippedDataFolder({});
}

TEST(ShippedPictures, APictureOfTheDataFolderIsDrawnFromItsDrawingOnlyWhileItIsTheShippedOne) {
  setShippedDataFolder(kShippedData);
  const fs::path folder = fs::temp_directory_path() / ("skimtrak-pictures-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto copy = [&](const char* from, const char* to) {
    fs::copy_file(kShippedData / from, folder / to, fs::copy_options::overwrite_existing);
    return (folder / to).string();
  };
  // The shipped bitmap with one pixel painted over by the user.
  const std::string touched = copy("bknat1.bmp", "BKNAT1.BMP");
  {
    std::fstream file(touched, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(54 + 3 * 1000);
    file.put('\x7f');
  }
  // Past the first piece the comparison reads, two bytes from the end.
  const std::string touchedLate = copy("bktec.bmp", "bktec.bmp");
  {
    std::fstream file(touchedLate, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(fs::file_size(touchedLate)) - 2);
    file.put('\x7f');
  }
  const struct {
    const char* name;
    std::string path;
    bool drawing;
  } rows[] = {
      {"the shipped file", copy("bknat1.bmp", "bknat1.bmp"), true},
      {"the shipped file, another letter case", copy("bktec2.bmp", "BkTec2.bmp"), true},
      {"a pixel changed by the user", touched, false},
      {"a pixel changed at the end of the picture", touchedLate, false},
      {"another picture under a shipped name", copy("emptey.bmp", "bknat.bmp"), false},
      {"a name of the user's own", copy("bknat1.bmp", "mine.bmp"), false},
      {"stored with the title window", ":/forms/title.bmp", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Backdrop backdrop(row.path);
    EXPECT_FALSE(backdrop.isNull());
    EXPECT_EQ(backdrop.isDrawing(), row.drawing);
  }
  fs::remove_all(folder);
  setShippedDataFolder({});
}

}  // namespace
}  // namespace sk::view
