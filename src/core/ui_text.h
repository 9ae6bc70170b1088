#pragma once
// The interface texts of the current language, one entry a line of the
// interface text file.
#include <array>
#include <filesystem>
#include <string>

#include "runtime/files.h"

namespace sk {

class UiText {
 public:
  static constexpr int kEntries = 40;
  static constexpr int kReloadEntries = 33;

  // Entry n (1 to 40); an entry never filled is empty.
  const std::string& operator()(int n) const;
  void set(int n, std::string text);

  // Whole lines into entries 1, 2, ...; lines beyond the table are not read.
  // False when the file cannot be read (the table is left as it was, and why
  // says what stands in the way).
  bool LoadInterfaceText(const std::filesystem::path& path, FileProblem* why = nullptr);
  // Entries 1 to 33 with the field reader; when the file ends early the
  // remaining entries keep their text.
  bool ReloadInterfaceText(const std::filesystem::path& path, FileProblem* why = nullptr);
  // The English design captions, standing in when an interface file is missing.
  void fillWithDesignCaptions();

 private:
  std::array<std::string, kEntries + 1> entries_{};
};

// File names of the interface text of a language (1 English, otherwise French).
const char* interfaceTextFile(int language);

}  // namespace sk
