#pragma once

#include <cstdint>

// What the slash commands and the chat filters need from the client above
// them: its protocol senders, its state words and the player's actions. The
// client hands these over at start-up. Every hook may be left null; the
// command then goes without that step (a null query reads as 0).
struct CommandHooks {
    // A "&" text command to the service; length counts the terminating zero.
    void (*sendTextCommand)(const char* text, int length) = nullptr;
    // One finished system line into the chat output.
    void (*systemLine)(const char* line) = nullptr;
    // The language setting of main.dat (0 the default language).
    int (*languageCode)() = nullptr;
    // 2 while the service link is open, 1 in an offline run.
    int (*connectionMode)() = nullptr;
    // The rule byte of the service's log-in reply.
    int (*serverRuleType)() = nullptr;
    // Ends the game loop (toDesktop: the player asked to leave to the desktop).
    void (*quit)(bool toDesktop) = nullptr;
    // Client messages.
    void (*sendMerchantBuy)(int item, int quantity) = nullptr;
    void (*sendDelveRequest)(int kind, int index) = nullptr;
    void (*sendUseRequest)(int slot, int mode) = nullptr;
    void (*sendInteract)(int value) = nullptr;          // message 122
    void (*sendDisembark)(int value) = nullptr;         // message 200
    void (*sendBonusesRequest)() = nullptr;
    void (*requestMasterLevel)(int level) = nullptr;
    // The name of the sub-area the player is in ("" or null for none).
    const char* (*subAreaName)() = nullptr;
};

void SetCommandHooks(const CommandHooks& hooks);
const CommandHooks& GetCommandHooks();

// The hooks' queries with their null defaults.
int CommandLanguageCode();
// A formatted system line through the hooks (1023 characters at most).
void CommandSystemMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
