/*
 * Keeps one process-wide record of the typed account name and password, which is replaced as a
 * whole or not at all.
 */
#include "ui/pregame/screens/login_fields.h"

#include <cstring>

LoginFieldsRecord& LoginFields() {
    static LoginFieldsRecord fields;
    return fields;
}

bool SetLoginFields(const char* accountName, const char* password) {
    if (accountName == nullptr || password == nullptr ||
        std::strlen(accountName) > static_cast<std::size_t>(kAccountNameLength) ||
        std::strlen(password) > static_cast<std::size_t>(kPasswordLength)) {
        return false;
    }
    LoginFieldsRecord& fields = LoginFields();
    // Clearing the record first leaves no tail of a longer earlier password behind the new
    // terminator.
    fields = LoginFieldsRecord{};
    std::strcpy(fields.accountName, accountName);
    std::strcpy(fields.password, password);
    return true;
}

void ClearLoginPassword() {
    // Writing through volatile keeps the compiler from dropping the zeroing as dead stores.
    volatile char* password = LoginFields().password;
    for (int i = 0; i <= kPasswordLength; ++i) {
        password[i] = 0;
    }
}
