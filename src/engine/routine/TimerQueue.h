#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Ombrix::Engine {

// Timers (anything with a double `until`) by their end. Most arrive in order of their end (the same wait
// started frame after frame): those queue up and leave from the front at no cost; the others go to a heap.
template <class T>
class TimerQueue {
public:
    void Push(const T& timer) {
        if (head_ == run_.size() || timer.until >= run_.back().until) {
            run_.push_back(timer);
        } else {
            heap_.push_back(timer);
            std::push_heap(heap_.begin(), heap_.end(), Later);
        }
    }

    // Hands every timer that ends by `now` (until <= now) to `take`, in no particular order.
    template <class Take>
    void TakeDue(double now, Take&& take) {
        while (head_ < run_.size() && now >= run_[head_].until) take(run_[head_++]);
        if (head_ == run_.size()) {
            run_.clear();
            head_ = 0;
        } else if (head_ > 64 && head_ * 2 > run_.size()) {
            run_.erase(run_.begin(), run_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
        while (!heap_.empty() && now >= heap_.front().until) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            T timer = heap_.back();
            heap_.pop_back();
            take(timer);
        }
    }

    // Drops the timers `stale` names.
    template <class Stale>
    void DropIf(Stale&& stale) {
        run_.erase(std::remove_if(run_.begin() + std::ptrdiff_t(head_), run_.end(), stale), run_.end());
        heap_.erase(std::remove_if(heap_.begin(), heap_.end(), stale), heap_.end());
        std::make_heap(heap_.begin(), heap_.end(), Later);
    }

    void Clear() {
        run_.clear();
        heap_.clear();
        head_ = 0;
    }
    size_t Size() const { return run_.size() - head_ + heap_.size(); }

private:
    static bool Later(const T& a, const T& b) { return a.until > b.until; }

    std::vector<T> run_;  // in order of their end from head_ on
    size_t head_ = 0;
    std::vector<T> heap_;  // earliest end on top
};

}  // namespace Ombrix::Engine
