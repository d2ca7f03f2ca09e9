// Serving a published movie's folder over HTTP to this computer only.
#include "serve/movie_server.h"

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "serve/served_file.h"

namespace lumiframe::serve {
namespace {

// Loopback only: a movie being watched is nobody else's business.
constexpr char kLoopback[] = "127.0.0.1";

struct ContentType {
  const char* extension;
  const char* type;
};

// Browsers compile Ruffle's WebAssembly as it arrives only when it comes as application/wasm
// (otherwise slower, with a warning); the others as browsers expect them.
constexpr std::array kContentTypes{
    ContentType{"html", "text/html; charset=utf-8"},
    ContentType{"js", "text/javascript"},
    ContentType{"wasm", "application/wasm"},
    ContentType{"swf", "application/x-shockwave-flash"},
    ContentType{"json", "application/json"},
};

// An idle kept-alive connection holds its thread this long, and so delays Stop().
constexpr time_t kKeepAliveSeconds = 1;

base::Error ServeError(const std::filesystem::path& folder, const std::string& reason) {
  return base::MakeError(base::ErrorKind::kIo,
                         "cannot serve \"" + folder.string() + "\": " + reason);
}

// Refuses what the folder does not plainly hold, so the library's own file serving below only
// ever sees requests for files that may be read.
httplib::Server::HandlerResponse Screen(const std::filesystem::path& folder,
                                        const httplib::Request& request,
                                        httplib::Response& response) {
  if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
    return httplib::Server::HandlerResponse::Handled;
  }
  if (!MayServe(folder, request.path)) {
    response.status = 404;
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

}  // namespace

struct MovieServer::Serving {
  httplib::Server http;
  int port = 0;
  std::thread thread;
  std::atomic<bool> ended = false;
};

base::Result<MovieServer> MovieServer::Start(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(folder, error);
  if (error) return ServeError(folder, error.message());
  if (!std::filesystem::is_directory(root, error)) return ServeError(folder, "not a folder");

  auto serving = std::make_unique<Serving>();
  httplib::Server& http = serving->http;
  http.set_pre_routing_handler(
      [root](const httplib::Request& request, httplib::Response& response) {
        return Screen(root, request, response);
      });
  for (const ContentType& content : kContentTypes) {
    http.set_file_extension_and_mimetype_mapping(content.extension, content.type);
  }
  // A movie published again shows on the next reload.
  http.set_mount_point("/", root.string(), {{"Cache-Control", "no-cache"}});
  http.set_keep_alive_timeout(kKeepAliveSeconds);

  serving->port = http.bind_to_any_port(kLoopback);
  if (serving->port < 0) return ServeError(folder, std::string("no free port on ") + kLoopback);
  Serving* running = serving.get();
  serving->thread = std::thread([running] {
    running->http.listen_after_bind();
    running->ended = true;
  });
  // The library can be stopped only once it is listening, and says so by no other means.
  while (!http.is_running() && !running->ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return MovieServer(std::move(serving));
}

MovieServer::MovieServer(std::unique_ptr<Serving> serving) : serving_(std::move(serving)) {}
MovieServer::MovieServer(MovieServer&& other) noexcept = default;

MovieServer& MovieServer::operator=(MovieServer&& other) noexcept {
  Stop();
  serving_ = std::move(other.serving_);
  return *this;
}

MovieServer::~MovieServer() { Stop(); }

int MovieServer::Port() const { return serving_->port; }

std::string MovieServer::Address(const std::string& fileName) const {
  // Percent-encodes all but letters, digits and marks a path segment may hold as they are.
  const std::string segment = httplib::detail::encode_query_param(fileName);
  return std::string("http://") + kLoopback + ":" + std::to_string(Port()) + "/" + segment;
}

void MovieServer::Stop() {
  if (!serving_ || !serving_->thread.joinable()) return;
  serving_->http.stop();
  serving_->thread.join();
}

}  // namespace lumiframe::serve
