#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/ni_ptr_array.h"
#include "engine/core/stream/ni_block_group.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/core/stream/ni_stream_version.h"

class NiByteStream;
class NiPathResolver;
class NiTexture;
class NiTexturePalette;

// Reads and writes NIF files: a graph of engine objects, each created by its
// class name through the class factory, linked by indices into the file's
// object order. Game code makes one on the stack, loads a file or a memory
// buffer, takes the top-level objects and destroys the stream.
//
// A NIF file is outside input: every count is limited by the bytes that
// remain, every link, class index and group index is checked against its
// table, and a damaged file fails the load (error code 6) leaving no objects
// behind.
class NiObjectStream {
public:
    static constexpr uint32_t kNullLink = 0xFFFFFFFFu;
    static constexpr uint32_t kMaxPath = 260;

    NiObjectStream();
    NiObjectStream(const NiObjectStream&) = delete;
    NiObjectStream& operator=(const NiObjectStream&) = delete;
    virtual ~NiObjectStream();

    // Takes the rest of the input into memory and loads from there; the
    // input is left standing after the last byte the file took.
    virtual bool Load(NiByteStream* pkInput);
    // Reads the caller's buffer (not copied, not freed).
    virtual bool LoadBuffer(const char* pcData, uint32_t uiSize);
    virtual bool LoadFile(const char* pcName);
    virtual bool Save(NiByteStream* pkOutput);
    // Hands the written bytes to the caller, who frees them with delete[].
    virtual bool SaveBuffer(char*& pcData, uint32_t& uiSize);
    virtual bool SaveFile(const char* pcName);
    // Called before a file is opened.
    virtual void BeginFileAccess();

    // Enlisting: false when the object is already registered.
    virtual bool RegisterObject(NiObject* pkObject);
    // Replaces the table entry of the object being read; links to its index
    // then resolve to the substitute.
    virtual void SubstituteCurrent(NiObject* pkObject, bool bKeepLinkObject, bool bKeepAfterLinksObject);
    // kNullLink for null and for objects that were not enlisted.
    virtual uint32_t LinkID(const NiObject* pkObject) const;
    virtual void WriteLink(const NiObject* pkObject);

    // Top-level objects.
    void InsertTopObject(NiObject* pkObject);
    uint32_t GetTopCount() const { return m_kTopObjects.GetSize(); }
    NiObject* GetTopObject(uint32_t uiIndex) const { return m_kTopObjects.GetAt(uiIndex); }

    // The file being read.
    uint32_t GetFileVersion() const { return m_uiVersion; }
    uint32_t GetUserVersion() const { return m_uiUserVersion; }
    const char* GetFilePath() const { return m_acFilePath; }

    // Fixed-size little-endian fields. A short read fails the load and
    // yields 0.
    template <class T>
    bool Read(T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        if (m_uiInputLeft >= sizeof(T)) {
            value = FromLittleEndian<T>(m_pucInput);
            m_pucInput += sizeof(T);
            m_uiInputLeft -= sizeof(T);
            return true;
        }
        unsigned char aucBytes[sizeof(T)] = {};
        bool bRead = ReadBytes(aucBytes, sizeof(T));
        value = FromLittleEndian<T>(aucBytes);
        return bRead;
    }
    template <class T>
    void Write(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        unsigned char aucBytes[sizeof(T)];
        ToLittleEndian(value, aucBytes);
        WriteBytes(aucBytes, sizeof(T));
    }
    bool ReadBytes(void* pvBuffer, uint32_t uiCount);
    void WriteBytes(const void* pvBuffer, uint32_t uiCount);

    // Reads a u32 element count and checks that count elements of the given
    // byte size can still follow; otherwise fails the load and yields 0.
    bool ReadCount(uint32_t& uiCount, uint32_t uiElementBytes);
    // Fails the load unless count elements of the given size can follow.
    bool CheckCount(uint64_t uiCount, uint64_t uiElementBytes);

    // u32 byte count then the bytes; 0 or a count with the top bit set gives
    // null, any other a new heap text (delete[]).
    bool ReadString(char*& pcText);
    // Reads a string in place of the held text, which is freed.
    bool ReadStringReplacing(char*& pcHeld);
    void WriteString(const char* pcText);

    // Link recording during ReadBody, taken back in the same order during
    // ResolveLinks.
    void ReadLink();
    void ReadLinkList();
    void NoteLinkCount(uint32_t uiCount);
    NiObject* NextLinkedObject();
    uint32_t NextLinkCount();
    // The next linked object when it is null or a kind of the record; an
    // object of another class fails the load with the reason and gives null.
    NiObject* NextLinkedKindOf(const NiClassInfo* pkRecord, const char* pcReason);
    // The same, checked against T's record and viewed as T.
    template <class T>
    T* NextLinkedAs(const char* pcReason)
    {
        return static_cast<T*>(NextLinkedKindOf(&T::ms_kClassInfo, pcReason));
    }
    // During ResolveLinks: whether linking the owner's next link (still unset)
    // to the object closes a loop in a chain of next links; when it does
    // not, the link is remembered. A chain is answered in about constant
    // time, however long and whichever order the file lists it in.
    bool NextLinkClosesLoop(const NiObject* pkOwner, const NiObject* pkNext);
    // The next link list's objects in file order, each once, without nulls
    // and without those the list being filled already holds.
    template <class T, class List>
    std::vector<T*> NextLinkedDistinct(const char* pcReason, const List& kHeld)
    {
        std::unordered_set<const T*> kSeen;
        for (const auto& pkHeld : kHeld)
            kSeen.insert(&*pkHeld);
        const uint32_t uiCount = NextLinkCount();
        std::vector<T*> kObjects;
        for (uint32_t i = 0; i < uiCount; ++i) {
            T* pkObject = NextLinkedAs<T>(pcReason);
            if (pkObject && kSeen.insert(pkObject).second)
                kObjects.push_back(pkObject);
        }
        return kObjects;
    }

