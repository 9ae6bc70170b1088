#pragma once
// Setting a caption in its control: the system sans font is wider than the one
// the screens were designed with, so a long caption first takes a second line
// and only then a smaller font, and never smaller than kSmallestShare of its
// design size.
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::view {

inline constexpr double kSmallestShare = 0.85;

// The smallest pixel size a caption designed at designPixels may take.
int smallestPixelSize(double designPixels);

struct CaptionFit {
  QFont font;
  QStringList lines;    // as shown: the caption's own lines, or its one line broken in two
  bool broken = false;  // the view broke the caption onto a second line
  bool fits = false;    // false when it overflows even at the smallest size
};

// The largest way to show caption in room (the control's inner size): at the
// font's size on the caption's own lines, else (when mayBreak) on two lines, else
// a pixel smaller, down to the smallest size. font carries the size designPixels
// rounds to.
CaptionFit fitCaption(QFont font, double designPixels, const QString& caption, QSize room, bool mayBreak);

// fitCaption for one control, worked out again only when what it depends on
// has changed: windows are synchronised with their forms after every event.
class CaptionFitter {
 public:
  const CaptionFit& fit(const QFont& font, double designPixels, const QString& caption, QSize room, bool mayBreak);

 private:
  struct Inputs {
    QFont font;
    double designPixels = 0;
    QString caption;
    QSize room;
    bool mayBreak = false;
    bool operator==(const Inputs&) const = default;
  };
  std::optional<Inputs> inputs_;
  CaptionFit fit_;
};

}  // namespace sk::view
