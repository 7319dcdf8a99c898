/*
 * Supplies random directions and turns a capsule volume into the matching FCL shape and pose.
 */
#pragma once

#include <fcl/narrowphase/distance.h>

#include <memory>
#include <random>

#include "engine/collision/volume/ni_capsule_bv.h"

// A random unit vector, spread evenly over directions.
inline NiVec3 RandomUnit(std::mt19937& kRandom)
{
    // Three independent normal values favour no direction, whereas uniform ones would crowd
    // towards the corners of a cube.
    std::normal_distribution<float> kNormal;
    NiVec3 kVector(kNormal(kRandom), kNormal(kRandom), kNormal(kRandom));
    kVector.Unitize();
    return kVector;
}

// Reference capsules stand along z, centred at their origin.
inline fcl::Transform3d CapsulePose(const NiCapsuleBV& kCapsule)
{
    const NiVec3 kAxis = kCapsule.GetAxis();
    fcl::Transform3d kTransform = fcl::Transform3d::Identity();
    // The shortest turn from z to the axis is enough, since spinning a capsule about its own axis
    // changes nothing.
    kTransform.linear() =
        fcl::Quaterniond::FromTwoVectors(fcl::Vector3d::UnitZ(), fcl::Vector3d(kAxis.x, kAxis.y, kAxis.z)).toRotationMatrix();
    kTransform.translation() = fcl::Vector3d(kCapsule.GetCenter().x, kCapsule.GetCenter().y, kCapsule.GetCenter().z);
    return kTransform;
}

// FCL wants the length without the caps: radius 1 and extent 3 give 4.
inline std::shared_ptr<fcl::Capsuled> FclCapsule(const NiCapsuleBV& kCapsule)
{
    return std::make_shared<fcl::Capsuled>(kCapsule.GetRadius(), 2.0f * (kCapsule.GetExtent() - kCapsule.GetRadius()));
}
