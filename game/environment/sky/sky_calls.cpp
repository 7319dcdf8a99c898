/*
 * Runs the outdoor sky as two managers, one current and one standing by. SkyLoad builds both from
 * the same file; when SkyUpdate finds the player in a zone with another file, the standby reloads
 * and the two cross-fade, after which they swap roles. All functions share one static state, and a
 * null current manager means no sky is loaded. World lights, fog, horizon and skyline take their
 * values from the managers, blended by weight during a fade where the code asks for it.
 */
#include "game/environment/sky/sky_calls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <strings.h>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_fog.h"
#include "game/environment/sky/sky_horizon.h"
#include "game/environment/sky/sky_manager.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_root_node.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/sky/skyline_look.h"
#include "game/environment/weather/precipitation.h"
#include "game/environment/weather/rain_splash.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lights/world_lights.h"
#include "game/state/player/player_session.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/world_origin.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_proxies.h"
#include "platform/system/clock.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"
#include "util/stream/loose_files.h"
#include "util/stream/text_source.h"

namespace {

constexpr int kSkyFolder = 25;
constexpr int kNameSize = 256;
constexpr float kSkyRadius = 1000.0f;
constexpr float kHalfPi = 1.570795f;
constexpr float kPi = 3.14159f;
constexpr std::uint32_t kFadeMs = 10000;
constexpr float kFadePerMs = 0.0001f;
constexpr float kHouseDimmer = 0.25f;
constexpr float kUnderWaterSunDimmer = 0.25f;
constexpr float kHouseSunHeight = -1000.0f;
constexpr float kGroundStep = 0.06666667f;

// The managers a and b are owned here, and current points at one of them, so it must be set again
// whenever they are replaced. Code that has checked current uses both, because SkyLoad makes and
// SkyDestroy frees them together.
struct SkyState {
    std::unique_ptr<SkyManager> a;
    std::unique_ptr<SkyManager> b;
    SkyManager* current = nullptr;
    // Clock reading at the start of the running cross-fade; 0 means that none runs.
    std::uint32_t fadeStart = 0;
    float clock = 0.0f;
    float timeOfDay = 12.0f * 3600.0f;
    int lastZone = 0;
    char file[kNameSize] = {};
    ObjectRef<SkyRootNode> root;
    ObjectRef<NiNode> curtain;
    ObjectRef<NiNode> farground;
    ObjectRef<NiNode> skyline;
    ObjectRef<NiTexture> skylineGlow;
    NiVec3 skylineOffset;
    float groundHeight = 0.0f;
    SkyFogMemory fog;
    std::uint32_t (*fadeClock)() = &GetTickCount;
};

SkyState& Sky() {
    static SkyState state;
    return state;
}

// The sky file as a text source: a loose file of the sky folder or an entry
// of its "sky.mpk".
std::unique_ptr<TextSource> OpenSkyFile(const char* name) {
    const std::string archive = GetFolderPath(kSkyFolder, "sky.mpk");
    const std::string folder = std::string(GetFolderName(kSkyFolder)) + "\\";
    return std::make_unique<TextSource>(name, archive.c_str(), gUseLooseFiles, folder.c_str());
}

// Gives −1 as the zone when there is no motion record. A proxy zone, where one exists, takes the
// place of the real one, so both count as the same zone for the sky file.
int ZoneUnderPlayer() {
    const PlayerMotion* motion = Session().records.motion;
    const int zone = motion != nullptr ? WldGetZoneAtPoint(motion->x, motion->y) : -1;
    const int proxy = WldGetProxyZone(zone);
    return proxy != 0 ? proxy : zone;
}

SkyManager* Incoming() {
    SkyState& s = Sky();
    return s.current == s.a.get() ? s.b.get() : s.a.get();
}

void StartCrossFade(TextSource* source) {
    SkyState& s = Sky();
    // A running fade is not interrupted: the standby manager is already visible then, and
    // reloading it would change the picture at once.
    if (source == nullptr || !source->IsOpened() || s.fadeStart != 0) return;
    SkyManager* incoming = Incoming();
    IniReader reader(*source);
    incoming->Reload(&reader, true);
    // Weight 0 goes in before the root is shown, so the reloaded sky starts out invisible. Stars
    // have no weight here and switch over at the start.
    incoming->SetFadeWeight(0.0f);
    incoming->Root()->SetAppCulled(false);
    incoming->ShowStars(true);
    s.current->ShowStars(false);
    s.fadeStart = s.fadeClock();
    // A clock that reads exactly 0 would look like no fade at all, so the start moves to 1.
    if (s.fadeStart == 0) s.fadeStart = 1;
}

void AdvanceCrossFade() {
    SkyState& s = Sky();
    // Unsigned subtraction survives the wrap of the millisecond counter: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    const std::uint32_t d = s.fadeClock() - s.fadeStart;
    SkyManager* outgoing = s.current;
    SkyManager* incoming = Incoming();
    // After 2500 ms the outgoing sky has weight 0.75 and the incoming one 0.25; the two add up to
    // 1.
    outgoing->SetFadeWeight(1.0f - static_cast<float>(d) * kFadePerMs);
    incoming->SetFadeWeight(static_cast<float>(d) * kFadePerMs);
    if (d < kFadeMs) return;
    // A late frame overshoots, for instance to 10016 ms and a weight of −0.0016, so the final
    // weights are set outright before the roles swap.
    outgoing->SetFadeWeight(0.0f);
    outgoing->Root()->SetAppCulled(true);
    outgoing->ShowStars(false);
    incoming->SetFadeWeight(1.0f);
    incoming->ShowStars(true);
    s.current = incoming;
    s.fadeStart = 0;
}

void CheckZoneSkyFile() {
    SkyState& s = Sky();
    const int zone = ZoneUnderPlayer();
    // Zone data is read on a change of zone and not on every update.
    if (zone == s.lastZone) return;
    char name[kNameSize] = {};
    // Also stores the new zone's ground height, which takes effect at once even if the sky file
    // stays the same.
    SkyChooseFile(zone, name, sizeof name);
    if (strcasecmp(name, s.file) != 0) {
        std::unique_ptr<TextSource> source = OpenSkyFile(name);
        if (source->IsOpened()) StartCrossFade(source.get());
        // The name is kept even when the file did not open, so the same missing file is not tried
        // again for the next zone that names it.
        std::snprintf(s.file, sizeof s.file, "%s", name);
    }
    s.lastZone = zone;
}

bool Fading() { return Sky().fadeStart != 0; }

// w_A A's value + w_B B's during a cross-fade, else the current sky's.
template <typename Value>
Value Blended(Value (*of)(const SkyManager&)) {
    SkyState& s = Sky();
    if (!Fading()) return of(*s.current);
    return of(*s.a) * s.a->FadeWeight() + of(*s.b) * s.b->FadeWeight();
}

NiColor Scaled(const NiColor& c, float f) { return {c.r * f, c.g * f, c.b * f}; }

NiColor FogOf(const SkyManager& sky) { return sky.Lights().fog; }

// The weighted sum of Blended, taken channel by channel.
NiColor BlendedColour(NiColor (*of)(const SkyManager&)) {
    SkyState& s = Sky();
    if (!Fading()) return of(*s.current);
    const NiColor x = Scaled(of(*s.a), s.a->FadeWeight());
    const NiColor y = Scaled(of(*s.b), s.b->FadeWeight());
    return {x.r + y.r, x.g + y.g, x.b + y.b};
}

bool UnderWater() { return Session().records.motion != nullptr && Session().records.motion->underWater != 0; }

void UpdateLights(int house) {
    SkyState& s = Sky();
    WorldLights& lights = GetWorldLights();
    const NiVec3 sun = s.current->SunPosition();
    // Indoors both lights are white at a quarter strength and the sun sits at a fixed height
    // below, keeping its x and y. Sky colours and storms have no influence there.
    if (house != 0) {
        if (lights.sun) {
            lights.sun->SetDiffuseColor({1.0f, 1.0f, 1.0f});
            lights.sun->SetDimmer(kHouseDimmer);
            lights.sun->IncRevisionID();
        }
        if (lights.sunNode) lights.sunNode->SetTranslation(sun.x, sun.y, kHouseSunHeight);
        if (lights.outdoorAmbient) {
            lights.outdoorAmbient->SetAmbientColor({1.0f, 1.0f, 1.0f});
            lights.outdoorAmbient->SetDimmer(kHouseDimmer);
            lights.outdoorAmbient->IncRevisionID();
        }
    } else {
        if (lights.sun) {
            lights.sun->SetDiffuseColor(BlendedColour([](const SkyManager& k) { return k.Lights().dynamic; }));
            float dimmer = Blended<float>([](const SkyManager& k) { return k.Lights().dynamicAmount; });
            // Raises a weak sun to at least 0.25 under water and leaves a stronger one as it is.
            if (UnderWater()) dimmer = std::max(dimmer, kUnderWaterSunDimmer);
            lights.sun->SetDimmer(dimmer);
            lights.sun->IncRevisionID();
        }
        if (lights.sunNode) lights.sunNode->SetTranslation(sun.x, sun.y, sun.z);
        if (lights.outdoorAmbient) {
            lights.outdoorAmbient->SetAmbientColor(BlendedColour([](const SkyManager& k) { return k.Lights().ambient; }));
            // The boost counts in full under water and by half above it: an amount of 0.4 with a
            // boost of 0.2 gives 0.6 below and 0.5 above. It comes from the current sky and is not
            // blended.
            const float boost = s.current->NightAmbientBoost();
            const float dimmer = Blended<float>([](const SkyManager& k) { return k.Lights().ambientAmount; }) +
                                 (UnderWater() ? boost : boost * 0.5f);
            lights.outdoorAmbient->SetDimmer(dimmer);
            lights.outdoorAmbient->IncRevisionID();
        }
    }
    // The new translation reaches the world transform through this update, so it follows both
    // branches.
    if (lights.sunNode) lights.sunNode->RunUpdate(0.0f, false);
}

void UpdateFarground() {
    SkyState& s = Sky();
    NiTriShape* disc = HorizonGeometry(s.farground);
    if (disc == nullptr || s.current == nullptr) return;
    const NiColor fog = BlendedColour(&FogOf);
    NiRGBA* colours = disc->GetModelData()->GetColors();
    const std::uint16_t count = disc->GetModelData()->GetVertexCount();
    // The loop stops before the last vertex, which is coloured apart: the others get the fog
    // colour with alpha 0, the last one alpha 1 and twice the blue.
    for (std::uint16_t k = 0; k + 1 < count; ++k) colours[k] = {fog.r, fog.g, fog.b, 0.0f};
    colours[count - 1] = {fog.r, fog.g, 2.0f * fog.b, 1.0f};
    MarkColoursChanged(disc);
    s.farground->RunUpdate(0.0f, false);
}

void DestroySkyline() {
    SkyState& s = Sky();
    DetachFromParent(s.skyline);
    s.skyline = nullptr;
    s.skylineGlow = nullptr;
}

void LoadSkyline(TextSource& source) {
    // A file that did not open leaves the present skyline standing, while one that opens but
    // disables the skyline or names no texture removes it.
    if (!source.IsOpened()) return;
    SkyState& s = Sky();
    IniReader reader(source);
    std::string dataPath;
    SkylineSettings settings;
    if (!ReadSkylineSettings(reader, dataPath, settings) || !settings.enabled || settings.texture.empty()) {
        DestroySkyline();
        return;
    }
    DetachFromParent(s.skyline);
    s.skyline = BuildSkyline(gspSky, settings, kSkyRadius, dataPath + "\\" + settings.texture);
    // SkyFollowCamera adds this offset each time it places the skyline, so it has to be stored
    // along with the node.
    s.skylineOffset = settings.offset;
    s.skylineGlow = settings.glowMap.empty() ? nullptr : LoadSkyTexture(dataPath + "\\" + settings.glowMap, true);
}

// The destination factor decides how a dome meets what is already drawn: ZERO replaces it,
// INVSRCALPHA lets it show through as the dome's alpha falls.
void ApplyDomeAlpha(SkyManager& sky, NiAlphaProperty::AlphaFunction destination) {
    sky.Dome().Geometry()->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, destination, true));
    sky.Dome().Geometry()->RefreshPropertyState();
}

}  // namespace

