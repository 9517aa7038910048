// The HTTP layer behind Http::Get/Pump on the web: one browser request
// (emscripten's fetch) per transfer, its outcome filed by the browser's
// callbacks between frames and completed by the next Pump, with the desktop's
// time limits, body limit and error lines where the browser can tell them.
// The browser answers only what the address's host allows by its CORS headers.
#include "Engine/Http/Http.h"

#include "Engine/Platform/WebAddress.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// The scheme must be http or https and the rest a usable address.
std::string CheckAddress(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return "malformed address: no scheme";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "address scheme '" + scheme + "' refused: only http and https";
  if (!IsWebAddress(url)) return "malformed address: " + url;
  return {};
}

unsigned long TimeoutMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0; // also catches NaN
  const double ms = std::ceil(seconds * 1000.0);
  return ms >= static_cast<double>(std::numeric_limits<unsigned long>::max()) ? std::numeric_limits<unsigned long>::max()
                                                                              : static_cast<unsigned long>(ms);
}

} // namespace

class HttpClient {
public:
  static HttpClient& Instance() {
    static HttpClient client;
    return client;
  }

  std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), std::move(onDone)));
    std::string problem = CheckAddress(request->m_url);
    if (problem.empty()) problem = Start(request, options);
    if (!problem.empty()) {
      request->m_networkError = true;
      request->m_error = std::move(problem);
      m_finished.push_back(request);
    }
    return request;
  }

  void Pump() {
    if (m_pumping) return;
    EndOverLimit();
    if (m_finished.empty()) return;
    m_pumping = true;
    m_completing.swap(m_finished);
    for (auto& request : m_completing) request->Complete();
    m_completing.clear();
    m_pumping = false;
  }

  std::size_t PendingCount() const { return m_transfers.size() + m_finished.size() + m_completing.size(); }

  std::optional<double> TimeLimitLeft() const {
    const auto now = Clock::now();
    std::optional<double> left;
    for (const auto& transfer : m_transfers) {
      if (!transfer->deadline) continue;
      const double seconds = std::chrono::duration<double>(*transfer->deadline - now).count();
      left = std::max(left.value_or(seconds), seconds);
    }
    return left;
  }

  void Shutdown() {
    std::vector<std::unique_ptr<Transfer>> transfers = std::move(m_transfers);
    m_transfers.clear();
    for (auto& transfer : transfers) {
      transfer->closing = true;
      emscripten_fetch_close(transfer->fetch);
      Abort(*transfer->request);
    }
    for (auto& request : m_finished)
      if (!request->m_done) Abort(*request);
    m_finished.clear();
  }

private:
  using Clock = std::chrono::steady_clock;

  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    std::optional<Clock::time_point> deadline;
    unsigned long limitMs = 0;
    Clock::time_point started = Clock::now();
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBody = 0;
    bool overLimit = false;
    bool closing = false; // closed by us: the browser's last callback is ignored
  };

  static void Abort(HttpRequest& request) {
    request.m_done = true;
    request.m_networkError = true;
    request.m_httpError = false;
    request.m_text.clear();
    request.m_error = "aborted: the HTTP layer shut down";
    request.m_onDone = nullptr;
  }

  std::string Start(const std::shared_ptr<HttpRequest>& request, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBody = options.maxBodyBytes;
    transfer->limitMs = TimeoutMilliseconds(options.timeoutSeconds);
    if (transfer->limitMs) transfer->deadline = Clock::now() + std::chrono::milliseconds(transfer->limitMs);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = transfer->limitMs;
    attr.userData = transfer.get();
    attr.onsuccess = &HttpClient::OnDone;
    attr.onerror = &HttpClient::OnDone;
    attr.onprogress = &HttpClient::OnProgress;
    transfer->fetch = emscripten_fetch(&attr, request->m_url.c_str());
    if (!transfer->fetch) return "could not start the transfer";
    m_transfers.push_back(std::move(transfer));
    return {};
  }

  static void OnProgress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->closing) return;
    const std::uint64_t seen = std::max<std::uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (seen > transfer->maxBody) transfer->overLimit = true; // ended by the next Pump
  }

  static void OnDone(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->closing) return;
    Instance().Finish(*transfer, fetch);
  }

  void Finish(Transfer& transfer, emscripten_fetch_t* fetch) {
    HttpRequest& request = *transfer.request;
    const bool replied = fetch->status > 0 && fetch->status < 1000;
    request.m_status = replied ? fetch->status : 0;
    if (transfer.overLimit || (replied && fetch->numBytes > transfer.maxBody)) {
      request.m_networkError = true;
      request.m_error = "reply body larger than the limit of " + std::to_string(transfer.maxBody) + " bytes";
    } else if (!replied) {
      request.m_networkError = true;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.started).count();
      if (transfer.limitMs && static_cast<unsigned long>(ms) + 50 >= transfer.limitMs)
        request.m_error = "Operation timed out after " + std::to_string(ms) + " milliseconds with 0 bytes received";
      else
        request.m_error = "Could not reach the address: the browser got no reply (refused, unreachable, or not "
                          "allowed by the host's CORS headers)";
    } else {
      request.m_text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      if (request.m_status >= 400) {
        request.m_httpError = true;
        request.m_error = "HTTP error " + std::to_string(request.m_status);
      }
    }
    m_finished.push_back(transfer.request);
    Remove(&transfer);
  }

  // Closes the transfers whose body went over the limit and files them.
  void EndOverLimit() {
    for (std::size_t i = 0; i < m_transfers.size();) {
      Transfer* transfer = m_transfers[i].get();
      if (!transfer->overLimit) {
        ++i;
        continue;
      }
      transfer->closing = true;
      emscripten_fetch_close(transfer->fetch);
      transfer->fetch = nullptr;
      HttpRequest& request = *transfer->request;
      request.m_networkError = true;
      request.m_error = "reply body larger than the limit of " + std::to_string(transfer->maxBody) + " bytes";
      m_finished.push_back(transfer->request);
      m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  void Remove(Transfer* transfer) {
    emscripten_fetch_t* fetch = transfer->fetch;
    transfer->closing = true;
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
    std::unique_ptr<Transfer> owned = std::move(*it);
    m_transfers.erase(it);
    emscripten_fetch_close(fetch); // done: frees the browser's side
  }

  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::shared_ptr<HttpRequest>> m_finished;
  std::vector<std::shared_ptr<HttpRequest>> m_completing;
  bool m_pumping = false;
};

namespace Http {

std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
  return HttpClient::Instance().Get(std::move(url), options, std::move(onDone));
}

void Pump() { HttpClient::Instance().Pump(); }

std::size_t PendingCount() { return HttpClient::Instance().PendingCount(); }

// The browser delivers replies between frames, so there is nothing to wait on.
void WaitForActivity(double) {}

std::optional<double> TimeLimitLeft() { return HttpClient::Instance().TimeLimitLeft(); }

void Shutdown() { HttpClient::Instance().Shutdown(); }

} // namespace Http

} // namespace Engine
