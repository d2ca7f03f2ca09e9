// Splitting a subcommand's arguments into options and positional arguments.
#include "cli/arguments.h"

#include <algorithm>

namespace lumiframe::cli {

// Sorts a subcommand's words into options and positional arguments in one pass from left to right.
// The first error is written to err and ends the pass, so a caller gets a complete result or none.
// The result holds views into the caller's arguments and option table, which must outlive it.
std::optional<Arguments> ParseArguments(std::string_view command,
                                        std::span<const std::string_view> arguments,
                                        std::span<const OptionSpec> accepted, std::ostream& err) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The size test lets an empty word and a lone "-" through as positional arguments.
    if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
      parsed.positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const auto option = std::find_if(accepted.begin(), accepted.end(), [&](const OptionSpec& o) {
      return argument == o.longName || (!o.shortName.empty() && argument == o.shortName);
    });
    if (option == accepted.end()) {
      err << "lumiframe-cli " << command << ": unknown option " << argument << "\n";
      return std::nullopt;
    }
    std::string_view value;
    if (option->takesValue) {
      if (i + 1 == arguments.size()) {
        err << "lumiframe-cli " << command << ": " << argument << " needs a value\n";
        return std::nullopt;
      }
      // Takes the next word whatever it looks like: a valued "--output" followed by "--quiet" gets
      // "--quiet" as its value.
      value = arguments[++i];
    }
    // Stored under the long name even when the short one was typed, so "-q" is found by
    // Has("--quiet"). A repeated option keeps its last value.
    parsed.options[option->longName] = value;
  }
  return parsed;
}

std::optional<Arguments> ParsePositional(std::string_view command, std::string_view usage,
                                         std::size_t count,
                                         std::span<const std::string_view> arguments,
                                         std::span<const OptionSpec> accepted, std::ostream& err) {
  auto parsed = ParseArguments(command, arguments, accepted, err);
  // An empty result passes straight through, as ParseArguments has already reported why.
  if (!parsed || parsed->positional.size() == count) return parsed;
  err << "usage: lumiframe-cli " << usage << "\n";
  return std::nullopt;
}

}  // namespace lumiframe::cli
