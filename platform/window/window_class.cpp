/*
 * Keeps the registered window classes in one list for the whole process; registering,
 * unregistering and lookup all search it by name, ignoring case. A lookup hands out a pointer into
 * a list node, so it stays good while other classes come and go and dies when its own class is
 * unregistered.
 */
#include "platform/window/window_class.h"

#include <strings.h>

#include <string>
#include <list>

namespace {

struct ClassRecord {
    std::string name;
    WNDCLASS windowClass;
};

std::list<ClassRecord>& Registry() {
    static std::list<ClassRecord> registry;
    return registry;
}

std::list<ClassRecord>::iterator Find(const char* className) {
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (strcasecmp(it->name.c_str(), className) == 0) return it;
    }
    return registry.end();
}

}  // namespace

bool RegisterClass(const WNDCLASS& windowClass) {
    if (windowClass.lpszClassName == nullptr || windowClass.lpszClassName[0] == '\0' ||
        windowClass.lpfnWndProc == nullptr)
        return false;
    if (Find(windowClass.lpszClassName) != Registry().end()) return false;
    ClassRecord record{windowClass.lpszClassName, windowClass};
    Registry().push_back(std::move(record));
    // The stored class must point at the record's own string, and only after the push, because
    // moving a short string can move its characters.
    Registry().back().windowClass.lpszClassName = Registry().back().name.c_str();
    return true;
}

bool UnregisterClass(const char* className) {
    if (className == nullptr) return false;
    auto it = Find(className);
    if (it == Registry().end()) return false;
    Registry().erase(it);
    return true;
}

const WNDCLASS* FindWindowClass(const char* className) {
    if (className == nullptr) return nullptr;
    auto it = Find(className);
    return it == Registry().end() ? nullptr : &it->windowClass;
}
