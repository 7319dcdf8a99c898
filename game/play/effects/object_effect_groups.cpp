/*
 * Keeps the attached effect groups of an object, which are filled from tables and then shown or
 * hidden by distance. ApplyEffectGroup and FillAttachedSlot only write the slots;
 * UpdateAttachedEffects later creates, places and frees the instances, so a filled slot can stay
 * without an instance for a long time. appliedEffectGroups separately remembers which predefined
 * group was asked for, and only the Remove functions reset it to 0 when they empty a slot.
 */
#include "game/play/effects/object_effect_groups.h"

#include <cstdint>

#include "game/figures/effects/effect_instances.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/play/effects/effect_hosts.h"
#include "game/play/effects/held_item_effect_slots.h"
#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "util/text/bounded_text.h"

namespace {

// MonEffects.csv columns.
constexpr int kTemplateEffect = 3;
// Compared with the distance given to UpdateAttachedEffects, to start and end the instance.
constexpr int kTemplateRange = 5;
// A percentage; 100 is normal size.
constexpr int kTemplateScale = 6;
constexpr int kTemplateMode = 7;
constexpr int kTemplateAttachMode = 8;
constexpr int kTemplateVariant = 9;
constexpr int kTemplateParam = 10;
// When nonzero, the scale is also multiplied by the creature's model scale.
constexpr int kTemplateScalesWithModel = 11;

bool ValidGroup(int group)
{
    return group >= 0 && group < kEffectGroupSlots;
}

// Row 0 counts as no template, so an empty slot with effectId 0 yields null and is skipped by the
// update.
const MonsterEffectRecord* Template(int number)
{
    if (number < 1 || number >= kMonsterEffectRecords)
        return nullptr;
    return &StartupTables().monsterEffects[static_cast<std::size_t>(number)];
}

void EndSlot(ObjectEffectSlot& kSlot)
{
    // The instance is freed first because the reset wipes the only handle to it.
    EffectFree(kSlot.instance);
    kSlot = ObjectEffectSlot{};
}

// Colours the instance by the player's effect tints and, in group 2, by the
// object's model colour.
void Colour(int iInstance, const GameObject& kObject, int iGroup)
{
    if (kObject.kind == kPlayerFigureKind) {
        for (int j = 0; j < 5; ++j) {
            const int iFirst = kObject.effectTints[j][0];
            // Tints are stored one higher than the value passed on, which leaves 0 free to mean no
            // tint.
            if (iFirst == 0)
                continue;
            // A stored second value of 3 becomes 2, while an unset one falls back to 7.
            const int iSecond = kObject.effectTints[j][1] == 0 ? 7 : kObject.effectTints[j][1] - 1;
            EffectSetGlyph(iInstance, j, iFirst - 1, iSecond);
        }
    }
    if (iGroup == 2 && kObject.modelCode != 0) {
        const EmblemParts kEmblem = UnpackEmblemColour(kObject.modelCode);
        EffectSetEmblem(iInstance, kEmblem.pattern, kEmblem.insignia, kEmblem.colour);
    }
}

void StartAttached(int iObject, int iGroup, ObjectEffectSlot& kSlot, const MonsterEffectRecord& kTemplate,
                   int iTarget)
{
    const GameObject& kObject = GetGameObject(iObject);
    const bool bScales = kTemplate.column[kTemplateScalesWithModel] != 0;
    const float fScale = kSlot.scale * (bScales ? ObjectModelScale(iObject) : 1.0f);
    // The template numbers its effects from the start of the second effect table, hence the added
    // base.
    const int iInstance = EffectCreate(kTemplate.column[kTemplateEffect] + kFirstSecondTableEffect, iTarget,
                                       kSlot.attachPoint, fScale, 0, kTemplate.column[kTemplateAttachMode] != 0, 0.0f);
    // The slot stays filled with instance 0, so the next update within range tries again.
    if (iInstance == 0)
        return;
    kSlot.instance = static_cast<std::uint16_t>(iInstance);
    kSlot.elapsed = 0.0f;
    Colour(iInstance, kObject, iGroup);
}

}  // namespace

// Here group is the predefined group's number and slot the attached group it goes into; in
// FillAttachedSlot, group means the attached group instead.
void ApplyEffectGroup(int group, int object, int slot)
{
    if (!ValidGroup(slot))
        return;
    EndAttachedGroup(slot, object);
    // The number is recorded before the table check, so applying group 0 empties the slot and
    // leaves it marked as none.
    GetGameObject(object).appliedEffectGroups[slot] = static_cast<std::int16_t>(group);
    if (group < 1 || group >= kMonsterEffectRecords)
        return;
    const auto& kSet = StartupTables().monsterEffectSets[static_cast<std::size_t>(group)];
    for (int j = 0; j < kEffectsPerGroup; ++j) {
        if (kSet[static_cast<std::size_t>(j)] != 0)
            FillAttachedSlot(slot, j, kSet[static_cast<std::size_t>(j)], object);
    }
}

