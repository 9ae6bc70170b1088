// The settings file is never lost: values out of a double's range are damage,
// the largest double survives a save, an unreadable file is kept under the name
// the message gives, and a save keeps links and permissions.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "core/main_menu.h"
#include "runtime/text.h"
#include "support/test_app.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::TestApp;

// The largest finite double, used as a score that must survive a save.
constexpr double kMax = std::numeric_limits<double>::max();

// A saved settings file with ReadTime 2.5 and a few scores.
std::string savedSettings() {
  Settings s = firstStartSettings();
  s.ReadTime = 2.5;
  s.Repetitions = 12;
  ScoreTable scores;
  // Written as " .75 ", one of the two fields that withToken replaces.
  scores.cell(1, 1, 4) = 0.75;
  scores.cell(2, 14, 3) = 0.5;
  return formatSettingsFile(s, scores);
}

// The text with the field that reads " 2.5 " (ReadTime) and the one that reads
// " .75 " (score 1, 1, 4) replaced by a token.
std::string withToken(std::string text, const std::string& token) {
  // Only the first occurrence of each field is replaced, and each field is assumed to be present
  // in the text.
  for (const char* field : {" 2.5 ", " .75 "})
    text.replace(text.find(field), std::string(field).size(), " " + token + " ");
  return text;
}

void closeMenu(TestApp& t) { t.closeWindow(t.rt->form(MainMenu::kName)); }

TEST(SettingsSafety, InfinityNanAndOutOfRangeValuesAreDamage) {
  // 1e999 and 1.8e308 are beyond the largest double (about 1.797e308), so they count as damage
  // just like inf and nan.
  for (const char* token : {"inf", "-inf", "nan", "infinity", "1e999", "-1e999", "1.8e308"}) {
    SCOPED_TRACE(token);
    TestApp t;
    const std::string damaged = withToken(savedSettings(), token);
    t.writeFile("setup.txt", damaged);
    t.show(MainMenu::kName);
    EXPECT_EQ(t.host.messages.size(), 1u);
    if (t.host.messages.empty()) continue;
    // Both replaced fields are counted, hence 2.
    EXPECT_NE(t.host.messages[0].find("2 of its values are not numbers"), std::string::npos) << t.host.messages[0];
    EXPECT_NE(t.host.messages[0].find("setup.txt.bad"), std::string::npos) << t.host.messages[0];
    // The damaged text is kept unchanged under setup.txt.bad.
    EXPECT_EQ(t.readFile("setup.txt.bad"), damaged);
    // The damaged fields fall back: ReadTime to its first-start value, the score to 0.
    EXPECT_EQ(t.app->settings.ReadTime, firstStartSettings().ReadTime);
    EXPECT_EQ(t.app->scores.cell(1, 1, 4), 0);
    EXPECT_EQ(t.app->settings.Repetitions, 12);  // the fields around them are read
    EXPECT_EQ(t.app->scores.cell(2, 14, 3), 0.5);
    closeMenu(t);
    const std::string saved = t.readFile("setup.txt");
    EXPECT_EQ(saved.find_first_of("inIN"), std::string::npos) << "no inf or nan is written";
    Settings read;
    ScoreTable readScores;
    // The file written after the damage must itself parse without being malformed.
    EXPECT_FALSE(parseSettingsFile(saved, read, readScores).malformed());
  }
}

TEST(SettingsSafety, TheLargestDoubleSurvivesASaveAndTheNextStart) {
  TestApp t;
  Settings s = firstStartSettings();
  ScoreTable scores;
  scores.cell(2, 1, 4) = kMax;
  scores.cell(2, 15, 6) = -kMax;
  // The smallest positive subnormal double stresses the other end of the range.
  scores.cell(1, 2, 1) = std::numeric_limits<double>::denorm_min();
  const std::string file = formatSettingsFile(s, scores);
  // At 15 significant digits the largest double rounds up, above its true value, yet the next
  // start must read it back as exactly kMax rather than as damage like 1.8e308 above.
  ASSERT_NE(file.find(" 1.79769313486232E+308 "), std::string::npos);
  t.writeFile("setup.txt", file);
  t.show(MainMenu::kName);
  EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
  EXPECT_EQ(t.app->scores.cell(2, 1, 4), kMax);
  EXPECT_EQ(t.app->scores.cell(2, 15, 6), -kMax);
  closeMenu(t);
  // The save must reproduce the file byte for byte, and no .bad copy may appear.
  EXPECT_EQ(t.readFile("setup.txt"), file);
  EXPECT_FALSE(fs::exists(t.dataDir / "setup.txt.bad"));
}

