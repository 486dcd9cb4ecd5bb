/*
 * Plays the server's side from a queue: the test's calls and, with auto-accept, open() add events,
 * and poll() applies them to the state and tells the owner. An event that does not fit the state,
 * such as a message before the accept, is dropped without a callback. A successful open() and
 * close() empty the queue, so nothing from before them is reported.
 */
#include "host/services/net/ScriptedConnection.h"

#include "host/base/Log.h"
#include "host/services/net/WsAddress.h"

namespace vek {

bool ScriptedConnection::open(const std::string& url) {
    // Checked first, so a refused address leaves the present connection and its events as they
    // were.
    const WsAddressCheck check = checkWsAddress(url);
    if (!check.address) {
        logWarn("connection: refused address: " + check.error);
        return false;
    }
    // An earlier connection ends silently, as it would in a real client.
    events_.clear();
    ++session_;
    state_ = State::Connecting;
    openedUrls_.push_back(url);
    if (autoAccept_) events_.push_back(Event{Event::Kind::Accept, "", session_});
    return true;
}

bool ScriptedConnection::send(const std::string& text) {
    if (state_ != State::Open) return false;
    sent_.push_back(text);
    // A copy, since the handler may replace onSent_ while it runs.
    const auto handler = onSent_;
    if (handler) handler(text);
    return true;
}

void ScriptedConnection::close() {
    ++ownerCloses_;
    state_ = State::Closed;
    events_.clear();
}

void ScriptedConnection::acceptOpen() { events_.push_back(Event{Event::Kind::Accept, "", session_}); }

void ScriptedConnection::failOpen(std::string reason) {
    events_.push_back(Event{Event::Kind::Fail, std::move(reason), session_});
}

void ScriptedConnection::inject(std::string text) {
    events_.push_back(Event{Event::Kind::Message, std::move(text), session_});
}

void ScriptedConnection::drop(std::string reason) {
    events_.push_back(Event{Event::Kind::Drop, std::move(reason), session_});
}

void ScriptedConnection::poll() {
    // Bounds the loop to the number queued at the start, so a handler that injects on each message
    // cannot keep it running. The empty check is for a callback that calls close() or open(),
    // which clears the queue.
    size_t count = events_.size();
    while (count-- > 0 && !events_.empty()) {
        Event event = std::move(events_.front());
        events_.pop_front();
        if (event.session != session_) continue;
        switch (event.kind) {
            case Event::Kind::Accept:
                if (state_ != State::Connecting) break;
                // Set before the callback, so the owner can send() from onOpen.
                state_ = State::Open;
                notifyOpen();
                break;
            case Event::Kind::Fail:
                if (state_ != State::Connecting) break;
                state_ = State::Closed;
                notifyClose(std::move(event.text));
                break;
            case Event::Kind::Message:
                if (state_ == State::Open) notifyMessage(std::move(event.text));
                break;
            case Event::Kind::Drop:
                // A drop also ends a connection that is still connecting.
                if (state_ == State::Closed) break;
                state_ = State::Closed;
                notifyClose(std::move(event.text));
                break;
        }
    }
}

}  // namespace vek
