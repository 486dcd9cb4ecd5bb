#pragma once
// What the host is told at start: the build's channel, the remote addresses and the secrets
// of this installation. Secrets come from the environment or the platform's store, never from
// the repository; nothing here is ever logged.

#include <string>

#include "core/VekDefine.h"

namespace vek {

struct Settings {
    int quDaoType = QD_WIN;
    std::string platUrl;      // platform web service base address (m_plat_url)
    std::string manageUrl;    // management base address (m_manage_url)
    std::string domainUrl;    // game-tools web server; getDomain() gives its host and port
    std::string loginTicket;  // secret shared with the platform (m_loginTicket)
    // The string table (a JSON object of key -> UTF-8 text); empty: "data/string.data" of the
    // resources folder (DataMap::resourceDir()).
    std::string stringTableFile;
    // Seconds the game connection may stay silent: keep-alive pings go out after half of it, and
    // a connection that answers nothing for all of it is lost.
    int idleSeconds = 30;

    // From the environment: VEK_QUDAO (a whole number, else QD_WIN), VEK_PLAT_URL,
    // VEK_MANAGE_URL, VEK_DOMAIN_URL, VEK_LOGIN_TICKET, VEK_STRING_TABLE; unset ones stay empty.
    // VEK_IDLE_SECONDS: 2 to 3600, else 30.
    static Settings fromEnvironment();
};

}  // namespace vek
