// watch: serves a published movie to the browser on this computer.
#include "cli/watch_command.h"

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/browser_launch.h"
#include "cli/held_signals.h"
#include "cli/outcome_output.h"
#include "serve/movie_server.h"

namespace lumiframe::cli {
namespace {

void Say(const Invocation& invocation, std::string_view text) {
  invocation.err << "lumiframe-cli watch: " << text << "\n";
}

// The page that plays the movie named on the command line (the movie itself or its page), or the
// exit code of why there is none.
int FindPage(const Invocation& invocation, const std::filesystem::path& argument,
             std::filesystem::path& page) {
  const std::filesystem::path extension = argument.extension();
  if (extension != ".swf" && extension != ".html") {
    Say(invocation, "\"" + argument.string() + "\" is neither a movie (.swf) nor its page (.html)");
    return kExitUsage;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(argument, error)) {
    Say(invocation, "cannot read \"" + argument.string() + "\": no such file");
    return kExitCannotRead;
  }
  page = std::filesystem::path(argument).replace_extension(".html");
  // The movie alone would only be downloaded: browsers play Flash only through the page's player.
  if (!std::filesystem::is_regular_file(page, error)) {
    Say(invocation, "no page \"" + page.string() + "\" beside the movie to play it; publish it " +
                        "with its page: lumiframe-cli publish PROJECT.lmf " + argument.string());
    return kExitCannotRead;
  }
  return kExitOk;
}

// Why the browser's opener failed, or nothing when it did its work.
std::optional<std::string> OpenerFailure(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

// Serves until Ctrl-C, kill or a closed terminal, saying so when the opener (0: none runs) fails.
void ServeUntilStopped(const Invocation& invocation, const HeldSignals& signals, pid_t opener,
                       const std::string& address) {
  while (signals.Wait() == SIGCHLD) {
    int status = 0;
    if (opener == 0 || waitpid(opener, &status, WNOHANG) != opener) continue;
    opener = 0;
    if (const auto failure = OpenerFailure(status)) {
      Say(invocation, "the browser could not be opened (xdg-open: " + *failure + "); open " +
                          address + " yourself");
    }
  }
}

}  // namespace

int RunWatch(const Invocation& invocation) {
  const auto arguments =
      ParsePositional("watch", kWatchUsage, 1, invocation.arguments, {}, invocation.err);
  if (!arguments) return kExitUsage;
  std::filesystem::path page;
  if (int found = FindPage(invocation, arguments->positional[0], page); found != kExitOk) {
    return found;
  }
  // Before the server's threads start, so that they inherit the blocked signals.
  const HeldSignals signals{SIGINT, SIGTERM, SIGHUP, SIGCHLD};
  const std::filesystem::path folder = std::filesystem::absolute(page).parent_path();
  auto server = serve::MovieServer::Start(folder);
  if (!PrintOutcome(invocation, "watch", server)) return kExitFailed;
  const std::string address = server.Value().Address(page.filename().string());
  Say(invocation,
      "serving \"" + folder.string() + "\" to this computer only; press Ctrl-C to stop");
  invocation.out << address << std::endl;
  pid_t opener = 0;
  if (auto started = StartBrowser(address)) {
    opener = started.Value();
  } else {
    Say(invocation, started.GetError().message + "; open " + address + " yourself");
  }
  ServeUntilStopped(invocation, signals, opener, address);
  server.Value().Stop();
  return kExitOk;
}

}  // namespace lumiframe::cli
