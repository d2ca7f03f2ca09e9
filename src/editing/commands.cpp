// The enabling rules of the slide list's commands.
#include "editing/commands.h"

#include "editing/selection.h"

namespace lumiframe::editing {

CommandStates EnabledCommands(const doc::Album& album, bool canUndo, bool canRedo) {
  const int count = album.SlideCount();
  const int selected = SelectedCount(album);
  // Used only together with selected == 1 below. A lone slide is both first and last, so with
  // count 1 and index 0 neither move is enabled.
  const int index = FirstSelectedIndex(album);
  return {
      .addPhotos = true,
      .remove = selected != 0,
      .moveUp = selected == 1 && index != 0,
      .moveDown = selected == 1 && index != count - 1,
      .shuffle = count > 1,
      .undo = canUndo,
      .redo = canRedo,
  };
}

}  // namespace lumiframe::editing
