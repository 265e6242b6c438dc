/*
 * Keeps token and message subscribers in one list, told apart by a flag, and hands each delivered
 * text to the matching ones in the order they subscribed. The list lives in a function-local
 * static, made on first use, and has no lock.
 */
#include "frame/PushMessaging.h"

#include <algorithm>
#include <vector>

namespace {
struct Subscription {
    int id = 0;
    bool token = false;
    PushMessaging::Handler handler;
};

struct State {
    std::vector<Subscription> subscriptions;
    int nextId = 1;
};

State& Subscriptions() {
    static State state;
    return state;
}

int Add(bool token, PushMessaging::Handler handler) {
    State& s = Subscriptions();
    s.subscriptions.push_back({s.nextId, token, std::move(handler)});
    // Both kinds draw from one counter that starts at 1, so an id alone is enough to unsubscribe.
    return s.nextId++;
}

void Deliver(bool token, const std::string& text) {
    // A copy: a handler may unsubscribe.
    auto subscriptions = Subscriptions().subscriptions;
    // Walking the copy means a handler removed during a delivery still gets this text, and one
    // added during it waits for the next.
    for (const auto& s : subscriptions)
        if (s.token == token && s.handler) s.handler(text);
}
}  // namespace

int PushMessaging::SubscribeTokenReceived(Handler handler) {
    return Add(true, std::move(handler));
}

int PushMessaging::SubscribeMessageReceived(Handler handler) {
    return Add(false, std::move(handler));
}

void PushMessaging::Unsubscribe(int id) {
    auto& list = Subscriptions().subscriptions;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Subscription& s) { return s.id == id; }),
               list.end());
}

int PushMessaging::SubscriberCount() {
    return int(Subscriptions().subscriptions.size());
}

void PushMessaging::DeliverToken(const std::string& token) {
    Deliver(true, token);
}

void PushMessaging::DeliverMessage(const std::string& message) {
    Deliver(false, message);
}
