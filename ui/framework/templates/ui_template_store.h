#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/draw/canvas_source.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/window_def.h"

class UIFont;
class UIImageElement;
class UITexture;

// Template names compare without regard to ASCII case.
struct TemplateNameLess {
    bool operator()(const TemplateName& a, const TemplateName& b) const;
};

// The templates of one kind by name. Inserting a name that is there
// replaces its value; the last definition wins.
template <class Value>
class TemplateCollection {
public:
    // False (nothing stored) for an empty name.
    bool Insert(const char* pcName, Value kValue);
    void Remove(const char* pcName);
    // None when absent.
    const Value* Find(const char* pcName) const;

private:
    std::map<TemplateName, Value, TemplateNameLess> m_kValues;
};

// The interface's named fonts, textures, canvases and control and window
// templates, filled from the template files.
class UITemplateStore : public CanvasSource {
public:
    UITemplateStore();
    ~UITemplateStore() override;
    UITemplateStore(const UITemplateStore&) = delete;
    UITemplateStore& operator=(const UITemplateStore&) = delete;

    // Reads the main file "folder/file" and its includes, adds the default
    // window "notfound" and chooses the default font by the text size.
    void LoadTemplateFile(const char* pcFileName, const char* pcFolder, const char* pcIncludeFolder,
                          const char* pcResourceFolder, int iTextSize);

    void AddFont(const char* pcName, std::unique_ptr<UIFont> spFont);
    void AddTexture(const char* pcName, UITexture* pkTexture);
    void AddCanvas(const char* pcName, UIImageElement* pkCanvas);
    void AddWindowTemplate(const char* pcName, std::unique_ptr<WindowDef> spDef);
    // The add operation of a control template record kind.
    template <class Record>
    void AddTemplate(const char* pcName, std::unique_ptr<Record> spRecord);

    UIFont* FindFont(const char* pcName) const;
    // The texture under the name, which may itself be none; a missing name
    // other than "none" is logged.
    UITexture* FindTexture(const char* pcName) const;
    // The texture collection's entry without a message.
    UITexture* FindTextureQuietly(const char* pcName) const;
    // The canvas with one more reference for the caller.
    ObjectRef<UIImageElement> FindCanvas(const char* pcName) const override;
    template <class Record>
    const Record* FindTemplate(const char* pcName) const;
    // The named window template, else the default "notfound" one.
    const WindowDef* FindWindowTemplate(const char* pcName) const;

    UIFont* GetDefaultFont() const { return m_pkDefaultFont; }
    // The files the store's system-face fonts open their faces through; they
    // stay open while the store lives.
    GlyphFaceFiles& GetFaceFiles() { return m_kFaceFiles; }

    // The paths read into the store, so that a file included twice is read
    // once.
    void NoteFileLoaded(const std::string& kPath);
    bool IsFileLoaded(const std::string& kPath) const;

private:
    UIFont* m_pkDefaultFont = nullptr;
    // Declared before the collections, so that it closes after their fonts.
    GlyphFaceFiles m_kFaceFiles;
    std::vector<std::string> m_kLoadedFiles;
    struct Collections;
    std::unique_ptr<Collections> m_spCollections;
};

