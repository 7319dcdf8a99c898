#pragma once

#include "engine/core/object/object_ref.h"

class UIImageElement;

// Where named pictures (canvases) come from: the interface's template store.
class CanvasSource {
public:
    virtual ~CanvasSource() = default;

    // The picture with one more reference for the caller, or none.
    virtual ObjectRef<UIImageElement> FindCanvas(const char* pcName) const = 0;

protected:
    CanvasSource() = default;
    CanvasSource(const CanvasSource&) = default;
    CanvasSource& operator=(const CanvasSource&) = default;
};
