#include "view/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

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
