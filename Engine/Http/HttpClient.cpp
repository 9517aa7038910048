// The HTTP layer behind Http::Get/Pump: one libcurl multi handle driven
// without waiting from the main thread, one easy handle per transfer, and the
// mapping of libcurl outcomes onto a request's flags. libcurl is loaded by
// the first request.
#include "Engine/Http/Http.h"

#include "Engine/Http/CurlLibrary.h"
#include "Engine/Http/HttpRequestQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// The address must parse and use http or https; returns the reason otherwise.
std::string CheckAddress(const std::string& url) {
  // Works through Curl(), so LoadCurl must have succeeded before; Get's check sees to that.
  CURLU* parsed = Curl().url();
  if (!parsed) return "out of memory while parsing the address";
  std::string problem;
  CURLUcode rc = Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  if (rc != CURLUE_OK) {
    problem = std::string("malformed address: ") + Curl().url_strerror(rc);
  } else {
    // libcurl allocates the scheme text, so it goes back through its own free, which accepts null.
    // The parser handle needs its clean-up on both branches.
    char* scheme = nullptr;
    if (Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme)
      problem = "malformed address: no scheme";
    else
      problem = HttpRequestQueue::RefusedScheme(scheme);
    Curl().free(scheme);
  }
  Curl().url_cleanup(parsed);
  return problem;
}

} // namespace

class HttpClient {
public:
  static HttpClient& Instance() {
    static HttpClient client;
    return client;
  }

  ~HttpClient() { Shutdown(); }

  // HttpRequestQueue::Get calls the check first and Start only when it returned no problem, so
  // Start can rely on a loaded library and an accepted address. Both lambdas run before this
  // returns, which is why capturing options by reference holds.
  std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options, HttpRequest::Callback onDone) {
    return m_queue.Get(
        std::move(url), std::move(onDone),
        [](const std::string& address) { return LoadCurl() ? CheckAddress(address) : CurlLoadError(); },
        [&](const std::shared_ptr<HttpRequest>& request) { return Start(request, options); });
  }

  void Pump() {
    if (m_queue.Completing()) return; // a callback pumping again completes nothing new
    // Transfers that finish in Advance are filed in the queue and completed by the next line,
    // within the same Pump. With no transfer in flight libcurl is not touched, so pumping never
    // loads it.
    if (!m_transfers.empty()) Advance();
    m_queue.Complete();
  }

  // Advance moves a finished request from m_transfers into the queue, so it is counted in one
  // place at a time.
  std::size_t PendingCount() const { return m_transfers.size() + m_queue.Count(); }

  void WaitForActivity(double seconds) {
    // Written as a negated comparison so that NaN returns at once too.
    if (m_transfers.empty() || !(seconds > 0)) return;
    // Rounding up keeps a short wait from becoming none: 0.0004 s gives 0.4, then 1 ms. The cap of
    // 60000 is applied before the cast, so a huge or infinite wait still fits an int.
    const int ms = static_cast<int>(std::min(std::ceil(seconds * 1000.0), 60000.0));
    Curl().multi_poll(m_multi, nullptr, 0, ms, nullptr);
  }

  std::optional<double> TimeLimitLeft() const { return HttpRequestQueue::TimeLimitLeft(m_transfers); }

  // Each easy handle leaves the multi handle and is cleaned up before its Transfer is destroyed,
  // because it holds pointers into that Transfer; the multi handle goes last. When no request ever
  // started, both are absent and libcurl is not called.
  void Shutdown() {
    for (auto& transfer : m_transfers) {
      Curl().multi_remove_handle(m_multi, transfer->easy);
      Curl().easy_cleanup(transfer->easy);
      HttpRequestQueue::Abort(*transfer->request);
    }
    m_transfers.clear();
    m_queue.AbortFiled();
    if (m_multi) Curl().multi_cleanup(m_multi);
    // Null makes the next Start create a new multi handle, so Get works again.
    m_multi = nullptr;
  }

