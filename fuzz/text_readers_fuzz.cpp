// The line and field readers on any file: lines are UTF-8 without line ends,
// no longer than the cut, no more than asked; and where nothing was cut they
// agree with the readers over the whole decoded text.
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  if (size == 0) return 0;
  const std::size_t wanted = data[0] % 50;  // table sizes like the program's, and 0
  const auto path = fuzz::writeScratch("text.txt", data + 1, size - 1);
  const std::string whole = decodeText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  // Shorter than a cut: every line is whole, and the readers see the file as the whole text does.
  const bool nothingCut = size - 1 < kMaxLineBytes;

  const TextRead lines = readTextLines(path, wanted);
  if (lines.ok()) {
    fuzz::require(lines.items.size() <= wanted, "no more lines than the table holds");
    for (const std::string& line : lines.items) {
      fuzz::require(isValidUtf8(line), "lines are UTF-8");
      fuzz::require(line.find_first_of("\r\n") == std::string::npos, "lines hold no line ends");
      // The cut is in the file's bytes; Windows-1252 takes up to 3 bytes a character in UTF-8.
      fuzz::require(line.size() <= 3 * kMaxLineBytes, "lines are cut");
    }
    const auto all = splitLines(whole);
    // Every line read, so the encoding is decided on the same bytes.
    if (nothingCut && all.size() <= wanted) fuzz::require(lines.items == all, "the file's lines are the text's lines");
  }

  const TextRead fields = readTextFields(path, wanted);
  if (fields.ok()) {
    fuzz::require(fields.items.size() <= wanted, "no more fields than the table holds");
    for (const std::string& field : fields.items) fuzz::require(isValidUtf8(field), "fields are UTF-8");
    // The encoding is decided on what is read: compare where the whole file was read.
    const auto allFields = readFields(whole, wanted + 1);
    if (nothingCut && allFields.size() <= wanted)
      fuzz::require(fields.items == allFields, "the file's fields are the text's fields");
  }
  return 0;
}
