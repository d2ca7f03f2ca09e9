// Description names: the element and attribute names of the project file and the movie
// description, each spelt once, so the writers and the readers of both files cannot drift apart.
// The two files share most of their elements; where an element appears in both, it is the same
// name here.
#pragma once

#include <string_view>

namespace lumiframe::xml {

namespace element {

// The root of both files.
inline constexpr std::string_view kMovie = "Movie";
// Children of the root: the link, the background music, the navigation panel, the loading bar and
// the slide list.
inline constexpr std::string_view kLink = "Link";
inline constexpr std::string_view kSound = "Sound";  // also a slide's narration
inline constexpr std::string_view kNavButton = "NavButton";
inline constexpr std::string_view kPreloader = "Preloader";
inline constexpr std::string_view kSlides = "Slides";
// One slide and its children.
inline constexpr std::string_view kSlide = "Slide";
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kPanZooms = "PanZooms";
inline constexpr std::string_view kPanZoom = "PanZoom";
inline constexpr std::string_view kTexts = "Texts";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kTransition = "Transition";

}  // namespace element

namespace attribute {

// On the root. AppName and Version only in the project file.
inline constexpr std::string_view kAppName = "AppName";
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kBackgroundColour = "BGColor";  // also on NavButton
inline constexpr std::string_view kLoop = "Loop";
inline constexpr std::string_view kDisablePrint = "DisablePrint";
// On Link, Sound, NavButton and Preloader; Enable only in the project file, whose elements are
// written whether they are on or not.
inline constexpr std::string_view kEnable = "Enable";
inline constexpr std::string_view kUrl = "URL";
inline constexpr std::string_view kTarget = "Target";
inline constexpr std::string_view kFileName = "FileName";  // also on Image
inline constexpr std::string_view kAutoLoop = "AutoLoop";
inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kColour = "Color";  // also on Text
// Image: the photo's turn and, when it is cropped, the crop.
inline constexpr std::string_view kRotateType = "RotateType";
inline constexpr std::string_view kCropLeft = "CropLeft";
inline constexpr std::string_view kCropTop = "CropTop";
inline constexpr std::string_view kCropRight = "CropRight";
inline constexpr std::string_view kCropBottom = "CropBottom";
// PanZoom; the fitting flags only in the project file.
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kXScale = "XScale";
inline constexpr std::string_view kYScale = "YScale";
inline constexpr std::string_view kXPos = "XPos";  // also on Text
inline constexpr std::string_view kYPos = "YPos";  // also on Text
inline constexpr std::string_view kAlpha = "Alpha";
inline constexpr std::string_view kAutoFit = "Auto";
inline constexpr std::string_view kShrinkToFit = "Shrink";
inline constexpr std::string_view kScaleToFit = "Scale";
inline constexpr std::string_view kKeepAspect = "Aspect";
// Text; the shadow only in the project file (the description draws it as a text of its own).
inline constexpr std::string_view kContent = "Content";
inline constexpr std::string_view kFontName = "FontName";
inline constexpr std::string_view kBold = "Bold";
inline constexpr std::string_view kItalic = "Italic";
inline constexpr std::string_view kShadow = "Shadow";
inline constexpr std::string_view kShadowColour = "ShadowColor";
// Transition.
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kDuration = "Duration";
// Number attributes with a default are declared with it in movie_fields.h, under these names.
inline constexpr std::string_view kFrameRate = "FrameRate";
inline constexpr std::string_view kWidth = "Width";
inline constexpr std::string_view kHeight = "Height";  // on Slides and on NavButton
inline constexpr std::string_view kSize = "Size";

}  // namespace attribute

// The root's AppName in a project file; a file without it is not one.
inline constexpr std::string_view kProjectAppName = "LMF";
// A flag attribute is on only when spelt exactly kTrue.
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";

}  // namespace lumiframe::xml
