#pragma once

// The account name and password typed on the log-in screen (or given on the
// command line). Longer input is refused, so both always fit the log-in
// message with their terminators.

inline constexpr int kAccountNameLength = 20;
inline constexpr int kPasswordLength = 69;

struct LoginFieldsRecord {
    char accountName[kAccountNameLength + 1] = {};
    char password[kPasswordLength + 1] = {};
};
LoginFieldsRecord& LoginFields();

// Stores both fields; false (and nothing stored) when either is too long.
bool SetLoginFields(const char* accountName, const char* password);
// Overwrites the password with zeros.
void ClearLoginPassword();
