#pragma once

class NiObjectStream;

// A view frustum: its sides at unit distance, its near and far distances and
// whether the projection is orthographic.
class NiViewVolume {
public:
    float m_fLeft = 0.0f;
    float m_fRight = 0.0f;
    float m_fTop = 0.0f;
    float m_fBottom = 0.0f;
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    bool m_bOrtho = false;

    NiViewVolume() = default;
    NiViewVolume(float fLeft, float fRight, float fTop, float fBottom, float fNear, float fFar,
                 bool bOrtho);

    void SetOrthographic(bool bOrtho) { m_bOrtho = bOrtho; }
    // Left, right, top, bottom, near, far (floats), orthographic flag (byte).
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

    // "name = (N=..,F=..,L=..,R=..,T=..,B=..,O=..)"
    char* Describe(const char* pcName) const;
};
