#pragma once

// The creature model templates registered from the creature model table.

// True when the creature model template of the id (1..999) is loaded and
// usable.
bool IsCreatureTemplateAvailable(int modelId);
