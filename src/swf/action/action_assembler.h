// ActionAssembler: writes action records into an ActionCode and patches branch offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "swf/action/action_code.h"
#include "swf/action/action_opcode.h"

namespace lumiframe::swf {

// Every record is written in full as it is emitted; branches and With bodies are emitted with a
// placeholder that is patched once their target is known. The fallible calls return false and
// write nothing when a field would not fit its SWF width.
class ActionAssembler {
 public:
  // A record without payload (codes below 0x80).
  void Emit(ActionOpcode opcode);

  [[nodiscard]] bool PushString(std::string_view text);
  // Whole numbers that fit 32 bits become integers, others doubles.
  void PushNumber(double value);
  void PushBoolean(bool value);
  void PushNull();
  void PushUndefined();
  void PushRegister(std::uint8_t index);
  void StoreRegister(std::uint8_t index);

  void GotoFrame(std::uint16_t zeroBasedFrame);
  [[nodiscard]] bool GotoLabel(std::string_view label);
  void GotoFrame2(bool play);
  [[nodiscard]] bool GetUrl(std::string_view url, std::string_view target);
  void GetUrl2();

  // Emits an If or a Jump whose target is set later by PatchBranchHere; returns its handle.
  std::size_t EmitBranch(ActionOpcode ifOrJump);
  // Makes the branch land at the current end; fails when the distance exceeds a signed 16 bits.
  [[nodiscard]] bool PatchBranchHere(std::size_t branch);

  // Emits a With whose body is everything emitted until PatchWithHere; returns its handle.
  std::size_t EmitWith();
  // Ends the With body here; fails when the body exceeds an unsigned 16 bits.
  [[nodiscard]] bool PatchWithHere(std::size_t with);

  ActionCode TakeCode() { return std::move(code_); }

 private:
  [[nodiscard]] bool BeginRecord(ActionOpcode opcode, std::size_t payloadSize);
  void PutByte(std::uint8_t value);
  void PutUint16(std::uint16_t value);
  void PutUint32(std::uint32_t value);
  void PutString(std::string_view text);
  void PatchUint16(std::size_t at, std::uint16_t value);

  ActionCode code_;
};

}  // namespace lumiframe::swf
