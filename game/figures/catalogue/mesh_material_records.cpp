/*
 * Works out which mesh numbers a combination of three material lists shows and keeps the result
 * under its three keys. A build first looks for an existing record and fills a new one only when
 * there is none. Records are not refilled, so the material lists must be loaded before a
 * combination is first built.
 */
#include "game/figures/catalogue/mesh_material_records.h"

#include <algorithm>
#include <list>

#include "game/figures/catalogue/figure_catalogue_tables.h"

namespace {

constexpr int kListValues = 32;

std::list<MeshMaterialRecord>& Records()
{
    // A linked list, because callers hold references to records and adding to it moves none of
    // them.
    static auto* records = new std::list<MeshMaterialRecord>();
    return *records;
}

bool IsList(int iList)
{
    return iList >= 1 && iList <= 64;
}

void RemoveFirst(std::vector<int>& kValues, int iValue)
{
    // Takes out one occurrence; a number listed twice stays once.
    const auto it = std::find(kValues.begin(), kValues.end(), iValue);
    if (it != kValues.end())
        kValues.erase(it);
}

bool Holds(const std::vector<int>& kValues, int iValue)
{
    return std::find(kValues.begin(), kValues.end(), iValue) != kValues.end();
}

void Fill(MeshMaterialRecord& kRecord)
{
    const auto [iA, iB, iC] = kRecord.aiKeys;
    // List c only takes away, so it is not read when a and b are both 0.
    if (iA != 0 || iB != 0) {
        for (int i = 0; IsList(iA) && i < kListValues; ++i) {
            const int v = GetMeshMaterialListValue(iA, i);
            if (v > 0)
                kRecord.kFirst.push_back(v);
        }
        // The three passes must run in this order. With a = 1, 2, 3, b = -2, 4, 3 and c = -1, -4,
        // the first pass gives 1, 2, 3; the second leaves 1, 3 and 2, 4; the third leaves 3 and 2,
        // so the combined list is 3, 2.
        for (int i = 0; IsList(iB) && i < kListValues; ++i) {
            const int v = GetMeshMaterialListValue(iB, i);
            if (v < 0) {
                RemoveFirst(kRecord.kFirst, -v);
                kRecord.kSecond.push_back(-v);
            } else if (v > 0 && !Holds(kRecord.kFirst, v)) {
                kRecord.kSecond.push_back(v);
            }
        }
        for (int i = 0; IsList(iC) && i < kListValues; ++i) {
            const int v = GetMeshMaterialListValue(iC, i);
            if (v < 0) {
                RemoveFirst(kRecord.kFirst, -v);
                RemoveFirst(kRecord.kSecond, -v);
            }
        }
    }
    kRecord.kCombined = kRecord.kFirst;
    kRecord.kCombined.insert(kRecord.kCombined.end(), kRecord.kSecond.begin(), kRecord.kSecond.end());
}

}  // namespace

const MeshMaterialRecord* FindMeshMaterialRecord(int iA, int iB, int iC)
{
    for (const MeshMaterialRecord& kRecord : Records()) {
        if (kRecord.aiKeys[0] == iA && kRecord.aiKeys[1] == iB && kRecord.aiKeys[2] == iC)
            return &kRecord;
    }
    return nullptr;
}

const MeshMaterialRecord& BuildMeshMaterialRecord(int iA, int iB, int iC)
{
    if (const MeshMaterialRecord* pkFound = FindMeshMaterialRecord(iA, iB, iC))
        return *pkFound;
    MeshMaterialRecord& kRecord = Records().emplace_back();
    kRecord.aiKeys[0] = iA;
    kRecord.aiKeys[1] = iB;
    kRecord.aiKeys[2] = iC;
    Fill(kRecord);
    return kRecord;
}
