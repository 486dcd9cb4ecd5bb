#pragma once
// The ticket of the requests to the game-tools web server: the lower-case hex MD5 of the
// platform account name, a Unix time in whole seconds as decimal text and the login ticket,
// joined without separators. It goes out as "ticket" beside the same time as "time"; a log
// only ever sees the address with the ticket's value left out.

#include <string>
#include <string_view>

namespace vek {

std::string webTicket(const std::string& platName, long long unixSeconds, const std::string& loginTicket);

// A ticket for a request sent now: the device clock's time and the game manager's account
// name (m_game_plat_name) and login ticket.
struct WebTicketStamp {
    long long time = 0;
    std::string ticket;
};
WebTicketStamp webTicketNow();

// `url` with the value (and its "=") of every query field named "ticket" left out.
std::string redactedTicketUrl(std::string_view url);

}  // namespace vek
