// River, lake and lava meshes built from random bank sections against a
// Python model of the bank mesh: row and column counts (the width rounding
// in single precision), vertices, the serpentine strip, the edge positions
// of rows, and the sections that are too large for 16-bit indices.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "game/environment/water/river_manager.h"
#include "tests/support/python_runner.h"
#include "util/stream/memory_stream.h"

namespace {

using BankRows = std::vector<std::vector<double>>;

constexpr const char* kBankSectionTypes[] = {"RIVER", "LAKE", "LAVA"};

// Python's model; each input row is: kind, pairs, tesselation, scale, then
// left x, left y, right x, right y per pair. Output: built, rows, columns,
// vertices, strip length, index sum, then x and y of the first vertex, the
// last vertex of the middle row and the last vertex.
const char* const kBankMeshModel = R"(
f = np.float32
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    kind, n, t, s = int(v[0]), int(v[1]), int(v[2]), f(v[3])
    if kind == 0: t = 9
    p = np.array(v[4:], dtype=np.float32).reshape(n, 4)
    if n < 2 or t < 1:
        print(*([0] * 12)); continue
    rows = (n - 1) * t + 1
    max_m = 0
    for k in range(n):
        w = f(np.hypot(f(p[k, 2] - p[k, 0]), f(p[k, 3] - p[k, 1])))
        world = np.trunc(f(f(w * s) + f(0.5)))
        c = int(f(f(world / s) + f(0.5)))
        m = c // 2
        if m % 2: m += 1
        max_m = max(max_m, m, 2)
    cols = max_m // 2 + 1
    verts, strip = rows * cols, (rows - 1) * cols * 2
    if verts >= 65535 or strip >= 65535:
        print(*([0] * 12)); continue
    index_sum = 0
    for i in range(rows - 1):
        for j in range(cols):
            index_sum += i * cols + j + (i + 1) * cols + j
    def vertex(r, j):
        k, g = r // t, f(r % t) / f(t)
        if r == rows - 1: k, g = n - 1, f(0)
        nk = min(k + 1, n - 1)
        left = ((f(1) - g) * p[k, 0:2] + g * p[nk, 0:2]) * s
        right = ((f(1) - g) * p[k, 2:4] + g * p[nk, 2:4]) * s
        a, step = f(0), f(1) / f(cols - 1)
        for _ in range(j): a = f(a + step)
        return left * (f(1) - a) + right * a
    mid = rows // 2
    out = [1, rows, cols, verts, strip, index_sum]
    for r, j in ((0, 0), (mid, cols - 1), (rows - 1, cols - 1)):
        out += list(vertex(r, j))
    print(*out)
)";

struct BankSection {
    int kind;
    int pairs;
    int tesselation;
    std::vector<int> points;  // left x, left y, right x, right y per pair
};

std::string SectionText(const BankSection& section) {
    std::string text = "[river01]\ntype=" + std::string(kBankSectionTypes[section.kind]) + "\nheight=500\nbankpoints=" +
                       std::to_string(section.pairs) + "\ntesselation=" + std::to_string(section.tesselation) + "\n";
    for (int k = 0; k < section.pairs; ++k) {
        char pair[96];
        const int* p = &section.points[static_cast<std::size_t>(4 * k)];
        std::snprintf(pair, sizeof(pair), "left%02d=%d,%d\nright%02d=%d,%d\n", k, p[0], p[1], k, p[2], p[3]);
        text += pair;
    }
    return text;
}

