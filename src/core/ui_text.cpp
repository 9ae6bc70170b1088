#include "core/ui_text.h"

#include <stdexcept>

#include "runtime/textfile.h"

namespace sk {
namespace {

// What each entry stands for in the design of the windows.
constexpr std::array<const char*, UiText::kEntries + 1> kDesignCaptions = {
    "",
    "Recognition Span",
    "Character Recognition",
    "Word Recognition",
    "Mind Imaging",
    "About Speed Reading",
    "Setup",
    "Score",
    "1 Letter",
    "2 letters",
    "3 letters",
    "Initial span",
    "Easy",
    "Advanced",
    "Synonym",
    "Read time",
    "Number",
    "Letter",
    "Left",
    "Right",
    "Vertical",
    "Background",
    "Natural",
    "Plain",
    "Technical",
    "Average response time",
    "Length",
    "Font size",
    "Number of repetitions",
    "Reader",
    "Score",
    "Reset",
    "Theory",
    "Technical Support",
    "Exercises",
    "Language",
    "English",
    "French",
    "Print",
    "Close",
    "Skimtrak",
};

}  // namespace

const std::string& UiText::operator()(int n) const {
  if (n < 1 || n > kEntries) throw std::out_of_range("interface text entry " + std::to_string(n));
  return entries_[static_cast<std::size_t>(n)];
}

void UiText::set(int n, std::string text) {
  if (n < 1 || n > kEntries) throw std::out_of_range("interface text entry " + std::to_string(n));
  entries_[static_cast<std::size_t>(n)] = std::move(text);
}

bool UiText::LoadInterfaceText(const std::filesystem::path& path) {
  const auto lines = readWholeLines(path);
  if (!lines) return false;
  for (std::size_t i = 0; i < lines->size() && i < kEntries; ++i) entries_[i + 1] = (*lines)[i];
  return true;
}

bool UiText::ReloadInterfaceText(const std::filesystem::path& path) {
  auto text = readText(path);
  if (!text) return false;
  auto fields = readFields(std::move(*text), kReloadEntries);
  for (std::size_t i = 0; i < fields.size(); ++i) entries_[i + 1] = std::move(fields[i]);
  return true;
}

void UiText::fillWithDesignCaptions() {
  for (std::size_t n = 1; n <= kEntries; ++n) entries_[n] = kDesignCaptions[n];
}

const char* interfaceTextFile(int language) { return language == 1 ? "headere.txt" : "header.txt"; }

}  // namespace sk
