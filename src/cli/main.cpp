// lumiframe-cli: turns a movie description into an SWF slide show from the command line.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "video/codec_logs.h"

int main(int argc, char** argv) {
  lumiframe::video::QuietCodecLogs();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return lumiframe::cli::RunCommandLine(arguments, std::cout, std::cerr, isatty(STDERR_FILENO));
}
