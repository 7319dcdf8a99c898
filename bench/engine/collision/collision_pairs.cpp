// Pair tests and distance solvers of the collision library, each beside
// FCL's distance query on the same shapes.
#include <benchmark/benchmark.h>

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/narrowphase/distance.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/start/ni_engine_start.h"

namespace {

constexpr int kShapes = 1024;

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
            NiVec3 kAxis = point();
            kAxis.Unitize();
            m_kCapsules.emplace_back(0.5f, 1.5f, point(), kAxis);
        }
    }
};

const Scene& TheScene()
{
    static const Scene kScene;
    return kScene;
}

// Times one call per iteration; the call receives the iteration's count and
// picks its shapes from the scene's lists by it.
template <class Call>
void TimeCalls(benchmark::State& kState, Call&& kCall)
{
    size_t i = 0;
    for (auto _ : kState) {
        benchmark::DoNotOptimize(kCall(i));
        ++i;
    }
}

void BM_SphereTrianglePairs(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    TimeCalls(kState, [&kScene](size_t i) {
        const NiTriangleShape& kT = kScene.m_kTriangles[i % kShapes];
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

void BM_PointToTriangle(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    float s, t;
    TimeCalls(kState, [&](size_t i) {
        return NiShapeDistance::PointToTriangle(kScene.m_kPoints[i % kShapes], kScene.m_kTriangles[i % kShapes], s, t);
    });
}
BENCHMARK(BM_PointToTriangle);

void BM_SegmentToSegment(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    float s, t;
    TimeCalls(kState, [&](size_t i) {
        return NiShapeDistance::SegmentToSegment(kScene.m_kSegments[i % kShapes], kScene.m_kSegments[(i + 1) % kShapes],
                                                 s, t);
    });
}
BENCHMARK(BM_SegmentToSegment);

void BM_SegmentToTriangle(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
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

// FCL on the same shapes: a sphere (radius 0) against a triangle stands for
// the point-triangle distance, a capsule pair for the segment pair.
fcl::Transform3d At(const NiVec3& kPoint)
{
    fcl::Transform3d kTransform = fcl::Transform3d::Identity();
    kTransform.translation() = fcl::Vector3d(kPoint.x, kPoint.y, kPoint.z);
    return kTransform;
}

fcl::Vector3d Fcl(const NiVec3& kPoint) { return {kPoint.x, kPoint.y, kPoint.z}; }

void BM_FclSphereToTriangle(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    std::vector<std::unique_ptr<fcl::BVHModel<fcl::OBBRSSd>>> kMeshes;
    for (const NiTriangleShape& kT : kScene.m_kTriangles) {
        auto spMesh = std::make_unique<fcl::BVHModel<fcl::OBBRSSd>>();
        spMesh->beginModel();
        spMesh->addTriangle(Fcl(kT.m_kOrigin), Fcl(kT.m_kOrigin + kT.m_kEdge0), Fcl(kT.m_kOrigin + kT.m_kEdge1));
        spMesh->endModel();
        kMeshes.push_back(std::move(spMesh));
    }
    const fcl::Sphered kSphere(0.5);
    fcl::DistanceRequestd kRequest;
    TimeCalls(kState, [&](size_t i) {
        fcl::DistanceResultd kResult;
        return fcl::distance(kMeshes[i % kShapes].get(), fcl::Transform3d::Identity(), &kSphere,
                             At(kScene.m_kPoints[i % kShapes]), kRequest, kResult);
    });
}
BENCHMARK(BM_FclSphereToTriangle);

void BM_FclCapsuleToCapsule(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    const fcl::Capsuled kCapsule(0.5, 2.0);
    fcl::DistanceRequestd kRequest;
    TimeCalls(kState, [&](size_t i) {
        fcl::DistanceResultd kResult;
        return fcl::distance(&kCapsule, At(kScene.m_kPoints[i % kShapes]), &kCapsule,
                             At(kScene.m_kPoints[(i + 1) % kShapes]), kRequest, kResult);
    });
}
BENCHMARK(BM_FclCapsuleToCapsule);

void BM_CapsuleCapsuleStatic(benchmark::State& kState)
{
    const Scene& kScene = TheScene();
    TimeCalls(kState, [&kScene](size_t i) {
        return NiBoundingVolume::TestPair(0.0f, kScene.m_kCapsules[i % kShapes], {},
                                          kScene.m_kCapsules[(i + 1) % kShapes], {});
    });
}
BENCHMARK(BM_CapsuleCapsuleStatic);

}  // namespace
