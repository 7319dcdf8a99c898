#pragma once

#include <libxml/tree.h>

class UITemplateStore;

// The folder a template file missing from its own folder is taken from.
constexpr const char* kFallbackTemplateFolder = "ui/sundrift";

// Reads "folder/file" and the files it includes (from the include folder)
// into the store; a file that cannot be read is taken once from the
// fallback folder.
void ReadTemplateFile(const char* pcFileName, const char* pcFolder, const char* pcIncludeFolder,
                      const char* pcResourceFolder, UITemplateStore& kStore);
// Reads one "WindowTemplate" element and registers it under its name.
void ReadWindowTemplate(const xmlNode* pkElement, UITemplateStore& kStore);
