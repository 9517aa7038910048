// One HTTP GET in flight or finished: its outcome flags, status, error text
// and body. Made by Http::Get and completed on the main thread by Http::Pump;
// a timed routine can await it through IsDone().
#pragma once
#include "Engine/Core/GuardedCall.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Engine {

struct HttpOptions {
  // Limit on the whole transfer in seconds; 0 (or less) means none. Expiry
  // ends the request as a network error.
  double timeoutSeconds = 0;
  // Largest body accepted; a longer reply ends as a network error with no body.
  std::size_t maxBodyBytes = 32u * 1024 * 1024;
};

class HttpRequest {
public:
  using Callback = std::function<void(const HttpRequest&)>;

  const std::string& Url() const { return m_url; }
  // True from the Pump that completed the request on. The other results are
  // meaningful only then.
  bool IsDone() const { return m_done; }
  // No usable reply: bad address, refused or dropped connection, time limit,
  // body over the limit, or the HTTP layer shut down.
  bool IsNetworkError() const { return m_networkError; }
  // A reply arrived with status 400 or above (its body is kept).
  bool IsHttpError() const { return m_httpError; }
  bool Succeeded() const { return m_done && !m_networkError && !m_httpError; }
  // The reply's status, 0 when none arrived.
  long StatusCode() const { return m_status; }
  // Empty on success, else what went wrong.
  const std::string& Error() const { return m_error; }
  // The reply body (empty after a network error).
  const std::string& Text() const { return m_text; }

private:
  friend class HttpClient;
  friend class HttpRequestQueue;
  HttpRequest(std::string url, Callback onDone) : m_url(std::move(url)), m_onDone(std::move(onDone)) {}
  // Marks the request done and runs its callback once, guarded; the callback
  // (and whatever it holds) is released after that one run.
  void Complete() {
    m_done = true;
    Callback onDone = std::move(m_onDone);
    if (onDone) CallGuarded(nullptr, [&] { onDone(*this); });
  }

  std::string m_url;
  Callback m_onDone;
  bool m_done = false;
  bool m_networkError = false;
  bool m_httpError = false;
  long m_status = 0;
  std::string m_error;
  std::string m_text;
};

} // namespace Engine