// Each kind of unreadable file is moved aside under the name its message gives, the program starts
// with first-start settings, and the close writes a fresh file.
TEST(SettingsSafety, AnUnreadableFileIsKeptUnderTheNameTheMessageGives) {
  const struct {
    const char* name;
    const char* earlierBad;  // a .bad file from an earlier damage, or nullptr
    const char* keptAs;
    const char* reason;
  } cases[] = {
      {"a folder", nullptr, "setup.txt.bad", "it is a folder, not a file"},
      {"a folder, with an earlier damaged copy", "earlier copy", "setup.txt.bad2", "it is a folder, not a file"},
      {"a pipe", nullptr, "setup.txt.bad", "it is a pipe, a device or a socket, not a file"},
      {"binary bytes", nullptr, "setup.txt.bad", "it is not a text file"},
      {"no read permission", nullptr, "setup.txt.bad", "the system reports"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "no read permission" && ::geteuid() == 0) continue;  // root reads every file whatever its mode
    TestApp t;
    const fs::path settings = t.dataDir / "setup.txt";
    t.removeFile("setup.txt");
    // rfind at 0 is a prefix test, so both folder cases take this branch.
    if (name.rfind("a folder", 0) == 0) {
      fs::create_directory(settings);
      // A file inside the folder shows that the folder is later kept whole, contents included.
      t.writeFile("setup.txt/scores I typed.txt", "mine");
    } else if (name == "a pipe") {
      // mkfifo makes a named pipe in the file's place.
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else if (name == "binary bytes") {
      // The length constructor is needed because the literal holds NUL bytes; the string is 10
      // bytes long.
      t.writeFile("setup.txt", std::string("\0\1\2 scores", 10));
    } else {
      t.writeFile("setup.txt", savedSettings());
      // With no permissions at all the file cannot be opened by a user other than root.
      fs::permissions(settings, fs::perms::none);
    }
    // An existing .bad copy takes the first name, so this damage must move on to .bad2.
    if (c.earlierBad) t.writeFile("setup.txt.bad", c.earlierBad);
    t.show(MainMenu::kName);
    EXPECT_EQ(t.host.messages.size(), 1u);
    if (t.host.messages.empty()) continue;
    const std::string& message = t.host.messages[0];
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("first-start settings"), std::string::npos) << message;
    EXPECT_NE(message.find((t.dataDir / c.keptAs).string()), std::string::npos) << message;
    EXPECT_EQ(t.app->settings.ReadTime, firstStartSettings().ReadTime);

    // A changed value proves that the close writes a new settings file rather than keeping an old
    // one.
    t.app->settings.Repetitions = 55;
    closeMenu(t);
    // The save on closing adds no second message.
    EXPECT_EQ(t.host.messages.size(), 1u);
    const fs::path kept = t.dataDir / c.keptAs;
    if (name.rfind("a folder", 0) == 0) {
      EXPECT_EQ(t.readFile(std::string(c.keptAs) + "/scores I typed.txt"), "mine");
    } else if (name == "a pipe") {
      EXPECT_TRUE(fs::is_fifo(kept));
    } else if (name == "binary bytes") {
      EXPECT_EQ(t.readFile(c.keptAs), std::string("\0\1\2 scores", 10));
    }
    if (name == "no read permission") {
      // The kept copy still carries no permissions, so read access is given back before its
      // content is compared.
      fs::permissions(kept, fs::perms::owner_read);
      EXPECT_EQ(t.readFile(c.keptAs), savedSettings());
    }
    if (c.earlierBad) {
      EXPECT_EQ(t.readFile("setup.txt.bad"), c.earlierBad);
    }
    // The new file is an ordinary settings file that the next start reads.
    const std::string saved = t.readFile("setup.txt");
    // A settings file written by the program has 37 lines.
    EXPECT_EQ(splitLines(saved).size(), 37u);
    Settings read;
    ScoreTable scores;
    EXPECT_FALSE(parseSettingsFile(saved, read, scores).malformed());
    EXPECT_EQ(read.Repetitions, 55);
  }
}

// setup.txt is made a relative link into a subfolder whose target has mode 0600, and a save must
// write through the link, keeping both the link and that mode.
TEST(SettingsSafety, TheSaveKeepsALinkAndThePermissions) {
  TestApp t;
  const fs::path dotfiles = t.dataDir / "dotfiles";
  fs::create_directory(dotfiles);
  fs::rename(t.dataDir / "setup.txt", dotfiles / "skimtrak-setup.txt");
  fs::permissions(dotfiles / "skimtrak-setup.txt", fs::perms::owner_read | fs::perms::owner_write);
  // The link target is relative to the data folder, where the link itself lives.
  fs::create_symlink("dotfiles/skimtrak-setup.txt", t.dataDir / "setup.txt");
  t.show(MainMenu::kName);
  EXPECT_TRUE(t.host.messages.empty());
  t.app->settings.Repetitions = 66;
  closeMenu(t);
  EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
  ASSERT_TRUE(fs::is_symlink(t.dataDir / "setup.txt"));
  EXPECT_EQ(fs::read_symlink(t.dataDir / "setup.txt"), "dotfiles/skimtrak-setup.txt");
  EXPECT_EQ(fs::status(dotfiles / "skimtrak-setup.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Repetitions is the first field written, so the new value 66 shows up at the very start of the
  // target.
  EXPECT_EQ(t.readFile("dotfiles/skimtrak-setup.txt").substr(0, 4), " 66 ");
  EXPECT_FALSE(fs::exists(t.dataDir / "setup.txt.tmp"));
  // No temporary file may be left next to either the link or its target.
  EXPECT_FALSE(fs::exists(dotfiles / "skimtrak-setup.txt.tmp"));
}

TEST(SettingsSafety, AFileSavedAsUnicodeByAnEditorIsRead) {
  TestApp t;
  std::string utf16 = "\xFF\xFE";
  // Each byte is followed by a zero byte, after the FF FE little-endian mark, which is UTF-16 for
  // text that is all ASCII.
  for (char c : savedSettings()) utf16 += std::string{c, '\0'};
  t.writeFile("setup.txt", utf16);
  t.show(MainMenu::kName);
  EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
  EXPECT_EQ(t.app->settings.ReadTime, 2.5);
  EXPECT_EQ(t.app->scores.cell(1, 1, 4), 0.75);
}

}  // namespace
}  // namespace sk
