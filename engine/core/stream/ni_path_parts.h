#pragma once

// A path split into drive, directory, name and extension (with its dot), and
// joined again, optionally with a sub-folder appended to the directory.
// Paths keep their data form: backslashes or slashes, any case.
struct NiPathParts {
    static constexpr unsigned kMaxPart = 256;

    char m_acDrive[3] = {};
    char m_acDirectory[kMaxPart] = {};
    char m_acName[kMaxPart] = {};
    char m_acExtension[kMaxPart] = {};
    char m_acSubFolder[kMaxPart] = {};

    // Fills drive, directory, name and extension and clears the sub-folder;
    // parts longer than their fields are cut.
    void Split(const char* pcPath);
    // Writes the joined path into the buffer (cut to its size).
    void Join(char* pcPath, unsigned uiSize) const;
    void SetDrive(const char* pcDrive);
    void SetDirectory(const char* pcDirectory);
    void SetSubFolder(const char* pcSubFolder);
    void SetExtension(const char* pcExtension);
};
