#pragma once
#include "core/app.h"

namespace sk {

// Registers every form of the program with the app's runtime.
void registerAllForms(App& app);

}  // namespace sk
