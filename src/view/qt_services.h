#pragma once
// Services that need Qt: the system beep and printing an image of a window.
#include <QSoundEffect>
#include <QTemporaryDir>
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
class QtPrinter : public Printer {
 public:
  QtPrinter(QtHost& host, DataFolder folder) : host_(host), folder_(std::move(folder)) {}
  PrintOutcome printForm(Form& form) override;

 private:
  QtHost& host_;
  DataFolder folder_;
};

}  // namespace sk::view
