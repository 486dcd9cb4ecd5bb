/*
 * Describes each platform call as plain data and renders it in two ways: url() and body() give the
 * encoded text to send, redacted() the text for logs. GET requests carry their fields in the
 * query, the two POST requests in the form. Both renderings read the same fields, so a field added
 * to a builder also shows up in the redacted text.
 */
#include "serverList/PlatformRequest.h"

namespace vek {

namespace {

// A secret field leaves its bare name without "=", so an account check for bob reads
// "user_name=bob&sn".
std::string describeFields(const std::vector<FormField>& fields) {
    std::string text;
    for (const FormField& field : fields) {
        if (!text.empty()) text += '&';
        text += percentEncode(field.name);
        if (isSecretField(field.name)) continue;
        text += '=';
        text += percentEncode(field.value);
    }
    return text;
}

}  // namespace

// Names are matched exactly; a new field with a secret value must be added here or redacted()
// prints it. "plat_args" belongs here because it carries the whole account message.
bool isSecretField(const std::string& name) {
    return name == "sn" || name == "plat_args" || name == "ticket" || name == "imei_ticket" || name == "password";
}

std::string PlatformRequest::url(const std::string& base) const {
    const std::string address = base + path;
    return query.empty() ? address : appendQuery(address, query);
}

std::string PlatformRequest::body() const { return encodeForm(form); }

std::string PlatformRequest::redacted(const std::string& base) const {
    std::string text = std::string(httpMethodName(method)) + " " + base + path;
    if (!query.empty()) {
        // A path that already contains "?" takes its fields after "&", so there is no second "?".
        text += path.find('?') == std::string::npos ? "?" : "&";
        text += describeFields(query);
    }
    if (!form.empty()) {
        text += " form ";
        text += describeFields(form);
    }
    return text;
}

PlatformRequest accountCheckRequest(const std::string& userName, const std::string& password) {
    // The values are positional: method, path, query, form, tag. Reordering the struct's members
    // would break each builder.
    return {HttpMethod::Get, "/user/usercheck.php", {{"user_name", userName}, {"sn", password}}, {}, ""};
}

PlatformRequest accountCreateRequest(const std::string& userName, const std::string& password) {
    return {HttpMethod::Get, "/user/usercreate.php", {{"user_name", userName}, {"sn", password}}, {}, ""};
}

PlatformRequest roleListRequest(const std::string& platType, ValueRef accountMessage) {
    return {HttpMethod::Post,
            "/user/plat_user_list.php?",
            {},
            {{"plat_type", platType}, {"plat_args", accountMessage.toStyledString()}},
            ""};
}

PlatformRequest lastInfoRequest(const std::string& appVersion) {
    return {HttpMethod::Get, "/user/lastinfo.php", {{"version", appVersion}}, {}, ""};
}

PlatformRequest serverListRequest(const std::string& appVersion) {
    return {HttpMethod::Get, "/user/serverlist.php", {{"version", appVersion}}, {}, ""};
}

// The one builder that fills the tag, with the server id that is also sent as a field.
PlatformRequest redirectRequest(const std::string& platType, const std::string& serverId,
                                const std::string& platName, ValueRef accountMessage) {
    return {HttpMethod::Post,
            "/user/plat_redirect.php?",
            {},
            {{"plat_type", platType},
             {"server_id", serverId},
             {"game_plat_name", platName},
             {"plat_args", accountMessage.toStyledString()}},
            serverId};
}

}  // namespace vek
