// ParseArguments: a subcommand's options and positional arguments.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace lumiframe::cli {

// One option a subcommand accepts, as "--name" and optionally "-n"; valued options take the next
// argument.
struct OptionSpec {
  std::string_view longName;   // "--quiet"
  std::string_view shortName;  // "-q", or empty
  bool takesValue = false;
};

struct Arguments {
  std::map<std::string_view, std::string_view> options;  // by long name; flags map to ""
  std::vector<std::string_view> positional;

  bool Has(std::string_view longName) const { return options.contains(longName); }
};

// Splits arguments by the accepted options; "--" ends the options. An unknown option or a valued
// option without its value is reported on err as "lumiframe-cli COMMAND: ..." and gives nothing.
std::optional<Arguments> ParseArguments(std::string_view command,
                                        std::span<const std::string_view> arguments,
                                        std::span<const OptionSpec> accepted, std::ostream& err);

// ParseArguments for a subcommand that takes exactly `count` positional arguments; any other
// number prints "usage: lumiframe-cli USAGE" on err and gives nothing.
std::optional<Arguments> ParsePositional(std::string_view command, std::string_view usage,
                                         std::size_t count,
                                         std::span<const std::string_view> arguments,
                                         std::span<const OptionSpec> accepted, std::ostream& err);

}  // namespace lumiframe::cli
