#pragma once

class NiObjectStream;

// One key of a text-key list: a time and an owned text.
class NiTextKey {
public:
    NiTextKey() = default;
    NiTextKey(float fTime, const char* pcText);
    NiTextKey(const NiTextKey& kOther);
    NiTextKey& operator=(const NiTextKey& kOther);
    ~NiTextKey();

    float GetTime() const { return m_fTime; }
    void SetTime(float fTime) { m_fTime = fTime; }
    const char* GetText() const { return m_pcText; }
    // Stores a heap copy; null clears.
    void SetText(const char* pcText);

    // The time (4 bytes) and the text as a string.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

private:
    float m_fTime = 0.0f;
    char* m_pcText = nullptr;
};
