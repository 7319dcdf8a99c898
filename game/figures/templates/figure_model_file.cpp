/*
 * Reads the first top-level node of a NIF, from a loose file or from an archive entry, through a
 * stream that lives only during the call. The bare readers return that node itself, while the
 * figure model readers put it under a new named parent. Every failure comes back as null, so
 * callers need a single test.
 */
#include "game/figures/templates/figure_model_file.h"

#include "engine/core/stream/ni_object_stream.h"
#include "game/world/log_hooks.h"
#include "util/archive/archive_file.h"
#include "util/text/file_names.h"

namespace {

ObjectRef<NiNode> Wrap(NiNode* pkLoaded, const char* pcName)
{
    // Passes a failed read through as null, so that no empty parent node is taken for a model.
    if (!pkLoaded)
        return nullptr;
    ObjectRef<NiNode> spModel = new NiNode;
    spModel->AddChild(pkLoaded);
    spModel->SetName(pcName);
    return spModel;
}

}  // namespace

NiNode* FirstTopNode(const NiObjectStream& kStream)
{
    if (kStream.GetTopCount() == 0)
        return nullptr;
    return NiDynamicCast<NiNode>(kStream.GetTopObject(0));
}

ObjectRef<NiNode> ReadFirstNodeFile(const char* pcPath)
{
    NiObjectStream kStream;
    if (!kStream.LoadFile(pcPath))
        return nullptr;
    // The return value takes its own reference before the local stream is destroyed, which keeps
    // the node alive after the stream's objects go.
    return FirstTopNode(kStream);
}

ObjectRef<NiNode> ReadFirstNodeEntry(const char* pcArchive, const char* pcEntry, const char* pcLabel)
{
    if (!FileExists(pcArchive)) {
        WorldCriticalLog("*** ERROR: Couldn't load %s archive [%s]\n", pcLabel, pcArchive);
        return nullptr;
    }
    ArchiveFile kArchive;
    if (!kArchive.Open(pcArchive, true)) {
        WorldCriticalLog("*** ERROR: Couldn't open %s archive [%s]\n", pcLabel, pcArchive);
        return nullptr;
    }
    std::uint32_t uiSize = 0;
    const std::uint8_t* pucData = kArchive.HasEntry(pcEntry) ? kArchive.ReadEntry(pcEntry, &uiSize) : nullptr;
    if (!pucData) {
        WorldCriticalLog("*** ERROR: Couldn't open %s [%s:%s]\n", pcLabel, pcArchive, pcEntry);
        return nullptr;
    }
    NiObjectStream kStream;
    // Data that is found but does not parse returns null without a log line, unlike the three
    // failures above.
    if (!kStream.LoadBuffer(reinterpret_cast<const char*>(pucData), uiSize))
        return nullptr;
    return FirstTopNode(kStream);
}

ObjectRef<NiNode> ReadFigureModelFile(const char* pcPath)
{
    return Wrap(ReadFirstNodeFile(pcPath), pcPath);
}

ObjectRef<NiNode> ReadFigureModelEntry(const char* pcArchive, const char* pcEntry, const char* pcLabel)
{
    return Wrap(ReadFirstNodeEntry(pcArchive, pcEntry, pcLabel), pcEntry);
}
