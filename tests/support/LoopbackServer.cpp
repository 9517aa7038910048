// The loopback peers: cpp-httplib serving registered routes from its own
// thread, and raw sockets for the silent and refusing ports.
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace VexaTest {

namespace {

std::string LoopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

// A TCP socket bound to a free loopback port; `listening` puts it in listen state.
int BindLoopback(bool listening, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket() failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listening && ::listen(fd, 16) != 0) ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("could not bind a loopback port");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

} // namespace

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
};

LoopbackServer::LoopbackServer() : m_impl(std::make_unique<Impl>()) {
  // One request per connection and short reads, so Stop never waits on an
  // idle client.
  m_impl->server.set_keep_alive_max_count(1);
  m_impl->server.set_read_timeout(1, 0);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Get(const std::string& path, Handler handler) {
  m_impl->server.Get(path, [handler = std::move(handler), path](const httplib::Request& req, httplib::Response& res) {
    LoopbackRequest request;
    request.path = req.path;
    for (const auto& [k, v] : req.params) request.params.emplace(k, v);
    for (const auto& [k, v] : req.headers) request.headers.emplace(k, v);
    LoopbackReply reply = handler(request);
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
    if (!reply.chunked) {
      res.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    auto body = std::make_shared<std::string>(std::move(reply.body));
    res.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
      constexpr size_t kChunk = 16 * 1024;
      if (offset < body->size()) sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
      if (offset + kChunk >= body->size()) sink.done();
      return true;
    });
  });
}

void LoopbackServer::Get(const std::string& path, LoopbackReply fixed) {
  Get(path, [fixed = std::move(fixed)](const LoopbackRequest&) { return fixed; });
}

bool LoopbackServer::Start() {
  if (m_impl->thread.joinable()) return true;
  m_port = m_impl->server.bind_to_any_port("127.0.0.1");
  if (m_port <= 0) return false;
  m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
  // Connections queue on the bound socket at once; wait only so that Stop
  // never races the accept loop's start.
  for (int i = 0; i < 2000 && !m_impl->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return m_impl->server.is_running();
}

void LoopbackServer::Stop() {
  if (!m_impl->thread.joinable()) return;
  m_impl->server.stop();
  m_impl->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const { return LoopbackUrl(m_port, path); }

LoopbackServer::Handler Delayed(std::chrono::milliseconds delay, LoopbackReply reply) {
  return [delay, reply](const LoopbackRequest&) {
    std::this_thread::sleep_for(delay);
    return reply;
  };
}

LoopbackPort::LoopbackPort(Kind kind) { m_socket = BindLoopback(kind == Kind::Silent, m_port); }
LoopbackPort::~LoopbackPort() { ::close(m_socket); }
std::string LoopbackPort::Url(const std::string& path) const { return LoopbackUrl(m_port, path); }

} // namespace VexaTest
