#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The icons that dockable icon controls show: up to 50 distinct objects
// (kind and source), each shared by the windows that show it.
class DockableIconTable {
public:
    static constexpr int kEntries = 50;
    static constexpr size_t kTextSize = 16;
    static constexpr int kUseEvent = 288;

    struct Entry {
        int32_t kind = -1;
        int32_t source = -1;
        int32_t useCount = 0;
        int32_t value = 0;
        int32_t icon = -1;
        int32_t textKind = 0;
        char text[kTextSize] = {};
    };
    // A control that shows an entry: its control id (the owner) in its
    // window.
    struct User {
        int32_t owner = 0;
        int32_t windowId = 0;
        int32_t entry = 0;
        bool operator==(const User&) const = default;
    };

    // The entry showing the kind and source, shared when it exists already,
    // else the first free one; -1 when all are in use (the full-table line
    // is printed then).
    int AddDockableIcon(int32_t iOwner, int32_t iWindowId, int32_t iKind, int32_t iSource);
    // Removes that user record and lowers its entry's use count; a record
    // not kept changes nothing.
    void RemoveDockableIconUser(const User& kUser);
    // The event (288 for a negative one) with the entry's kind and source
    // as its two parameters, the order in which a quick bar slot's use
    // reaches the event dispatch; false for an entry not in use.
    bool FireDockableIcon(int iEntry, int32_t iEvent, int32_t iWindowId, int32_t iControlId) const;
    // An entry in use, else none.
    const Entry* GetDockableIcon(int iEntry) const;
    bool SetDockableIconValue(int iEntry, int32_t iValue);
    int32_t GetDockableIconValue(int iEntry) const;
    const std::vector<User>& GetUsers() const { return m_kUsers; }

private:
    std::array<Entry, kEntries> m_kEntries{};
    std::vector<User> m_kUsers;
};

// The icon of a docked object and, for some kinds, its text; -1 when the
// kind or value has none. Items (kind 9) are named by their inventory slot:
// 0-3 and 7-9, and the backpack and saddlebags 40-109.
int LookUpDockIcon(size_t uiTextSize, int32_t iKind, int32_t iValue, int32_t& iTextKind, char* pcText);
