#pragma once
// Services that need Qt: the system beep and printing an image of a window.
#include <QPrinter>
#include <functional>
#include <memory>

#include "runtime/data_folder.h"
#include "runtime/services.h"
#include "view/qt_host.h"
#include "view/tone_player.h"

namespace sk::view {

// A short tone through the desktop's sound server, beeps queued so that two in
// a row are heard as two; the system bell where there is no sound server.
class QtSound : public Sound {
 public:
  QtSound();
  void beep() override;

 private:
  TonePlayer tones_;
};

// Prints to the default printer; with none, writes a PDF into the data folder.
// A page that reached the printer needs no message; the PDF file and failures
// are told.
class QtPrinter : public Printer {
 public:
  // The printer a page goes to, or nullptr when none is set up.
  using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
  QtPrinter(QtHost& host, DataFolder folder);
  PrintOutcome printForm(Form& form) override;
  // Another printer in place of the system's default one (tests).
  void setPrinterSource(PrinterSource source) { printerSource_ = std::move(source); }

 private:
  QtHost& host_;
  DataFolder folder_;
  PrinterSource printerSource_;
};

}  // namespace sk::view
