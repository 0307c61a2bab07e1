// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of code that downloads.
// Routes answer with a fixed status and body, after an optional delay, or never (the connection
// stays open until the server stops). Serves on a thread of its own; the destructor stops it.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRoute {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
  bool neverAnswer = false;
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void Route(const std::string& path, HttpRoute route);
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;  // "http://127.0.0.1:<port><path>"
  int RequestCount(const std::string& path) const;
  std::vector<std::string> Requests() const;  // "METHOD path", in arrival order

 private:
  void Serve();
  void Answer(int client);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> workers_;
};

}  // namespace testsupport
