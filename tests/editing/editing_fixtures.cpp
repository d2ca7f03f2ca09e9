/*
 * Builds albums in memory and reads them back in forms that tests can compare. MakeSlide turns a
 * name into a path, FillAlbum numbers those names from 1, and Names recovers them from the paths,
 * so the order after an edit reads as a list of numbers. Select and SelectedPositions share the
 * same 1-based counting. Take gathers an editor's saved text, slide addresses, selection, anchor
 * and current slide, to be compared before and after an edit.
 */
#include "editing_fixtures.h"

#include <gtest/gtest.h>

#include <string>

#include "doc/project_file.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::editing::testing {

std::unique_ptr<doc::Slide> MakeSlide(const std::string& name, int photoWidth, int photoHeight) {
  auto slide = std::make_unique<doc::Slide>();
  slide->path = "/photos/" + name + ".jpg";
  slide->picture = std::make_unique<base::Image>(2, 2);
  slide->photoWidth = photoWidth;
  slide->photoHeight = photoHeight;
  slide->transitionId = vocabulary::kNoTransition;
  return slide;
}

doc::Caption MakeCaption(const std::string& text, int size, int xPos, int yPos) {
  doc::Caption caption;
  caption.text = text;
  caption.fontName = "Verdana";
  caption.size = size;
  caption.xPos = xPos;
  caption.yPos = yPos;
  return caption;
}

void FillAlbum(doc::Album& album, int count) {
  for (int i = 1; i <= count; ++i) {
    doc::Slide& slide = album.AppendSlide(MakeSlide(std::to_string(i)));
    slide.duration = i;
  }
}

doc::Album FilledAlbum(int count, const std::vector<int>& selected) {
  doc::Album album;
  FillAlbum(album, count);
  Select(album, selected);
  return album;
}

std::vector<std::string> Names(const doc::Album& album) {
  std::vector<std::string> names;
  for (const doc::Slide& slide : album.Slides()) {
    names.push_back(std::filesystem::path(slide.path.Str()).stem().string());
  }
  return names;
}

std::vector<int> SelectedPositions(const doc::Album& album) {
  std::vector<int> positions;
  for (int i = 0; i < album.SlideCount(); ++i) {
    if (album.SlideAt(i).selected) positions.push_back(i + 1);
  }
  return positions;
}

void Select(doc::Album& album, const std::vector<int>& positions) {
  // Clearing comes first, so that no earlier selection remains beside the new one. Position 1 is
  // index 0 below.
  for (const auto& slide : album.MutableSlides()) slide->selected = false;
  for (int position : positions) album.MutableSlide(position - 1).selected = true;
}

std::vector<const doc::Slide*> Addresses(const doc::Album& album) {
  std::vector<const doc::Slide*> addresses;
  for (const doc::Slide& slide : album.Slides()) addresses.push_back(&slide);
  return addresses;
}

Snapshot Take(const Editor& editor) {
  const doc::Album& album = editor.GetAlbum();
  // The addresses are compared as pointers, so a slide rebuilt with equal contents would still
  // count as a difference.
  return {doc::ProjectText(album), Addresses(album), SelectedPositions(album), editor.Anchor(),
          editor.CurrentSlide()};
}

}  // namespace lumiframe::editing::testing
