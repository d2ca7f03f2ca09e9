// Tests of the server watch runs: what it answers, with which content types, what it refuses
// (anything that is not plainly a file in the folder) and where it listens; spoken to through
// plain sockets, as a browser would.
#include "serve/movie_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "base/temporary_directory.h"

namespace lumiframe::serve {
namespace {

namespace fs = std::filesystem;

struct Reply {
  int status = 0;
  std::string contentType;
  std::string body;
};

// A connected TCP socket to address:port, closed when it goes; invalid when refused.
class Connection {
 public:
  Connection(int family, std::string_view address, int port) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (family == AF_INET) {
      auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
      ipv4->sin_family = AF_INET;
      ipv4->sin_port = htons(port);
      inet_pton(AF_INET, std::string(address).c_str(), &ipv4->sin_addr);
      length = sizeof *ipv4;
    } else {
      auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
      ipv6->sin6_family = AF_INET6;
      ipv6->sin6_port = htons(port);
      inet_pton(AF_INET6, std::string(address).c_str(), &ipv6->sin6_addr);
      length = sizeof *ipv6;
    }
    socket_ = socket(family, SOCK_STREAM, 0);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
      close(socket_);
      socket_ = -1;
    }
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (socket_ >= 0) close(socket_);
  }

  bool Connected() const { return socket_ >= 0; }

  // Sends the request and reads everything until the server closes the connection.
  std::string Exchange(std::string_view request) {
    if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) < 0) return {};
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = recv(socket_, buffer, sizeof buffer, 0)) > 0;) {
      answer.append(buffer, got);
    }
    return answer;
  }

 private:
  int socket_ = -1;
};

// The status, content type and body of "METHOD TARGET HTTP/1.1"; status 0 when nothing readable
// came back.
Reply Ask(int port, std::string_view method, std::string_view target) {
  Connection connection(AF_INET, "127.0.0.1", port);
  if (!connection.Connected()) return {};
  const std::string answer = connection.Exchange(std::string(method) + " " + std::string(target) +
                                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                 "Connection: close\r\n\r\n");
  Reply reply;
  const std::size_t headersEnd = answer.find("\r\n\r\n");
  if (!answer.starts_with("HTTP/1.1 ") || headersEnd == std::string::npos) return reply;
  reply.status = std::stoi(answer.substr(9, 3));
  const std::string headers = answer.substr(0, headersEnd);
  constexpr std::string_view kTypeHeader = "\r\nContent-Type: ";
  if (const std::size_t at = headers.find(kTypeHeader); at != std::string::npos) {
    const std::size_t start = at + kTypeHeader.size();
    reply.contentType = headers.substr(start, headers.find("\r\n", start) - start);
  }
  reply.body = answer.substr(headersEnd + 4);
  return reply;
}

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A published folder (page, movie, player files) with a hidden file, a link inside it and links
// that lead out of it, next to a folder that must never be served.
class MovieServerTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path& folder = published_.Path();
    WriteFile(folder / "slide show.html", "<!doctype html>");
    WriteFile(folder / "slide show.swf", "FWS\x05");
    WriteFile(folder / "ruffle/ruffle.js", "window.RufflePlayer = {};");
    WriteFile(folder / "ruffle/core.wasm", std::string("\0asm", 4));
    WriteFile(folder / "ruffle/package.json", "{}");
    WriteFile(folder / ".hidden", "hidden");
    WriteFile(folder / ".git/config", "hidden");
    WriteFile(outside_.Path() / "secret.txt", "secret");
    fs::create_symlink("slide show.swf", folder / "again.swf");
    fs::create_symlink(outside_.Path() / "secret.txt", folder / "away.txt");
    fs::create_directory_symlink(outside_.Path(), folder / "away");
    fs::create_symlink(".hidden", folder / "visible.txt");
  }

  // The secret file named from inside the published folder through "..".
  std::string OutsideByParent() const {
    return "/../" + outside_.Path().filename().string() + "/secret.txt";
  }

  base::TemporaryDirectory published_ = base::TemporaryDirectory::Create("watch-test-").Value();
  base::TemporaryDirectory outside_ = base::TemporaryDirectory::Create("watch-outside-").Value();
};

