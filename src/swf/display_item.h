// DisplayItem: a handle to one placed instance; each change is recorded into the current frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "swf/character.h"
#include "swf/records.h"

namespace lumiframe::swf {

// Which of an item's properties changed since its timeline's last frame.
struct ItemChanges {
  bool depth = false;
  bool matrix = false;
  bool colour = false;
  bool name = false;
  bool clipDepth = false;

  bool Any() const { return depth || matrix || colour || name || clipDepth; }
};

struct ColourMultipliers {
  double red = 1, green = 1, blue = 1, alpha = 1;
};

// The state of a placed instance as the caller sets it, in pixels and degrees.
struct ItemState {
  const void* owner = nullptr;  // the timeline that placed it
  Character character;
  int depth = 0;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees, counter-clockwise on screen
  std::optional<ColourMultipliers> colour;
  std::optional<std::string> name;
  std::optional<int> clipDepth;
  bool removed = false;
  ItemChanges changes;

  // Scale, then rotate, then translate.
  Matrix ToMatrix() const;
  // Mult terms only: the multipliers in 8.8 fixed point.
  std::optional<ColorTransform> ToColorTransform() const;
};

// A null handle (from adding a null character) ignores every call, as does a removed item.
class DisplayItem {
 public:
  DisplayItem() = default;
  explicit DisplayItem(std::shared_ptr<ItemState> state) : state_(std::move(state)) {}

  bool IsNull() const { return !state_; }

  void SetDepth(int depth);
  void SetName(std::string name);
  // Makes the item a mask for the depths above it up to and including clipDepth.
  void SetMaskLevel(int clipDepth);
  void MoveTo(double x, double y);
  void Move(double dx, double dy);
  // Multiplies the current scale.
  void Scale(double factorX, double factorY);
  // Sets the scale absolutely, so a scale of 0 needs no division to leave again.
  void SetScale(double scaleX, double scaleY);
  // Adds to the current rotation, in degrees counter-clockwise on screen.
  void Rotate(double degrees);
  // Sets the colour multipliers absolutely (1 keeps a channel as it is).
  void MultColor(double red, double green, double blue, double alpha);

  const std::shared_ptr<ItemState>& State() const { return state_; }

 private:
  ItemState* Editable() const;

  std::shared_ptr<ItemState> state_;
};

}  // namespace lumiframe::swf
