// Pair tests and distance solvers of the collision library; the distance
// solvers also beside FCL's distance query on the same shapes.
#include <benchmark/benchmark.h>

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/narrowphase/distance.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/start/ni_engine_start.h"

namespace {

// Times moving and resting pair tests and distance solvers, one call per iteration or in rounds
// over all the shapes beside FCL. The benchmarks draw on one Scene, built on the first TheScene
// call and only read afterwards. TimeCalls passes a running count to a lambda, which reduces it
// modulo kShapes to pick its shapes. The paired benchmarks first turn the engine's shapes into
// FCL's, outside the measured work, and then sum the distances over the whole scene on both sides.
constexpr int kShapes = 1024;

// The lists are filled in step and each holds kShapes entries, so one index below kShapes is valid
// in every list; the benchmarks index without a check and rely on this.
struct Scene {
    std::vector<NiTriangleShape> m_kTriangles;
    std::vector<NiSegmentShape> m_kSegments;
    std::vector<NiParallelogramShape> m_kRects;
    std::vector<NiVec3> m_kPoints;
    std::vector<NiVec3> m_kVelocities;
    std::vector<NiSphereBV> m_kSpheres;
    std::vector<NiCapsuleBV> m_kCapsules;

    Scene()
    {
        NiStartEngine();
        // The fixed seed makes every run of the same build draw the same shapes, so timings of
        // separate runs compare like with like.
        std::mt19937 kRandom(29);
        std::uniform_real_distribution<float> kCoord(-3.0f, 3.0f);
        auto point = [&] { return NiVec3(kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)); };
        for (int i = 0; i < kShapes; ++i) {
            m_kTriangles.emplace_back(point(), point(), point());
            m_kSegments.push_back({point(), point()});
            m_kRects.push_back({point(), point(), point()});
            m_kPoints.push_back(point());
            m_kVelocities.push_back(point());
            m_kSpheres.emplace_back(0.5f, point());
            // The axis is drawn as a statement of its own because it has to be brought to unit
            // length before the capsule is built from it.
            NiVec3 kAxis = point();
            kAxis.Unitize();
            m_kCapsules.emplace_back(0.5f, 1.5f, point(), kAxis);
        }
    }
};

const Scene& TheScene()
{
    // A function-local static is built once, on the first call, however often the library calls
    // the benchmark functions again. Each benchmark fetches it before its loop, which keeps the
    // building out of the timing.
    static const Scene kScene;
    return kScene;
}

// Times one call per iteration; the call receives the iteration's count and
// picks its shapes from the scene's lists by it.
template <class Call>
void TimeCalls(benchmark::State& kState, Call&& kCall)
{
    // The count starts at 0 on each run and grows without bound, so a call must wrap it: with 1024
    // shapes, iteration 1025 uses shape 1 again.
    size_t i = 0;
    for (auto _ : kState) {
        // Keeps the result alive for the optimiser, which could otherwise drop a call whose value
        // nobody reads.
        benchmark::DoNotOptimize(kCall(i));
        ++i;
    }
}

void BM_SphereTrianglePairs(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    TimeCalls(kState, [&kScene](size_t i) {
        const NiTriangleShape& kT = kScene.m_kTriangles[i % kShapes];
        // The shape stores an origin and two edges while the test takes three corners, so the
        // corners are the origin and the origin plus each edge. These additions are part of the
        // timed call.
        return NiBoundingVolume::TestTriangle(1.0f, kScene.m_kSpheres[i % kShapes], kScene.m_kVelocities[i % kShapes],
                                              kT.m_kOrigin, kT.m_kOrigin + kT.m_kEdge0, kT.m_kOrigin + kT.m_kEdge1, {});
    });
    kState.SetItemsProcessed(int64_t(kState.iterations()));
}
BENCHMARK(BM_SphereTrianglePairs);

void BM_CapsuleTrianglePairs(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    TimeCalls(kState, [&kScene](size_t i) {
        const NiTriangleShape& kT = kScene.m_kTriangles[i % kShapes];
        return NiBoundingVolume::TestTriangle(1.0f, kScene.m_kCapsules[i % kShapes], kScene.m_kVelocities[i % kShapes],
                                              kT.m_kOrigin, kT.m_kOrigin + kT.m_kEdge0, kT.m_kOrigin + kT.m_kEdge1, {});
    });
    kState.SetItemsProcessed(int64_t(kState.iterations()));
}
BENCHMARK(BM_CapsuleTrianglePairs);

void BM_SegmentToTriangle(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    // Output arguments of the solver, held outside the lambda and never read here; only the
    // returned value is passed to DoNotOptimize.
    float r, s, t;
    TimeCalls(kState, [&](size_t i) {
        return NiShapeDistance::SegmentToTriangle(kScene.m_kSegments[i % kShapes], kScene.m_kTriangles[i % kShapes], r,
                                                  s, t);
    });
}
BENCHMARK(BM_SegmentToTriangle);

void BM_SegmentToParallelogram(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    float r, s, t;
    TimeCalls(kState, [&](size_t i) {
        return NiShapeDistance::SegmentToParallelogram(kScene.m_kSegments[i % kShapes], kScene.m_kRects[i % kShapes], r,
                                                       s, t);
    });
}
BENCHMARK(BM_SegmentToParallelogram);

void BM_TriangleToParallelogram(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    float s, t, r0, r1;
    TimeCalls(kState, [&](size_t i) {
        return NiShapeDistance::TriangleToParallelogram(kScene.m_kTriangles[i % kShapes], kScene.m_kRects[i % kShapes],
                                                        s, t, r0, r1);
    });
}
BENCHMARK(BM_TriangleToParallelogram);

