// The shared completion queue, abort and error texts of the HTTP clients.
#include "Engine/Http/HttpRequestQueue.h"

#include <cmath>
#include <limits>

namespace Engine {

void HttpRequestQueue::Complete() {
  if (m_completing || m_finished.empty()) return;
  m_completing = true;
  // A callback may start a request that fails and is filed at once. It lands in the now separate
  // m_finished, so the loop's vector does not change and that request waits for the next Complete.
  m_batch.swap(m_finished);
  for (auto& request : m_batch) request->Complete();
  // Cleared only after the loop, so Count called from a callback still includes the whole batch.
  m_batch.clear();
  m_completing = false;
}

void HttpRequestQueue::AbortFiled() {
  for (auto& request : m_finished)
    if (!request->m_done) Abort(*request);
  m_finished.clear();
}

void HttpRequestQueue::Abort(HttpRequest& request) {
  request.m_done = true;
  request.m_networkError = true;
  request.m_httpError = false;
  request.m_text.clear();
  request.m_error = "aborted: the HTTP layer shut down";
  // Also releases whatever the callback holds.
  request.m_onDone = nullptr;
}

void HttpRequestQueue::FailNetwork(HttpRequest& request, std::string error) {
  request.m_networkError = true;
  request.m_error = std::move(error);
}

void HttpRequestQueue::FailHttp(HttpRequest& request) {
  request.m_httpError = true;
  request.m_error = "HTTP error " + std::to_string(request.m_status);
}

std::string HttpRequestQueue::OverLimit(std::size_t maxBody) {
  return "reply body larger than the limit of " + std::to_string(maxBody) + " bytes";
}

std::string HttpRequestQueue::RefusedScheme(std::string_view scheme) {
  // The comparison is case-sensitive, so the caller must pass lower case.
  if (scheme == "http" || scheme == "https") return {};
  return "address scheme '" + std::string(scheme) + "' refused: only http and https";
}

long HttpRequestQueue::TimeLimitMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0; // also catches NaN
  // Rounds up so that a tiny limit does not become 0, which means none: 0.0001 s gives 1 ms.
  const double ms = std::ceil(seconds * 1000.0);
  // Values too large for long are capped before the cast, which would be undefined for them.
  return ms >= static_cast<double>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                     : static_cast<long>(ms);
}

} // namespace Engine