    // The allocation group of an index read from the file; 0 gives null and
    // an index past the group table fails the load.
    NiBlockGroup* GetGroup(uint32_t uiIndex);
    // 0 for null or a group not in the table.
    uint32_t GroupIndex(const NiBlockGroup* pkGroup) const;

    // Marks the load as failed with the damaged-file error; the first reason
    // is kept.
    void Fail(const char* pcReason);
    bool Failed() const { return m_bFailed; }

    // The stream owns its path resolver; null is ignored.
    void SetPathResolver(NiPathResolver* pkResolver);
    NiPathResolver* GetPathResolver() const { return m_pkResolver; }
    void SetTexturePalette(NiTexturePalette* pkPalette);
    NiTexturePalette* GetTexturePalette() const;
    NiTexture* FindTexture(const char* pcFileName, NiTexture* pkSkip = nullptr) const;
    void StoreTexture(const char* pcFileName, NiTexture* pkTexture);

protected:
    virtual bool ReadHeader();
    virtual bool WriteHeader();
    virtual bool ReadAll();
    virtual bool WriteAll();
    virtual void EnlistTops();
    virtual bool ReadTops();
    virtual void WriteTops();
    virtual bool ReadNamedObject();

private:
    struct Entry {
        ObjectRef<NiObject> m_spObject;
        ObjectRef<NiObject> m_spLinkObject;
        ObjectRef<NiObject> m_spAfterLinksObject;
        // The object this load created for the entry, null for objects
        // enlisted for writing. Only compared, never followed: a substitute
        // may have taken its place and released it.
        const NiObject* m_pkCreated = nullptr;
    };

    template <class T>
    static T FromLittleEndian(const unsigned char* pucBytes)
    {
        using U = std::conditional_t<sizeof(T) == 1, uint8_t,
                  std::conditional_t<sizeof(T) == 2, uint16_t,
                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U uiBits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            uiBits = static_cast<U>(uiBits | static_cast<U>(static_cast<U>(pucBytes[i]) << (8 * i)));
        T value;
        std::memcpy(&value, &uiBits, sizeof(T));
        return value;
    }
    template <class T>
    static void ToLittleEndian(T value, unsigned char* pucBytes)
    {
        using U = std::conditional_t<sizeof(T) == 1, uint8_t,
                  std::conditional_t<sizeof(T) == 2, uint16_t,
                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U uiBits;
        std::memcpy(&uiBits, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            pucBytes[i] = static_cast<unsigned char>(uiBits >> (8 * i));
    }

    // A class name as the class table and a named object hold it; fails on
    // one that is too long.
    bool ReadClassName(std::string& kName);
    bool ReadClassTable();
    bool ReadGroups();
    void WriteClassTable();
    void WriteGroups();
    bool CheckLink(uint32_t uiLink);
    void ApplyOldUpdateFlags();
    // Releasing the object table after a load releases every scene object
    // the top objects do not reach. When that takes a parent away from a
    // scene object that something still holds, the plain pointers into its
    // scene (a skin's bones, a portal's room) are left dangling. The first
    // holds, across the release, every scene object with a parent that
    // something else holds too; the second tells whether one of them
    // outlived its parent.
    std::vector<ObjectRef<NiObject>> HoldSceneChildren() const;
    static bool SceneChildOrphaned(const std::vector<ObjectRef<NiObject>>& kChildren);
    // Whether the linked scene objects' parents run in a loop: one walk up
    // from each, none past an object an earlier walk reached.
    bool SceneParentsLoop() const;
    void ClearObjectTable();
    void AppendCreated(NiObject* pkObject);
    void DetachCreatedObjects();
    void DropGroupUses();
    bool FailWith(NiStreamError eCode, const char* pcText);
    // Reads the header's text line from the input, as NiByteStream::ReadLine.
    void ReadHeaderLine(char* pcLine, uint32_t uiSize);
    void SetFilePath(const char* pcName);

    NiPtrArray<NiBlockGroup> m_kGroups;
    uint32_t m_uiVersion = 0;
    uint32_t m_uiUserVersion = 0;
    char m_acFilePath[kMaxPath] = {};
    NiPathResolver* m_pkResolver = nullptr;
    std::vector<Entry> m_kObjects;
    uint32_t m_uiObjectCount = 0;
    NiRefPtrArray<NiObject> m_kTopObjects;
    // The input of a load, taken into memory whole: the bytes not read yet.
    // A failed load has none left.
    const unsigned char* m_pucInput = nullptr;
    uint64_t m_uiInputLeft = 0;
    NiByteStream* m_pkOutput = nullptr;
    std::vector<uint32_t> m_kLinkIDs;
    size_t m_uiLinkIDPos = 0;
    std::vector<uint32_t> m_kLinkCounts;
    size_t m_uiLinkCountPos = 0;
    std::unordered_map<const NiObject*, uint32_t> m_kObjectIndices;
    // For each object whose next link was resolved, an object further along
    // its chain; the chain's end is linked onward to nothing.
    std::unordered_map<const NiObject*, const NiObject*> m_kChainOnward;
    ObjectRef<NiTexturePalette> m_spPalette;
    // An object replaced while its own body was read, kept until that body ends.
    ObjectRef<NiObject> m_spSubstituted;
    uint32_t m_uiReadPos = 0;
    uint32_t m_uiLinkPos = 0;
    uint32_t m_uiAfterPos = 0;
    bool m_bFailed = false;
    bool m_bWriteFailed = false;
};
