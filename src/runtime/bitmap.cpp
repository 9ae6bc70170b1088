/*
 * Decides whether a file is a Windows bitmap a window can show, reading only the file header and
 * the info header after it. checkBitmap reads up to the largest known info header and rejects a
 * file that does not start with "BM" or has an unknown header size. It then decodes either the
 * OS/2 layout or the later ones into a Header. consistent checks those fields against each other
 * and against the file's size.
 */
#include "runtime/bitmap.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace sk {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // the OS/2 header
constexpr int kLargestSide = 32768;

std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Header {
  std::uint32_t pixelOffset = 0;
  std::uint32_t infoSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = 0;
};

bool knownInfoSize(std::uint32_t size) {
  for (std::uint32_t known : {kCoreHeaderBytes, 40u, 64u, 108u, 124u})  // the headers the view decodes
    if (size == known) return true;
  return false;
}

// Compression kinds and the bit depths they go with: none, RLE8, RLE4, bit fields.
bool validCompression(std::uint32_t compression, std::uint32_t bitCount) {
  switch (compression) {
    case 0:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case 1:
      return bitCount == 8;
    case 2:
      return bitCount == 4;
    case 3:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;
  }
}

bool consistent(const Header& h, std::uintmax_t fileSize) {
  if (h.planes != 1 || !validCompression(h.compression, h.bitCount)) return false;
  if (h.width <= 0 || h.height == 0 || h.width > kLargestSide || std::llabs(h.height) > kLargestSide) return false;
  // The pixels must begin past both headers and inside the file.
  if (h.pixelOffset < kFileHeaderBytes + h.infoSize || h.pixelOffset >= fileSize) return false;
  if (h.compression == 1 || h.compression == 2) return true;  // run lengths: the size is not known ahead
  // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes a row.
  const std::uintmax_t rowBytes = (static_cast<std::uintmax_t>(h.width) * h.bitCount + 31) / 32 * 4;
  return h.pixelOffset + rowBytes * static_cast<std::uintmax_t>(std::llabs(h.height)) <= fileSize;
}

}  // namespace

FileProblem checkBitmap(const std::filesystem::path& path) {
  ReadableFile file(path);
  if (!file.ok()) return file.problem();
  std::array<unsigned char, kFileHeaderBytes + 124> bytes{};
  std::size_t have = 0;
  // A read may return fewer bytes than asked, so reading goes on until the buffer is full or the
  // file ends; a short file leaves have below the buffer size.
  while (have < bytes.size()) {
    const long got = file.read(reinterpret_cast<char*>(bytes.data()) + have, bytes.size() - have);
    if (got < 0) return file.problem();
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  const FileProblem notPicture{FileProblem::NotPicture, {}};
  if (have < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M') return notPicture;
  Header h;
  h.pixelOffset = le32(&bytes[10]);
  h.infoSize = le32(&bytes[14]);
  // The whole info header must have been read before its fields are decoded.
  if (!knownInfoSize(h.infoSize) || have < kFileHeaderBytes + h.infoSize) return notPicture;
  const unsigned char* info = &bytes[kFileHeaderBytes];
  if (h.infoSize == kCoreHeaderBytes) {
    // The OS/2 header holds 16-bit unsigned sides, so its height is never negative, and it has no
    // compression field, which stays 0.
    h.width = le16(info + 4);
    h.height = le16(info + 6);
    h.planes = le16(info + 8);
    h.bitCount = le16(info + 10);
  } else {
    h.width = static_cast<std::int32_t>(le32(info + 4));
    h.height = static_cast<std::int32_t>(le32(info + 8));
    h.planes = le16(info + 12);
    h.bitCount = le16(info + 14);
    h.compression = le32(info + 16);
  }
  return consistent(h, file.size()) ? FileProblem{} : notPicture;
}

}  // namespace sk
