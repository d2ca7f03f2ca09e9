// OutputFile: the SWF file being written: buffered tags, streamed file contents and rollback of
// a tag that could not be completed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "base/result.h"
#include "swf/bit_writer.h"
#include "swf/byte_range.h"

namespace lumiframe::swf {

class OutputFile {
 public:
  // Opens (creates or truncates) the file; check Ok() afterwards.
  explicit OutputFile(const std::filesystem::path& path);

  bool Ok() const { return static_cast<bool>(out_); }
  // Bytes written so far, buffered ones included.
  std::uint64_t Size() const { return flushed_ + buffer_.Size(); }

  // Tags are built here and flushed in large blocks.
  BitWriter& Buffer() { return buffer_; }
  void FlushIfLarge();

  // Copies the ranges of the source file to the output, one after another. On a read failure the
  // output goes back to where it was before `mark` (see Mark) and the copy fails.
  std::uint64_t Mark();
  base::Status CopyFrom(const std::filesystem::path& source, std::span<const ByteRange> ranges,
                        std::uint64_t mark);

  // Writes the buffer, patches the 32-bit value at offset and cuts the file at its written size.
  base::Status Finish(std::uint64_t patchOffset, std::uint32_t patchValue);

 private:
  void Flush();
  // Copies one range from the open source; false when it cannot all be read.
  bool CopyRange(std::ifstream& in, const ByteRange& range, std::vector<char>& chunk);

  std::filesystem::path path_;
  std::ofstream out_;
  BitWriter buffer_;
  std::uint64_t flushed_ = 0;
  bool rolledBack_ = false;
};

}  // namespace lumiframe::swf