void SkyChooseFile(int zone, char* out, int size) {
    ArchiveEntryStream zones("zones.dat", "zones/zones.mpk");
    // Leaves out and the ground height as they were, so callers hand in an emptied buffer.
    if (!zones.HasData()) return;
    IniReader reader(zones);
    char section[32];
    std::snprintf(section, sizeof section, "zone%03d", zone);
    reader.FindSection(section);
    // The zone's own entry wins; without one the region's entry is used, and without either the
    // default file. Zone 7 looks in section "zone007".
    const bool own = reader.GetString("skydome", out, size, "sky_default.dat");
    int region = 0;
    if (!own && reader.GetInt("region", &region, 0)) {
        std::snprintf(section, sizeof section, "region%03d", region);
        reader.FindSection(section);
        reader.GetString("skydome", out, size, "sky_default.dat");
    }
    float ground = 0.0f;
    // Read from the section selected last, so a zone that took its region's sky file takes the
    // region's ground height too.
    reader.GetFloat("groundheight", &ground, 0.0f);
    Sky().groundHeight = ground;
}

// Replaces a loaded sky completely. The order matters: the root comes first because the managers
// hang below it, and the file name has to be known before the managers and the skyline read it.
void SkyLoad(int rotation, const char* farground) {
    if (!gspSky) return;
    SkyState& s = Sky();
    DetachFromParent(s.root);
    s.root = new SkyRootNode;
    gspSky->AddChild(s.root, true);
    NiMat3x3 flip;
    flip.SetRotationX(kPi);
    if (rotation != 0) {
        NiMat3x3 turn;
        // rotation counts quarter turns, so 3 gives about 4.71 radians.
        turn.SetRotationZ(static_cast<float>(rotation) * kHalfPi);
        flip = flip.Times(turn);
    }
    s.root->m_localRotate = flip;
    s.lastZone = ZoneUnderPlayer();
    // Cleared first, so that a lookup that writes nothing leaves an empty name instead of the
    // previous sky's.
    s.file[0] = '\0';
    SkyChooseFile(s.lastZone, s.file, sizeof s.file);
    {
        // Both managers start from the same file, each through its own reader. The block closes
        // the source once they are built.
        std::unique_ptr<TextSource> source = OpenSkyFile(s.file);
        IniReader readerA(*source);
        s.a = std::make_unique<SkyManager>(&readerA, source->IsOpened());
        IniReader readerB(*source);
        s.b = std::make_unique<SkyManager>(&readerB, source->IsOpened());
    }
    s.root->clearDepth = s.a->HasModelObject() || s.b->HasModelObject();
    s.root->AddChild(s.a->Root());
    // Dome a replaces the background and is added before dome b, which blends over it. This stays
    // so after a swap of roles, since the order follows a and b and not current.
    ApplyDomeAlpha(*s.a, NiAlphaProperty::ALPHA_ZERO);
    s.a->SetFadeWeight(1.0f);
    s.a->Root()->SetAppCulled(false);
    // Replacing a freed the manager that current may have pointed at, so it is set anew.
    s.current = s.a.get();
    s.root->AddChild(s.b->Root());
    ApplyDomeAlpha(*s.b, NiAlphaProperty::ALPHA_INVSRCALPHA);
    s.b->SetFadeWeight(0.0f);
    s.b->Root()->SetAppCulled(true);
    s.fadeStart = 0;
    DetachFromParent(s.curtain);
    s.curtain = BuildHorizonCurtain(gspSky, kSkyRadius, {0.0f, 0.0f, 0.0f});
    // The curtain is new and has no fog colours yet, so the memory of the last fog is dropped with
    // the old one.
    s.fog = {};
    {
        std::unique_ptr<TextSource> source = OpenSkyFile(s.file);
        LoadSkyline(*source);
    }
    DetachFromParent(s.farground);
    s.farground = nullptr;
    if (farground != nullptr && farground[0] != '\0') {
        s.farground = BuildFarground(gspSky, kSkyRadius, std::string("zones//sky//") + farground);
    }
    // Runs when the whole tree is in place, so the transforms, properties and effects of both
    // skies are worked out together.
    s.root->RunUpdate(s.clock, true);
    s.root->RefreshPropertyState();
    s.root->RefreshEffectState();
}

