// UTF-8 helpers for texts that must fit a byte limit without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiframe::base {

// The longest prefix of `text` that is at most `maxBytes` long and does not end inside a UTF-8
// character. Bytes that are not valid UTF-8 count as single characters.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

// A string that never holds more than MaxBytes bytes: longer texts are cut on a character boundary
// when assigned, the way fixed-size text fields of stored files were cut.
template <std::size_t MaxBytes>
class BoundedText {
 public:
  static constexpr std::size_t kMaxBytes = MaxBytes;

  BoundedText() = default;
  BoundedText(std::string_view text) : text_(CutUtf8(text, MaxBytes)) {}  // NOLINT: a cut copy
  BoundedText(const char* text) : BoundedText(std::string_view(text)) {}  // NOLINT
  BoundedText(const std::string& text) : BoundedText(std::string_view(text)) {}  // NOLINT

  const std::string& Str() const { return text_; }
  bool Empty() const { return text_.empty(); }
  operator std::string_view() const { return text_; }  // NOLINT: reads like the text it holds

  friend bool operator==(const BoundedText&, const BoundedText&) = default;

 private:
  std::string text_;
};

}  // namespace lumiframe::base
