#pragma once

class NiAVObject;

// What a picked node is in the game, told by its name and its ancestors'.
enum PickKind : int {
    kPickNothing = 0,
    kPickFigure = 1,
    kPickItem = 2,
    kPickDoor = 3,
    kPickStructure = 4,
    kPickClimb = 5,
    kPickWallClimb = 6,
    kPickTerrain = 7,
    kPickWater = 8,
    kPickWallPlane = 9,
    kPickFloorPlane = 10,
    kPickMarker = 11,
    kPickPoint = 12,
    kPickWallDecoration = 13,
    kPickFloorDecoration = 14,
    kPickItemHookPoint = 15,
    kPickKeepHookPoint = 16,
    kPickObjectHookPoint = 17,
    kPickBlocker = 18,
    kPickStructureSwitch = 19,
    kPickDungeonSwitch = 20,
};

// Walks from the node up to gspObjects; the first name that classifies wins.
// number and second receive the numbers in the name (second for structures);
// either may be null. water lets "water..." names classify.
int ClassifyPickedNode(const NiAVObject* node, bool water, int* number, int* second = nullptr);
