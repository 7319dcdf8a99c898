/*
 * Splits a length by taking the largest piece that still fits, halving the piece size down to 1.
 */
#include "ui/framework/draw/power_of_two_cut.h"

std::vector<uint32_t> CutIntoPowersOfTwo(uint32_t uiLength, uint32_t uiLargest)
{
    std::vector<uint32_t> kPieces;
    // Halving 1 gives 0, which ends the loop; a uiLargest of 0 gives an empty list.
    for (uint32_t uiPiece = uiLargest; uiPiece >= 1; uiPiece /= 2)
        while (uiLength >= uiPiece) {
            kPieces.push_back(uiPiece);
            uiLength -= uiPiece;
        }
    return kPieces;
}
