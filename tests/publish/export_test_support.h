// Albums and description reading for the export and publish tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/progress.h"
#include "builder/description_file.h"
#include "doc/album.h"
#include "photo_fixtures.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/xml_node.h"

namespace lumiframe::publish::testing {

// A slide that shows photo still at the given zooms, with no transition.
inline std::unique_ptr<doc::Slide> PhotoSlide(const std::filesystem::path& photo,
                                              int startZoom = 100, int endZoom = 100) {
  auto slide = std::make_unique<doc::Slide>();
  slide->path = photo.string();
  slide->transitionId = vocabulary::kNoTransition;
  slide->start.xScale = slide->start.yScale = startZoom;
  slide->end.xScale = slide->end.yScale = endZoom;
  return slide;
}

// A solid JPEG of width x height in folder, named name.
inline std::filesystem::path MakePhoto(const imaging::testing::FixtureFolder& folder,
                                       const std::string& name, int width, int height,
                                       imaging::testing::Colour colour = imaging::testing::kGreen) {
  const std::filesystem::path path = folder.File(name);
  imaging::testing::WritePhoto(path, imaging::testing::SolidImage(width, height, colour));
  return path;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A file named as music that holds no MP3 frame: the builder leaves it out and says why.
inline std::filesystem::path MakeNoiseNamedMp3(const imaging::testing::FixtureFolder& folder) {
  const std::filesystem::path path = folder.File("music.mp3");
  std::ofstream(path, std::ios::binary) << std::string(999, 'W');
  return path;
}

// A progress display that counts, at every step, the description files the run's temporary
// folder holds: a build from memory leaves none there on the way.
class DescriptionWatch final : public base::Progress {
 public:
  explicit DescriptionWatch(std::filesystem::path folder) : temporaryFolder_(std::move(folder)) {}

  int descriptionFiles = 0;
  int steps = 0;

  void SetRange(int, int, int) override {}
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override {
    Look();
    return position;
  }
  int Advance() override {
    Look();
    return steps;
  }
  std::stop_token StopToken() const override { return {}; }

 private:
  void Look() {
    ++steps;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temporaryFolder_)) {
      descriptionFiles += entry.path().extension() == ".xml" ? 1 : 0;
    }
  }

  std::filesystem::path temporaryFolder_;
};

// The written description's tree; fails the test when it cannot be read.
inline std::unique_ptr<xml::XmlNode> ReadDescription(const std::filesystem::path& path) {
  auto root = builder::LoadDescription(path);
  if (!root) {
    ADD_FAILURE() << root.GetError().message;
    return xml::XmlNode::MakeNode("Movie");
  }
  return std::move(root).Value();
}

inline std::vector<xml::XmlNode*> SlideElements(const xml::XmlNode& root) {
  const xml::XmlNode* slides = root.FindChild("Slides");
  return slides ? slides->Children() : std::vector<xml::XmlNode*>{};
}

// The attribute's value, "(none)" when absent.
inline std::string Attribute(const xml::XmlNode* node, const char* name) {
  if (node == nullptr) return "(no element)";
  return node->AttributeValue(name).value_or("(none)");
}

// The names of an element's attributes, in order.
inline std::vector<std::string> AttributeNames(const xml::XmlNode& node) {
  std::vector<std::string> names;
  for (const auto* attribute : node.Attributes()) names.push_back(attribute->Name());
  return names;
}

// The names of an element's children, in order.
inline std::vector<std::string> ChildNames(const xml::XmlNode& node) {
  std::vector<std::string> names;
  for (const auto* child : node.Children()) names.push_back(child->Name());
  return names;
}

}  // namespace lumiframe::publish::testing