// Beside FCL, in paired rounds over every shape of the scene: the
// point-triangle distance against FCL's distance from a point-sized sphere to
// a one-triangle mesh, and the segment-pair distance (the axes of two
// capsules) against FCL's capsule-capsule distance on the same segments.
fcl::Vector3d Fcl(const NiVec3& kPoint) { return {kPoint.x, kPoint.y, kPoint.z}; }

fcl::Transform3d At(const NiVec3& kPoint)
{
    fcl::Transform3d kTransform = fcl::Transform3d::Identity();
    kTransform.translation() = Fcl(kPoint);
    return kTransform;
}

// FCL's capsules lie along z, centred on the origin: the transform that puts
// one on the segment.
fcl::Transform3d OnSegment(const NiSegmentShape& kSegment)
{
    fcl::Transform3d kTransform = fcl::Transform3d::Identity();
    const fcl::Vector3d kAxis = Fcl(kSegment.m_kDirection).normalized();
    // Turns the z axis onto the segment's direction, and the next line moves the capsule's centre
    // to the segment's middle. A segment from the origin with direction (0, 0, 2) needs no turn
    // and a shift to (0, 0, 1), so a capsule axis spanning z -1 to 1 comes to span 0 to 2.
    kTransform.linear() = Eigen::Quaterniond::FromTwoVectors(fcl::Vector3d::UnitZ(), kAxis).toRotationMatrix();
    kTransform.translation() = Fcl(kSegment.PointAt(0.5f));
    return kTransform;
}

void BM_PointToTrianglePaired(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    std::vector<std::unique_ptr<fcl::BVHModel<fcl::OBBRSSd>>> kMeshes;
    for (const NiTriangleShape& kT : kScene.m_kTriangles) {
        auto spMesh = std::make_unique<fcl::BVHModel<fcl::OBBRSSd>>();
        // FCL takes triangles only between beginModel and endModel, and endModel builds the box
        // hierarchy that the distance query walks, so that cost stays outside the rounds.
        spMesh->beginModel();
        spMesh->addTriangle(Fcl(kT.m_kOrigin), Fcl(kT.m_kOrigin + kT.m_kEdge0), Fcl(kT.m_kOrigin + kT.m_kEdge1));
        spMesh->endModel();
        kMeshes.push_back(std::move(spMesh));
    }
    // The radius stands in for a point: it shortens FCL's distance by only 0.000001, against
    // coordinates that range from -3 to 3.
    const fcl::Sphered kPoint(1e-6);
    const fcl::DistanceRequestd kRequest;
    RunPairedRounds(
        kState,
        [&] {
            float s, t, fSum = 0.0f;
            for (int i = 0; i < kShapes; ++i)
                fSum += NiShapeDistance::PointToTriangle(kScene.m_kPoints[i], kScene.m_kTriangles[i], s, t);
            benchmark::DoNotOptimize(fSum);
        },
        [&] {
            double dSum = 0.0;
            for (int i = 0; i < kShapes; ++i) {
                // A DistanceResult keeps the smallest distance it has seen, so each query needs a
                // fresh one; a shared one would carry an earlier pair's distance into the next.
                fcl::DistanceResultd kResult;
                dSum += fcl::distance(kMeshes[i].get(), fcl::Transform3d::Identity(), &kPoint, At(kScene.m_kPoints[i]),
                                      kRequest, kResult);
            }
            benchmark::DoNotOptimize(dSum);
        });
    // One round covers all the shapes, so an iteration counts as 1024 items.
    kState.SetItemsProcessed(int64_t(kState.iterations()) * kShapes);
}
BENCHMARK(BM_PointToTrianglePaired);

void BM_SegmentPairsPaired(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    std::vector<fcl::Capsuled> kCapsules;
    std::vector<fcl::Transform3d> kPlaces;
    for (const NiSegmentShape& kSegment : kScene.m_kSegments) {
        // FCL's capsule length is that of the axis without the round caps, so the segment's own
        // length fits as it is.
        kCapsules.emplace_back(1e-6, double(kSegment.m_kDirection.Length()));
        kPlaces.push_back(OnSegment(kSegment));
    }
    const fcl::DistanceRequestd kRequest;
    RunPairedRounds(
        kState,
        [&] {
            float s, t, fSum = 0.0f;
            // Each segment is paired with its successor and the last wraps round, so 1023 meets 0.
            // The FCL side below uses the same pairs in the same order.
            for (int i = 0; i < kShapes; ++i)
                fSum += NiShapeDistance::SegmentToSegment(kScene.m_kSegments[i],
                                                          kScene.m_kSegments[(i + 1) % kShapes], s, t);
            benchmark::DoNotOptimize(fSum);
        },
        [&] {
            double dSum = 0.0;
            for (int i = 0; i < kShapes; ++i) {
                const int j = (i + 1) % kShapes;
                fcl::DistanceResultd kResult;
                dSum += fcl::distance(&kCapsules[i], kPlaces[i], &kCapsules[j], kPlaces[j], kRequest, kResult);
            }
            benchmark::DoNotOptimize(dSum);
        });
    kState.SetItemsProcessed(int64_t(kState.iterations()) * kShapes);
}
BENCHMARK(BM_SegmentPairsPaired);

void BM_CapsuleCapsuleStatic(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    TimeCalls(kState, [&kScene](size_t i) {
        // Zero time and empty velocities leave two capsules at rest, unlike the triangle tests
        // above, which pass 1.0f and a drawn velocity.
        return NiBoundingVolume::TestPair(0.0f, kScene.m_kCapsules[i % kShapes], {},
                                          kScene.m_kCapsules[(i + 1) % kShapes], {});
    });
}
BENCHMARK(BM_CapsuleCapsuleStatic);

}  // namespace
