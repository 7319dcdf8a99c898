/*
 * Holds the animation templates and fills them in two stages. LoadAnimationTemplates reads the
 * table rows, and the first GetAnimationTemplate for an id loads that record's .kfa file and sorts
 * its controllers and pose nodes into bone slots. FreeAnimationTemplates drops the loaded objects
 * but keeps the rows, so a later request loads the file again; ResetAnimationTemplates clears the
 * rows too.
 */
#include "game/figures/animation/animation_templates.h"

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/figures/animation/animation_conversion.h"
#include "game/world/log_hooks.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"

namespace {

// The extra record after the last valid id. Table rows with this id are skipped, so its file name
// stays empty and no load is tried for it.
constexpr int kEmptyTemplate = kAnimationTemplates;

bool g_bConvertAnimations = false;

using TemplateTable = std::array<AnimationTemplate, kAnimationTemplates + 1>;

// Every record cleared: until a table row fills it, a record plays like the
// empty one.
void ClearRecords(TemplateTable& kTable)
{
    for (AnimationTemplate& kTemplate : kTable)
        kTemplate = AnimationTemplate{};
}

TemplateTable& Templates()
{
    // Not deleted at exit, so the references it holds are not released during static destruction;
    // FreeAnimationTemplates is what releases them.
    static TemplateTable* table = new TemplateTable();
    return *table;
}

// Replaces the last three characters of the name by the extension.
void WithExtension(const char* pcName, const char* pcExtension, char* pcOut, std::size_t uiSize)
{
    CopyBounded(pcOut, uiSize, pcName);
    // The ending is overwritten inside the copy: "walk.nif" has length 8, so "kfa" goes to offset
    // 5. A name of fewer than 3 characters is copied unchanged.
    const std::size_t uiLength = std::strlen(pcOut);
    if (uiLength >= 3 && uiLength + 1 <= uiSize)
        CopyBounded(pcOut + uiLength - 3, uiSize - (uiLength - 3), pcExtension);
}

void ReadTemplateRow(CsvReader& kReader, AnimationTemplate& kTemplate)
{
    char acField[64];
    // The caller has already taken the id. Each call from here on uses up one field, so a skipped
    // column still needs its SkipField or the later values shift.
    kReader.SkipField();
    kReader.GetString(acField, sizeof acField, "");
    CopyBounded(kTemplate.acFileName, sizeof kTemplate.acFileName, GetFolderPath(0, acField));
    kTemplate.iLengthA = kReader.GetInt(0);
    kTemplate.iRateB = kReader.GetInt(0);
    kTemplate.iBaseRateC = kReader.GetInt(0);
    char acMode[32];
    kReader.GetString(acMode, sizeof acMode, "");
    // Just the first letter counts, in either case; other text, or none, means looping. The cast
    // is needed because tolower is undefined for negative char values.
    kTemplate.bClamp = std::tolower(static_cast<unsigned char>(acMode[0])) == 'c';
    const int iDuration = kReader.GetInt(0);
    kTemplate.iDurationMs = iDuration != 0 ? iDuration : 400;
    kTemplate.iActionIndex = kReader.GetInt(0);
    const int iBlendMs = kReader.GetInt(0);
    // Milliseconds become seconds. A 0 in the table means 250 ms, so 0.25, and cannot ask for a
    // change without a blend.
    kTemplate.fBlendTime = static_cast<float>(iBlendMs != 0 ? iBlendMs : 250) * 0.001f;
    kTemplate.bNoBlendOut = kReader.GetInt(0) != 0;
    kTemplate.iKeepRoot = kReader.GetInt(0);
    kReader.SkipField();
    kReader.SkipField();
    kTemplate.sVariantA = static_cast<int16_t>(kReader.GetInt(0));
    kTemplate.sVariantB = static_cast<int16_t>(kReader.GetInt(0));
    kTemplate.sVariantC = static_cast<int16_t>(kReader.GetInt(0));
}

// Pairs the node's slot-number texts with its controllers; top-level object
// i + 1 is the pose of pair i.
void TakeControllers(const NiObjectStream& kStream, NiNode& kRoot, AnimationTemplate& kTemplate)
{
    NiTimeController* pkController = kRoot.GetControllers();
    for (uint32_t i = 0; i < kRoot.GetExtraDataCount(); ++i) {
        const auto* pkText = NiDynamicCast<NiStringExtraData>(kRoot.GetExtraDataAt(i));
        // The controller list moves on for every extra-data entry, even one skipped below. With
        // the entries "2", a non-text object and "5", slot 5 still gets the third controller and
        // top-level object 3.
        NiTimeController* pkThis = pkController;
        if (pkController)
            pkController = pkController->GetNext();
        if (!pkText || !pkText->GetValue())
            continue;
        const int iSlot = std::atoi(pkText->GetValue());
        if (iSlot < 0 || iSlot >= kAnimNodeSlots)
            continue;
        // Stores null when there are fewer controllers than texts or the controller is of another
        // type. A repeated slot number replaces the earlier pair.
        kTemplate.aspControllers[static_cast<std::size_t>(iSlot)] = NiDynamicCast<NiKeyframeController>(pkThis);
        NiObject* pkPose = i + 1 < kStream.GetTopCount() ? kStream.GetTopObject(i + 1) : nullptr;
        kTemplate.aspPoseNodes[static_cast<std::size_t>(iSlot)] = NiDynamicCast<NiNode>(pkPose);
    }
}

void PrepareControllers(AnimationTemplate& kTemplate)
{
    for (int iSlot = 0; iSlot < kAnimNodeSlots; ++iSlot) {
        NiKeyframeController* pkController = kTemplate.aspControllers[static_cast<std::size_t>(iSlot)];
        if (!pkController)
            continue;
        // AnimChannel::SetSequence takes over the cycle bits of the controller it is given, so the
        // table's clamp or loop choice has to be set on the controller itself.
        pkController->SetCycleType(kTemplate.bClamp ? NiTimeController::CLAMP : NiTimeController::LOOP);
        pkController->SetActive(false);
        pkController->SetFrequency(1.0f);
        pkController->Stop();
        // Scale keys are kept. Without rotation and position keys, AnimChannel::Sample takes the
        // rotation, and the translation if animated, from the template node it was given.
        if (kTemplate.iKeepRoot == 0 && IsRootMotionSlot(iSlot)) {
            pkController->SetPosKeys(NiPosKeys{}, false);
            pkController->SetRotKeys(NiRotKeys{}, false);
        }
    }
}

}  // namespace

