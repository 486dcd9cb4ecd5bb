#pragma once
// The mail window's rules over plain data: the mail record of a list reply, the attachment
// list of a detail, and the collect and delete buttons by what is shown.

#include <optional>
#include <string>
#include <vector>

#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Value.h"

namespace vek::mail {

inline constexpr size_t kMaxMails = 500;
inline constexpr size_t kMaxAttachments = 64;
inline constexpr size_t kMaxTextBytes = 4096;

struct MailDetail {
    std::string content;  // UTF-8
    std::vector<GoodsEntry> props;
};

struct MailRecord {
    int Id = 0;
    std::string Title;  // UTF-8
    std::string Name;
    std::string Date;
    int Type = 0;  // 0 a letter, else a mail with attachments
    int Read = 0;
    int isGet = 0;
    std::optional<MailDetail> info;
};

// One element of "list"; missing or mistyped members read 0 or empty.
MailRecord mailRecordOf(ValueRef entry);
// The records of a reply's "list" (at most kMaxMails; not an array reads as empty).
std::vector<MailRecord> mailRecordsOf(ValueRef reply);

// The attachments of a detail's "attach": the currencies and points above 0 in their fixed
// order, then every goods of "props" whatever its count.
std::vector<GoodsEntry> mailAttachments(ValueRef attach);

struct MailButtons {
    bool sureShown = false;
    bool sureEnabled = false;
    std::string sureTitle;  // empty: unchanged
    bool delShown = false;
    bool operator==(const MailButtons&) const = default;
};
inline constexpr const char* kTextCollect = "领取";
inline constexpr const char* kTextCollected = "已领取";
// The buttons with nothing shown (null) or with `shown` shown.
MailButtons mailButtons(const MailRecord* shown);

}  // namespace vek::mail
