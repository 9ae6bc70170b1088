#include "view/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace sk::view {

void QtSound::beep() { QApplication::beep(); }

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

PrintOutcome QtPrinter::printForm(Form& form) {
  FormWindow* window = host_.windowOf(form);
  if (!window) return {false, "There is nothing on screen to print."};
  window->sync();
  const QPixmap image = window->grab();
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (!defaultPrinter.isNull()) {
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (paintOnPage(printer, image))
      return {true, "The page was sent to the printer " + defaultPrinter.printerName().toStdString() + "."};
    return {false, "The printer " + defaultPrinter.printerName().toStdString() + " did not accept the page."};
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
    return {false, "No printer is set up, and the PDF file " + path.toStdString() + " could not be written."};
  return {true, "No printer is set up, so the page was saved as the PDF file " + path.toStdString() + "."};
}

}  // namespace sk::view
