/*
 * Handles the commands that bind keys to quickbar slots, remove those bindings and switch
 * quickbars on or off. Bind and unbind read a place through ReadPlace, and it must pass Valid
 * before it is used. Typed numbers count from 1.
 */
#include <strings.h>

#include "game/play/input/quick_binds.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/local_commands.h"
#include "util/string_table.h"

namespace {

constexpr int kBanks = 10;
constexpr int kSlots = 10;
constexpr int kQuickbars = 3;

struct BindPlace {
    int bank = 0;
    int slot = 0;
    int quickbar = 0;

    bool Valid() const {
        return bank >= 1 && bank <= kBanks && slot >= 1 && slot <= kSlots && quickbar >= 1 && quickbar <= kQuickbars;
    }
};

// Bank, slot and quickbar from words 1-3; a quickbar of 0 (or none) is 1.
BindPlace ReadPlace(const CommandWord* words) {
    // Word 3 is read whatever the count, so the records must be cleared ones: "/qbind 3 7" gives
    // bank 3, slot 7 and quickbar 0, which becomes 1. A missing bank or slot stays 0 and fails
    // Valid.
    BindPlace place{CommandNumber(words[1]), CommandNumber(words[2]), CommandNumber(words[3])};
    if (place.quickbar == 0) place.quickbar = 1;
    return place;
}

void InvalidPlace() {
    CommandSystemMessage("%s", GetGameText("Invalid bank/slot (must be a number between 1-10) or quickbar (not greater than 3) for quickbinding", 1763));
}

}  // namespace

void QuickBindCommand(const CommandWord* words, int count) {
    if (count == 3 || count == 4) {
        const BindPlace place = ReadPlace(words);
        if (!place.Valid()) {
            InvalidPlace();
            return;
        }
        RequestQuickBindRecording(place.bank, place.slot, place.quickbar);
        CommandSystemMessage("Recording Next Keypress for bank %d slot %d quickbar %d.", place.bank, place.slot, place.quickbar);
        return;
    }
    // The command alone just lists the binds; a wrong word count lists them and adds the usage.
    ListQuickBinds();
    if (count == 2 || count >= 5) {
        CommandSystemMessage("Usage: /qbind [[qbar bank#] [qbar slot#] [qbar#(defaults to 1)]");
        CommandSystemMessage("Example: \"/qbind 1 2 1\" to bind quickbar bank #1 slot #2 in bar #1 to a key.");
    }
}

void QuickUnbindCommand(const CommandWord* words) {
    // Tested first and as a whole word, since ReadPlace would read "all" as bank 0 and the place
    // would be refused.
    if (strcasecmp(words[1].text, "all") == 0) {
        ClearAllQuickBinds();
        return;
    }
    const BindPlace place = ReadPlace(words);
    if (!place.Valid()) {
        InvalidPlace();
        return;
    }
    // The quickbar comes first here, unlike in RequestQuickBindRecording.
    UnbindQuickKey(place.quickbar, place.bank, place.slot);
}

void QuickbarCommand(const CommandWord* words, int count) {
    if (count != 3) {
        CommandSystemMessage("Usage: /quickbar [quickbar#(1-3)] [1/0(1=on, 0=off)]");
        CommandSystemMessage("Example: \"/quickbar 2 0\" to disable quickbar #2.");
        return;
    }
    int quickbar = CommandNumber(words[1]);
    // Text that is no number also reads as 0 and so means quickbar 1.
    if (quickbar == 0) quickbar = 1;
    const int state = CommandNumber(words[2]);
    if (quickbar < 1 || quickbar > kQuickbars || (state != 0 && state != 1)) {
        CommandSystemMessage("Invalid quickbar (not greater than max quickbars) or state (must be a 1 or 0) for quickbar enable/disable");
        return;
    }
    // This call counts quickbars from 0, so "/quickbar 2 0" passes 1 and 0.
    IFM_SetQuickbarEnabled(quickbar - 1, state);
}
