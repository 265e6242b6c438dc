#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Ombrix::Engine::UI {

// A list of listeners called in the order they were added. Listeners may add or remove listeners while
// it is invoked: the call goes to those present when it began and still present.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const Entry& e : snapshot) {
            bool present = false;
            for (const Entry& now : entries_) present = present || now.id == e.id;
            if (present) (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Ombrix::Engine::UI
