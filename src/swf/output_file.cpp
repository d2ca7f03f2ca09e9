// OutputFile: the SWF file being written: buffered tags, streamed file contents and rollback of
// a tag that could not be completed.
#include "swf/output_file.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

constexpr std::size_t kFlushThreshold = 256 * 1024;
constexpr std::size_t kCopyChunk = 256 * 1024;

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {}

void OutputFile::Flush() {
  const auto& bytes = buffer_.Bytes();
  out_.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  flushed_ += bytes.size();
  buffer_ = BitWriter{};
}

void OutputFile::FlushIfLarge() {
  if (buffer_.Size() >= kFlushThreshold) Flush();
}

std::uint64_t OutputFile::Mark() { return Size(); }

bool OutputFile::CopyRange(std::ifstream& in, const ByteRange& range, std::vector<char>& chunk) {
  in.seekg(static_cast<std::streamoff>(range.offset));
  std::uint64_t left = range.size;
  while (in && left > 0) {
    const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(left, chunk.size()));
    in.read(chunk.data(), want);
    out_.write(chunk.data(), in.gcount());
    flushed_ += static_cast<std::uint64_t>(in.gcount());
    left -= static_cast<std::uint64_t>(in.gcount());
  }
  return left == 0;
}

base::Status OutputFile::CopyFrom(const std::filesystem::path& source,
                                  std::span<const ByteRange> ranges, std::uint64_t mark) {
  Flush();
  std::ifstream in(source, std::ios::binary);
  std::vector<char> chunk(kCopyChunk);
  const bool copied = std::all_of(ranges.begin(), ranges.end(), [&](const ByteRange& range) {
    return CopyRange(in, range, chunk);
  });
  if (copied) return base::Done{};
  // Go back to the start of the tag; later tags overwrite what was copied.
  out_.seekp(static_cast<std::streamoff>(mark));
  flushed_ = mark;
  rolledBack_ = true;
  return MakeError(ErrorKind::kIo, "cannot read " + source.string());
}

base::Status OutputFile::Finish(std::uint64_t patchOffset, std::uint32_t patchValue) {
  Flush();
  out_.seekp(static_cast<std::streamoff>(patchOffset));
  BitWriter patch;
  patch.WriteU32(patchValue);
  out_.write(reinterpret_cast<const char*>(patch.Bytes().data()), 4);
  out_.close();
  if (!out_) return MakeError(ErrorKind::kIo, "cannot write " + path_.string());
  if (!rolledBack_) return base::Done{};
  // A rolled-back copy may have left bytes past the end of what was finally written.
  std::error_code error;
  std::filesystem::resize_file(path_, flushed_, error);
  if (error) return MakeError(ErrorKind::kIo, "cannot write " + path_.string());
  return base::Done{};
}

}  // namespace lumiframe::swf
