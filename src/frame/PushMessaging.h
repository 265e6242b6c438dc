#pragma once

#include <functional>
#include <string>

// The push-messaging service. None runs on this platform: it never receives a token or a message by
// itself. Deliver* hand one to the subscribers as the service would.
class PushMessaging {
public:
    using Handler = std::function<void(const std::string&)>;

    // Ids for Unsubscribe; never 0.
    static int SubscribeTokenReceived(Handler handler);
    static int SubscribeMessageReceived(Handler handler);
    static void Unsubscribe(int id);
    static int SubscriberCount();

    static void DeliverToken(const std::string& token);
    static void DeliverMessage(const std::string& message);
};
