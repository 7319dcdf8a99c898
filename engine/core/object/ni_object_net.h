#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/ni_object.h"

class NiExtraData;
class NiTimeController;

// Base of every named engine object: a name, a list of extra data kept in
// ascending byte order of their names (no two equal), and a chain of time
// controllers.
class NiObjectNET : public NiObject {
    NI_DECLARE_CLASS(NiObjectNET);

public:
    // How copies are named: 0 unnamed, 1 the same name, 2 the name and "$".
    static void SetCloneNameMode(uint32_t uiMode) { ms_uiCloneNameMode = uiMode; }
    static uint32_t GetCloneNameMode() { return ms_uiCloneNameMode; }

    NiObjectNET();
    ~NiObjectNET() override;

    void SetName(const char* pcName);
    const char* GetName() const { return m_pcName; }

    // Extra data.
    NiExtraData* FindExtraData(const char* pcName) const;
    // The first extra data that is a kind of the given class, or null.
    NiExtraData* FindExtraDataOfKind(const NiClassInfo* pkRecord) const;
    bool AddExtraData(NiExtraData* pkExtra);
    bool AddExtraDataNamed(const char* pcName, NiExtraData* pkExtra);
    bool RemoveExtraData(const char* pcName);
    bool RemoveExtraDataAt(uint32_t uiIndex);
    void RemoveAllExtraData();
    bool ReserveExtraData(uint32_t uiCount);
    uint32_t GetExtraDataCount() const { return m_uiExtraCount; }
    NiExtraData* GetExtraDataAt(uint32_t uiIndex) const
    {
        return uiIndex < m_uiExtraCount ? m_ppkExtra[uiIndex] : nullptr;
    }

    // Controllers.
    NiTimeController* GetControllers() const;
    void SetControllers(NiTimeController* pkController);
    void PushController(NiTimeController* pkController);
    void RemoveController(NiTimeController* pkController);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;
    void AfterLinks(NiObjectStream& kStream) override;
    void DetachLinks() override;

protected:
    void CopyInto(NiObjectNET* pkCopy, NiCopyContext& kContext) const;

private:
    static uint32_t ms_uiCloneNameMode;

    void NameUnnamed(NiExtraData* pkExtra) const;
    bool InsertSorted(NiExtraData* pkExtra);
    // AddExtraData for each item in order, sorting once at the end, so that
    // a long list loads in n log n whatever the order of its names.
    void AddExtraDataInOrder(const std::vector<NiExtraData*>& kItems);

    char* m_pcName = nullptr;
    ObjectRef<NiTimeController> m_spControllers;
    NiExtraData** m_ppkExtra = nullptr;
    uint32_t m_uiExtraCount = 0;
    uint32_t m_uiExtraCapacity = 0;
    // The first extra data of an old file's chain, between the link pass and
    // the after-links pass.
    NiExtraData* m_pkOldExtraChain = nullptr;
};
