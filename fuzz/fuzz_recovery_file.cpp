// fuzz_recovery_file: reads any bytes as a recovery file, the way the program does after a crash:
// its facts (the project it recovers, when it was written), then its album as a project. A
// recovery file's album must load, and writing the album again as a recovery file with the same
// facts must read back to the same facts, as many slides and the same settings; written as an
// ordinary project instead, it must not pass for a recovery file. Photos are stubbed as in
// fuzz_read_project.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "doc/project_file.h"
#include "doc/recovery_file.h"
#include "project_fuzzing.h"

namespace {

using lumiframe::base::NullProgress;
using lumiframe::doc::Album;
using lumiframe::doc::ParseRecoveryInfo;
using lumiframe::doc::ProjectText;
using lumiframe::doc::ReadProject;
using lumiframe::doc::ReadRecoveryInfo;
using lumiframe::doc::RecoveryInfo;
using lumiframe::doc::RecoveryText;
using lumiframe::fuzzing::RunFolder;
using lumiframe::fuzzing::SavedSettings;
using lumiframe::fuzzing::StubPicture;

bool SameFacts(const RecoveryInfo& a, const RecoveryInfo& b) {
  return a.project == b.project && a.savedAt == b.savedAt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunFolder folder;
  const auto input = folder.Write("input.lmf", data, size);
  const auto info = ReadRecoveryInfo(input);
  if (!info) return 0;
  if (info.Value().savedAt < 0) std::abort();  // a time before the epoch was taken

  NullProgress progress;
  Album album;
  if (!ReadProject(album, input, progress, StubPicture).result) std::abort();
  if (ParseRecoveryInfo(ProjectText(album))) std::abort();  // a project passed for a recovery

  const auto rewritten = folder.File("rewritten.lmf");
  std::ofstream(rewritten, std::ios::binary) << RecoveryText(album, info.Value());
  const auto infoAgain = ReadRecoveryInfo(rewritten);
  if (!infoAgain || !SameFacts(infoAgain.Value(), info.Value())) std::abort();
  Album again;
  if (!ReadProject(again, rewritten, progress, StubPicture).result) std::abort();
  if (again.SlideCount() != album.SlideCount()) std::abort();
  if (SavedSettings(again) != SavedSettings(album)) std::abort();
  return 0;
}
