/*
 * Stands in for a network client: get() and post() store the request and its callback under a new
 * id, and nothing is sent. The test calls answer(), which queues a reply, and poll() takes the
 * replies in the order they were given and runs the callbacks. Records are not removed, so an id
 * keeps the same position in requests_ and callbacks_. Whether a reply was delivered is not
 * stored: it follows from answered being set while queued_ holds no entry for the id.
 */
#include "host/services/http/ScriptedHttpClient.h"

#include <utility>

namespace vek {

int ScriptedHttpClient::record(HttpRequest request, HttpReplyCallback callback) {
    request.id = nextId_++;
    RecordedHttpRequest recorded;
    const size_t mark = request.url.find('?');
    recorded.path = request.url.substr(0, mark);
    if (mark != std::string::npos) recorded.query = parseForm(std::string_view(request.url).substr(mark + 1));
    if (request.method == HttpMethod::Post) recorded.form = parseForm(request.body);
    recorded.request = std::move(request);
    requests_.push_back(std::move(recorded));
    callbacks_.push_back(std::move(callback));
    return requests_.back().request.id;
}

int ScriptedHttpClient::get(const std::string& url, const std::string& tag, HttpReplyCallback callback) {
    return record(HttpRequest{0, HttpMethod::Get, url, "", tag}, std::move(callback));
}

int ScriptedHttpClient::post(const std::string& url, const std::string& formBody, const std::string& tag,
                             HttpReplyCallback callback) {
    return record(HttpRequest{0, HttpMethod::Post, url, formBody, tag}, std::move(callback));
}

std::optional<size_t> ScriptedHttpClient::indexOf(int requestId) const {
    // Ids are handed out in order from 1, so the id is the position plus one.
    if (requestId < 1 || static_cast<size_t>(requestId) > requests_.size()) return std::nullopt;
    return static_cast<size_t>(requestId) - 1;
}

// The pointer holds only until the next record(), which may move the vector's elements.
RecordedHttpRequest* ScriptedHttpClient::findMutable(int requestId) {
    const std::optional<size_t> index = indexOf(requestId);
    return index ? &requests_[*index] : nullptr;
}

const RecordedHttpRequest* ScriptedHttpClient::find(int requestId) const {
    const std::optional<size_t> index = indexOf(requestId);
    return index ? &requests_[*index] : nullptr;
}

const RecordedHttpRequest* ScriptedHttpClient::last() const {
    return requests_.empty() ? nullptr : &requests_.back();
}

std::vector<int> ScriptedHttpClient::unanswered() const {
    std::vector<int> ids;
    for (const RecordedHttpRequest& recorded : requests_) {
        if (!recorded.answered && !recorded.cancelled) ids.push_back(recorded.request.id);
    }
    return ids;
}

// Works until the reply is handed over: an answered request whose reply is still in queued_ can be
// cancelled, and poll() then skips that entry. During its own callback a request already counts as
// delivered, since poll() removes the entry first.
bool ScriptedHttpClient::cancel(int requestId) {
    RecordedHttpRequest* recorded = findMutable(requestId);
    if (!recorded || recorded->cancelled) return false;
    const bool delivered = recorded->answered && [&] {
        for (const Queued& queued : queued_) {
            if (queued.requestId == requestId) return false;
        }
        return true;
    }();
    if (delivered) return false;
    recorded->cancelled = true;
    return true;
}

bool ScriptedHttpClient::answer(int requestId, HttpAnswer answer) {
    RecordedHttpRequest* recorded = findMutable(requestId);
    if (!recorded || recorded->answered || recorded->cancelled) return false;
    recorded->answered = true;
    queued_.push_back(Queued{requestId, std::move(answer)});
    return true;
}

void ScriptedHttpClient::poll() {
    // Only the answers given before this poll; answers given by the callbacks wait.
    size_t count = queued_.size();
    // The empty check matters when a callback calls poll() itself and drains the queue under this
    // loop.
    while (count-- > 0 && !queued_.empty()) {
        Queued queued = std::move(queued_.front());
        queued_.pop_front();
        const RecordedHttpRequest* recorded = find(queued.requestId);
        if (!recorded || recorded->cancelled) continue;
        // Copies: the callback may make new requests, which can move the records.
        const HttpRequest request = recorded->request;
        const HttpReplyCallback callback = callbacks_[static_cast<size_t>(queued.requestId) - 1];
        if (callback) callback(request, queued.answer.success, queued.answer.text, queued.answer.status, queued.answer.error);
    }
}

// Counts requests whose reply is still to be delivered. With one unanswered, one answered but not
// polled and one delivered, the result is 2.
size_t ScriptedHttpClient::pendingCount() const {
    size_t pending = 0;
    for (const RecordedHttpRequest& recorded : requests_) {
        if (recorded.cancelled) continue;
        if (!recorded.answered) {
            ++pending;
            continue;
        }
        for (const Queued& queued : queued_) {
            if (queued.requestId == recorded.request.id) {
                ++pending;
                break;
            }
        }
    }
    return pending;
}

}  // namespace vek
