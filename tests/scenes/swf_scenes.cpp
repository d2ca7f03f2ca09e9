// lumiframe_swf_scenes: writes the scene movies and their player checks into a folder.
#include <cstdio>
#include <filesystem>

#include "scene_writer.h"

// Exits with 2 for a wrong argument count, and 1 when the folder cannot be made or the writer
// remembers a failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  // An existing folder is no error, so reruns work; failures land in the error code instead of
  // throwing.
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "error: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  lumiframe::scenes::SceneWriter writer(outDir);
  lumiframe::scenes::WriteWriterScenes(writer);
  lumiframe::scenes::WriteScriptScenes(writer);
  // Read after both groups, so a problem in either one counts.
  return writer.Failed() ? 1 : 0;
}