std::vector<BankSection> RandomSections() {
    std::mt19937 random(20261214);
    std::vector<BankSection> sections;
    for (int i = 0; i < 90; ++i) {
        BankSection section;
        section.kind = i % 3;
        // Mostly small bodies, some at the pair limit (which overflow the
        // 16-bit strip when wide), a few without a strip.
        section.pairs = i % 10 == 9 ? 64 : i % 17 == 5 ? 1 : 2 + static_cast<int>(random() % 8);
        section.tesselation = i % 23 == 7 ? 0 : 1 + static_cast<int>(random() % 10);
        int x = static_cast<int>(random() % 200);
        int y = static_cast<int>(random() % 200);
        for (int k = 0; k < section.pairs; ++k) {
            const int width = 1 + static_cast<int>(random() % (i % 4 == 0 || section.pairs == 64 ? 300 : 40));
            const int angle = static_cast<int>(random() % 4);
            const int dx = angle % 2 == 0 ? width : width / 2;
            const int dy = angle < 2 ? 0 : width - width / 3;
            section.points.insert(section.points.end(), {x, y, x + dx, y + dy});
            x += static_cast<int>(random() % 30);
            y += 1 + static_cast<int>(random() % 30);
        }
        sections.push_back(section);
    }
    return sections;
}

TEST(RiverBankMeshReference, RandomSectionsMatchThePythonModel) {
    const std::vector<BankSection> sections = RandomSections();
    BankRows input;
    for (const BankSection& section : sections) {
        std::vector<double> row = {static_cast<double>(section.kind), static_cast<double>(section.pairs),
                                   static_cast<double>(section.tesselation), 256.0};
        for (int value : section.points) row.push_back(value);
        input.push_back(row);
    }
    const BankRows model = RunPythonReference("import sys\nimport numpy as np\n" + std::string(kBankMeshModel), input);
    ASSERT_EQ(model.size(), sections.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    int built = 0;
    int refused = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::vector<double>& want = model[i];
        const std::string text = SectionText(sections[i]);
        SCOPED_TRACE(text);
        RiverManager manager(nullptr);
        ASSERT_EQ(manager.Initialize(0, 0, Classic), kWaterOk);
        ASSERT_FLOAT_EQ(manager.Scale(), 256.0f);
        MemoryStream stream;
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
        const bool read = manager.ReadRivers(0, stream, 0.0f, 0.0f);
        const bool tooLarge = want[0] == 0 && sections[i].pairs >= 2 && sections[i].tesselation >= 1;
        EXPECT_EQ(read, !tooLarge);
        refused += tooLarge ? 1 : 0;
        const WaterBody& body = manager.Body(0);
        if (want[0] == 0) {
            EXPECT_FALSE(body.geometry);
            continue;
        }
        ++built;
        ASSERT_TRUE(body.geometry);
        const auto* data = static_cast<const NiTriStripsData*>(body.geometry->GetModelData());
        const auto rows = static_cast<std::uint32_t>(want[1]);
        const auto columns = static_cast<std::uint32_t>(want[2]);
        EXPECT_EQ(body.columns, columns);
        ASSERT_EQ(data->GetVertexCount(), static_cast<std::uint16_t>(want[3]));
        ASSERT_EQ(data->GetStripCount(), 1);
        const std::uint16_t length = data->GetStripLengths()[0];
        ASSERT_EQ(length, static_cast<std::uint16_t>(want[4]));
        EXPECT_EQ(data->GetTriangleCount(), length - 2);
        double indexSum = 0;
        for (std::uint16_t k = 0; k < length; ++k) indexSum += data->GetStripLists()[k];
        EXPECT_EQ(indexSum, want[5]);
        const NiVec3* positions = data->GetVertices();
        const std::uint32_t at[3] = {0, (rows / 2) * columns + columns - 1, rows * columns - 1};
        for (int v = 0; v < 3; ++v) {
            EXPECT_NEAR(positions[at[v]].x, want[static_cast<std::size_t>(6 + 2 * v)], 0.01) << "vertex " << at[v];
            EXPECT_NEAR(positions[at[v]].y, want[static_cast<std::size_t>(7 + 2 * v)], 0.01) << "vertex " << at[v];
            EXPECT_FLOAT_EQ(positions[at[v]].z, -500.0f);
        }
    }
    // The table reaches every path: built bodies, bodies without a strip and
    // bodies too large for 16-bit indices.
    EXPECT_GT(built, 40);
    EXPECT_GT(refused, 0);
    EXPECT_LT(built + refused, static_cast<int>(sections.size()));
}

}  // namespace