void SkyUpdate(float seconds, float timeOfDay, float x, int house) {
    SkyState& s = Sky();
    if (s.current == nullptr) return;
    s.clock += seconds;
    s.timeOfDay = timeOfDay;
    // The zone is not checked during a fade. A zone entered meanwhile still differs from lastZone
    // and is picked up once the fade has ended.
    if (Fading()) {
        AdvanceCrossFade();
    } else {
        CheckZoneSkyFile();
    }
    // Both managers move on, even the hidden one, so it is at the right time when a fade brings it
    // in. The lights and colours further down read what these updates produced.
    s.a->Update(s.clock, timeOfDay, x);
    s.b->Update(s.clock, timeOfDay, x);
    s.root->RunUpdate(s.clock, true);
    UpdateFarground();
    SkylineLook& look = SkyGetSkylineLook();
    look.fade = static_cast<float>(SkyGetPrecipitationPercent()) * 0.01f;
    const NiColor fog = BlendedColour(&FogOf);
    look.colour[0] = fog.r;
    look.colour[1] = fog.g;
    look.colour[2] = fog.b;
    // At 100 percent precipitation the fade reaches 1 and the skyline is not drawn at all.
    if (s.skyline) s.skyline->SetAppCulled(look.fade == 1.0f);
    UpdateLights(house);
}

