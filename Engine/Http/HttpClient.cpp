// The HTTP layer behind Http::Get/Pump: one libcurl multi handle driven
// without waiting from the main thread, one easy handle per transfer, and the
// mapping of libcurl outcomes onto a request's flags. libcurl is loaded by
// the first request.
#include "Engine/Http/Http.h"

#include "Engine/Http/CurlLibrary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// The address must parse and use http or https; returns the reason otherwise.
std::string CheckAddress(const std::string& url) {
  CURLU* parsed = Curl().url();
  if (!parsed) return "out of memory while parsing the address";
  std::string problem;
  CURLUcode rc = Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  if (rc != CURLUE_OK) {
    problem = std::string("malformed address: ") + Curl().url_strerror(rc);
  } else {
    char* scheme = nullptr;
    if (Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
      problem = "malformed address: no scheme";
    } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
      problem = std::string("address scheme '") + scheme + "' refused: only http and https";
    }
    Curl().free(scheme);
  }
  Curl().url_cleanup(parsed);
  return problem;
}

long TimeoutMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0; // also catches NaN
  double ms = std::ceil(seconds * 1000.0);
  return ms >= static_cast<double>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                     : static_cast<long>(ms);
}

} // namespace

class HttpClient {
public:
  static HttpClient& Instance() {
    static HttpClient client;
    return client;
  }

  ~HttpClient() { Shutdown(); }

  std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), std::move(onDone)));
    std::string problem = LoadCurl() ? CheckAddress(request->m_url) : CurlLoadError();
    if (problem.empty()) problem = Start(request, options);
    if (!problem.empty()) {
      request->m_networkError = true;
      request->m_error = std::move(problem);
      m_finished.push_back(request);
    }
    return request;
  }

  void Pump() {
    if (m_pumping) return; // a callback pumping again completes nothing new
    if (!m_transfers.empty()) Advance();
    if (m_finished.empty()) return;
    m_pumping = true;
    m_completing.swap(m_finished);
    for (auto& request : m_completing) request->Complete();
    m_completing.clear();
    m_pumping = false;
  }

  std::size_t PendingCount() const { return m_transfers.size() + m_finished.size() + m_completing.size(); }

  void WaitForActivity(double seconds) {
    if (m_transfers.empty() || !(seconds > 0)) return;
    const int ms = static_cast<int>(std::min(std::ceil(seconds * 1000.0), 60000.0));
    Curl().multi_poll(m_multi, nullptr, 0, ms, nullptr);
  }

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
    for (auto& transfer : m_transfers) {
      Curl().multi_remove_handle(m_multi, transfer->easy);
      Curl().easy_cleanup(transfer->easy);
      Abort(*transfer->request);
    }
    m_transfers.clear();
    for (auto& request : m_finished) {
      if (request->m_done) continue;
      Abort(*request);
    }
    m_finished.clear();
    if (m_multi) Curl().multi_cleanup(m_multi);
    m_multi = nullptr;
  }

private:
  using Clock = std::chrono::steady_clock;

  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    std::optional<Clock::time_point> deadline; // the end of its time limit, if it has one
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  HttpClient() = default;

  static void Abort(HttpRequest& request) {
    request.m_done = true;
    request.m_networkError = true;
    request.m_httpError = false;
    request.m_text.clear();
    request.m_error = "aborted: the HTTP layer shut down";
    request.m_onDone = nullptr;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (bytes > transfer->maxBody - std::min(transfer->maxBody, transfer->body.size())) {
      transfer->overLimit = true;
      return 0; // libcurl ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  // Adds the transfer to the multi handle; returns the reason on failure.
  std::string Start(const std::shared_ptr<HttpRequest>& request, const HttpOptions& options) {
    if (!m_multi) m_multi = Curl().multi_init();
    if (!m_multi) return "could not set up the HTTP layer";
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBody = options.maxBodyBytes;
    if (const long limit = TimeoutMilliseconds(options.timeoutSeconds))
      transfer->deadline = Clock::now() + std::chrono::milliseconds(limit);
    CURL* easy = Curl().easy_init();
    if (!easy) return "could not set up the transfer";
    transfer->easy = easy;
    Curl().easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Vexa/" VEXA_VERSION);
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(options.timeoutSeconds));
    Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(
                                                          options.maxBodyBytes, std::numeric_limits<curl_off_t>::max())));
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (Curl().multi_add_handle(m_multi, easy) != CURLM_OK) {
      Curl().easy_cleanup(easy);
      return "could not start the transfer";
    }
    m_transfers.push_back(std::move(transfer));
    return {};
  }

  void Advance() {
    int running = 0;
    Curl().multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = Curl().multi_info_read(m_multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      Finish(*transfer, message->data.result);
      Curl().multi_remove_handle(m_multi, transfer->easy);
      Curl().easy_cleanup(transfer->easy);
      m_finished.push_back(transfer->request);
      auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                             [&](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
      m_transfers.erase(it);
    }
  }

  static void Finish(Transfer& transfer, CURLcode result) {
    HttpRequest& request = *transfer.request;
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.m_status);
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
      request.m_networkError = true;
      request.m_error = "reply body larger than the limit of " + std::to_string(transfer.maxBody) + " bytes";
    } else if (result != CURLE_OK) {
      request.m_networkError = true;
      request.m_error = transfer.errorText[0] ? transfer.errorText : Curl().easy_strerror(result);
    } else {
      request.m_text = std::move(transfer.body);
      if (request.m_status >= 400) {
        request.m_httpError = true;
        request.m_error = "HTTP error " + std::to_string(request.m_status);
      }
    }
  }

  CURLM* m_multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::shared_ptr<HttpRequest>> m_finished;   // results set, completed by the next Pump
  std::vector<std::shared_ptr<HttpRequest>> m_completing; // the batch a Pump is completing
  bool m_pumping = false;
};

namespace Http {

std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
  return HttpClient::Instance().Get(std::move(url), options, std::move(onDone));
}

void Pump() { HttpClient::Instance().Pump(); }

std::size_t PendingCount() { return HttpClient::Instance().PendingCount(); }

void WaitForActivity(double seconds) { HttpClient::Instance().WaitForActivity(seconds); }

std::optional<double> TimeLimitLeft() { return HttpClient::Instance().TimeLimitLeft(); }

void Shutdown() { HttpClient::Instance().Shutdown(); }

} // namespace Http

} // namespace Engine
