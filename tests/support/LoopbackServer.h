// Peers on 127.0.0.1 for tests of the HTTP layer: a real HTTP server on a
// free port with routes a test registers, and raw ports that never answer or
// refuse connections.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VexaTest {

struct LoopbackRequest {
  std::string path;
  std::multimap<std::string, std::string> params;  // query parameters
  std::multimap<std::string, std::string> headers;
};

struct LoopbackReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  bool chunked = false; // send without a Content-Length
  std::multimap<std::string, std::string> headers{};
};

class LoopbackServer {
public:
  using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

  LoopbackServer();
  ~LoopbackServer(); // stops
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Routes are registered before Start. Paths match exactly.
  void Get(const std::string& path, Handler handler);
  void Get(const std::string& path, LoopbackReply fixed);

  // Binds a free port on 127.0.0.1 and serves from a thread; false if it
  // could not bind.
  bool Start();
  void Stop();
  int port() const { return m_port; }
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  int m_port = 0;
};

// A handler answering `reply` `delay` after each request arrives (the peer's
// own delay, on the server's thread).
LoopbackServer::Handler Delayed(std::chrono::milliseconds delay, LoopbackReply reply);

// A raw loopback port for failure cases, held for the object's lifetime:
// - Silent listens and never accepts or answers: the kernel completes each
//   connection, so a client waits for a reply that never comes;
// - Refusing is bound without listening: every connection is refused, and no
//   other program can take the port meanwhile.
// Closing the socket is all stopping takes, so it never blocks.
class LoopbackPort {
public:
  enum class Kind { Silent, Refusing };
  explicit LoopbackPort(Kind kind);
  ~LoopbackPort();
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;
  int port() const { return m_port; }
  std::string Url(const std::string& path) const;

private:
  int m_socket = -1;
  int m_port = 0;
};

} // namespace VexaTest
