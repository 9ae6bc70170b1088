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

namespace {

// Fills entries 1, 2, ... from what a reader got; false (and why) when it failed.
bool fillEntries(std::array<std::string, UiText::kEntries + 1>& entries, TextRead read, FileProblem* why) {
  if (why) *why = read.problem;
  if (!read.ok()) return false;
  for (std::size_t i = 0; i < read.items.size() && i < UiText::kEntries; ++i) entries[i + 1] = std::move(read.items[i]);
  return true;
}

}  // namespace

bool UiText::LoadInterfaceText(const std::filesystem::path& path, FileProblem* why) {
  return fillEntries(entries_, readTextLines(path, kEntries), why);
}

bool UiText::ReloadInterfaceText(const std::filesystem::path& path, FileProblem* why) {
  return fillEntries(entries_, readTextFields(path, kReloadEntries), why);
}

void UiText::fillWithDesignCaptions() {
  for (std::size_t n = 1; n <= kEntries; ++n) entries_[n] = kDesignCaptions[n];
}

const char* interfaceTextFile(int language) { return language == 1 ? "headere.txt" : "header.txt"; }

}  // namespace sk
