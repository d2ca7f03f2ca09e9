// MovieServer: a published movie's folder served over HTTP to this computer only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/result.h"

namespace lumiframe::serve {

// Serves the files of one folder on 127.0.0.1, at a free port the system picks, from threads of
// its own until Stop() or until it goes. Only GET and HEAD of plain files inside the folder are
// answered (see MayServe); pages, scripts, the player's WebAssembly and movies with their own
// content types.
class MovieServer {
 public:
  // Fails with kIo when the folder cannot be read or no port can be had.
  static base::Result<MovieServer> Start(const std::filesystem::path& folder);

  MovieServer(MovieServer&& other) noexcept;
  MovieServer& operator=(MovieServer&& other) noexcept;
  ~MovieServer();

  int Port() const;

  // The address of a file in the folder, such as "http://127.0.0.1:PORT/slide%20show.html".
  std::string Address(const std::string& fileName) const;

  // Closes the port and waits for the requests in progress; later calls do nothing.
  void Stop();

 private:
  struct Serving;
  explicit MovieServer(std::unique_ptr<Serving> serving);

  std::unique_ptr<Serving> serving_;
};

}  // namespace lumiframe::serve
