#pragma once
// The title window that stands for the pause of the start-up.
#include "runtime/form.h"

namespace sk {

class TitleWindow : public Form {
 public:
  static constexpr const char* kName = "titlep";
  explicit TitleWindow(Runtime& runtime);

  // The line under the product name on the artwork, in the interface's language
  // (start-up sets it once the interface text of the chosen language is read).
  Label Tagline{*this, "Tagline"};
};

}  // namespace sk
