// Locating missing photos: the slides take the photos' paths, pictures and sizes in one step.
#include <gtest/gtest.h>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

// Three slides; the photos of the first and the last are missing.
doc::Album AlbumWithMissingPhotos() {
  doc::Album album = testing::FilledAlbum(3);
  for (int index : {0, 2}) {
    // A missing photo is a slide with no picture and a photo size of zero; path and duration stay
    // as filled in.
    doc::Slide& slide = album.MutableSlide(index);
    slide.picture = nullptr;
    slide.photoWidth = slide.photoHeight = 0;
  }
  return album;
}

// Members are initialised in declaration order: random must come before the editor that takes it,
// and the editor before the album reference read from it.
class PhotoEdits : public ::testing::Test {
 protected:
  LocatedPhoto Found(int index, const std::string& path) const {
    // The slide is named by its address inside the editor's album, not by its index.
    return {&album.SlideAt(index), path, picture, 2.5f, 640, 480};
  }

  base::RandomGenerator random{5};
  Editor editor{AlbumWithMissingPhotos(), random};
  const doc::Album& album = editor.GetAlbum();
  // All located photos share this one picture, so the tests can compare pointers.
  const std::shared_ptr<const base::Image> picture = std::make_shared<const base::Image>(4, 3);
};

TEST_F(PhotoEdits, LocatedPhotosAreOneStepThatUndoMakesMissingAgain) {
  const testing::Snapshot before = testing::Take(editor);
  const base::Result<Change> change =
      editor.Apply(LocatePhotos{{Found(0, "/found/1.jpg"), Found(2, "/found/3.jpg")}});
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(change.Value().slides.size(), 2u);
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    const doc::Slide& slide = album.SlideAt(index);
    EXPECT_EQ(slide.path.Str(), "/found/" + std::to_string(index + 1) + ".jpg");
    EXPECT_EQ(slide.picture, picture);
    EXPECT_EQ(slide.reductionRatio, 2.5f);
    EXPECT_EQ(slide.photoWidth, 640);
    EXPECT_EQ(slide.photoHeight, 480);
    // FilledAlbum gives slide 0 a duration of 1 and slide 2 a duration of 3; locating must not
    // reset them.
    EXPECT_EQ(slide.duration, index + 1) << "the slide's own values stay";
  }
  EXPECT_TRUE(album.Modified());
  EXPECT_EQ(editor.UndoLabel(), "Undo Locate Photo");

  editor.Undo();
  EXPECT_EQ(testing::Take(editor), before);
  EXPECT_EQ(album.SlideAt(0).picture, nullptr);
  EXPECT_EQ(album.SlideAt(2).picture, nullptr);
  EXPECT_NE(album.SlideAt(1).picture, nullptr);
  // Undoing the sole edit returns to the unmodified starting point, so the flag goes off again.
  EXPECT_FALSE(album.Modified());

  editor.Redo();
  EXPECT_EQ(album.SlideAt(0).picture, picture);
  EXPECT_EQ(album.SlideAt(2).path.Str(), "/found/3.jpg");
}

// The first photo is valid and the second names a slide the album does not hold. The whole edit is
// refused, so the valid one must not be applied either, and no undo step appears.
TEST_F(PhotoEdits, ASlideOutsideTheAlbumLocatesNothing) {
  const doc::Slide stranger;
  LocatedPhoto elsewhere = Found(0, "/found/x.jpg");
  elsewhere.slide = &stranger;
  EXPECT_FALSE(editor.Apply(LocatePhotos{{Found(0, "/found/1.jpg"), elsewhere}}).Ok());
  EXPECT_EQ(album.SlideAt(0).picture, nullptr);
  EXPECT_EQ(album.SlideAt(0).path.Str(), "/photos/1.jpg");
  EXPECT_FALSE(editor.CanUndo());
}

}  // namespace
}  // namespace lumiframe::editing
