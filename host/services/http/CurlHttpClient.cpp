/*
 * Runs HTTP requests on one curl multi handle without blocking. A request lives in active_ while
 * curl transfers it, then moves as a Finished to ready_, where poll() hands it to its callback.
 * Requests that fail to start go straight to ready_, so they too are answered only from poll().
 * Nothing here locks the shared queues, so calls on one client must not overlap between threads.
 */
#include "host/services/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "host/base/Log.h"

namespace vek {

namespace {

// The global setup runs once per process, however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// Everything one running request needs. Curl keeps raw pointers to this object, its error buffer
// and its header list, so it stays at one heap address until the easy handle is finished with.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    HttpReplyCallback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle must already be out of the multi handle. It is cleaned up before the header list,
    // which curl uses without copying.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // Curl's body callback, called once per received chunk. A body of exactly maxBytes passes; the
    // chunk that would exceed it is dropped whole.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (transfer->response.size() + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;  // makes curl stop the transfer with a write error
        }
        transfer->response.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) logError("http: the transfer engine could not be created; every request will fail");
}

// Handles leave the multi handle first, then the transfers free them, then the multi handle goes.
// Callbacks still waiting are dropped uncalled. Without a multi handle active_ is empty, so the
// loop does nothing.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : active_) curl_multi_remove_handle(asMulti(multi_), transfer->easy);
    active_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

int CurlHttpClient::get(const std::string& url, const std::string& tag, HttpReplyCallback callback) {
    return start(HttpRequest{0, HttpMethod::Get, url, "", tag}, std::move(callback));
}

int CurlHttpClient::post(const std::string& url, const std::string& formBody, const std::string& tag,
                         HttpReplyCallback callback) {
    return start(HttpRequest{0, HttpMethod::Post, url, formBody, tag}, std::move(callback));
}

// Numbers rise in queue order, so ready_ stays sorted by sequence; the cutoff in poll() relies on
// that.
void CurlHttpClient::queue(Finished finished) {
    finished.sequence = nextSequence_++;
    ready_.push_back(std::move(finished));
}

void CurlHttpClient::fail(HttpRequest request, HttpReplyCallback callback, std::string error) {
    queue(Finished{std::move(request), std::move(callback), false, "", 0, std::move(error)});
}

int CurlHttpClient::start(HttpRequest request, HttpReplyCallback callback) {
    // The id is taken before anything can fail, so a failed start can also be cancelled or matched
    // by its id.
    request.id = nextId_++;
    const int id = request.id;
    if (!multi_) {
        fail(std::move(request), std::move(callback), "HTTP client unavailable");
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->maxBytes = options_.maxResponseBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        fail(std::move(request), std::move(callback), "could not create a transfer");
        return id;
    }
    CURL* easy = transfer->easy;
    bool ok = true;
    // One failed option leaves `ok` false for good, and the request is then answered as failed
    // instead of running half configured.
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count())));
    set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count())));
    set(curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer));
    set(curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()));
    // The body size is set before the body, because COPYPOSTFIELDS uses it to decide how much to
    // copy at that moment.
    if (request.method == HttpMethod::Post) {
        // A plain form post; no "Expect: 100-continue" round trip for longer bodies.
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        transfer->headers = curl_slist_append(transfer->headers,
                                              "Content-Type: application/x-www-form-urlencoded");
        set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
        set(curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str()));
    } else {
        set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    }
    if (!ok) {
        fail(std::move(request), std::move(callback), "request could not be set up");
        return id;
    }
    // Moving the request is fine now: curl has copied the URL and body strings.
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        fail(std::move(transfer->request), std::move(transfer->callback), "request could not be started");
        return id;
    }
    active_.emplace(id, std::move(transfer));
    return id;
}

// Looks among running transfers first, then among finished replies. A reply whose callback is
// running has already left ready_, so cancelling it from there returns false.
bool CurlHttpClient::cancel(int requestId) {
    auto it = active_.find(requestId);
    if (it != active_.end()) {
        curl_multi_remove_handle(asMulti(multi_), it->second->easy);
        active_.erase(it);
        return true;
    }
    for (auto ready = ready_.begin(); ready != ready_.end(); ++ready) {
        if (ready->request.id == requestId) {
            ready_.erase(ready);
            return true;
        }
    }
    return false;
}

void CurlHttpClient::collectFinished() {
    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        // The result is copied now because the message is no longer valid once its handle is
        // removed from the multi handle.
        const CURLcode result = message->data.result;
        if (!raw) continue;
        auto it = active_.find(raw->request.id);
        if (it == active_.end()) continue;
        // Ownership moves out of the map before the erase, which would otherwise destroy the
        // transfer still being read.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(asMulti(multi_), transfer->easy);

        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        Finished finished{std::move(transfer->request), std::move(transfer->callback), false, "",
                          static_cast<int>(status), ""};
        // Checked first, because the aborted write also reports a curl error that would hide the
        // real reason.
        if (transfer->tooLarge) {
            finished.error = "response larger than the allowed size";
        } else if (result != CURLE_OK) {
            finished.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
        } else {
            finished.text = std::move(transfer->response);
            // Redirects are not followed, so a 302 ends as a failure with "HTTP status 302", its
            // body still in `text`.
            finished.success = status >= 200 && status <= 299;
            if (!finished.success) finished.error = "HTTP status " + std::to_string(status);
        }
        queue(std::move(finished));
    }
}

void CurlHttpClient::poll() {
    if (multi_ && !active_.empty()) collectFinished();
    // One at a time: a callback may cancel a reply that is still waiting here. Replies queued
    // by the callbacks themselves wait for the next poll, so a request retried from its own
    // callback cannot keep this loop going.
    const unsigned long long cutoff = nextSequence_;
    // With sequences 3 and 4 waiting the cutoff is 5; a reply queued by a callback gets 5 or more
    // and stops the loop.
    while (!ready_.empty() && ready_.front().sequence < cutoff) {
        // Taken off the queue before the call, since the callback may itself change ready_.
        Finished finished = std::move(ready_.front());
        ready_.pop_front();
        if (finished.callback) {
            finished.callback(finished.request, finished.success, finished.text, finished.status, finished.error);
        }
    }
}

}  // namespace vek
