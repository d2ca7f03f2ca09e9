// Commands: which of the slide list's commands (and Undo and Redo) can run now.
#pragma once

#include "doc/album.h"

namespace lumiframe::editing {

struct CommandStates {
  bool addPhotos = true;
  bool remove = false;
  bool moveUp = false;
  bool moveDown = false;
  bool shuffle = false;
  bool undo = false;
  bool redo = false;

  friend bool operator==(const CommandStates&, const CommandStates&) = default;
};

// Add Photos always; Remove with a selection; Move Up and Move Down with exactly one selected slide
// that is not the first (last); Shuffle with more than one slide.
CommandStates EnabledCommands(const doc::Album& album, bool canUndo, bool canRedo);

}  // namespace lumiframe::editing