void SkyFollowCamera(float x, float y, float z) {
    if (!gspSky) return;
    SkyState& s = Sky();
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // The camera position is absolute, so the world origin is taken off, and the height changes
    // sign for the scene.
    gspSky->SetTranslation(x - originX, y - originY, -z);
    // A height of 0 would divide by zero below; the skyline then keeps its last place.
    if (s.skyline && z != 0.0f) {
        const float g = s.groundHeight;
        s.skyline->SetTranslation(s.skylineOffset.x, s.skylineOffset.y,
                                  (1.0f - (z - g * kGroundStep) / z) * (z - g) + s.skylineOffset.z);
    }
    gspSky->RunUpdate(s.clock, true);
}

// The managers' roots leave the tree before the managers are freed, and current is cleared with
// them, which makes the other calls fall back to their no-sky results.
int SkyDestroy() {
    SkyState& s = Sky();
    RainSplashDestroy();
    DestroySkyline();
    if (s.root) {
        if (s.a) s.root->RemoveChild(s.a->Root());
        if (s.b) s.root->RemoveChild(s.b->Root());
    }
    s.a.reset();
    s.b.reset();
    s.current = nullptr;
    DetachFromParent(s.root);
    s.root = nullptr;
    for (ObjectRef<NiNode>* node : {&s.curtain, &s.farground}) {
        DetachFromParent(*node);
        *node = nullptr;
    }
    s.fadeStart = 0;
    return 1;
}