private:
  using Clock = HttpRequestQueue::Clock;

  // Held by unique_ptr because libcurl keeps raw pointers to the Transfer and its errorText: its
  // address must not change when m_transfers grows or erases.
  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    // Read only by TimeLimitLeft; the limit itself is enforced by libcurl through
    // CURLOPT_TIMEOUT_MS.
    std::optional<Clock::time_point> deadline; // the end of its time limit, if it has one
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  HttpClient() = default;

  // Static, since libcurl calls it through a plain function pointer; user is the Transfer given as
  // CURLOPT_WRITEDATA.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Compares with the room left, which cannot wrap below zero thanks to the min. With maxBody 10
    // and 8 bytes stored, 2 more fit and 3 are refused whole.
    if (bytes > transfer->maxBody - std::min(transfer->maxBody, transfer->body.size())) {
      transfer->overLimit = true;
      return 0; // libcurl ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  // Adds the transfer to the multi handle; returns the reason on failure.
  std::string Start(const std::shared_ptr<HttpRequest>& request, const HttpOptions& options) {
    // Created by the first transfer and kept for later ones, which lets libcurl reuse its
    // connections.
    if (!m_multi) m_multi = Curl().multi_init();
    if (!m_multi) return "could not set up the HTTP layer";
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBody = options.maxBodyBytes;
    // 0 means no limit in both uses: the deadline stays unset and CURLOPT_TIMEOUT_MS does not
    // apply.
    const long limit = HttpRequestQueue::TimeLimitMilliseconds(options.timeoutSeconds);
    if (limit) transfer->deadline = Clock::now() + std::chrono::milliseconds(limit);
    CURL* easy = Curl().easy_init();
    if (!easy) return "could not set up the transfer";
    transfer->easy = easy;
    Curl().easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // CheckAddress sees only the first address, so redirect targets are restricted here.
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time limits, which would affect the whole process.
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Vexa/" VEXA_VERSION);
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, limit);
    // Lets libcurl refuse a reply that announces too large a size; OnBody counts the bytes that
    // actually arrive. The min keeps a very large maxBodyBytes from turning negative in the signed
    // type.
    Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(
                                                          options.maxBodyBytes, std::numeric_limits<curl_off_t>::max())));
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Advance gets the Transfer back from a finished easy handle through this pointer.
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (Curl().multi_add_handle(m_multi, easy) != CURLM_OK) {
      // The handle was never added, so it is cleaned up directly; the returned reason makes the
      // queue file the request as failed.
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
    // The message is no longer valid once its handle is removed or cleaned up, so Finish takes the
    // result first.
    while (CURLMsg* message = Curl().multi_info_read(m_multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      Finish(*transfer, message->data.result);
      Curl().multi_remove_handle(m_multi, transfer->easy);
      Curl().easy_cleanup(transfer->easy);
      // The queue shares ownership of the request, which therefore outlives the Transfer erased
      // below.
      m_queue.File(transfer->request);
      auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                             [&](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
      m_transfers.erase(it);
    }
  }

  static void Finish(Transfer& transfer, CURLcode result) {
    HttpRequest& request = *transfer.request;
    // Read whatever the result, so a transfer that broke off after its headers still reports a
    // status; without a reply it stays 0.
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.m_status);
    // Tested before the general failure: stopping in OnBody yields only a write error, whose text
    // would hide the real reason.
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
      HttpRequestQueue::FailNetwork(request, HttpRequestQueue::OverLimit(transfer.maxBody));
    } else if (result != CURLE_OK) {
      // libcurl may leave the error buffer empty; the general text for the code stands in then.
      HttpRequestQueue::FailNetwork(request, transfer.errorText[0] ? transfer.errorText : Curl().easy_strerror(result));
    } else {
      request.m_text = std::move(transfer.body);
      // The body is already stored, so a 404 keeps its text along with the error flag, while a 399
      // counts as success.
      if (request.m_status >= 400) HttpRequestQueue::FailHttp(request);
    }
  }

  // Null before the first Start and after Shutdown; set whenever m_transfers has entries.
  CURLM* m_multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  HttpRequestQueue m_queue;
};

#include "Engine/Http/HttpFunctions.inc"

} // namespace Engine
