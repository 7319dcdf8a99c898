#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/data/chat_line_buffer.h"
#include "util/text_table/list_model.h"

struct TimerValue;

// A named number of the interface's data store with its changed mark.
struct ProgressValue {
    bool changed = false;
    float maximum = 0.0f;
    float value = 0.0f;

    // The value, lowered to the maximum (no lower bound); marks it changed.
    void Set(float fValue)
    {
        value = fValue > maximum ? maximum : fValue;
        changed = true;
    }
};

// A named text of the data store with its changed mark.
struct DataStoreText {
    bool changed = false;
    std::string text;
};

// A named colour of the data store with its changed mark.
struct DataStoreColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool changed = false;
    int paletteIndex = 0;
};

// The interface's store of named values: game code writes them, controls
// bound by name redraw when a value carries its changed mark.
class InterfaceDataStore {
public:
    InterfaceDataStore();
    ~InterfaceDataStore();

    // The interface manager registers the keys of its windows
    // (RegisterInterfaceValues); the pre-game screens register their own.
    ProgressValue* AddNumber(const std::string& kKey, float fMaximum, float fValue);
    // A timer number; FindNumber finds it under its key.
    TimerValue* AddTimer(const std::string& kKey);
    DataStoreText* AddText(const std::string& kKey);
    DataStoreColor* AddColor(const std::string& kKey);
    ListModel* AddList(const std::string& kKey, std::unique_ptr<ListModel> spList);
    ChatLineBuffer* AddChatBuffer(const std::string& kKey);
    // None for a key that is not registered.
    ProgressValue* FindNumber(std::string_view kKey) const;
    DataStoreText* FindText(std::string_view kKey) const;
    DataStoreColor* FindColor(std::string_view kKey) const;
    ListModel* FindList(std::string_view kKey) const;
    ChatLineBuffer* FindChatBuffer(std::string_view kKey) const;
    // The selected row of a list value, -1 when none.
    int GetSelectedRow(const std::string& kListKey) const;
    void ClearChangeMarks();

    // The number of full vault pages of 20 slots the last vault fill wrote.
    int vaultPageCount = 0;

private:
    std::map<std::string, std::unique_ptr<ProgressValue>, std::less<>> m_kNumbers;
    std::map<std::string, std::unique_ptr<TimerValue>, std::less<>> m_kTimers;
    std::map<std::string, std::unique_ptr<DataStoreText>, std::less<>> m_kTexts;
    std::map<std::string, std::unique_ptr<DataStoreColor>, std::less<>> m_kColors;
    std::map<std::string, std::unique_ptr<ListModel>, std::less<>> m_kLists;
    std::map<std::string, std::unique_ptr<ChatLineBuffer>, std::less<>> m_kChatBuffers;
};