int SkySetVisible(int flag) {
    if (!gspSky) return 0;
    // Culls the root above both managers and reports success even when no sky is loaded, as long
    // as the scene has a sky node.
    if (Sky().root) Sky().root->SetAppCulled(flag == 0);
    return 1;
}

void SkySetCelestialScale(float scale) {
    if (Sky().current != nullptr) Sky().current->SetCelestialScale(scale);
}

// Acts on the rain and snow nodes of both managers, so the setting holds across a swap of roles.
void SkyHideCelestials(int hide) {
    SkyState& s = Sky();
    for (SkyManager* sky : {s.a.get(), s.b.get()}) {
        if (sky == nullptr) continue;
        sky->RainNode()->SetAppCulled(hide != 0);
        sky->SnowNode()->SetAppCulled(hide != 0);
    }
}

void SkyDrawWithPrecipitationShown(void (*draw)()) {
    SkyManager* sky = Sky().current;
    if (sky == nullptr) return;
    NiAVObject* const switches[] = {sky->RainNode(), sky->SnowNode(), sky->Rain().Root(), sky->Rain().Geometry(),
                                    sky->Snow().Geometry()};
    bool hidden[std::size(switches)] = {};
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        if (switches[i] == nullptr) continue;
        // Each switch is remembered by itself, since some may be hidden and others shown. After
        // the callback each gets back its own state, so draw() must not free these nodes or
        // replace the sky.
        hidden[i] = switches[i]->GetAppCulled();
        switches[i]->SetAppCulled(false);
    }
    draw();
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        if (switches[i] != nullptr) switches[i]->SetAppCulled(hidden[i]);
    }
}

