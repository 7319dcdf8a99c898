#pragma once

struct NetLinkBlock;

// The login screen's refusal lines after the service would not let the
// player into the world, shown until Escape (or the window closes or the
// link is lost).
void ShowEntryRefusal(NetLinkBlock& link);
