#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace TestSupport {

// An HTTP server on 127.0.0.1 with a free port, in the test process. Every path answers with the body and
// status set last, after the delay set last; a delayed answer gives up at once when the server stops.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) { Answer(response); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Serve(std::string body, int status = 200, double delaySeconds = 0.0,
               std::map<std::string, std::string> headers = {}) {
        std::lock_guard lock(mutex_);
        endless_ = false;
        body_ = std::move(body);
        status_ = status;
        delaySeconds_ = delaySeconds;
        headers_ = std::move(headers);
    }
    // An answer whose chunked body never ends (until the client stops reading or the server stops).
    void ServeEndless() {
        std::lock_guard lock(mutex_);
        status_ = 200;
        delaySeconds_ = 0.0;
        headers_.clear();
        endless_ = true;
    }
    // The service's form of a document: each key's value as a JSON text.
    void ServeValues(const std::map<std::string, std::string>& values, int status = 200) {
        Serve(nlohmann::json(values).dump(), status);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path = "/tuning.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }

    // A loopback URL that refuses connections: the port of a socket that was bound and closed again.
    static std::string UnreachableUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/tuning.json";
    }

private:
    void Answer(httplib::Response& response) {
        ++requests_;
        std::unique_lock lock(mutex_);
        if (delaySeconds_ > 0.0)
            wake_.wait_for(lock, std::chrono::duration<double>(delaySeconds_), [this] { return stopping_; });
        response.status = status_;
        for (const auto& [name, value] : headers_) response.set_header(name, value);
        if (endless_) {
            response.set_chunked_content_provider("application/json",
                                                  [this](size_t, httplib::DataSink& sink) {
                                                      {
                                                          std::lock_guard lock(mutex_);
                                                          if (stopping_) return false;
                                                      }
                                                      const std::string piece(64 << 10, 'x');
                                                      return sink.write(piece.data(), piece.size());
                                                  });
            return;
        }
        response.set_content(body_, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::string body_ = "{}";
    bool endless_ = false;
    int status_ = 200;
    double delaySeconds_ = 0.0;
    std::map<std::string, std::string> headers_;
};

}  // namespace TestSupport
