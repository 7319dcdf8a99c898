/*
 * Keeps one program-wide copy of the installed reads, empty until set.
 */
#include "ui/windows/tooltips/slot_sources.h"

namespace {

SlotSources g_kSlotSources;

}  // namespace

const SlotSources& GetSlotSources() { return g_kSlotSources; }

void SetSlotSources(const SlotSources& sources) { g_kSlotSources = sources; }
