#pragma once

// For a texture file named in a NIF file, the candidate paths under which the
// image is looked for, one per call of Next. Every NIF stream owns one; the
// game may install its own subclass.
class NiPathResolver {
public:
    static constexpr unsigned kMaxPath = 260;

    NiPathResolver() = default;
    virtual ~NiPathResolver() = default;

    // Copies at most 259 characters; null or empty gives an empty name.
    void SetName(const char* pcName);
    // Keeps the drive and directory of the path of the NIF file.
    void SetBaseFolder(const char* pcPath);
    const char* GetName() const { return m_acName; }
    const char* GetBaseFolder() const { return m_acBaseFolder; }

    // Starts the candidate list again.
    virtual void Reset();
    // Writes the next candidate (at most kMaxPath bytes with its terminator);
    // false when there are no more.
    virtual bool Next(char* pcPath);

private:
    int m_iCandidate = 0;
    char m_acName[kMaxPath] = {};
    char m_acBaseFolder[kMaxPath] = {};
};
