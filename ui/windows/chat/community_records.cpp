#include "ui/windows/chat/community_records.h"

#include <algorithm>

namespace {

void ReplaceQuoteMarks(std::string& field) {
    for (std::size_t at = field.find("(\")"); at != std::string::npos; at = field.find("(\")", at + 1))
        field.replace(at, 3, "\"");
}

}  // namespace

void SplitQuotedFields(std::vector<std::string>& fields, const char* text, const char* separator) {
    if (text == nullptr || separator == nullptr) return;
    fields.clear();
    const std::string sep(separator);
    std::string rest(text);
    while (!rest.empty()) {
        std::string field;
        if (rest[0] != '"') {
            const std::size_t end = sep.empty() ? std::string::npos : rest.find(sep);
            field = rest.substr(0, end);
            rest = end == std::string::npos ? std::string() : rest.substr(end + sep.size());
        } else {
            const std::size_t close = rest.find("\",", 1);
            if (close != std::string::npos) {
                field = rest.substr(1, close - 1);
                rest = rest.substr(std::min(rest.size(), close + 1 + sep.size()));
            } else {
                field = rest.size() >= 2 && rest.back() == '"' ? rest.substr(1, rest.size() - 2) : rest;
                rest.clear();
            }
        }
        ReplaceQuoteMarks(field);
        fields.push_back(std::move(field));
    }
}

void HandleCommunityRecord(const char* text) {
    std::vector<std::string> fields;
    SplitQuotedFields(fields, text, ",");
    // provisional: the full version hands the "P", "N", "TE", "E", "I", "TA", "A", "IA", "TF", "F", "TL" and "L" records to the community window's flat calls
}
