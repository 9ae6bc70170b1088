#pragma once
// A scratch file that each fuzz input is written to, so that the readers meet
// it as they meet a user's file: opened, read in pieces, decoded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sk::fuzz {

// A fresh temporary folder, removed when the process ends.
const std::filesystem::path& scratchFolder();
// Writes the bytes to name in the scratch folder and returns its path.
std::filesystem::path writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);
// Aborts (a finding for the fuzzer) when the condition does not hold.
void require(bool condition, const char* what);

}  // namespace sk::fuzz
