#pragma once

// A small HTTP server for tests, on 127.0.0.1 and a port of its own, served from one thread. It
// answers each request in turn with the next scripted answer, records what it was sent, and
// stops by itself after its answers or its deadline; the destructor stops and joins it.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Answer {
    int status = 200;
    std::string body;
    // Reads the request and never answers (until the server stops).
    bool silent = false;
    // Sent as the Location header when not empty (a redirect).
    std::string location;
  };

  explicit LoopbackHttpServer(std::vector<Answer> answers,
                              std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool listening() const { return listener_ >= 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string address() const;
  std::vector<Request> requests() const;

  // A port on 127.0.0.1 that nothing listens on (bound, read and closed again).
  static int unusedPort();

 private:
  void serve(std::vector<Answer> answers, std::chrono::steady_clock::time_point until);
  bool readRequest(int fd, Request& out, std::chrono::steady_clock::time_point until);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace testing_support
