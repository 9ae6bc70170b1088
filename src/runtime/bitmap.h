#pragma once
// Checks a Windows bitmap before a window shows it: a file that only starts
// with "BM", or a copy cut short, is treated like a missing picture instead of
// showing as a black or half-drawn window.
#include <filesystem>

#include "runtime/files.h"

namespace sk {

// None when the file is a bitmap whose headers agree with each other and that
// holds every pixel they announce; only the headers are read.
FileProblem checkBitmap(const std::filesystem::path& path);

}  // namespace sk
