#include "client/handlers/siege_store_header.h"

// Written by the siege store handlers, read by the purchase request.
SiegeStoreHeader SiegeStoreValues;
