#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The races and classes the creation screen offers for one realm, built in
// code from fixed data.

// Gender rules and paragraph filters: 0 any, 1 male only, 2 female only.
struct DescriptionParagraph {
    int gender = 0;
    int textId = 0;
    std::string text;
};

struct StatModifier {
    std::string key;
    int amount = 0;
    bool add = true;
};

struct ClassCombination {
    int baseClassId = 0;
    // The subclass's number within its base class; 0 matches all.
    int subclass = 0;
    std::vector<std::string> keyStats;
    std::vector<std::pair<std::string, int>> points;
};

struct RaceRecord {
    int id = 0;
    int nameId = 0;
    std::string name;
    std::string abbreviation;
    std::vector<DescriptionParagraph> paragraphs;
    std::vector<StatModifier> modifiers;
    std::vector<ClassCombination> combinations;
    int genderRule = 0;
    int newFiguresOnly = 0;
};

struct SubclassRecord {
    int number = 0;
    int nameId = 0;
    std::string name;
    int genderRule = 0;
    std::vector<DescriptionParagraph> paragraphs;
};

struct BaseClassRecord {
    int id = 0;
    int nameId = 0;
    std::string name;
    std::string abbreviation;
    std::vector<DescriptionParagraph> paragraphs;
    std::vector<SubclassRecord> subclasses;
};

struct StatDescription {
    int nameId = 0;
    std::string name;
    int descriptionId = 0;
    std::string description;
};

class ClassCatalog {
public:
    // Realm 1, 2 or 3 builds that realm (clearing any earlier one); any other
    // value leaves the catalogue empty and unloaded.
    void Build(int realm);
    void Clear();
    // The race id of a race index; 0 outside the list.
    int RaceId(int index) const;

    bool loaded = false;
    int titleId = 0;
    std::string title;
    std::vector<std::unique_ptr<RaceRecord>> races;
    std::vector<std::unique_ptr<BaseClassRecord>> baseClasses;
    std::vector<std::unique_ptr<StatDescription>> stats;
};

// The stat index of a key "Str", "Con", "Dex", "Qui", "Int", "Pie", "Emp",
// "Cha" (0-7); -1 for anything else.
int StatIndexFromKey(const std::string& key);
// The eight keys in stat order.
const char* StatKey(int index);
