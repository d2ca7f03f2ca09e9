// UndoStep: one undoable edit, holding the values of the other side of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doc/album.h"
#include "editing/change.h"
#include "editing/selection.h"
#include "editing/slide_values.h"

namespace lumiframe::editing {

// Consecutive edits with equal keys (the same field of the same slide, typed in a row) make one
// step.
struct MergeKey {
  std::string field;
  const doc::Slide* slide = nullptr;  // nothing for a movie setting
  int part = 0;                       // which caption or which key point

  friend bool operator==(const MergeKey&, const MergeKey&) = default;
};

// A step keeps only what its edit changed: the earlier values of the changed slides (sharing their
// pictures, never copying them), the earlier settings, the earlier slide order, and the slides that
// are out of the album on the current side. Undo and redo are the same exchange: the album takes
// the kept values and the step keeps the album's, so a slide put back is the very object that was
// taken out.
class UndoStep {
 public:
  explicit UndoStep(SelectionState before) : before_(std::move(before)) {}

  // Before the album changes: what is about to change. Each is kept once, on the first call.
  doc::Slide& KeepSlide(doc::Slide& slide);
  void KeepSettings(const doc::Album& album);
  void KeepOrder(const doc::Album& album);
  // Owns a slide taken out of the album while it stays out.
  void KeepDetached(std::unique_ptr<doc::Slide> slide);

  // After the edit: names it and forgets what it kept that the album still holds unchanged.
  void Finish(const doc::Album& album, std::string label, std::optional<MergeKey> mergeKey,
              SelectionState after);
  // Nothing of the saved album differs between the two sides.
  bool Empty() const { return slides_.empty() && !settings_ && !order_; }

  // Takes in a later step of the same typing, keeping this step's earlier values.
  void Absorb(UndoStep later, const doc::Album& album);

  // Undo or redo: the album and the step exchange the kept values.
  void Exchange(doc::Album& album);

  // What the exchange changes, either way: slides, settings, structure.
  Change Changes() const;

  const std::string& Label() const { return label_; }
  const std::optional<MergeKey>& Key() const { return mergeKey_; }
  const SelectionState& Before() const { return before_; }
  const SelectionState& After() const { return after_; }

 private:
  struct SlideRecord {
    doc::Slide* slide;
    SlideValues values;
  };

  void DropUnchanged(const doc::Album& album);

  std::string label_;
  std::optional<MergeKey> mergeKey_;
  SelectionState before_;
  SelectionState after_;
  std::vector<SlideRecord> slides_;
  std::optional<doc::MovieSettings> settings_;
  std::optional<std::vector<const doc::Slide*>> order_;
  std::vector<std::unique_ptr<doc::Slide>> detached_;
};

}  // namespace lumiframe::editing
