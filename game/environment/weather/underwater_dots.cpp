/*
 * Keeps two DotEffects in one static state between load and free, attached under the rendering
 * scene's root when there is one. They start culled, and the per-frame update changes the culling
 * when the underwater state changes. Both effects are moved and advanced while under water and
 * stand still otherwise.
 */
#include "game/environment/weather/underwater_dots.h"

#include <memory>

#include "engine/core/scene/ni_node.h"
#include "game/environment/weather/dot_effect.h"
#include "game/render/setup/render_setup.h"
#include "game/world/fixtures/fixture_slots.h"
#include "util/ini/ini_reader.h"
#include "util/stream/text_source.h"

namespace {

struct UnderwaterDots {
    std::unique_ptr<DotEffect> flotsam;
    std::unique_ptr<DotEffect> splash;
    bool shown = false;
};

UnderwaterDots& State() {
    static UnderwaterDots dots;
    return dots;
}

std::unique_ptr<DotEffect> Load(const char* name) {
    TextSource source(name, "", true, "data/");
    IniReader reader(source);
    // A file that did not open gives a null reader, yet an effect is still made, so the update's
    // test of both pointers passes.
    auto effect = std::make_unique<DotEffect>(source.IsOpened() ? &reader : nullptr);
    effect->Root()->SetAppCulled(true);
    if (Rendering().scene) Rendering().scene->AddChild(effect->Root(), true);
    return effect;
}

void Place(DotEffect& effect, const NiVec3& at, float time) {
    // The position goes in before RunUpdate, so that the update works from this frame's place.
    effect.Root()->m_localTranslate = at;
    effect.Root()->RunUpdate(time, false);
    effect.Update(time);
}

}  // namespace

void UnderwaterDotsLoad() {
    // Detaches the roots of an earlier load first; replacing the pointers alone would not take
    // them out of the scene.
    UnderwaterDotsFree();
    UnderwaterDots& s = State();
    s.flotsam = Load("flotsam.dat");
    s.splash = Load("splash.dat");
}

void UnderwaterDotsFree() {
    UnderwaterDots& s = State();
    for (std::unique_ptr<DotEffect>* effect : {&s.flotsam, &s.splash}) {
        if (*effect) DetachFromParent((*effect)->Root());
        effect->reset();
    }
    // Matches the culled state Load leaves the roots in, so the next update under water counts as
    // a change and shows them.
    s.shown = false;
}

void UnderwaterDotsUpdate(bool underWater, const NiVec3& camera, const NiVec3& player, float worldSeconds) {
    UnderwaterDots& s = State();
    if (!s.flotsam || !s.splash) return;
    if (underWater != s.shown) {
        s.shown = underWater;
        s.flotsam->Root()->SetAppCulled(!underWater);
        s.splash->Root()->SetAppCulled(!underWater);
        if (underWater) s.splash->Build();
    }
    if (!underWater) return;
    Place(*s.flotsam, camera, worldSeconds);
    Place(*s.splash, player, worldSeconds);
}
