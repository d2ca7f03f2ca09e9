// Albums and description reading for the export and publish tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "builder/description_file.h"
#include "doc/album.h"
#include "doc/transition_catalogue.h"
#include "doc/xml_node.h"
#include "photo_fixtures.h"

namespace lumiframe::publish::testing {

// A slide that shows photo still at the given zooms, with no transition.
inline std::unique_ptr<doc::Slide> PhotoSlide(const std::filesystem::path& photo,
                                              int startZoom = 100, int endZoom = 100) {
  auto slide = std::make_unique<doc::Slide>();
  slide->path = photo.string();
  slide->transitionId = doc::kNoTransition;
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

// The written description's tree; fails the test when it cannot be read.
inline std::unique_ptr<doc::XmlNode> ReadDescription(const std::filesystem::path& path) {
  auto root = builder::LoadDescription(path);
  if (!root) {
    ADD_FAILURE() << root.GetError().message;
    return doc::XmlNode::MakeNode("Movie");
  }
  return std::move(root).Value();
}

inline std::vector<doc::XmlNode*> SlideElements(const doc::XmlNode& root) {
  const doc::XmlNode* slides = root.FindChild("Slides");
  return slides ? slides->Children() : std::vector<doc::XmlNode*>{};
}

// The attribute's value, "(none)" when absent.
inline std::string Attribute(const doc::XmlNode* node, const char* name) {
  if (node == nullptr) return "(no element)";
  return node->AttributeValue(name).value_or("(none)");
}

// The names of an element's attributes, in order.
inline std::vector<std::string> AttributeNames(const doc::XmlNode& node) {
  std::vector<std::string> names;
  for (const auto* attribute : node.Attributes()) names.push_back(attribute->Name());
  return names;
}

// The names of an element's children, in order.
inline std::vector<std::string> ChildNames(const doc::XmlNode& node) {
  std::vector<std::string> names;
  for (const auto* child : node.Children()) names.push_back(child->Name());
  return names;
}

}  // namespace lumiframe::publish::testing
