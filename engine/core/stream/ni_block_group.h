#pragma once

#include <cstdint>

// One allocation block shared by the objects of one group of a NIF file. Each
// object that belongs to the group and each array carved from it holds one
// use; the last release frees the block and the group.
class NiBlockGroup {
public:
    explicit NiBlockGroup(uint32_t uiSize) : m_uiSize(uiSize) {}
    NiBlockGroup(const NiBlockGroup&) = delete;
    NiBlockGroup& operator=(const NiBlockGroup&) = delete;
    ~NiBlockGroup() { delete[] m_pcBuffer; }

    uint32_t GetSize() const { return m_uiSize; }
    void SetSize(uint32_t uiSize) { m_uiSize = uiSize; }

    // The next uiBytes of the block, starting on a 4-byte boundary, or null
    // when they do not fit (the caller then allocates on its own). The block
    // is allocated with the group's size at the first carve, so a group
    // named by a file but never used costs nothing.
    void* Carve(uint32_t uiBytes);

    void AddUser() { ++m_uiUsers; }
    // Frees the group when its last user leaves.
    void RemoveUser();
    uint32_t GetUsers() const { return m_uiUsers; }

private:
    uint32_t m_uiSize;
    uint32_t m_uiCapacity = 0;
    uint32_t m_uiUsed = 0;
    uint32_t m_uiUsers = 0;
    char* m_pcBuffer = nullptr;
};
