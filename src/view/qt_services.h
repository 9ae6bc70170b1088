#pragma once
// Services that need Qt: the system beep and printing an image of a window.
#include <QPrinter>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "runtime/data_folder.h"
#include "runtime/services.h"
#include "view/qt_host.h"

namespace sk::view {

// A short tone through the default audio output, beeps queued so that two in
// a row are heard as two; the system bell where there is no audio output.
class QtSound : public Sound {
 public:
  QtSound();
  ~QtSound() override;
  void beep() override;

 private:
  bool prepareTone();
  std::unique_ptr<QSoundEffect> effect_;
  std::unique_ptr<QTemporaryDir> toneDir_;
  int pending_ = 0;
  bool triedTone_ = false;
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
