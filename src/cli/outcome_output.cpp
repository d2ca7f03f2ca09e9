// Printing how a subcommand's work ended.
#include "cli/outcome_output.h"

namespace lumiframe::cli {

// Writes the warnings first and the failure last, so the reason a command gave up ends its output.
// Warnings alone still return true, and a failure message is only printed when one is passed.
bool PrintOutcome(const Invocation& invocation, std::string_view command,
                  const std::vector<std::string>& warnings, const base::Error* failure) {
  const std::string prefix = command.empty() ? std::string("lumiframe-cli: ")
                                             : "lumiframe-cli " + std::string(command) + ": ";
  for (const std::string& warning : warnings)
    invocation.err << prefix << "warning: " << warning << "\n";
  if (failure) invocation.err << prefix << failure->message << "\n";
  return !failure;
}

}  // namespace lumiframe::cli
