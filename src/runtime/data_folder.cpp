#include "runtime/data_folder.h"

#include <algorithm>
#include <system_error>

#include "runtime/files.h"
#include "runtime/messages.h"
#include "runtime/text.h"

namespace sk {
namespace {

// File names compare in ASCII: the desktop's locale (Turkish dotless i) has no say.
std::string lower(std::string s) { return asciiLower(std::move(s)); }

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool entryExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The whole content of a shipped file; an error text when it cannot be read.
std::string readShippedFile(const std::filesystem::path& path, std::string& content, MessageLanguage language) {
  ReadableFile file(path);
  char chunk[64 * 1024];
  long got = 0;
  while (file.ok() && (got = file.read(chunk, sizeof chunk)) > 0) content.append(chunk, static_cast<std::size_t>(got));
  return file.ok() ? std::string() : file.problem().describe(language);
}

// Names that stand where shipped files belong but are no files: one clause,
// told in the singular or the plural.
std::string inTheWayReport(std::vector<std::string> names, const std::filesystem::path& folder,
                           MessageLanguage language) {
  std::sort(names.begin(), names.end());
  const MessageId id = names.size() == 1 ? MessageId::DataFileInTheWay : MessageId::DataFilesInTheWay;
  return fillMessage(id, language, {{"names", quotedNameList(names, language)}, {"folder", folder.string()}});
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::find(const std::string& name) const {
  const auto exact = root_ / name;
  if (isFile(exact)) return exact;
  const std::string wanted = lower(name);
  std::optional<std::filesystem::path> other = entryExists(exact) ? std::optional(exact) : std::nullopt;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) != wanted) continue;
    if (isFile(it->path())) return it->path();
    if (!other) other = it->path();
  }
  return other;
}

std::filesystem::path DataFolder::pathFor(const std::string& name) const {
  if (auto existing = find(name)) return *existing;
  return root_ / name;
}

std::vector<std::filesystem::path> DataFolder::findAll(const std::string& prefix, const std::string& suffix) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = lower(it->path().filename().string());
    if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<std::filesystem::path> found;
  for (const std::string& name : names)
    if (auto path = find(name)) found.push_back(std::move(*path));
  return found;
}

std::string fillFromDefaults(const DataFolder& folder, const std::filesystem::path& defaults,
                             const std::vector<std::string>& reportedByTheirReader, MessageLanguage language) {
  const auto because = [language](MessageId id, const std::vector<MessageArg>& args) {
    return fillMessage(id, language, args);
  };
  std::error_code ec;
  std::filesystem::create_directories(folder.root(), ec);
  if (ec)
    return because(MessageId::DataFolderCannotCreate,
                   {{"folder", folder.root().string()}, {"reason", systemErrorText(ec.value(), language)}});
  std::vector<std::string> inTheWay;
  std::string failure;
  bool copied = false;
  for (std::filesystem::directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isFile(it->path())) continue;
    const std::string name = it->path().filename().string();
    const std::filesystem::path target = folder.root() / name;
    // What a killed start left behind is never a file of its own.
    if (std::error_code leftover;
        std::filesystem::is_regular_file(std::filesystem::symlink_status(temporaryNameFor(target), leftover)))
      std::filesystem::remove(temporaryNameFor(target), leftover);
    if (const auto existing = folder.find(name)) {
      // Never overwrite what the user has; a folder or pipe in the way is reported.
      if (!isFile(*existing) && entryExists(followLinks(*existing)) &&
          std::find(reportedByTheirReader.begin(), reportedByTheirReader.end(), name) == reportedByTheirReader.end())
        inTheWay.push_back(existing->filename().string());
      continue;
    }
    std::string content;
    if (std::string why = readShippedFile(it->path(), content, language); !why.empty()) {
      if (failure.empty())
        failure = because(MessageId::ShippedFileUnreadable, {{"file", it->path().string()}, {"reason", why}});
      continue;
    }
    if (std::string why = writeFileAtomically(target, content, FolderSync::Later, language); !why.empty()) {
      if (failure.empty())
        failure = because(MessageId::ShippedFileNotCopied,
                          {{"name", name}, {"folder", folder.root().string()}, {"reason", why}});
      continue;
    }
    copied = true;
  }
  if (ec && failure.empty())
    failure = because(MessageId::ShippedFilesUnlisted,
                      {{"folder", defaults.string()}, {"reason", systemErrorText(ec.value(), language)}});
  if (copied && failure.empty()) failure = syncFolder(folder.root(), language);
  if (inTheWay.empty()) return failure;
  const std::string inTheWayText = inTheWayReport(std::move(inTheWay), folder.root(), language);
  if (failure.empty()) return inTheWayText;
  return because(MessageId::TwoProblems, {{"first", failure}, {"second", inTheWayText}});
}

}  // namespace sk
