/*
 * A small HTTP server on the loopback address that answers tests with the routes they register.
 * One thread accepts connections and starts a worker for each, which reads the request head,
 * records it, looks up the route and replies. The mutex guards routes, recorded requests and the
 * worker list, which the test's thread and the server's threads share.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so parallel runs do not collide. getsockname reads
  // the chosen one back for Url.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("bind/listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because Serve needs the listening socket.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // The accepting thread is joined first, so no worker can be added once the list is taken.
  if (thread_.joinable()) thread_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the joins run without the lock: a worker takes the same mutex in Answer and
    // would otherwise deadlock with its own join.
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  ::close(listenFd_);
}

void LocalHttpServer::Route(const std::string& path, HttpRoute route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& line : requests_) {
    // A recorded line is "GET /a", so the part after the space is the path. Requests count
    // whatever their method.
    if (line.substr(line.find(' ') + 1) == path) ++count;
  }
  return count;
}

std::vector<std::string> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::Serve() {
  while (!stopping_) {
    pollfd pfd{listenFd_, POLLIN, 0};
    // The short timeout lets the loop notice stopping_ when no client comes.
    if (::poll(&pfd, 1, 20) <= 0) continue;
    int client = ::accept(listenFd_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, client] { Answer(client); });
  }
}

void LocalHttpServer::Answer(int client) {
  std::string request;
  char buffer[2048];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Reads up to the blank line that ends the head and gives up after 5 seconds, so a silent client
  // cannot hold the worker.
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_ &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd pfd{client, POLLIN, 0};
    if (::poll(&pfd, 1, 20) <= 0) continue;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  std::istringstream head(request);
  std::string method, target;
  head >> method >> target;
  // The query is cut off, so "/a?x=1" is routed and counted as "/a".
  std::string path = target.substr(0, target.find('?'));
  HttpRoute route;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup and the delay, so unknown and unanswered paths count too.
    requests_.push_back(method + " " + path);
    auto it = routes_.find(path);
    if (it != routes_.end()) {
      // Copied, so that the wait below holds no lock and Route may replace the entry meanwhile.
      route = it->second;
      found = true;
    }
  }
  if (!found) route = HttpRoute{404, "not found", "text/plain"};
  // Waits in small steps so that stopping the server never hangs on a slow route.
  auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
  while (!stopping_ && (route.neverAnswer || std::chrono::steady_clock::now() < answerAt)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // When the server stops during the wait, the connection is closed without a reply.
  if (!stopping_) {
    // A HEAD reply has no body, but its Content-Length still gives the size of the route's body.
    std::string body = method == "HEAD" ? "" : route.body;
    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                        "\r\nContent-Type: " + route.contentType +
                        "\r\nContent-Length: " + std::to_string(route.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }
  ::close(client);
}

}  // namespace testsupport
