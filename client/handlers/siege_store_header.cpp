#include "client/handlers/siege_store_header.h"

// provisional: the siege store handler (codes 99 and 229) stores the header values of each store it shows
SiegeStoreHeader SiegeStoreValues;