// The flag is read when a template is first loaded, so changing it does not affect templates whose
// load has already been tried.
void SetConvertAnimations(bool bConvert)
{
    g_bConvertAnimations = bConvert;
}

bool IsRootMotionSlot(int iSlot)
{
    // Both ends of a range are included: 10 and 12 belong, 11 does not. The last two ranges adjoin
    // and together cover 65 to 121.
    static constexpr int kRanges[][2] = {{3, 5},   {6, 10},  {12, 21}, {26, 34}, {39, 47},
                                         {52, 53}, {58, 59}, {65, 93}, {94, 121}};
    for (const auto& kRange : kRanges) {
        if (iSlot >= kRange[0] && iSlot <= kRange[1])
            return true;
    }
    return false;
}

void ResetAnimationTemplates()
{
    ClearRecords(Templates());
}

void FreeAnimationTemplates()
{
    for (AnimationTemplate& kTemplate : Templates()) {
        for (auto& spController : kTemplate.aspControllers)
            spController = nullptr;
        for (auto& spPose : kTemplate.aspPoseNodes)
            spPose = nullptr;
        kTemplate.bLoaded = false;
        // Without this reset the next request would take the record for already tried and leave
        // its slots empty.
        kTemplate.bLoadAttempted = false;
    }
}

void LoadAnimationTemplates(const char* pcArchivePath)
{
    ResetAnimationTemplates();
    CsvReader kReader("animnifs.csv", pcArchivePath, 2);
    while (kReader.NextRow()) {
        const int iId = kReader.GetInt(0);
        // A row with an id out of range is passed over and reading goes on, unlike in the action
        // tables, where such a row ends the read.
        if (iId < 1 || iId >= kAnimationTemplates)
            continue;
        ReadTemplateRow(kReader, Templates()[static_cast<std::size_t>(iId)]);
    }
}

AnimationTemplate& GetAnimationTemplate(int iId)
{
    if (iId < 1 || iId > kAnimationTemplates)
        return Templates()[kEmptyTemplate];
    // An id equal to kAnimationTemplates passes the test above and reaches the same empty record.
    AnimationTemplate& kTemplate = Templates()[static_cast<std::size_t>(iId)];
    LoadAnimationTemplate(kTemplate, iId);
    return kTemplate;
}

void LoadAnimationTemplate(AnimationTemplate& kTemplate, int iId)
{
    if (kTemplate.acFileName[0] == '\0' || kTemplate.bLoadAttempted)
        return;
    // Has to come before the load, as it writes the .kfa file read below. Its result is not
    // checked: if it fails, the load still tries whatever .kfa file is there.
    if (g_bConvertAnimations)
        ConvertAnimation(kTemplate.acFileName);
    // Set before the outcome is known, so a file that fails is logged once and not tried again at
    // every request, until the templates are freed or reset.
    kTemplate.bLoadAttempted = true;
    char acPath[sizeof kTemplate.acFileName];
    WithExtension(kTemplate.acFileName, "kfa", acPath, sizeof acPath);
    NiObjectStream kStream;
    NiNode* pkRoot = nullptr;
    if (kStream.LoadFile(acPath) && kStream.GetTopCount() > 0)
        pkRoot = NiDynamicCast<NiNode>(kStream.GetTopObject(0));
    if (!pkRoot) {
        WorldCriticalAndDebugLog("Error Loading Animation Template #%d (%s)!\n", iId, kTemplate.acFileName);
        return;
    }
    // The slots must be filled first, since PrepareControllers works on the controllers stored in
    // them.
    TakeControllers(kStream, *pkRoot, kTemplate);
    PrepareControllers(kTemplate);
    kTemplate.bLoaded = true;
}

float GetAnimationRateRatio(int iId)
{
    // Goes through the getter, so asking for the ratio can load the animation file.
    const AnimationTemplate& kTemplate = GetAnimationTemplate(iId);
    const int iFirst = kTemplate.iRateB != 0 ? kTemplate.iRateB : 1;
    // Both rates are converted before dividing to keep the fraction: an iRateB of 15 over a base
    // rate of 30 gives 0.5, where integer division would give 0.
    return static_cast<float>(iFirst) / static_cast<float>(kTemplate.BaseRateOrDefault());
}
