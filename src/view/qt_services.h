#pragma once
// Services that need Qt: the system beep and printing an image of a window.
#include "runtime/data_folder.h"
#include "runtime/services.h"
#include "view/qt_host.h"

namespace sk::view {

class QtSound : public Sound {
 public:
  void beep() override;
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
