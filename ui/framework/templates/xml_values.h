#pragma once

#include <cstdint>
#include <string>

#include <libxml/tree.h>

#include "ui/framework/core/ui_geometry.h"
#include "ui/framework/templates/template_records.h"

// The values of template files: every property is a child element whose
// text content (all text below it, untrimmed) is the value. Names compare
// without regard to ASCII case.
namespace xml_values {

bool NameIs(const xmlNode* pkNode, const char* pcName);
// The element's whole text content.
std::string Content(const xmlNode* pkNode);
// atoi rules: leading blanks, a sign, digits; no digits give 0.
int Int(const xmlNode* pkNode);
// True when the whole text is "true" in any case.
bool Bool(const xmlNode* pkNode);
// Children "X" and "Y"; a missing one is 0.
UIPoint Point(const xmlNode* pkNode);
// Children "R", "G", "B", "A", each scaled by 1/255; missing ones keep the
// given colour's component.
TemplateColor Color(const xmlNode* pkNode, TemplateColor kColor = {});
// Children named after the alignment flags, or-ed together.
uint32_t Alignment(const xmlNode* pkNode);
void Name(const xmlNode* pkNode, TemplateName& kName);
// The UTF-8 content in the configured code page when multi-byte text is on,
// else in Latin-1.
std::string Text(const xmlNode* pkNode);

}  // namespace xml_values
