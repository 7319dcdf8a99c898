/*
 * Replaces whole hook structures with default-built ones and clears the single handlers with null,
 * so a field added to one of those structures is reset here too without a line of its own.
 */
#include "tests/client/support/player_hooks_reset.h"

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/mouse_input.h"
#include "game/play/player/player_control.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/relations/object_relations.h"
#include "game/state/settings/menu_options.h"

void DisconnectPlayerHooks() {
    SetSystemLineSink(nullptr);
    Service() = ServiceHooks{};
    Interface() = InterfaceHooks{};
    Dialogs() = DialogHooks{};
    Relations() = RelationSources{};
    SetAdapterTraits(AdapterTraits{});
    SetFlyingAllowed(nullptr);
    SetMouseScreenHandler(nullptr);
}
