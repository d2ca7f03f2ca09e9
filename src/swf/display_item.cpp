// DisplayItem: a handle to one placed instance; each change is recorded into the current frame.
#include "swf/display_item.h"

#include <cmath>
#include <numbers>

namespace lumiframe::swf {

// Holds an item's placement as separate position, scale and rotation values, which the handle's
// setters edit and ToMatrix turns into a matrix on demand. Rebuilding from these totals keeps
// fixed-point rounding from piling up over many small changes. Each setter goes through Editable
// and also marks what kind of value changed, so a new setter has to do both.
Matrix ItemState::ToMatrix() const {
  const double radians = rotation * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Counter-clockwise on screen with y pointing down: x' = cos·x + sin·y, y' = −sin·x + cos·y.
  Matrix m;
  // Scaling applies before rotation. With scales 2 and 1 and a turn of 90 degrees, the point (1,
  // 0) lands on (0, -2), straight up on screen.
  m.scaleX = Fixed16::FromReal(scaleX * c);
  m.rotateSkew1 = Fixed16::FromReal(scaleY * s);
  m.rotateSkew0 = Fixed16::FromReal(-scaleX * s);
  m.scaleY = Fixed16::FromReal(scaleY * c);
  m.translateX = Twips::FromPixels(x);
  m.translateY = Twips::FromPixels(y);
  return m;
}

std::optional<ColorTransform> ItemState::ToColorTransform() const {
  if (!colour) return std::nullopt;
  auto term = [](double v) { return Fixed8::FromReal(v).raw; };
  return ColorTransform{ColorTransform::Terms{term(colour->red), term(colour->green),
                                              term(colour->blue), term(colour->alpha)},
                        std::nullopt};
}

// Null for an empty handle or a removed item, which turns every setter into a no-op there.
ItemState* DisplayItem::Editable() const {
  if (!state_ || state_->removed) return nullptr;
  return state_.get();
}

void DisplayItem::SetDepth(int depth) {
  if (auto* s = Editable()) {
    s->depth = depth;
    s->changes.depth = true;
  }
}

void DisplayItem::SetName(std::string name) {
  if (auto* s = Editable()) {
    s->name = std::move(name);
    s->changes.name = true;
  }
}

void DisplayItem::SetMaskLevel(int clipDepth) {
  if (auto* s = Editable()) {
    s->clipDepth = clipDepth;
    s->changes.clipDepth = true;
  }
}

void DisplayItem::MoveTo(double x, double y) {
  if (auto* s = Editable()) {
    s->x = x;
    s->y = y;
    s->changes.matrix = true;
  }
}

void DisplayItem::Move(double dx, double dy) {
  // MoveTo marks the matrix as changed, so this only adds the offsets.
  if (auto* s = Editable()) MoveTo(s->x + dx, s->y + dy);
}

void DisplayItem::Scale(double factorX, double factorY) {
  if (auto* s = Editable()) {
    // Factors accumulate: scaling by 2 twice gives 4. After a factor of 0 only SetScale brings the
    // size back.
    s->scaleX *= factorX;
    s->scaleY *= factorY;
    s->changes.matrix = true;
  }
}

void DisplayItem::SetScale(double scaleX, double scaleY) {
  if (auto* s = Editable()) {
    s->scaleX = scaleX;
    s->scaleY = scaleY;
    s->changes.matrix = true;
  }
}

void DisplayItem::Rotate(double degrees) {
  if (auto* s = Editable()) {
    // The angle is not wrapped: 350 plus 20 is kept as 370, which gives the same sine and cosine
    // as 10.
    s->rotation += degrees;
    s->changes.matrix = true;
  }
}

void DisplayItem::MultColor(double red, double green, double blue, double alpha) {
  if (auto* s = Editable()) {
    // Replaces the earlier multipliers: two calls with 0.5 leave 0.5, not 0.25.
    s->colour = ColourMultipliers{red, green, blue, alpha};
    s->changes.colour = true;
  }
}

}  // namespace lumiframe::swf
