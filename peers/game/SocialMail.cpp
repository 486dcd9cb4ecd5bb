// The social area's mail (47, 48, 49, 61) over the role's own mails, kept as server-only state
// ("social"."mails"): [{"id", "type" (0 a letter, else a mail with attachments), "title",
// "text", "from", "date" (UTF-8), "attach" {"money", "gold", "energy", ..., "props": [{"id",
// "count"}]}, "read", "got", "follow": a mail that arrives at the front once this one's
// attachments are collected}]. Collecting sends money, gold, energy and the goods as one
// player-data change; a letter counts as collected, so only a collected mail is deleted.

#include "host/services/text/TextConversion.h"
#include "peers/game/SocialFactions.h"

namespace vek::gamepeer {

namespace {

// Serves a role's mailbox and checks the prepared mails. Each handler takes the role's mail array,
// and those that name one mail find it by id. The list only reads; opening, collecting and
// deleting build a complete new array and pass it on in a single Change, so a refused request
// leaves the stored mails as they were. Reading, collecting and deleting share one test of whether
// a mail is collected.
constexpr int kMailList = 47;
constexpr int kMailInfo = 48;
constexpr int kMailGift = 49;
constexpr int kMailDelete = 61;

// A role with no stored array gets an empty one, so callers loop and search without a null check.
Value mailsOf(const Role& role) {
    const ValueRef mails = role.state["social"]["mails"];
    return mails.isArray() ? Value(mails) : Value::array();
}

// A missing "type" counts as 0, so such a mail passes as collected even if it carries an "attach".
bool collected(ValueRef mail) { return mail["type"].asInt(0) == 0 || mail["got"].asInt(0) == 1; }

Value listed(ValueRef mail) {
    Value row = Value::object();
    row.set("id", mail["id"].asInt(0));
    row.set("n", UTF8ToGB2312(mail["title"].asString()));
    row.set("s", UTF8ToGB2312(mail["from"].asString()));
    row.set("d", UTF8ToGB2312(mail["date"].asString()));
    row.set("type", mail["type"].asInt(0));
    row.set("v", mail["read"].asInt(0));
    // Narrower than collected(): a letter gives 0 here, and only a mail with "type" other than 0
    // and "got" 1 gives 1.
    row.set("get", mail["type"].asInt(0) != 0 && mail["got"].asInt(0) == 1 ? 1 : 0);
    return row;
}

// The position of the mail the request's "i" names; none when the role has no such mail.
std::optional<size_t> mailAt(ValueRef mails, int id) {
    // The first match wins, so of two mails sharing an id the later one can't be reached.
    for (size_t k = 0; k < mails.size(); ++k) {
        if (mails[k]["id"].asInt(-1) == id) return k;
    }
    return std::nullopt;
}

Value mailList(Call& call) {
    const Value mails = mailsOf(*call.role);
    Value list = Value::array();
    for (size_t k = 0; k < mails.size(); ++k) list.append(listed(mails[k]));
    Value reply = Call::ok();
    reply.set("list", std::move(list));
    return reply;
}

Value mailInfo(Call& call) {
    const std::optional<int> id = call.intMember("i");
    if (!id) return call.badRequest();
    Value mails = mailsOf(*call.role);
    const std::optional<size_t> at = mailAt(mails, *id);
    if (!at) return call.refuse("邮件不存在");
    Value mail = Value(mails[*at]);
    mail.set("read", 1);
    Value read = Value::array();
    // The changed mail goes back at its old position, which keeps the list's order.
    for (size_t k = 0; k < mails.size(); ++k) read.append(k == *at ? mail : Value(mails[k]));
    call.apply(Change{}.remember("social", "mails", std::move(read)));

    Value info = Value::object();
    info.set("id", *id);
    info.set("title", UTF8ToGB2312(mail["title"].asString()));
    info.set("content", UTF8ToGB2312(mail["text"].asString()));
    // The same test guards mailDelete, so this flag and that refusal agree.
    info.set("canDelete", collected(mail) ? 1 : 0);
    info.set("attach", mail["attach"].isObject() ? Value(mail["attach"]) : Value::object());
    info.set("v", 1);
    Value reply = Call::ok();
    reply.set("info", std::move(info));
    return reply;
}

Value mailGift(Call& call) {
    const std::optional<int> id = call.intMember("i");
    if (!id) return call.badRequest();
    const Value mails = mailsOf(*call.role);
    const std::optional<size_t> at = mailAt(mails, *id);
    if (!at) return call.refuse("邮件不存在");
    // Stops a second payout: "got" is set in the same change that pays, so a repeated request ends
    // here. Letters end here too.
    if (collected(mails[*at])) return call.refuse("奖励已经领取");

    Value mail = Value(mails[*at]);
    const ValueRef attach = mails[*at]["attach"];
    const ValueRef base = call.role->record["gBase"];
    Change change;
    for (const char* purse : {"money", "gold", "energy"}) {
        // The change takes the new total, not the gain: 100 held and 50 attached sends 150. An
        // absent or negative amount leaves the purse out.
        const long long more = attach[purse].asInt64(0);
        if (more > 0) change.base(purse, Value(base[purse].asInt64(0) + more));
    }
    Value bag = Value(call.role->record["bag"]);
    const ValueRef props = attach["props"];
    // Each step starts from the bag the last one returned, so several goods, or one id listed
    // twice, add up.
    for (size_t k = 0; k < props.size(); ++k) bag = bagWith(bag, props[k]["id"].asInt(0), props[k]["count"].asInt64(0));
    if (props.size() > 0) change.set("bag", std::move(bag));

    // Taken from `mails` because `mail` loses its "follow" before the new list is built.
    const ValueRef follow = mails[*at]["follow"];
    // A follow mail whose id is already in the list is not added again.
    const bool refresh = follow.isObject() && !mailAt(mails, follow["id"].asInt(-1));
    mail.set("got", 1);
    mail.set("follow", Value());
    Value kept = Value::array();
    // Collecting B from [A, B] with follow F gives [F, A, B].
    if (refresh) kept.append(Value(follow));
    for (size_t k = 0; k < mails.size(); ++k) kept.append(k == *at ? mail : Value(mails[k]));
    change.remember("social", "mails", std::move(kept));
    // A mail that pays nothing changes only server state and sends no notice.
    if (!change.player.empty()) change.notice("g.base");
    call.apply(change);

    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("领取成功"));
    reply.set("refresh", refresh ? 1 : 0);
    return reply;
}

Value mailDelete(Call& call) {
    const std::optional<int> id = call.intMember("i");
    if (!id) return call.badRequest();
    const Value mails = mailsOf(*call.role);
    const std::optional<size_t> at = mailAt(mails, *id);
    if (!at) return call.refuse("邮件不存在");
    // Deleting now would lose the attachments and any "follow" still nested in the mail.
    if (!collected(mails[*at])) return call.refuse("尚未领取奖励");
    Value kept = Value::array();
    for (size_t k = 0; k < mails.size(); ++k) {
        if (k != *at) kept.append(Value(mails[k]));
    }
    call.apply(Change{}.remember("social", "mails", std::move(kept)));
    return Call::ok();
}

// Returns the first fault found, or an empty string. `where` grows with each nested "follow", so a
// fault reads like "7 mail 2 follow needs ...".
std::string checkMail(ValueRef mail, const std::string& where) {
    if (!mail.isObject() || !mail["id"].isInt() || !mail["title"].isString()) return where + " needs an \"id\" and a \"title\"";
    const ValueRef attach = mail["attach"];
    if (!attach.isNull() && !attach.isObject()) return where + " \"attach\" is not an object";
    const ValueRef props = attach["props"];
    for (size_t k = 0; k < props.size(); ++k) {
        if (!props[k]["id"].isInt() || !props[k]["count"].isInt()) return where + " holds a goods without \"id\" and \"count\"";
    }
    if (mail.has("follow")) return checkMail(mail["follow"], where + " follow");
    return "";
}

}  // namespace

std::string check_mail_data(ValueRef socialData) {
    std::string fault;
    socialData["roles"].forEachMember([&](const std::string& key, ValueRef role) {
        const ValueRef mails = role["state"]["mails"];
        // The walk over the roles isn't cut short, so once a fault is set the remaining roles are
        // passed over and the first message stays. A role without "mails" is valid.
        if (!fault.empty() || mails.isNull()) return;
        if (!mails.isArray()) {
            fault = key + " \"mails\" is not an array";
            return;
        }
        for (size_t k = 0; k < mails.size() && fault.empty(); ++k) fault = checkMail(mails[k], key + " mail " + std::to_string(k));
    });
    return fault;
}

void register_mail_commands(CommandTable& table) {
    table.add(kMailList, &mailList);
    table.add(kMailInfo, &mailInfo);
    table.add(kMailGift, &mailGift);
    table.add(kMailDelete, &mailDelete);
}

}  // namespace vek::gamepeer
