#pragma once
// The title window that stands for the pause of the start-up.
#include "runtime/form.h"

namespace sk {

class TitleWindow : public Form {
 public:
  static constexpr const char* kName = "titlep";
  explicit TitleWindow(Runtime& runtime);
};

}  // namespace sk
