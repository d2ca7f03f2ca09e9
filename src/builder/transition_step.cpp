// TransitionStep: what follows a slide's own frames, and the picture cache it keeps.
#include "builder/transition_step.h"

#include <string>

#include "builder/description_reading.h"
#include "builder/state_clip.h"
#include "builder/transition_families.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/description_names.h"

namespace lumiframe::builder {
namespace {

// The catalogue row of the request when its family lays down at least one frame; null otherwise.
const vocabulary::TransitionRow* RowWithFrames(const BuilderState& state,
                                               const std::optional<TransitionRequest>& request) {
  const vocabulary::TransitionRow* row =
      request ? vocabulary::FindTransition(request->id) : nullptr;
  if (row == nullptr || row->family == vocabulary::TransitionFamily::kNone) return nullptr;
  return TransitionFrameCount(request->duration, state.values.frameRate).n > 0 ? row : nullptr;
}

}  // namespace

std::optional<TransitionRequest> ReadTransition(const xml::XmlNode& slide) {
  const xml::XmlNode* transition = slide.FindChild(xml::element::kTransition);
  if (transition == nullptr) return std::nullopt;
  const std::string name = transition->AttributeValue(xml::attribute::kName).value_or("");
  if (name.empty()) return std::nullopt;
  return TransitionRequest{
      vocabulary::TransitionIdForName(name),
      NumberAttribute(*transition, xml::attribute::kDuration, kDefaultTransitionDuration)};
}

bool TransitionLaysFrames(const BuilderState& state, const xml::XmlNode& slide) {
  return RowWithFrames(state, ReadTransition(slide)) != nullptr;
}

void TransitionStep(BuilderState& state, const std::vector<const xml::XmlNode*>& slides,
                    std::size_t index) {
  SharedPictures& pictures = state.pictures;
  if (!pictures.current) return;  // the slide produced no frames
  if (index == 0) pictures.first = pictures.current;
  const bool last = index + 1 == slides.size();
  if (last && !state.loop) return;
  const std::optional<TransitionRequest> request = ReadTransition(*slides[index]);
  // One too short for a whole frame places nothing either, so no stray frame ends the movie.
  const vocabulary::TransitionRow* row = RowWithFrames(state, request);
  if (row == nullptr) {
    pictures.current.reset();  // the next slide loads its own picture
    return;
  }
  const auto outgoing = MakeStateClip(state, *slides[index], pictures.current, kEndState);
  pictures.current.reset();
  // Into the next slide, loading its picture for its own frames; or back into the first.
  Picture& incomingPicture = last ? pictures.first : pictures.current;
  const auto incoming =
      MakeStateClip(state, *slides[last ? 0 : index + 1], incomingPicture, kStartState);
  if (!outgoing || !incoming) return;
  const bool outgoingFirst = row->order == vocabulary::ClipOrder::kOutgoingFirst;
  BuildTransition(
      state, *row,
      outgoingFirst ? TransitionClips{outgoing, incoming} : TransitionClips{incoming, outgoing},
      request->duration);
}

}  // namespace lumiframe::builder
