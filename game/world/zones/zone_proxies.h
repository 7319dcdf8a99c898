#pragma once

// The proxy zone of a zone, 0 outside 0..499 or when it has none.
int WldGetProxyZone(int zone);

// The proxy region of a region; the region itself when it has none.
int WldGetProxyRegion(int region);
// Records the proxy region of a region, as the zone table names it; a proxy
// of 0 removes it.
void WldSetProxyRegion(int region, int proxy);
