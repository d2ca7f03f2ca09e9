// MovieSettings: the movie-wide options of an album, and the groups the Movie page edits together.
#pragma once

#include <string>

#include "vocabulary/colour.h"
#include "xml/movie_fields.h"

namespace lumiframe::doc {

inline constexpr int kDefaultNavPanelHeight = xml::kNavPanelHeightField.fallback;

struct UrlLink {
  bool enabled = false;
  std::string url;
  std::string target;  // a browser window name such as "_blank"

  friend bool operator==(const UrlLink&, const UrlLink&) = default;
};

struct BackgroundMusic {
  bool enabled = false;
  std::string path;  // an MP3 file

  friend bool operator==(const BackgroundMusic&, const BackgroundMusic&) = default;
};

struct Preloader {
  bool enabled = false;
  vocabulary::Colour colour = vocabulary::kButtonFace;  // the loading bar

  friend bool operator==(const Preloader&, const Preloader&) = default;
};

struct NavigationPanel {
  bool enabled = false;
  vocabulary::Colour colour = vocabulary::kButtonFace;  // the panel's background
  int height = kDefaultNavPanelHeight;                  // pixels

  friend bool operator==(const NavigationPanel&, const NavigationPanel&) = default;
};

// The default member values are those of a new album.
struct MovieSettings {
  int frameWidth = 640;
  int frameHeight = 480;
  int frameRate = 12;
  vocabulary::Colour backgroundColour = vocabulary::kBlack;
  bool loop = true;
  bool disableContextMenu = false;
  UrlLink link;
  BackgroundMusic music;
  Preloader preloader;
  NavigationPanel navPanel;

  friend bool operator==(const MovieSettings&, const MovieSettings&) = default;
};

}  // namespace lumiframe::doc
