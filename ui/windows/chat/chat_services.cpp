/*
 * Keeps the one ChatServices table, built on first call, that callers share.
 */
#include "ui/windows/chat/chat_services.h"

ChatServices& ChatLinks() {
    static ChatServices services;
    return services;
}