TEST_F(MovieServerTest, ServesThePublishedFilesWithTheirContentTypes) {
  auto server = MovieServer::Start(published_.Path());
  ASSERT_TRUE(server) << server.GetError().message;
  const int port = server.Value().Port();
  struct Case {
    std::string_view target;
    std::string_view contentType;
    std::string_view body;
  };
  const Case cases[] = {
      {"/slide%20show.html", "text/html; charset=utf-8", "<!doctype html>"},
      {"/slide%20show.swf", "application/x-shockwave-flash", "FWS\x05"},
      {"/ruffle/ruffle.js", "text/javascript", "window.RufflePlayer = {};"},
      {"/ruffle/core.wasm", "application/wasm", std::string_view("\0asm", 4)},
      {"/ruffle/package.json", "application/json", "{}"},
      {"/slide%20show.swf?reload=2", "application/x-shockwave-flash", "FWS\x05"},
      // A link that stays inside the folder is followed.
      {"/again.swf", "application/x-shockwave-flash", "FWS\x05"},
  };
  for (const Case& c : cases) {
    const Reply reply = Ask(port, "GET", c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(reply.contentType, c.contentType) << c.target;
    EXPECT_EQ(reply.body, c.body) << c.target;
  }
  const Reply head = Ask(port, "HEAD", "/slide%20show.swf");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.contentType, "application/x-shockwave-flash");
  EXPECT_EQ(head.body, "");
}

TEST_F(MovieServerTest, RefusesAnythingButPlainFilesInTheFolder) {
  auto server = MovieServer::Start(published_.Path());
  ASSERT_TRUE(server) << server.GetError().message;
  const int port = server.Value().Port();
  const std::string outsideName = outside_.Path().filename().string();
  const std::string cases[] = {
      OutsideByParent(),
      "/%2e%2e/" + outsideName + "/secret.txt",
      "/%2E%2E%2F" + outsideName + "%2Fsecret.txt",
      "/ruffle/../.." + OutsideByParent().substr(3),
      "/" + (outside_.Path() / "secret.txt").string(),  // an absolute path after the slash
      "/%2F" + (outside_.Path() / "secret.txt").string().substr(1),
      "/away.txt",         // a link to a file outside
      "/away/secret.txt",  // through a link to a folder outside
      "/.hidden",          // hidden files and folders
      "/.git/config",
      "/visible.txt",  // a link to a hidden file
      "/./slide%20show.html",
      "/slide%20show.html%00.txt",
      "/",  // folders are not listed
      "/ruffle/",
      "/ruffle",
      "/missing.html",
  };
  for (const std::string& target : cases) {
    const Reply reply = Ask(port, "GET", target);
    EXPECT_EQ(reply.status, 404) << target;
    EXPECT_EQ(reply.body.find("secret"), std::string::npos) << target;
  }
}

TEST_F(MovieServerTest, AnswersOnlyGetAndHead) {
  auto server = MovieServer::Start(published_.Path());
  ASSERT_TRUE(server) << server.GetError().message;
  for (std::string_view method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
    EXPECT_EQ(Ask(server.Value().Port(), method, "/slide%20show.html").status, 405) << method;
  }
  EXPECT_TRUE(fs::exists(published_.Path() / "slide show.html"));
}

TEST_F(MovieServerTest, ListensOnTheLoopbackAddressOnlyUntilStopped) {
  auto server = MovieServer::Start(published_.Path());
  ASSERT_TRUE(server) << server.GetError().message;
  const int port = server.Value().Port();
  EXPECT_GT(port, 0);
  EXPECT_TRUE(Connection(AF_INET, "127.0.0.1", port).Connected());
  // A socket bound to every address would take these too.
  EXPECT_FALSE(Connection(AF_INET, "127.0.0.2", port).Connected());
  EXPECT_FALSE(Connection(AF_INET6, "::1", port).Connected());
  server.Value().Stop();
  EXPECT_FALSE(Connection(AF_INET, "127.0.0.1", port).Connected());
}

TEST(MovieServerStartTest, FailsForAFolderThatIsNotThere) {
  auto server = MovieServer::Start("/no/such/folder");
  ASSERT_FALSE(server);
  EXPECT_EQ(server.GetError().kind, base::ErrorKind::kIo);
  EXPECT_NE(server.GetError().message.find("/no/such/folder"), std::string::npos);
}

TEST(MovieServerStartTest, GivesTheAddressOfAFileWithItsNameEncoded) {
  const auto folder = base::TemporaryDirectory::Create("watch-address-").Value();
  auto server = MovieServer::Start(folder.Path());
  ASSERT_TRUE(server) << server.GetError().message;
  EXPECT_EQ(
      server.Value().Address("slide show #1.html"),
      "http://127.0.0.1:" + std::to_string(server.Value().Port()) + "/slide%20show%20%231.html");
}

}  // namespace
}  // namespace lumiframe::serve
