#pragma once

class NiObject;

// Creates engine objects by class name for the NIF reader. The factory exists
// between the main engine library's start and stop; each library registers
// the classes that files may name.
class NiClassFactory {
public:
    using CreateFunction = NiObject* (*)();

    static void StartUp();
    static void ShutDown();
    static bool IsStarted();

    // The name text is kept, not copied: it must outlive the registration.
    // A second registration of a name replaces its function.
    static void Register(const char* pcClassName, CreateFunction pfnCreate);
    static void Unregister(const char* pcClassName);
    static bool IsRegistered(const char* pcClassName);
    // The create function of the name, or null for an unknown name.
    static CreateFunction Find(const char* pcClassName);
    // A new object (reference count 0), or null for an unknown name.
    static NiObject* Create(const char* pcClassName);
};
