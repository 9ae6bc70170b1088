/*
 * Keeps the interface captions of the current language as a table of 40 strings numbered from 1,
 * with slot 0 of entries_ never used. The table is filled from a language's interface text file or
 * from the built-in English captions. Full loads read whole lines, while the reload reads only the
 * first kReloadEntries items with the field reader, so LoadEntriesBeyondReload must follow it to
 * refresh entries 34 to 40. Every loader passes the reader's problem back through why and leaves
 * the table untouched when the read fails.
 */
#include "core/ui_text.h"

#include <stdexcept>

#include "runtime/textfile.h"

namespace sk {
namespace {

// The design caption of every entry, in entry order.
struct DesignCaption {
  UiEntry entry;
  const char* caption;
};
constexpr std::array<DesignCaption, UiText::kEntries> kDesignCaptions = {{
    {UiEntry::RecognitionSpan, "Recognition Span"},
    {UiEntry::CharacterRecognition, "Character Recognition"},
    {UiEntry::WordRecognition, "Word Recognition"},
    {UiEntry::MindImaging, "Mind Imaging"},
    {UiEntry::AboutSpeedReading, "About Speed Reading"},
    {UiEntry::Setup, "Setup"},
    {UiEntry::ScoreSummary, "Score"},
    {UiEntry::OneLetter, "1 Letter"},
    {UiEntry::TwoLetters, "2 letters"},
    {UiEntry::ThreeLetters, "3 letters"},
    {UiEntry::InitialSpan, "Initial span"},
    {UiEntry::Easy, "Easy"},
    {UiEntry::Advanced, "Advanced"},
    {UiEntry::Synonym, "Synonym"},
    {UiEntry::ReadTime, "Read time"},
    {UiEntry::Number, "Number"},
    {UiEntry::Letter, "Letter"},
    {UiEntry::Left, "Left"},
    {UiEntry::Right, "Right"},
    {UiEntry::Vertical, "Vertical"},
    {UiEntry::Background, "Background"},
    {UiEntry::Natural, "Natural"},
    {UiEntry::Plain, "Plain"},
    {UiEntry::Technical, "Technical"},
    {UiEntry::TimeLine, "Average response time"},
    {UiEntry::Length, "Length"},
    {UiEntry::FontSize, "Font size"},
    {UiEntry::Repetitions, "Number of repetitions"},
    {UiEntry::Reader, "Reader"},
    {UiEntry::ScoreLine, "Score"},
    {UiEntry::Reset, "Reset"},
    {UiEntry::Theory, "Theory"},
    {UiEntry::TechnicalSupport, "Technical Support"},
    {UiEntry::Exercises, "Exercises"},
    {UiEntry::Language, "Language"},
    {UiEntry::English, "English"},
    {UiEntry::French, "French"},
    {UiEntry::Print, "Print"},
    {UiEntry::Close, "Close"},
    {UiEntry::Tagline, "Speed reading trainer"},
}};

// Checks that row i holds entry i + 1. Since the array's size is fixed at kEntries, this makes the
// static_assert below fail the build if any row is missing, doubled or moved.
constexpr bool inEntryOrder() {
  for (std::size_t i = 0; i < kDesignCaptions.size(); ++i)
    if (static_cast<std::size_t>(kDesignCaptions[i].entry) != i + 1) return false;
  return true;
}
static_assert(inEntryOrder(), "one design caption per entry, in entry order");

}  // namespace

const std::string& UiText::operator()(int n) const {
  // Rejects 0 and anything above 40, so the unused slot 0 can never be read.
  if (n < 1 || n > kEntries) throw std::out_of_range("interface text entry " + std::to_string(n));
  // n indexes directly because the array has kEntries + 1 slots.
  return entries_[static_cast<std::size_t>(n)];
}

void UiText::set(int n, std::string text) {
  if (n < 1 || n > kEntries) throw std::out_of_range("interface text entry " + std::to_string(n));
  entries_[static_cast<std::size_t>(n)] = std::move(text);
}

namespace {

// Fills entries 1, 2, ... from what a reader got; false (and why) when it failed.
bool fillEntries(std::array<std::string, UiText::kEntries + 1>& entries, TextRead read, FileProblem* why) {
  // why is written before the outcome is checked, so it also carries the reader's problem value
  // when the read succeeds.
  if (why) *why = read.problem;
  if (!read.ok()) return false;
  // Item i lands in entry i + 1, and items past entry 40 are dropped. A shorter read leaves the
  // later entries with their old text.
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

bool UiText::LoadEntriesBeyondReload(const std::filesystem::path& path, FileProblem* why) {
  TextRead read = readTextLines(path, kEntries);
  if (why) *why = read.problem;
  if (!read.ok()) return false;
  for (std::size_t i = kReloadEntries; i < read.items.size(); ++i) entries_[i + 1] = std::move(read.items[i]);
  return true;
}

void UiText::fillWithDesignCaptions() {
  // Uses the UiEntry overload, which converts the entry to its number and goes through the range
  // check.
  for (const DesignCaption& d : kDesignCaptions) set(d.entry, d.caption);
}

// Language 1 picks the English file, and any other value picks the French one.
const char* interfaceTextFile(int language) { return language == 1 ? "headere.txt" : "header.txt"; }

}  // namespace sk
