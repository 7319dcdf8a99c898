#pragma once

// The proxy zone of a zone, 0 outside 0..499 or when it has none.
int WldGetProxyZone(int zone);
