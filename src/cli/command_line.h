// Command line: lumiframe-cli's subcommands and global options.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace lumiframe::cli {

// Exit codes shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the work could not be done (see the message)
inline constexpr int kExitUsage = 2;       // the command line itself is wrong
inline constexpr int kExitCannotRead = 3;  // an input file could not be read
inline constexpr int kExitMalformed = 4;   // an input file is not well formed

// Where a subcommand reads its arguments and writes its output.
struct Invocation {
  std::span<const std::string_view> arguments;  // after the subcommand's name
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal;
};

// Runs "lumiframe-cli ARGUMENTS..." (arguments without the program name); returns the exit code.
int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err, bool errIsTerminal);

}  // namespace lumiframe::cli
