// TransitionStep: what follows a slide's own frames, and the picture cache it keeps.
#include "builder/transition_step.h"

#include <cstdlib>
#include <string>

#include "builder/state_clip.h"
#include "builder/transition_families.h"
#include "doc/transition_catalogue.h"

namespace lumiframe::builder {

std::optional<TransitionRequest> ReadTransition(const doc::XmlNode& slide) {
  const doc::XmlNode* transition = slide.FindChild("Transition");
  if (transition == nullptr) return std::nullopt;
  const std::string name = transition->AttributeValue("Name").value_or("");
  if (name.empty()) return std::nullopt;
  const std::optional<std::string> duration = transition->AttributeValue("Duration");
  return TransitionRequest{doc::TransitionIdForName(name),
                           duration ? std::atoll(duration->c_str()) : kDefaultTransitionDuration};
}

void TransitionStep(BuilderState& state, const std::vector<const doc::XmlNode*>& slides,
                    std::size_t index) {
  PictureCache& pictures = state.pictures;
  if (!pictures.current) return;  // the slide produced no frames
  if (index == 0) pictures.first = pictures.current;
  const bool last = index + 1 == slides.size();
  if (last && !state.loop) return;
  const std::optional<TransitionRequest> request = ReadTransition(*slides[index]);
  const doc::TransitionRow* row = request ? doc::FindTransition(request->id) : nullptr;
  if (row == nullptr || row->family == doc::TransitionFamily::kNone) {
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
  const bool outgoingFirst = row->order == doc::ClipOrder::kOutgoingFirst;
  BuildTransition(
      state, *row,
      outgoingFirst ? TransitionClips{outgoing, incoming} : TransitionClips{incoming, outgoing},
      request->duration);
}

}  // namespace lumiframe::builder
