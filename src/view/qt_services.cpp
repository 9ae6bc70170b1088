#include "view/qt_services.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "runtime/runtime.h"

namespace sk::view {

namespace {

// A 880 Hz tone of 90 ms with soft edges and 70 ms of silence after it, as a
// 16-bit mono WAV file.
QByteArray toneWav() {
  constexpr int rate = 44100;
  constexpr int toneSamples = rate * 90 / 1000;
  constexpr int totalSamples = rate * 160 / 1000;
  constexpr int fade = rate * 8 / 1000;
  QByteArray pcm;
  pcm.reserve(totalSamples * 2);
  for (int i = 0; i < totalSamples; ++i) {
    double v = 0;
    if (i < toneSamples) {
      const double edge = std::min({1.0, i / double(fade), (toneSamples - i) / double(fade)});
      v = 0.35 * edge * std::sin(2 * M_PI * 880.0 * i / rate);
    }
    const auto s = static_cast<qint16>(v * 32767);
    pcm.append(static_cast<char>(s & 0xFF));
    pcm.append(static_cast<char>((s >> 8) & 0xFF));
  }
  auto le32 = [](quint32 x) {
    QByteArray b(4, 0);
    for (int k = 0; k < 4; ++k) b[k] = static_cast<char>((x >> (8 * k)) & 0xFF);
    return b;
  };
  auto le16 = [](quint16 x) {
    QByteArray b(2, 0);
    b[0] = static_cast<char>(x & 0xFF);
    b[1] = static_cast<char>(x >> 8);
    return b;
  };
  QByteArray wav;
  wav += "RIFF" + le32(36 + pcm.size()) + "WAVE";
  wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
  wav += "data" + le32(pcm.size()) + pcm;
  return wav;
}

}  // namespace

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

bool QtSound::prepareTone() {
  if (triedTone_) return effect_ != nullptr;
  triedTone_ = true;
  if (QMediaDevices::defaultAudioOutput().isNull()) return false;
  toneDir_ = std::make_unique<QTemporaryDir>();
  if (!toneDir_->isValid()) return false;
  QFile file(toneDir_->filePath(QStringLiteral("beep.wav")));
  if (!file.open(QIODevice::WriteOnly) || file.write(toneWav()) <= 0) return false;
  file.close();
  effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(QUrl::fromLocalFile(file.fileName()));
  // The next queued beep starts when the previous one has finished.
  QObject::connect(effect_.get(), &QSoundEffect::playingChanged, [this] {
    if (!effect_->isPlaying() && pending_ > 0) {
      --pending_;
      effect_->play();
    }
  });
  return true;
}

void QtSound::beep() {
  if (!prepareTone() || effect_->status() == QSoundEffect::Error) {
    QApplication::beep();
    return;
  }
  if (effect_->isPlaying() || effect_->status() != QSoundEffect::Ready) {
    ++pending_;
    if (effect_->status() == QSoundEffect::Loading)
      QObject::connect(
          effect_.get(), &QSoundEffect::statusChanged, effect_.get(),
          [this] {
            if (effect_->status() == QSoundEffect::Ready && !effect_->isPlaying() && pending_ > 0) {
              --pending_;
              effect_->play();
            }
          },
          Qt::SingleShotConnection);
    return;
  }
  effect_->play();
}

namespace {

// Draws the image centred on the page, as large as fits.
bool paintOnPage(QPrinter& printer, const QPixmap& image) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(QPoint((page.width() - size.width()) / 2, 0), size), image);
  return painter.end();
}

}  // namespace

QtPrinter::QtPrinter(QtHost& host, DataFolder folder)
    : host_(host), folder_(std::move(folder)), printerSource_([]() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) return nullptr;
        return std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
      }) {}

PrintOutcome QtPrinter::printForm(Form& form) {
  const Runtime& runtime = form.runtime();
  FormWindow* window = host_.windowOf(form);
  if (!window) return {false, runtime.messageText(MessageId::PrintNothingOnScreen)};
  window->sync();
  const QPixmap image = window->grab();
  if (const std::unique_ptr<QPrinter> printer = printerSource_()) {
    printer->setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (paintOnPage(*printer, image)) return {true, ""};
    return {false, runtime.messageText(MessageId::PrintRefused, {{"printer", printer->printerName().toStdString()}})};
  }
  const QString name = QStringLiteral("skimtrak-%1-%2.pdf")
                           .arg(QString::fromStdString(form.name()).toLower(),
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  const QString path = QString::fromStdString((folder_.root() / name.toStdString()).string());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!paintOnPage(printer, image) || QFileInfo(path).size() <= 0)
    return {false, runtime.messageText(MessageId::PrintPdfFailed, {{"file", path.toStdString()}})};
  return {true, runtime.messageText(MessageId::PrintSavedAsPdf, {{"file", path.toStdString()}})};
}

}  // namespace sk::view
