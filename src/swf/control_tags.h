// Control tags (PlaceObject2, RemoveObject2, DoAction, FrameLabel, StartSound, ShowFrame, End):
// plain records and their encodings, written in timelines of movies and sprites.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "swf/action/action_code.h"
#include "swf/bit_writer.h"
#include "swf/records.h"

namespace lumiframe::swf {

struct PlaceObject {
  std::uint16_t depth = 0;
  bool move = false;  // changes the instance at depth instead of creating one
  std::optional<std::uint16_t> characterId;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> colour;
  std::optional<std::string> name;
  std::optional<std::uint16_t> clipDepth;
};

struct StartSoundRecord {
  std::uint16_t soundId = 0;
  bool stop = false;
  bool noMultiple = false;
  std::uint16_t loopCount = 0;  // written when above 1
};

void WritePlaceObject2(BitWriter& out, const PlaceObject& place);
void WriteRemoveObject2(BitWriter& out, std::uint16_t depth);
// The action records followed by the ActionEnd byte.
void WriteDoAction(BitWriter& out, const ActionCode& code);
void WriteFrameLabel(BitWriter& out, const std::string& name);
void WriteStartSound(BitWriter& out, const StartSoundRecord& start);
void WriteShowFrame(BitWriter& out);
void WriteEnd(BitWriter& out);

}  // namespace lumiframe::swf
