// Character: a shared handle to anything a timeline or button can show.
#pragma once

#include <memory>
#include <variant>

#include "swf/bitmap.h"
#include "swf/shape.h"
#include "swf/text.h"

namespace lumiframe::swf {

class MovieClip;
class Button;

// One definition may be shown many times, in several timelines; the writer defines it once,
// before its first use. A null handle shows nothing.
using Character = std::variant<std::shared_ptr<const Shape>, std::shared_ptr<const Bitmap>,
                               std::shared_ptr<const MovieClip>, std::shared_ptr<const Button>,
                               std::shared_ptr<const Text>>;

// The definition a handle points to; null for a null handle.
inline const void* CharacterIdentity(const Character& character) {
  return std::visit([](const auto& handle) -> const void* { return handle.get(); }, character);
}

}  // namespace lumiframe::swf
