#pragma once

// The HTTP client the ad settings fetch uses: a POST with a form body, answered later with the
// status and the body. The completion always runs on the engine's thread, never from inside
// post(); a transfer that failed (no connection, refused address, timeout, a body over the cap)
// answers status 0.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct HttpResponse {
  long status = 0;
  std::string body;
};

class HttpClient {
 public:
  using Completion = std::function<void(HttpClient* client, const HttpResponse& response)>;
  virtual ~HttpClient() = default;
  virtual void post(const std::string& url, const std::string& body, Completion done) = 0;
};

struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 20000;
  size_t maxBodyBytes = 64 * 1024;
};

// A client over libcurl, driven from the frame loop while a transfer is under way (no thread of
// ours). HTTPS only, with the certificate and host checked; plain HTTP only to a loopback
// address (127.0.0.0/8, ::1, localhost). No redirect is followed. An address it refuses is
// answered with status 0 without sending anything.
std::shared_ptr<HttpClient> makeCurlHttpClient(HttpLimits limits = {});

// The client in use: the libcurl one unless another was set (null restores it).
HttpClient& httpClient();
void setHttpClient(std::shared_ptr<HttpClient> client);

// Whether the client may send to this address: "https://host[:port]..." or plain http to a
// loopback host.
bool isAllowedAddress(const std::string& url);

}  // namespace platform
