// Albums for the editing tests: slides with tiny pictures, named by their photo's file name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "doc/album.h"
#include "editing/editor.h"

namespace lumiframe::editing::testing {

// A loaded slide of a photoWidth x photoHeight photo at "/photos/<name>.jpg", with a 2 x 2 picture.
std::unique_ptr<doc::Slide> MakeSlide(const std::string& name, int photoWidth = 400,
                                      int photoHeight = 300);

// A caption in Verdana with this text, size and position.
doc::Caption MakeCaption(const std::string& text, int size = 20, int xPos = 5, int yPos = 5);

// Appends slides named "1" to "<count>"; slide i plays i seconds, so every slide saves differently.
void FillAlbum(doc::Album& album, int count);
// A new album filled so, with the slides at the 1-based positions `selected` selected.
doc::Album FilledAlbum(int count, const std::vector<int>& selected = {});

// The names of the album's slides in list order.
std::vector<std::string> Names(const doc::Album& album);
// The 1-based positions of the selected slides.
std::vector<int> SelectedPositions(const doc::Album& album);
// Selects exactly the slides at these 1-based positions.
void Select(doc::Album& album, const std::vector<int>& positions);
// The slides' addresses in list order.
std::vector<const doc::Slide*> Addresses(const doc::Album& album);

// What undo must put back: the saved file, the slides' identities and the selection.
struct Snapshot {
  std::string project;
  std::vector<const doc::Slide*> addresses;
  std::vector<int> selected;
  int anchor;
  const doc::Slide* current;

  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const Editor& editor);

}  // namespace lumiframe::editing::testing
