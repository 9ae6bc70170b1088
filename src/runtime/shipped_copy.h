#pragma once
// The first start fills the data folder from the shipped defaults without
// making the reader wait for it: the few files start-up reads are copied at
// once, the rest on a thread of its own while the title window shows. Every
// file is copied under a temporary name and renamed into place, so a start
// that is killed leaves each file whole or absent (the next start removes the
// leftovers and copies what is missing); one sync of the folder's file system
// at the end, instead of one for each file, makes the copies last through a
// power loss. Existing files are never overwritten, in any letter case.
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data_folder.h"
#include "runtime/messages.h"

namespace sk {

class ShippedCopy {
 public:
  // A folder, pipe or device where a shipped file belongs is left alone and
  // reported, unless its name is in reportedByTheirReader.
  ShippedCopy(DataFolder folder, std::filesystem::path defaults, std::vector<std::string> reportedByTheirReader = {});
  // Waits for the copy on its own thread, if one runs.
  ~ShippedCopy();
  ShippedCopy(const ShippedCopy&) = delete;
  ShippedCopy& operator=(const ShippedCopy&) = delete;

  // Creates the folder when needed and copies the named shipped files that are
  // missing, now (before the rest is started). What went wrong, if anything, in
  // the language given.
  std::string copyNow(const std::vector<std::string>& names, MessageLanguage language);
  // Copies every other missing shipped file, then syncs, on a thread of its own.
  void copyTheRestMeanwhile();
  // Waits until every shipped file is in place and synced (copying the rest
  // here when no thread was started). What went wrong, if anything, in the
  // language given: problems found on the thread are told in the language of
  // the moment they are told.
  std::string finish(MessageLanguage language);

 private:
  // A problem kept until it is told, in whatever language that is.
  using Problem = std::function<std::string(MessageLanguage)>;
  struct Outcome {
    std::vector<std::string> inTheWay;  // names of what stands where a shipped file belongs
    Problem failure;                    // the first failure
    bool copied = false;                // something was copied: the folder needs its sync
    void failed(Problem problem) {
      if (!failure) failure = std::move(problem);
    }
  };
  bool prepareFolder(Outcome& outcome);
  void copyMissing(const std::vector<std::string>& names, Outcome& outcome);
  void copyTheRest(Outcome& outcome);
  void copyFile(const std::string& name, Outcome& outcome);
  void sync(Outcome& outcome);
  std::string report(const Outcome& outcome, MessageLanguage language) const;

  DataFolder folder_;
  std::filesystem::path defaults_;
  std::vector<std::string> reportedByTheirReader_;
  // Names copied by copyNow: the rest leaves them alone.
  std::vector<std::string> done_;
  Outcome rest_;
  std::thread thread_;
};

}  // namespace sk
