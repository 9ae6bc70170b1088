#pragma once
// About Speed Reading: seven buttons, each showing one help text of the current
// interface language in a scrolling text box.
#include <cstddef>
#include <string>

#include "core/app.h"
#include "runtime/form.h"

namespace sk {

class AboutSpeedReading : public Form {
 public:
  static constexpr const char* kName = "help";
  // A help text shows at most this many lines (the size of its line table).
  static constexpr std::size_t kMaxLines = 160;

  AboutSpeedReading(Runtime& runtime, App& app);

  Button Command6{*this, "Command6"};
  Button Command1{*this, "Command1"};
  Button Command2{*this, "Command2"};
  Button Command3{*this, "Command3"};
  Button Command4{*this, "Command4"};
  Button Command5{*this, "Command5"};
  Button Command7{*this, "Command7"};
  TextBox Text1{*this, "Text1"};

  void onLoad() override;

 private:
  void showText(int number);

  App& app_;
};

// File of help text 1 to 7 in an interface language (1 English, else French).
std::string helpTextFile(int number, int language);

}  // namespace sk