// Culls the root of the rain itself and leaves the snow as it is, unlike SkyHideCelestials.
void SkyHideRain(int hide) {
    SkyState& s = Sky();
    for (SkyManager* sky : {s.a.get(), s.b.get()}) {
        if (sky != nullptr) sky->Rain().Root()->SetAppCulled(hide != 0);
    }
}

int SkyGetTemperature() { return Sky().current != nullptr ? Sky().current->Temperature() : 50; }

void SkySetTemperature(int temperature) {
    SkyState& s = Sky();
    if (s.current == nullptr) return;
    // Set on both managers, so the value does not jump when they swap.
    s.a->SetTemperature(temperature);
    s.b->SetTemperature(temperature);
}

namespace {

// The storm setters reach both skies, never in a dungeon or sky city.
template <typename Change>
void ForBothStorms(Change change) {
    SkyState& s = Sky();
    if (s.current == nullptr || WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld) return;
    change(s.a->Storm());
    change(s.b->Storm());
}

}  // namespace

void SkySetStormFront(float front, float length, float speed, float ramp, float peakPercent) {
    ForBothStorms([&](StormFront& storm) { storm.Set(front, length, speed, ramp, peakPercent); });
}

void SkySetStormActive(int active) {
    ForBothStorms([&](StormFront& storm) { storm.active = active; });
}

// Reaches both storms in every kind of world, because it does not go through ForBothStorms.
void SkyRestartStormClock() {
    SkyState& s = Sky();
    if (s.current == nullptr) return;
    s.a->Storm().lastUpdateTime = 0.0f;
    s.b->Storm().lastUpdateTime = 0.0f;
}

int SkyGetStormPercent(float x) {
    const SkyManager* sky = Sky().current;
    return sky != nullptr ? static_cast<int>(sky->Storm().StrengthAt(x) * 100.0f) : 0;
}

int SkyGetPrecipitationPercent() {
    const SkyManager* sky = Sky().current;
    // A negative strength counts as 0 and the fraction is cut off, so 0.509 gives 50.
    return sky != nullptr ? static_cast<int>(std::max(sky->PrecipitationStrength(), 0.0f) * 100.0f) : 0;
}

float SkyGetPrecipitationStrength() {
    const SkyManager* sky = Sky().current;
    return sky != nullptr ? std::max(sky->PrecipitationStrength(), 0.0f) : 0.0f;
}

