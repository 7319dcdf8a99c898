#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/object_ref.h"

class NiTexture;

// The textures of the files loaded through one stream, by file name, so that
// a texture named twice is loaded once.
class NiTexturePalette : public NiCountedObject {
public:
    explicit NiTexturePalette(bool bSearchGlobalList = false);
    ~NiTexturePalette() override;

    // The texture stored under the name; when there is none and the global
    // search is on, the first live source texture other than pkSkip whose
    // file name equals the name ignoring case; otherwise null.
    virtual NiTexture* GetTexture(const char* pcFileName, NiTexture* pkSkip) const;
    virtual void SetTexture(const char* pcFileName, NiTexture* pkTexture);
    virtual bool GetSearchGlobalList() const { return m_bSearchGlobalList; }

private:
    std::unordered_map<std::string, ObjectRef<NiTexture>> m_kTextures;
    bool m_bSearchGlobalList;
};
