/*
 * Builds the requests of the character phase: slot lists, name checks, deletion and the list sent
 * back. The slot messages identify their realm by a letter appended to the account name from the
 * session, while the name messages share one layout and use the account name from the log-in
 * fields. SendSlotRequest and SendCharacterList also change the local slot tables, so calling them
 * has effects beyond the message.
 */
#include <cctype>
#include <string>

#include "client/messages/character_entry.h"
#include "client/messages/character_messages.h"
#include "client/messages/message_online.h"
#include "client/protocol/message_writer.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/state/player/player_session.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/screens/login_fields.h"

namespace {

constexpr int kNameMessageSize = 54;
constexpr int kNameFieldSize = 24;
constexpr int kParameter = 0xFFFE;
constexpr int kRealmTextSize = 20;
constexpr int kFirstEntryOffset = 24;

const char* PlayerAccountName() {
    return Session().records.name != nullptr ? Session().records.name->accountName : "";
}

// "<account name>-<letter>"; the writer cuts it to its field.
std::string AccountTextWithLetter(char letter) {
    return std::string(PlayerAccountName()) + '-' + letter;
}

// The zero character marks a realm without a letter; callers test for it and send nothing.
char RealmLetter(int realm) {
    switch (realm) {
        case 1: return 'S';
        case 2: return 'N';
        case 3: return 'H';
        default: return '\0';
    }
}

// The payload holds the cleaned name at 0, six bytes for the name as typed at 24 and the account
// name at 30, 54 bytes in all. Without typedCopy the middle field is not written.
void SendNameMessage(ClientCode code, const char* name, bool lowerCase, bool typedCopy) {
    char cleaned[kNameFieldSize];
    CleanCharacterName(name, lowerCase, cleaned, sizeof(cleaned));
    MessageWriter writer(kNameMessageSize);
    writer.Text(0, kNameFieldSize, cleaned);
    if (typedCopy) {
        writer.TextFilling(24, 6, name);
    }
    writer.Text(30, kNameFieldSize, LoginFields().accountName);
    writer.SendTcp(code, kParameter);
}

}  // namespace

// With lowerCase set, "Ann_Lee x" becomes "annleex". A null name gives an empty string, and the
// result is terminated whenever out has room for at least one character. Dropped characters do not
// count towards the limit.
void CleanCharacterName(const char* name, bool lowerCase, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) {
        return;
    }
    int n = 0;
    for (const char* c = name == nullptr ? "" : name; *c != '\0' && n < outSize - 1; ++c) {
        if (*c == ' ' || *c == '_') {
            continue;
        }
        out[n++] = lowerCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(*c))) : *c;
    }
    out[n] = '\0';
}

void SendMsg252() {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(28);
    writer.Text(0, kNameFieldSize, AccountTextWithLetter('X').c_str());
    writer.SendTcp(ClientCode::Character, kParameter);
}

void SendSlotRequest(int realm) {
    const char letter = RealmLetter(realm);
    if (!MessagesOnline() || letter == '\0') {
        return;
    }
    // The slots of all realms are reset here, not just those of the realm asked for, so names
    // shown from an earlier list are gone once this returns.
    for (SlotStatus& slot : Client().choice.slots) {
        slot.status = 1;
        slot.value = 3;
    }
    for (CharacterSlotRecord& record : CharacterSlots) {
        record.name[0] = '\0';
    }
    MessageWriter writer(28);
    writer.Text(0, kNameFieldSize, AccountTextWithLetter(letter).c_str());
    writer.SendTcp(ClientCode::Character, kParameter);
}

void SendNameCheck(const char* name) {
    NameCheckReplies& checks = Replies().nameChecks;
    if (!MessagesOnline()) {
        return;
    }
    // Language ids 4 and 5 keep the typed capitals; the other ids send the name in lower case.
    const bool lowerCase = Client().run.languageId != 4 && Client().run.languageId != 5;
    SendNameMessage(ClientCode::NameCheck203, name, lowerCase, true);
    SendNameMessage(ClientCode::NameCheck194, name, lowerCase, true);
    // Clearing both results means that a non-zero value found later was stored after this request.
    checks.check195 = 0;
    checks.check204 = 0;
}

void SendMsg205(const char* name) {
    if (MessagesOnline()) {
        SendNameMessage(ClientCode::NameMessage205, name, true, true);
    }
}

void SendDeleteCharacter(const char* name) {
    if (MessagesOnline()) {
        SendNameMessage(ClientCode::DeleteCharacter, name, true, false);
    }
}

void SendCharacterList(int realm, std::uint32_t value) {
    const char letter = RealmLetter(realm);
    if (!MessagesOnline() || letter == '\0') {
        return;
    }
    MessageWriter writer(kFirstEntryOffset + kSlotsPerRealm * kCharacterEntrySize);
    writer.Text(0, kRealmTextSize, AccountTextWithLetter(letter).c_str());
    // Realms count from 1 and their slots lie one after another: with ten slots each, realm 2
    // starts at index 10.
    const int first = (realm - 1) * kSlotsPerRealm;
    for (int i = 0; i < kSlotsPerRealm; ++i) {
        // Writing an entry clears the slot's pending delete flag or state before the message is
        // sent, so a repeated call does not carry the same operation again.
        WriteCharacterEntry(writer, kFirstEntryOffset + i * kCharacterEntrySize, CharacterSlots[first + i], value);
        Client().choice.slots[first + i].value = 1;
    }
    writer.SendTcp(ClientCode::CharacterList, kParameter);
}
