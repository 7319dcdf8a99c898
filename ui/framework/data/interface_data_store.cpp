/*
 * Keeps named values in one map per kind, each in a heap object the store owns. Adding an existing
 * key returns the same object, so pointers handed out earlier stay valid; lists are the exception
 * and are replaced. Lookups go by name, and ClearChangeMarks resets the marks of the six maps
 * together.
 */
#include "ui/framework/data/interface_data_store.h"

#include "ui/framework/data/timer_value.h"

// Constructor and destructor are defined here because the header only forward-declares TimerValue,
// and unique_ptr needs the complete type to delete one.
InterfaceDataStore::InterfaceDataStore() = default;

InterfaceDataStore::~InterfaceDataStore() = default;

ProgressValue* InterfaceDataStore::AddNumber(const std::string& kKey, float fMaximum, float fValue)
{
    auto& spValue = m_kNumbers[kKey];
    if (!spValue)
        spValue = std::make_unique<ProgressValue>();
    // An existing key gets the new limits too. The fields are written directly, not through Set,
    // so the value is not lowered to the maximum and the changed mark stays as it was.
    spValue->maximum = fMaximum;
    spValue->value = fValue;
    return spValue.get();
}

TimerValue* InterfaceDataStore::AddTimer(const std::string& kKey)
{
    auto& spValue = m_kTimers[kKey];
    if (!spValue)
        spValue = std::make_unique<TimerValue>();
    return spValue.get();
}

DataStoreText* InterfaceDataStore::AddText(const std::string& kKey)
{
    auto& spValue = m_kTexts[kKey];
    if (!spValue)
        spValue = std::make_unique<DataStoreText>();
    return spValue.get();
}

DataStoreColor* InterfaceDataStore::AddColor(const std::string& kKey)
{
    auto& spValue = m_kColors[kKey];
    if (!spValue)
        spValue = std::make_unique<DataStoreColor>();
    return spValue.get();
}

ListModel* InterfaceDataStore::AddList(const std::string& kKey, std::unique_ptr<ListModel> spList)
{
    auto& spValue = m_kLists[kKey];
    // This destroys the key's former list, so pointers to it must no longer be used. A null list
    // leaves the key registered, but FindList returns null for it.
    spValue = std::move(spList);
    return spValue.get();
}

ListModel* InterfaceDataStore::FindList(std::string_view kKey) const
{
    auto it = m_kLists.find(kKey);
    return it == m_kLists.end() ? nullptr : it->second.get();
}

ChatLineBuffer* InterfaceDataStore::AddChatBuffer(const std::string& kKey)
{
    auto& spValue = m_kChatBuffers[kKey];
    if (!spValue)
        spValue = std::make_unique<ChatLineBuffer>();
    return spValue.get();
}

ChatLineBuffer* InterfaceDataStore::FindChatBuffer(std::string_view kKey) const
{
    auto it = m_kChatBuffers.find(kKey);
    return it == m_kChatBuffers.end() ? nullptr : it->second.get();
}

DataStoreColor* InterfaceDataStore::FindColor(std::string_view kKey) const
{
    auto it = m_kColors.find(kKey);
    return it == m_kColors.end() ? nullptr : it->second.get();
}

ProgressValue* InterfaceDataStore::FindNumber(std::string_view kKey) const
{
    // Plain numbers come before timers, so a key present in both maps yields the plain number.
    if (auto it = m_kNumbers.find(kKey); it != m_kNumbers.end())
        return it->second.get();
    auto it = m_kTimers.find(kKey);
    return it == m_kTimers.end() ? nullptr : it->second.get();
}

DataStoreText* InterfaceDataStore::FindText(std::string_view kKey) const
{
    auto it = m_kTexts.find(kKey);
    return it == m_kTexts.end() ? nullptr : it->second.get();
}

void InterfaceDataStore::ClearChangeMarks()
{
    for (auto& kEntry : m_kNumbers)
        kEntry.second->changed = false;
    for (auto& kEntry : m_kTimers)
        kEntry.second->changed = false;
    for (auto& kEntry : m_kTexts)
        kEntry.second->changed = false;
    for (auto& kEntry : m_kColors)
        kEntry.second->changed = false;
    for (auto& kEntry : m_kLists)
        kEntry.second->ClearChanged();
    for (auto& kEntry : m_kChatBuffers)
        kEntry.second->ClearChanged();
}

int InterfaceDataStore::GetSelectedRow(const std::string& kListKey) const
{
    const ListModel* pkList = FindList(kListKey);
    return pkList ? pkList->GetSelectedRow() : -1;
}
