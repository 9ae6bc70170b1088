// Damaged files are kept, never written over: each damage of the settings file,
// the options file or the history keeps its own copy under the next free name
// (.bad, .bad2, ...), and the message names that copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/run_log.h"
#include "history/run_history.h"
#include "support/test_app.h"

namespace sk {
namespace {

struct DamagedFile {
  const char* name;
  const char* firstDamage;
  const char* secondDamage;
  // What the program does at a start that meets the file.
  std::function<void(test::TestApp&)> meet;
};

TEST(KeptAside, TwoDamagesInARowKeepBothCopiesAndEachMessageNamesItsOwn) {
  const DamagedFile files[] = {
      {kSettingsFileName, " 25 , 12\r\n oops\r\n", " 7 , 7\r\n again\r\n",
       [](test::TestApp& t) { t.app->LoadSettings(); }},
      {kOptionsFileName, "not an options file\r\n", "[Skimtrak training options]\r\nflash = maybe\r\n",
       [](test::TestApp& t) { t.app->loadOptions(); }},
      // Each start opens the history anew.
      {history::kHistoryFileName, "first damage, not a database", "second damage, not a database either",
       [](test::TestApp& t) {
         RunLog log(*t.rt);
         ASSERT_NE(log.store(), nullptr);
       }},
  };
  for (const DamagedFile& f : files) {
    SCOPED_TRACE(f.name);
    test::TestApp t;
    const std::filesystem::path file = t.dataDir / f.name;
    const std::string firstCopy = file.string() + ".bad", secondCopy = file.string() + ".bad2";
    // Damaged files of a few kilobytes, as a disk error leaves them.
    const std::string first = f.firstDamage + std::string(4096, 'x'), second = f.secondDamage + std::string(4096, 'y');

    t.writeFile(f.name, first);
    f.meet(t);
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_NE(t.host.messages[0].find(firstCopy), std::string::npos) << t.host.messages[0];
    EXPECT_EQ(t.host.messages[0].find(secondCopy), std::string::npos) << t.host.messages[0];

    t.writeFile(f.name, second);
    f.meet(t);
    ASSERT_EQ(t.host.messages.size(), 2u);
    EXPECT_NE(t.host.messages[1].find(secondCopy), std::string::npos) << t.host.messages[1];

    EXPECT_EQ(t.readFile(std::string(f.name) + ".bad"), first) << "the first copy is never written over";
    EXPECT_EQ(t.readFile(std::string(f.name) + ".bad2"), second);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad3"));
  }
}

}  // namespace
}  // namespace sk
