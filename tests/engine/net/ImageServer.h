/*
 * Lets tests fetch pictures over real HTTP and control how each path behaves. The test thread
 * fills a table of answers; the handler, on the server's own threads, records the request, looks
 * up the path and sends a copy of the answer. One mutex guards the table, the path log and the
 * stop flag. Destruction must release waiting handlers before it stops the server and joins its
 * thread.
 */
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace TestSupport {

// An HTTP server on 127.0.0.1 with a free port, in the test process, serving pictures by path. A path can
// answer at once, with a status, in chunks without a length, or never (until the server stops).
class ImageServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        std::string type = "image/png";
        bool chunked = false;
        bool never = false;
    };

    ImageServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Reply(request.path, response);
        });
        // Binding comes before the thread starts, so the port is known by the time the constructor
        // returns. The loop below then waits until the server is really listening.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ImageServer() {
        {
            // The flag is set under the mutex so that a handler about to wait cannot miss the
            // wake-up. Without it, a held request would keep its worker busy and the join below
            // would not return.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    ImageServer(const ImageServer&) = delete;
    ImageServer& operator=(const ImageServer&) = delete;

    // Serving a path again replaces its answer for later requests; one already being sent works on
    // its own copy.
    void Serve(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }
    // The paths asked for, in order.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    // The bytes of a PNG of `width` x `height` pixels in one colour.
    static std::string Png(int width, int height, Ombrix::Engine::Color32 colour = {200, 60, 40, 255}) {
        static std::atomic<int> made{0};
        // The process id and a counter keep the names apart between parallel test processes and
        // between calls.
        const std::string path =
            "/tmp/orchard-image-server-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".png";
        Ombrix::Engine::Image(width, height, colour).SavePng(path);
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
            std::fclose(file);
        }
        std::remove(path.c_str());
        return bytes;
    }
    // A PNG signature and header chunk that announce `width` x `height`, followed by `extra` bytes.
    static std::string PngHeader(uint32_t width, uint32_t height, size_t extra = 0) {
        // The explicit lengths matter: the literals below contain zero bytes, where a plain C
        // string would end.
        std::string bytes("\x89PNG\r\n\x1a\n", 8);
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        // Big-endian, top byte first: a width of 300 becomes 00 00 01 2C.
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
        bytes += std::string("\x08\x06\0\0\0", 5);
        bytes += std::string(4, '\0');
        bytes += std::string(extra, 'x');
        return bytes;
    }

private:
    void Reply(const std::string& path, httplib::Response& response) {
        ++requests_;
        std::unique_lock lock(mutex_);
        paths_.push_back(path);
        auto found = answers_.find(path);
        if (found == answers_.end()) {
            response.status = 404;
            return;
        }
        Answer answer = found->second;
        if (answer.never) {
            wake_.wait(lock, [this] { return stopping_; });
            response.status = 503;
            return;
        }
        lock.unlock();
        response.status = answer.status;
        if (!answer.chunked) {
            response.set_content(answer.body, answer.type.c_str());
            return;
        }
        // The provider runs after this method has returned, so it shares ownership of the body.
        auto body = std::make_shared<std::string>(std::move(answer.body));
        response.set_chunked_content_provider(answer.type, [body](size_t offset, httplib::DataSink& sink) {
            // The offset is what was already sent: 150000 bytes go out as at most 65536, 65536 and
            // 18928.
            const size_t left = body->size() - std::min(offset, body->size());
            if (left == 0) {
                sink.done();
                return true;
            }
            return sink.write(body->data() + offset, std::min<size_t>(left, 64 * 1024));
        });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> paths_;
};

}  // namespace TestSupport
