/*
 * Names the Mind Imaging data files for the exercise language and level, reads them, and copies
 * their lines into tables counted from 1. readMindMaterial gathers the name of each file that
 * could not be read, for unreadableMindMaterialMessage to report.
 */
#include "mind/mind_material.h"

#include <algorithm>

#include "runtime/messages.h"

namespace sk {
std::string mindTextFile(const Settings& settings) {
  const bool easy = settings.MindLevel == 1;
  // A language other than 1 or 2 gets an empty name, which readTable skips.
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

MindMaterial readMindMaterial(const App& app) {
  MindMaterial material;
  auto readTable = [&](const std::string& name, std::size_t lines, std::optional<TextRead>& into) {
    if (name.empty()) return;  // a language without material: the table keeps what it held
    into = app.readDataLines(name, lines);
    if (!into->ok()) material.unreadable.push_back(name);
  };
  readTable(mindTextFile(app.settings), kLineTableSize, material.lines);
  readTable(mindWordFile(app.settings), kMindWordCount, material.words);
  // Every picture is checked, so the message can list all that are missing.
  for (int n = 1; n <= kMindPictures; ++n)
    if (!app.pictureFile(mindPictureFile(n))) material.unreadable.push_back(mindPictureFile(n));
  return material;
}

std::string unreadableMindMaterialMessage(const App& app, const std::vector<std::string>& names) {
  const MessageLanguage language = app.rt.messageLanguage();
  // One name takes the singular message, several the plural one.
  return app.rt.messageText(
      names.size() == 1 ? MessageId::MindMaterialUnreadableOne : MessageId::MindMaterialUnreadable,
      {{"names", quotedNameList(names, language)}, {"folder", app.rt.data().root().string()}});
}

void fillLines(const std::vector<std::string>& lines, std::string* entries, int lastEntry) {
  // Entry 0 is never written; e.g. 3 lines with lastEntry 5 fill entries 1 to 3 and leave 4 and 5
  // as they were.
  const int count = std::min(static_cast<int>(lines.size()), lastEntry);
  for (int n = 1; n <= count; ++n) entries[n] = lines[static_cast<std::size_t>(n - 1)];
}

bool readLinesInto(const App& app, const std::string& name, std::string* entries, int lastEntry) {
  const TextRead read = app.readDataLines(name, static_cast<std::size_t>(lastEntry));
  // On a failed read the entries are left untouched.
  if (!read.ok()) return false;
  fillLines(read.items, entries, lastEntry);
  return true;
}

}  // namespace sk
