#pragma once
// The material of Mind Imaging: the sentence and question file, the word file and
// the 32 pictures, with the checks made before a run starts.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"

namespace sk {

inline constexpr int kMindPictures = 32;
inline constexpr int kLineTableSize = 160;  // entries 1..160
inline constexpr int kMindWordCount = 32;   // entries 1..32

// Lines of the sentence and question file of the current exercise language and
// level; empty when the language has no material.
std::string mindTextFile(const Settings& settings);
// The word file of the current exercise language; empty when it has none.
std::string mindWordFile(const Settings& settings);
// "pic7.bmp" for picture 7.
std::string mindPictureFile(int picture);

// The material of a run as far as the tables reach, read once: the lines of the
// text file and of the word file (none when the exercise language has no
// material), and the names of the files that are missing or cannot be read,
// every picture that is not a whole bitmap among them.
struct MindMaterial {
  std::optional<TextRead> lines;
  std::optional<TextRead> words;
  std::vector<std::string> unreadable;
};
MindMaterial readMindMaterial(const App& app);
// The message for them: the names and the data folder, and that no run starts.
std::string unreadableMindMaterialMessage(const App& app, const std::vector<std::string>& names);

// Reads a text file line by line into entries 1, 2, ... of a table; entries past
// the file's last line keep what they held, lines past the table's end are not
// read. False when the file cannot be read.
template <std::size_t N>
bool readLinesInto(const App& app, const std::string& name, std::array<std::string, N>& table);
bool readLinesInto(const App& app, const std::string& name, std::string* entries, int lastEntry);
// The same from lines already read.
void fillLines(const std::vector<std::string>& lines, std::string* entries, int lastEntry);
template <std::size_t N>
void fillLines(const std::vector<std::string>& lines, std::array<std::string, N>& table) {
  fillLines(lines, table.data(), static_cast<int>(N) - 1);
}

template <std::size_t N>
bool readLinesInto(const App& app, const std::string& name, std::array<std::string, N>& table) {
  return readLinesInto(app, name, table.data(), static_cast<int>(N) - 1);
}

}  // namespace sk
