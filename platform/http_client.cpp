// The libcurl client: its multi interface is stepped once a frame through the director's post
// queue while a transfer is under way, so completions run on the engine's thread and no thread
// of ours is started.

#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"

namespace platform {
namespace {

// parseUrl lower-cases both parts, so they can be compared with plain ==.
struct UrlParts {
  std::string scheme;
  std::string host;
};

// Scheme and host as curl itself reads the address.
std::optional<UrlParts> parseUrl(const std::string& url) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<UrlParts> parts;
  char* scheme = nullptr;
  char* host = nullptr;
  // With flags of 0 curl guesses no scheme, so an address without one fails here and gives
  // nullopt.
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    parts = UrlParts{scheme, host};
    std::transform(parts->scheme.begin(), parts->scheme.end(), parts->scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(parts->host.begin(), parts->host.end(), parts->host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  // Both strings were copied into parts above. After a failure part of the way they may still be
  // null, which curl_free accepts.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(handle);
  return parts;
}

bool isLoopbackHost(const std::string& host) {
  // curl hands back an IPv6 host with its brackets, hence the form compared here.
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 as four decimal parts.
  int parts[4];
  char tail;
  // The tail catches trailing text: four numbers alone return 4, a letter after the fourth makes
  // it 5, and only three numbers return 3.
  if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) return false;
  for (int p : parts) {
    if (p < 0 || p > 255) return false;
  }
  // %d also accepts signs and leading spaces, so the characters are checked as well as the values.
  return parts[0] == 127 && host.find_first_not_of("0123456789.") == std::string::npos;
}

// An https address to a loopback host answers false, so post() treats it like any other https
// address.
bool isLoopbackUrl(const std::string& url) {
  auto parts = parseUrl(url);
  return parts && parts->scheme == "http" && isLoopbackHost(parts->host);
}

// Must be owned by a shared_ptr: posted work holds only a weak pointer to the client, so a queued
// step neither keeps it alive nor touches it once destroyed.
class CurlHttpClient : public HttpClient, public std::enable_shared_from_this<CurlHttpClient> {
 public:
  explicit CurlHttpClient(HttpLimits limits) : limits_(limits) {
    // curl's global set-up runs once per process, however many clients are made. If it fails,
    // multi_ stays null and post() refuses every address.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) multi_ = curl_multi_init();
  }

  ~CurlHttpClient() override {
    // Transfers still under way are dropped without calling their completions. Each easy handle
    // leaves the multi handle before it is freed.
    for (auto& [easy, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    if (multi_) curl_multi_cleanup(multi_);
  }

  void post(const std::string& url, const std::string& body, Completion done) override {
    CURL* easy = multi_ && isAllowedAddress(url) ? curl_easy_init() : nullptr;
    if (!easy) {
      // The address is not logged: it may carry credentials.
      engine::log("http: the address is refused (https only; plain http to a loopback address)");
      // Posted rather than called here, so a completion never runs inside post(), even for a
      // refusal.
      answerLater(std::move(done), HttpResponse{});
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->limit = limits_.maxBodyBytes;
    const bool loopback = isLoopbackUrl(url);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, loopback ? "http" : "https");
    // Redirects are not followed, so the checked address is the one contacted; a 3xx answer
    // arrives as an ordinary status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // A loopback address is never sent through a proxy.
    if (loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // The size must be set before the copy: otherwise curl measures the body with strlen and cuts
    // it at the first zero byte. curl keeps its own copy, so the caller's string may go once
    // post() returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::onData);
    // The Transfer lives on the heap, so this pointer stays good when its unique_ptr moves into
    // the map.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      answerLater(std::move(transfer->done), HttpResponse{});
      return;
    }
    transfers_.emplace(easy, std::move(transfer));
    stepNextFrame();
  }

 private:
  // What one request needs until it ends. overLimit lets step() tell an answer cut off by onData
  // from other curl errors.
  struct Transfer {
    Completion done;
    std::string body;
    size_t limit = 0;
    bool overLimit = false;
  };

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, 2 more are kept, while 3 more end the transfer before
    // any of them is appended.
    if (transfer->body.size() + bytes > transfer->limit) {
      transfer->overLimit = true;
      return 0;  // ends the transfer with an error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  void answerLater(Completion done, HttpResponse response) {
    if (!done) return;
    std::weak_ptr<CurlHttpClient> self = weak_from_this();
    engine::Director::instance().post([self, done = std::move(done), response = std::move(response)] {
      // Null when the client was destroyed before this ran; the completion is still called.
      auto client = self.lock();
      done(client.get(), response);
    });
  }

  void stepNextFrame() {
    // Keeps at most one step queued, however many requests are posted in a frame.
    if (stepping_) return;
    stepping_ = true;
    std::weak_ptr<CurlHttpClient> self = weak_from_this();
    engine::Director::instance().post([self] {
      if (auto client = self.lock()) client->step();
    });
  }

  void step() {
    // Cleared first, so that a completion below that posts a new request can queue the next step.
    stepping_ = false;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Copied out now because the message is no longer valid once its handle is removed from the
      // multi handle.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      auto it = transfers_.find(easy);
      if (it == transfers_.end()) continue;
      // Taken out of the map before the completion runs, since that may call post() and add to the
      // map.
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      transfers_.erase(it);
      HttpResponse response;
      // Means the exchange finished, not that the server agreed: a 404 also lands here with its
      // status and body. A failed transfer leaves the response as constructed.
      if (result == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer->body);
      } else {
        engine::log("http: the transfer failed: %s", transfer->overLimit ? "the answer is too long" : curl_easy_strerror(result));
      }
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
      // The lock taken in stepNextFrame keeps the client alive here, even if the completion
      // replaces it through setHttpClient.
      if (transfer->done) transfer->done(this, response);
    }
    if (!transfers_.empty()) stepNextFrame();
  }

  HttpLimits limits_;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
  bool stepping_ = false;
};

std::shared_ptr<HttpClient>& inUse() {
  static std::shared_ptr<HttpClient> client;
  return client;
}

}  // namespace

bool isAllowedAddress(const std::string& url) {
  auto parts = parseUrl(url);
  if (!parts || parts->host.empty()) return false;
  if (parts->scheme == "https") return true;
  return parts->scheme == "http" && isLoopbackHost(parts->host);
}

std::shared_ptr<HttpClient> makeCurlHttpClient(HttpLimits limits) { return std::make_shared<CurlHttpClient>(limits); }

// The reference holds only until setHttpClient replaces the client. After a null is set, the next
// call makes a new curl client.
HttpClient& httpClient() {
  if (!inUse()) inUse() = makeCurlHttpClient();
  return *inUse();
}

void setHttpClient(std::shared_ptr<HttpClient> client) { inUse() = std::move(client); }

}  // namespace platform