float SkyGetRainAmount() { return Sky().current != nullptr ? Sky().current->RainAmount() : 0.0f; }

bool SkyGetWaterTint(NiColor* tint) {
    if (Sky().current == nullptr) return false;
    *tint = Sky().current->WaterTint();
    return true;
}

bool SkyGetFogColour(float* rgb) {
    if (Sky().current == nullptr) return false;
    const NiColor fog = BlendedColour(&FogOf);
    rgb[0] = fog.r;
    rgb[1] = fog.g;
    rgb[2] = fog.b;
    return true;
}

void SkyUpdateFog(int red, int green, int blue, int strength, float timeOfDay, int stormPercent, int underWater) {
    SkyState& s = Sky();
    // In a dungeon, or without a sky, the fog is computed from the arguments with a black or
    // default sky colour, and the curtain is left alone.
    const bool outdoorSky = s.current != nullptr && WorldKind() != kDungeonWorld;
    NiColor skyFog;
    if (outdoorSky) skyFog = BlendedColour(&FogOf);
    const SkyFogResult fog = ComputeSkyFog({red, green, blue, strength, timeOfDay, stormPercent, underWater != 0},
                                           outdoorSky, skyFog);
    // Set on each call, ahead of the early return, so the scene fog follows even when the curtain
    // needs no work.
    SetFogColor(fog.colour.r, fog.colour.g, fog.colour.b);
    if (!outdoorSky || !s.fog.Remember(fog)) return;
    NiTriShape* curtain = HorizonGeometry(s.curtain);
    if (curtain == nullptr) return;
    if (fog.strength != 0.0f) {
        s.curtain->SetAppCulled(false);
        NiRGBA* colours = curtain->GetModelData()->GetColors();
        const std::uint16_t count = curtain->GetModelData()->GetVertexCount();
        for (std::uint16_t v = 0; v < count; ++v) {
            colours[v].r = fog.colour.r;
            colours[v].g = fog.colour.g;
            colours[v].b = fog.colour.b;
        }
        // Nine columns of three vertices: the second and third take the fog strength, the first
        // keeps its alpha. The last pass writes vertices 25 and 26, so the curtain needs at least
        // 27.
        for (int i = 0; i < 9; ++i) {
            colours[3 * i + 1].a = fog.strength;
            colours[3 * i + 2].a = fog.strength;
        }
        MarkColoursChanged(curtain);
    } else {
        s.curtain->SetAppCulled(true);
    }
    s.curtain->RunUpdate(0.0f, false);
}

bool SkyGetShadowLightPosition(float* x, float* y, float* z) {
    const SkyManager* sky = Sky().current;
    if (sky == nullptr) return false;
    const NiVec3 p = sky->ShadowLightPosition();
    *x = p.x;
    *y = p.y;
    *z = p.z;
    return true;
}

bool SkyGetShadowLightDirection(float* x, float* y, float* z) {
    const SkyManager* sky = Sky().current;
    if (sky == nullptr) return false;
    // Points from the light to the sky root's world position, which is as fresh as the last scene
    // update. A zero-length vector is passed on without dividing.
    NiVec3 d = sky->Root()->m_worldTranslate - sky->ShadowLightPosition();
    const float length = d.Length();
    if (length > 0.0f) d = d / length;
    *x = d.x;
    *y = d.y;
    *z = d.z;
    return true;
}

float SkyGetTimeOfDay() { return Sky().timeOfDay; }

bool SkyCoversBackground() { return Sky().current != nullptr && Sky().root && !Sky().root->GetAppCulled(); }

// Null brings back the system tick count. Change the clock while no fade runs, because fadeStart
// holds a reading of the clock in use at its start.
void SkySetFadeClock(std::uint32_t (*clock)()) { Sky().fadeClock = clock != nullptr ? clock : &GetTickCount; }
