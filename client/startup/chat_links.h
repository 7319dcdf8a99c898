#pragma once

// Hands the chat pipeline the service link, the game state, the account's
// privilege and the current target.
void ConnectChatHooks();
