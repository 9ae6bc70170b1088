#pragma once
// A file's bytes as they are on disk, for tests that compare files whole.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sk::test {

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace sk::test
