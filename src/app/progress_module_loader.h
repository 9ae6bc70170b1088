#pragma once
// Loads the Progress window's module the first time the window is asked for:
// from the installed library folder beside the program, or, in a build tree,
// from the program's own folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "view/progress_view.h"

namespace sk {

struct App;

struct ProgressWindowOrProblem {
  std::unique_ptr<view::ProgressView> window;
  std::string problem;  // why there is no window, as the loader said it
};

// Where the module may be, first found first: the installed place, then the program's folder.
std::vector<std::filesystem::path> progressModuleCandidates(const std::filesystem::path& programDir,
                                                            const std::string& moduleDirFromProgramDir);

ProgressWindowOrProblem makeProgressWindowFromModule(App& app);

}  // namespace sk
