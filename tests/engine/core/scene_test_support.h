/*
 * Gives scene tests a controller whose Update has no time gate, so each call counts, even one that
 * repeats a time.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/stream/ni_object_stream.h"
#include "tests/support/object_stream_bytes.h"

// A controller that counts its updates and says whether it moves its target.
class CountingController : public NiTimeController {
public:
    explicit CountingController(bool bTransform = false) : m_bTransform(bTransform) {}
    void Update(float fTime) override
    {
        ++m_iUpdates;
        m_fLastTime = fTime;
    }
    bool IsTransformController() const override { return m_bTransform; }

    int m_iUpdates = 0;
    // Stays at -1 until the first Update, which tells no call from one at time 0.
    float m_fLastTime = -1.0f;

private:
    bool m_bTransform;
};