void FillAttachedSlot(int group, int slot, int templateNumber, int object)
{
    const MonsterEffectRecord* pkTemplate = Template(templateNumber);
    if (!ValidGroup(group) || slot < 0 || slot >= kEffectsPerGroup || !pkTemplate)
        return;
    ObjectEffectSlot& kSlot = GetGameObject(object).attachedEffects[group][slot];
    // Frees an instance still running in this slot before its fields are overwritten.
    EndSlot(kSlot);
    kSlot.effectId = static_cast<std::uint16_t>(templateNumber);
    CopyBounded(kSlot.attachPoint, sizeof kSlot.attachPoint, pkTemplate->text);
    const int iMode = pkTemplate->column[kTemplateMode];
    // Mode 1 is stored as bit 0 and mode 2 as bit 2 (value 4), the form EffectPlacementMode turns
    // back into 1 and 2.
    kSlot.modeBits = static_cast<std::uint8_t>(iMode == 1 ? 1 : iMode == 2 ? 4 : 0);
    kSlot.scale = static_cast<float>(pkTemplate->column[kTemplateScale]) / 100.0f;
    kSlot.variant = static_cast<std::uint8_t>(pkTemplate->column[kTemplateVariant]);
    kSlot.param = pkTemplate->column[kTemplateParam];
}

// Leaves appliedEffectGroups as it is, so AttachedEffectGroup still reports the group afterwards;
// RemoveObjectEffectGroup clears both.
void EndAttachedGroup(int group, int object)
{
    if (!ValidGroup(group))
        return;
    for (ObjectEffectSlot& kSlot : GetGameObject(object).attachedEffects[group])
        EndSlot(kSlot);
}

void RemoveObjectEffectGroup(int slot, int object)
{
    if (!ValidGroup(slot))
        return;
    EndAttachedGroup(slot, object);
    GetGameObject(object).appliedEffectGroups[slot] = 0;
}

void RemoveAllObjectEffectGroups(int object)
{
    for (int slot = 0; slot < kEffectGroupSlots; ++slot)
        RemoveObjectEffectGroup(slot, object);
}

int AttachedEffectGroup(int object, int slot)
{
    return ValidGroup(slot) ? GetGameObject(object).appliedEffectGroups[slot] : 0;
}

void UpdateAttachedEffects(int object, float distance, float dt)
{
    GameObject& kObject = GetGameObject(object);
    const int iTarget = ObjectEffectTarget(object);
    // Without a host nothing is started, placed or ended in this step.
    if (iTarget == 0)
        return;
    for (int iGroup = 0; iGroup < kEffectGroupSlots; ++iGroup) {
        for (ObjectEffectSlot& kSlot : kObject.attachedEffects[iGroup]) {
            const MonsterEffectRecord* pkTemplate = Template(kSlot.effectId);
            if (!pkTemplate)
                continue;
            const float fRange = static_cast<float>(pkTemplate->column[kTemplateRange]);
            if (kSlot.instance == 0) {
                if (distance < fRange)
                    StartAttached(object, iGroup, kSlot, *pkTemplate, iTarget);
                continue;
            }
            kSlot.elapsed += dt;
            // The slack stops an effect from flickering at the edge. With a range of 1000 it
            // starts below 1000 and ends only above 1200.
            if (distance > fRange + kAttachedEffectRangeSlack) {
                EffectFree(kSlot.instance);
                // Only the instance is dropped; the template number stays, so the effect starts
                // afresh when the player comes back.
                kSlot.instance = 0;
                kSlot.elapsed = 0.0f;
                continue;
            }
            EffectUpdatePlacement(kSlot.instance, iTarget, kSlot.elapsed, 0.0f, EffectPlacementMode(kSlot.modeBits),
                                  kSlot.variant, static_cast<float>(kSlot.param), kObject.ridingHorse != 0);
        }
    }
}

void EndObjectIdleEffects(int object)
{
    GameObject& kObject = GetGameObject(object);
    // In combat stance the held-item effects keep running.
    if (kObject.combatStance != 0)
        return;
    if (kObject.heldEffectsOn != 0)
        StopHeldItemEffects(object);
    kObject.heldEffectsOn = 0;
}
