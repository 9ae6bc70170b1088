// Where a window's picture goes: it covers windows of any proportions, and lines
// up with the controls as long as its margins reach the window's edges.
#include <gtest/gtest.h>

#include <QImage>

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

}  // namespace
}  // namespace sk::view
