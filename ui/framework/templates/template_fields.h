#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "ui/framework/templates/template_records.h"

// One child of a template element and the record field it sets; a group
// names the nested element that holds it ("Font", "Texture", ...).
template <class Record>
struct TemplateField {
    using Member = std::variant<int Record::*, bool Record::*, UIPoint Record::*, TemplateColor Record::*,
                                TemplateName Record::*, uint32_t Record::*>;

    const char* group;
    const char* name;
    Member member;
};

// The fields of each template record kind.
template <class Record>
std::span<const TemplateField<Record>> TemplateFieldsOf();
