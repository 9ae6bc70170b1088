#include "app/progress_module_loader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <system_error>

#include "scores/progress.h"
#include "view/progress_module.h"

namespace sk {

namespace {

// The module's window reads the history through the progress model, which
// nothing else in the program uses: referenced here so that the program links
// it in, and exports it with the rest of its symbols, for the module.
[[gnu::used]] const auto keepProgressModel = &ProgressModel::timeline;

// Loaded once and kept for the program's life: the windows it makes live in it.
struct LoadedModule {
  SkimtrakMakeProgressWindow make = nullptr;
  std::string problem;
};

LoadedModule loadModule() {
  const std::vector<std::filesystem::path> candidates = progressModuleCandidates(
      QCoreApplication::applicationDirPath().toStdString(), SKIMTRAK_PROGRESS_MODULE_FROM_BIN_DIR);
  for (const std::filesystem::path& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Every symbol bound now: a module that does not match the program fails here, not later in a paint.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, ::dlerror()};
    if (void* entry = ::dlsym(handle, view::kProgressModuleEntry))
      return {reinterpret_cast<SkimtrakMakeProgressWindow>(entry), {}};
    return {nullptr, path.string() + ": " + view::kProgressModuleEntry + " is missing"};
  }
  return {nullptr, std::string(view::kProgressModuleFileName) + " is not installed beside the program (looked in " +
                       candidates.front().parent_path().string() + ")"};
}

}  // namespace

std::vector<std::filesystem::path> progressModuleCandidates(const std::filesystem::path& programDir,
                                                            const std::string& moduleDirFromProgramDir) {
  return {(programDir / moduleDirFromProgramDir / view::kProgressModuleFileName).lexically_normal(),
          programDir / view::kProgressModuleFileName};
}

ProgressWindowOrProblem makeProgressWindowFromModule(App& app) {
  static const LoadedModule module = loadModule();
  if (!module.make) return {nullptr, module.problem};
  return {std::unique_ptr<view::ProgressView>(module.make(&app)), {}};
}

}  // namespace sk
