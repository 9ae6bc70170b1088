#include "view/caption_fit.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace sk::view {

namespace {

int widest(const QFontMetrics& metrics, const QStringList& lines) {
  int w = 0;
  for (const QString& line : lines) w = std::max(w, metrics.horizontalAdvance(line));
  return w;
}

// A single line only has to fit the width: a control a little lower than the
// line shows it all the same.
bool fitsIn(const QFontMetrics& metrics, const QStringList& lines, QSize room) {
  return widest(metrics, lines) <= room.width() &&
         (lines.size() == 1 || static_cast<int>(lines.size()) * metrics.lineSpacing() <= room.height());
}

// The caption broken at the space that makes the wider of the two lines narrowest;
// empty when it has no space to break at.
QStringList balancedBreak(const QFontMetrics& metrics, const QString& line) {
  QStringList best;
  int bestWidth = 0;
  for (qsizetype at = line.indexOf(' '); at >= 0; at = line.indexOf(' ', at + 1)) {
    const QStringList candidate{line.left(at).trimmed(), line.mid(at + 1).trimmed()};
    if (candidate[0].isEmpty() || candidate[1].isEmpty()) continue;
    const int w = widest(metrics, candidate);
    if (best.isEmpty() || w < bestWidth) {
      best = candidate;
      bestWidth = w;
    }
  }
  return best;
}

}  // namespace

int smallestPixelSize(double designPixels) {
  return std::max(1, static_cast<int>(std::ceil(designPixels * kSmallestShare - 1e-9)));
}

CaptionFit fitCaption(QFont font, double designPixels, const QString& caption, QSize room, bool mayBreak) {
  const QStringList own = caption.split('\n');
  const int largest = font.pixelSize();
  const int smallest = std::min(largest, smallestPixelSize(designPixels));
  for (int size = largest; size >= smallest; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (fitsIn(metrics, own, room)) return {font, own, false, true};
    if (mayBreak && own.size() == 1) {
      const QStringList twoLines = balancedBreak(metrics, own[0]);
      if (!twoLines.isEmpty() && fitsIn(metrics, twoLines, room)) return {font, twoLines, true, true};
    }
  }
  font.setPixelSize(smallest);
  return {font, own, false, false};
}

const CaptionFit& CaptionFitter::fit(const QFont& font, double designPixels, const QString& caption, QSize room,
                                     bool mayBreak) {
  Inputs now{font, designPixels, caption, room, mayBreak};
  if (inputs_ != now) {
    fit_ = fitCaption(font, designPixels, caption, room, mayBreak);
    inputs_ = std::move(now);
  }
  return fit_;
}

}  // namespace sk::view
