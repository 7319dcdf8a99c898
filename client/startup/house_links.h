#pragma once

// Hands the client's house message builders and chat line to the house
// commands, and the inventory drag to the garden placement window; called
// once at start-up with the interface's other links.
void ConnectHouseMessages();
