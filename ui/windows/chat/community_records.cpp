/*
 * Cuts a comma-separated record into text fields and hands them, by the tag in the first field, to
 * one interface call. The splitter works on a shrinking copy of the text and turns quote marks
 * back field by field. The record handler then checks the number of fields before it reads a
 * value, because its number helper indexes the list without a check. Nothing is kept between
 * records.
 */
#include "ui/windows/chat/community_records.h"

#include <algorithm>
#include <string_view>

#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "util/text/number_text.h"

namespace {

constexpr int kMembersPerPage = 10;

// Turns each three-character mark into one quote, so say (")hi(") becomes say "hi". A field
// without the mark returns early and is not rebuilt.
void ReplaceQuoteMarks(std::string& field) {
    constexpr std::string_view kMark = "(\")";
    if (field.find(kMark) == std::string::npos) return;
    std::string replaced;
    for (std::size_t at = 0; at < field.size();) {
        if (std::string_view(field).substr(at, kMark.size()) == kMark) {
            replaced += '"';
            at += kMark.size();
        } else {
            replaced += field[at++];
        }
    }
    field = std::move(replaced);
}

}  // namespace

// Null arguments return before the clear, so the list then keeps what it held. A separator at the
// very end adds no empty field: "a,b," gives a and b, while "a,,b" gives a, an empty field and b.
void SplitQuotedFields(std::vector<std::string>& fields, const char* text, const char* separator) {
    if (text == nullptr || separator == nullptr) return;
    fields.clear();
    const std::string sep(separator);
    std::string rest(text);
    while (!rest.empty()) {
        std::string field;
        if (rest[0] != '"') {
            // An empty separator would be found at 0 and never shorten rest, so the loop would not
            // end; the whole rest becomes one field instead.
            const std::size_t end = sep.empty() ? std::string::npos : rest.find(sep);
            field = rest.substr(0, end);
            rest = end == std::string::npos ? std::string() : rest.substr(end + sep.size());
        } else {
            // The search starts at 1 to pass the opening quote. In "a,b",c the closing quote is at
            // 4, so the field is a,b and rest goes on at 6 with c.
            const std::size_t close = rest.find("\",", 1);
            if (close != std::string::npos) {
                field = rest.substr(1, close - 1);
                rest = rest.substr(std::min(rest.size(), close + 1 + sep.size()));
            } else {
                // For the last field the closing quote has no comma behind it. The size test keeps
                // a lone quote from counting as both ends, and an unclosed field keeps its opening
                // quote.
                field = rest.size() >= 2 && rest.back() == '"' ? rest.substr(1, rest.size() - 2) : rest;
                rest.clear();
            }
        }
        ReplaceQuoteMarks(field);
        fields.push_back(std::move(field));
    }
}

// Rounds up: 0 members take 0 pages, 10 take 1 and 11 take 2.
int CommunityPages(int members) { return (members + kMembersPerPage - 1) / kMembersPerPage; }

void HandleCommunityRecord(const char* text) {
    std::vector<std::string> fields;
    SplitQuotedFields(fields, text, ",");
    if (fields.empty()) return;
    const std::string& tag = fields[0];
    const auto number = [&](std::size_t i) { return ParseInt(fields[i].c_str()); };
    const auto has = [&](std::size_t count) { return fields.size() >= count; };
    if ((tag == "TE" || tag == "TA") && has(4)) {
        const int members = number(2);
        (tag == "TE" ? IFM_SetGuildMemberCount : IFM_SetAllianceMemberCount)(members, number(1),
                                                                                CommunityPages(members));
    } else if (tag == "E" && has(10)) {
        IFM_SetGuildMemberRow(number(1), fields[3].c_str(), number(4), number(5), number(6), number(7),
                              fields[8].c_str(), fields[9].c_str());
    } else if (tag == "A" && has(10)) {
        IFM_SetAllianceMemberRow(number(1), fields[3].c_str(), number(4), number(5), number(7), fields[8].c_str(),
                                 fields[9].c_str());
    } else if ((tag == "F" || tag == "L") && has(6)) {
        (tag == "F" ? IFM_SetFriendRow : IFM_SetLfGuildRow)(number(1), fields[2].c_str(), number(3), number(4),
                                                             fields[5].c_str());
    } else if (tag == "P" && has(7)) {
        IFM_SetCommunityButtons(number(4), number(1), number(2), number(3), number(5), number(6));
    } else if (tag == "N" && has(5)) {
        IFM_SetNewsEntry(number(2), number(1), fields[3].c_str(), fields[4].c_str());
    } else if (tag == "I" && has(12)) {
        IFM_SetGuildInfo(number(2), number(1), number(3), number(4), number(5), number(6), number(7), number(8),
                         fields[9].c_str(), fields[10].c_str(), fields[11].c_str());
    } else if (tag == "IA" && has(3)) {
        IFM_SetAllianceInfo(fields[1].c_str(), fields[2].c_str());
    } else if (tag == "TF") {
        IFM_ClearFriendRows();
    } else if (tag == "TL") {
        IFM_ClearLfGuildRows();
    }
}
