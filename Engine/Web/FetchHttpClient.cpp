// The HTTP layer behind Http::Get/Pump on the web: one browser request
// (emscripten's fetch) per transfer, its outcome filed by the browser's
// callbacks between frames and completed by the next Pump, with the desktop's
// time limits, body limit and error lines where the browser can tell them.
// The browser answers only what the address's host allows by its CORS headers.
#include "Engine/Http/Http.h"
#include "Engine/Http/HttpRequestQueue.h"

#include "Engine/Platform/WebAddress.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

// The scheme must be http or https and the rest a usable address.
std::string CheckAddress(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return "malformed address: no scheme";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::string refused = HttpRequestQueue::RefusedScheme(scheme); !refused.empty()) return refused;
  if (!IsWebAddress(url)) return "malformed address: " + url;
  return {};
}

} // namespace

class HttpClient {
public:
  static HttpClient& Instance() {
    static HttpClient client;
    return client;
  }

  std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
    return m_queue.Get(std::move(url), std::move(onDone), CheckAddress,
                       [&](const std::shared_ptr<HttpRequest>& request) { return Start(request, options); });
  }

  void Pump() {
    if (m_queue.Completing()) return; // a callback pumping again completes nothing new
    EndOverLimit();
    m_queue.Complete();
  }

  std::size_t PendingCount() const { return m_transfers.size() + m_queue.Count(); }

  // The browser delivers replies between frames, so there is nothing to wait on.
  void WaitForActivity(double) {}

  std::optional<double> TimeLimitLeft() const { return HttpRequestQueue::TimeLimitLeft(m_transfers); }

  void Shutdown() {
    std::vector<std::unique_ptr<Transfer>> transfers = std::move(m_transfers);
    m_transfers.clear();
    for (auto& transfer : transfers) {
      transfer->closing = true;
      emscripten_fetch_close(transfer->fetch);
      HttpRequestQueue::Abort(*transfer->request);
    }
    m_queue.AbortFiled();
  }

private:
  using Clock = HttpRequestQueue::Clock;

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

  std::string Start(const std::shared_ptr<HttpRequest>& request, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBody = options.maxBodyBytes;
    transfer->limitMs = static_cast<unsigned long>(HttpRequestQueue::TimeLimitMilliseconds(options.timeoutSeconds));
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
      HttpRequestQueue::FailNetwork(request, HttpRequestQueue::OverLimit(transfer.maxBody));
    } else if (!replied) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.started).count();
      if (transfer.limitMs && static_cast<unsigned long>(ms) + 50 >= transfer.limitMs)
        HttpRequestQueue::FailNetwork(request, "Operation timed out after " + std::to_string(ms) +
                                                   " milliseconds with 0 bytes received");
      else
        HttpRequestQueue::FailNetwork(request, "Could not reach the address: the browser got no reply (refused, "
                                               "unreachable, or not allowed by the host's CORS headers)");
    } else {
      request.m_text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      if (request.m_status >= 400) HttpRequestQueue::FailHttp(request);
    }
    m_queue.File(transfer.request);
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
      HttpRequestQueue::FailNetwork(*transfer->request, HttpRequestQueue::OverLimit(transfer->maxBody));
      m_queue.File(transfer->request);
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
  HttpRequestQueue m_queue;
};

#include "Engine/Http/HttpFunctions.inc"

} // namespace Engine
