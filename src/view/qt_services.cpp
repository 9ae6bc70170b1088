#include "view/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "runtime/files.h"
#include "runtime/runtime.h"

namespace sk::view {

QtSound::QtSound()
    : tones_([] {
        // The bell rings on the windows' thread.
        if (QCoreApplication* application = QCoreApplication::instance())
          QMetaObject::invokeMethod(
              application, [] { QApplication::beep(); }, Qt::QueuedConnection);
      }) {}

void QtSound::beep() {
  if (tones_.unavailable())
    QApplication::beep();
  else
    tones_.play();
}

namespace {

// Draws the image centred on the page, as large as fits.
bool paintOnPage(QPagedPaintDevice& device, const QPixmap& image) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page = painter.viewport();
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(QPoint((page.width() - size.width()) / 2, 0), size), image);
  return painter.end();
}

// As a high-resolution printer prints.
constexpr int kPdfDotsPerInch = 1200;

// The PDF of a page, written into a file that has no name in the data folder
// until it is whole: a page that fails (a full disk) leaves nothing behind.
// The name it then takes is one no other file has ("-2", "-3", ... after the
// time for pages printed within one second); empty when it failed.
std::filesystem::path writePdf(const std::filesystem::path& name, const QPixmap& image) {
  TemporaryFile temporary(name);
  if (temporary.fd() < 0) return {};
  {
    QFile file;
    if (!file.open(temporary.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return {};
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfDotsPerInch);
    pdf.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!paintOnPage(pdf, image) || !file.flush() || file.error() != QFileDevice::NoError || file.size() <= 0)
      return {};
  }
  if (::fsync(temporary.fd()) != 0) return {};
  for (int n = 1; n <= 100; ++n) {
    std::filesystem::path free = name;
    if (n > 1) free.replace_filename(name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    const int error = temporary.takeFreeName(free);
    if (error == 0) return free;
    if (error != EEXIST) break;
  }
  return {};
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
  const std::filesystem::path wanted = folder_.root() / name.toStdString();
  const std::filesystem::path written = writePdf(wanted, image);
  if (written.empty()) return {false, runtime.messageText(MessageId::PrintPdfFailed, {{"file", wanted.string()}})};
  return {true, runtime.messageText(MessageId::PrintSavedAsPdf, {{"file", written.string()}})};
}

}  // namespace sk::view
