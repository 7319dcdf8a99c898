/*
 * Maps class names to create functions and makes objects through them. The map exists only from
 * StartUp to ShutDown; outside that span registering does nothing and lookups give null, so
 * libraries must register after StartUp. Create and IsRegistered both rest on Find.
 */
#include "engine/core/stream/ni_class_factory.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/stream/ni_stream_error.h"

namespace {

// Bucket rule of the factory's map: h = h * 33 + c over the name's bytes
// taken as signed 8-bit values, in unsigned 32-bit arithmetic.
struct ClassNameHash {
    // "ab" gives 97 * 33 + 98 = 3299. The cast makes byte 0xE9 count as -23 whether or not plain
    // char is signed.
    size_t operator()(std::string_view kName) const
    {
        uint32_t uiHash = 0;
        for (char c : kName)
            uiHash = uiHash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        return uiHash;
    }
};

using FactoryMap = std::unordered_map<std::string_view, NiClassFactory::CreateFunction, ClassNameHash>;

// A local static is built on first use, so the order of static initialisation does not matter.
std::unique_ptr<FactoryMap>& Factory()
{
    static std::unique_ptr<FactoryMap> spFactory;
    return spFactory;
}

}  // namespace

void NiClassFactory::StartUp()
{
    // A second StartUp keeps the existing registrations but still resets the stream error.
    if (!Factory())
        Factory() = std::make_unique<FactoryMap>(59);
    NiResetStreamError();
}

void NiClassFactory::ShutDown() { Factory().reset(); }

bool NiClassFactory::IsStarted() { return Factory() != nullptr; }

void NiClassFactory::Register(const char* pcClassName, CreateFunction pfnCreate)
{
    if (!Factory() || !pcClassName || !pfnCreate)
        return;
    (*Factory())[pcClassName] = pfnCreate;
}

void NiClassFactory::Unregister(const char* pcClassName)
{
    if (Factory() && pcClassName)
        Factory()->erase(pcClassName);
}

bool NiClassFactory::IsRegistered(const char* pcClassName) { return Find(pcClassName) != nullptr; }

NiClassFactory::CreateFunction NiClassFactory::Find(const char* pcClassName)
{
    if (!Factory() || !pcClassName)
        return nullptr;
    auto kIter = Factory()->find(pcClassName);
    return kIter == Factory()->end() ? nullptr : kIter->second;
}

NiObject* NiClassFactory::Create(const char* pcClassName)
{
    CreateFunction pfnCreate = Find(pcClassName);
    return pfnCreate ? pfnCreate() : nullptr;
}
