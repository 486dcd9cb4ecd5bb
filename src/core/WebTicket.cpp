/*
 * Builds the MD5 ticket of a web request and strips tickets from addresses meant for a log. The
 * redaction walks the query field by field and leaves the address before it and the fragment
 * behind it unchanged.
 */
#include "core/WebTicket.h"

#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/services/crypto/Md5.h"
#include "host/services/http/UrlEncoding.h"

namespace vek {

std::string webTicket(const std::string& platName, long long unixSeconds, const std::string& loginTicket) {
    return md5Hex(platName + std::to_string(unixSeconds) + loginTicket);
}

WebTicketStamp webTicketNow() {
    const VekMgr& mgr = shareVekMgr();
    WebTicketStamp stamp;
    stamp.time = deviceUnixTime();
    // Hashes the stored time instead of reading the clock again, so ticket and time agree.
    stamp.ticket = webTicket(mgr.m_game_plat_name, stamp.time, mgr.m_loginTicket());
    return stamp;
}

std::string redactedTicketUrl(std::string_view url) {
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    const size_t fragment = url.find('#', query);
    const std::string_view fields = url.substr(query + 1, fragment == std::string_view::npos ? std::string_view::npos
                                                                                               : fragment - query - 1);
    std::string out(url.substr(0, query + 1));
    size_t start = 0;
    // With `<=` an empty query or last field still gets its turn; after the last field, start is
    // size + 1 and the loop ends.
    while (start <= fields.size()) {
        size_t end = fields.find('&', start);
        if (end == std::string_view::npos) end = fields.size();
        const std::string_view piece = fields.substr(start, end - start);
        const size_t equals = piece.find('=');
        const std::string_view name = piece.substr(0, equals);
        // The name is decoded for the comparison only, so "%74icket=x" is cut too, to "%74icket".
        out.append(percentDecode(name) == "ticket" ? name : piece);
        if (end < fields.size()) out += '&';
        start = end + 1;
    }
    if (fragment != std::string_view::npos) out.append(url.substr(fragment));
    return out;
}

}  // namespace vek
