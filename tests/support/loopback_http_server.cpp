/*
 * Plays a fixed script of HTTP answers to clients on 127.0.0.1. The constructor opens the
 * listening socket and starts one thread, which takes one connection per answer, in order, reads
 * and records the request, then replies or stays silent. The record is shared with the test under
 * a mutex. Waiting for input ends at a common deadline or when the destructor raises the stop
 * flag, which is polled in short slices.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds how late a wait notices the stop flag, and so how long the destructor may wait for it.
constexpr int kPollMs = 20;
constexpr size_t kMaxRequestBytes = 1 << 20;

int bindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname() then tells which. The caller's port is
  // written on success only, and the caller owns the returned socket.
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

bool waitReadable(int fd, Clock::time_point until, const std::atomic<bool>& stop) {
  while (!stop.load() && Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, kPollMs);
    // A hang-up or socket error also counts as ready; the recv() or accept4() that follows reports
    // it.
    if (ready > 0) return true;
    if (ready < 0) return false;
  }
  return false;
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower() is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* reason(int status) { return status == 200 ? "OK" : "Status"; }

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<Answer> answers, std::chrono::milliseconds deadline) {
  listener_ = bindLoopback(port_);
  if (listener_ < 0 || ::listen(listener_, 8) != 0) {
    if (listener_ >= 0) ::close(listener_);
    // Marks the server as not running: no thread is started and the destructor has nothing to
    // close.
    listener_ = -1;
    return;
  }
  // Started last, once the listener is ready. The deadline counts from here and covers the whole
  // script, not each answer.
  thread_ = std::thread(&LoopbackHttpServer::serve, this, std::move(answers), Clock::now() + deadline);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_.store(true);
  // Joining comes before closing the listener, as the thread may still be polling that descriptor.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackHttpServer::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy, so the test can read it while the thread goes on recording.
  return requests_;
}

// The port is released again without ever listening, so connecting to it is refused as long as
// nobody else takes it. Gives 0 on failure.
int LoopbackHttpServer::unusedPort() {
  int port = 0;
  int fd = bindLoopback(port);
  if (fd < 0) return 0;
  ::close(fd);
  return port;
}

bool LoopbackHttpServer::readRequest(int fd, Request& out, Clock::time_point until) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t wanted = 0;
  char buffer[4096];
  while (data.size() < kMaxRequestBytes) {
    // The 4 is the length of the blank-line marker: with headerEnd at 60 and a body of 10 bytes,
    // the request is complete at 74.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
    if (!waitReadable(fd, until, stop_)) return false;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    data.append(buffer, static_cast<size_t>(got));
    // Searches all data so far, because the marker may be split between two reads. The headers are
    // parsed once, when it first appears.
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      size_t lineEnd = data.find("\r\n");
      std::string requestLine = data.substr(0, lineEnd);
      size_t firstSpace = requestLine.find(' ');
      size_t secondSpace = requestLine.find(' ', firstSpace + 1);
      out.method = requestLine.substr(0, firstSpace);
      // For "GET /a?id=1 HTTP/1.1" the spaces are at 3 and 11, so the path is the 7 characters
      // from 4.
      out.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
      size_t at = lineEnd + 2;
      while (at < headerEnd) {
        // The last header line ends exactly at headerEnd, which makes that the final round.
        size_t end = data.find("\r\n", at);
        std::string line = data.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string value = line.substr(colon + 1);
          value.erase(0, value.find_first_not_of(' '));
          // Names are stored in lower case for lookup; a repeated header keeps its last value.
          out.headers[lower(line.substr(0, colon))] = value;
        }
        at = end + 2;
      }
      auto length = out.headers.find("content-length");
      // A missing or non-numeric length counts as 0, which leaves the body empty.
      wanted = length == out.headers.end() ? 0 : std::strtoul(length->second.c_str(), nullptr, 10);
    }
  }
  if (headerEnd == std::string::npos) return false;
  out.body = data.substr(headerEnd + 4, wanted);
  return true;
}

void LoopbackHttpServer::serve(std::vector<Answer> answers, Clock::time_point until) {
  std::vector<int> held;  // connections of silent answers, closed when the server stops
  for (const Answer& answer : answers) {
    if (!waitReadable(listener_, until, stop_)) break;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    Request request;
    bool read = readRequest(fd, request, until);
    // A connection whose request could not be read still uses up its answer: it is closed without
    // a record or a reply.
    if (read) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before replying, so a client that has its reply will find the request in
      // requests().
      requests_.push_back(request);
    }
    if (read && answer.silent) {
      // Left open so that the client keeps waiting instead of seeing the connection close.
      held.push_back(fd);
      continue;
    }
    if (read) {
      std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
                          (answer.location.empty() ? std::string() : "\r\nLocation: " + answer.location) +
                          "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + answer.body;
      size_t sent = 0;
      while (sent < reply.size()) {
        // May send only part, hence the loop. MSG_NOSIGNAL turns a client that has already gone
        // into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    ::close(fd);
  }
  while (!held.empty() && !stop_.load() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  for (int fd : held) ::close(fd);
}

}  // namespace testing_support
