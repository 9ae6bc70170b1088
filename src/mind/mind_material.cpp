#include "mind/mind_material.h"

#include <algorithm>
#include <fstream>

#include "runtime/textfile.h"

namespace sk {
namespace {

// A picture the view can load: the file opens and starts like a bitmap.
bool isReadableBitmap(const App& app, const std::string& name) {
  const auto path = app.dataFile(name);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  char magic[2] = {};
  return in.read(magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

// A text file that opens; the run reads it right after the check, so it is not
// read twice here.
bool isReadableText(const App& app, const std::string& name) {
  const auto path = app.dataFile(name);
  return path && std::ifstream(*path, std::ios::binary).good();
}

}  // namespace

std::string mindTextFile(const Settings& settings) {
  const bool easy = settings.MindLevel == 1;
  if (settings.ExerciseLanguage == 1) return easy ? "mindish.txt" : "mindi.txt";
  if (settings.ExerciseLanguage == 2) return easy ? "mindishf.txt" : "mindif.txt";
  return {};
}

std::string mindWordFile(const Settings& settings) {
  if (settings.ExerciseLanguage == 1) return "word.txt";
  if (settings.ExerciseLanguage == 2) return "wordf.txt";
  return {};
}

std::string mindPictureFile(int picture) { return "pic" + std::to_string(picture) + ".bmp"; }

std::vector<std::string> unreadableMindMaterial(const App& app) {
  std::vector<std::string> names;
  for (const std::string& text : {mindTextFile(app.settings), mindWordFile(app.settings)})
    if (!text.empty() && !isReadableText(app, text)) names.push_back(text);
  for (int n = 1; n <= kMindPictures; ++n)
    if (!isReadableBitmap(app, mindPictureFile(n))) names.push_back(mindPictureFile(n));
  return names;
}

std::string unreadableMindMaterialMessage(const App& app, const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += "\"" + names[i] + "\"";
  }
  return std::string("Skimtrak cannot read the Mind Imaging ") + (names.size() == 1 ? "file " : "files ") + list +
         " in the data folder " + app.rt.data().root().string() + ". Mind Imaging does not start.";
}

bool readLinesInto(const App& app, const std::string& name, std::string* entries, int lastEntry) {
  const auto path = app.dataFile(name);
  if (!path) return false;
  const auto lines = readWholeLines(*path);
  if (!lines) return false;
  const int count = std::min(static_cast<int>(lines->size()), lastEntry);
  for (int n = 1; n <= count; ++n) entries[n] = (*lines)[static_cast<std::size_t>(n - 1)];
  return true;
}

}  // namespace sk
