// What the desktop (libcurl) and the browser (fetch) HTTP clients share: a
// request refused before it starts, the finished requests completed in the
// order they finished by the next Pump (a callback pumping again completes
// nothing new), the shut-down's abort, the error texts both give, and the
// time limit left over the transfers in flight.
#pragma once
#include "Engine/Http/HttpRequest.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class HttpRequestQueue {
public:
  using Clock = std::chrono::steady_clock;

  // A new request for `url`: `check(url)` and then `start(request)` return
  // what is wrong (empty when nothing is); a request with a problem is filed
  // at once as a network error with that text.
  template <class Check, class Start>
  std::shared_ptr<HttpRequest> Get(std::string url, HttpRequest::Callback onDone, Check&& check, Start&& start) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), std::move(onDone)));
    std::string problem = check(request->Url());
    if (problem.empty()) problem = start(request);
    if (!problem.empty()) {
      FailNetwork(*request, std::move(problem));
      File(request);
    }
    return request;
  }

  // A finished request (its results set), completed by the next Complete.
  void File(std::shared_ptr<HttpRequest> request) { m_finished.push_back(std::move(request)); }
  // True inside Complete: a Pump from a callback then does nothing.
  bool Completing() const { return m_completing; }
  // Completes the filed requests in order and runs their callbacks.
  void Complete();
  // Filed and being completed.
  std::size_t Count() const { return m_finished.size() + m_batch.size(); }
  // Ends every filed request not yet done as aborted, without its callback.
  void AbortFiled();

  // Ends `request` as aborted by the shut-down, its callback dropped.
  static void Abort(HttpRequest& request);
  static void FailNetwork(HttpRequest& request, std::string error);
  // A reply with status 400 or above: its body kept.
  static void FailHttp(HttpRequest& request);
  // The error of a reply body over the limit.
  static std::string OverLimit(std::size_t maxBody);
  // The error of an address whose scheme is not http or https, else empty.
  static std::string RefusedScheme(std::string_view lowerCaseScheme);
  // A time limit in whole milliseconds (rounded up); 0 for none, NaN or at most 0.
  static long TimeLimitMilliseconds(double seconds);

  // Seconds until the latest deadline of `transfers` (each with an optional
  // `deadline`); nothing when none has one.
  template <class Transfers> static std::optional<double> TimeLimitLeft(const Transfers& transfers) {
    const auto now = Clock::now();
    std::optional<double> left;
    for (const auto& transfer : transfers) {
      if (!transfer->deadline) continue;
      const double seconds = std::chrono::duration<double>(*transfer->deadline - now).count();
      left = std::max(left.value_or(seconds), seconds);
    }
    return left;
  }

private:
  std::vector<std::shared_ptr<HttpRequest>> m_finished; // results set, completed by the next Complete
  std::vector<std::shared_ptr<HttpRequest>> m_batch;    // the requests Complete is completing
  bool m_completing = false;
};

} // namespace Engine
