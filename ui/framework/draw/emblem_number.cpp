#include "ui/framework/draw/emblem_number.h"

namespace {

constexpr int kFirstChoices = 40;
constexpr int kLastChoice = 65;
constexpr int kRealms = 3;
constexpr int kFirst[kRealms] = {1, 41, 81};
constexpr int kSecond[kRealms] = {124, 174, 149};

}  // namespace

int EmblemNumber(int iRealm, int iChoice)
{
    if (iRealm < 1)
        iRealm = 1;
    // The caller's realm is 1 to 3; anything above reads as the last one.
    if (iRealm > kRealms)
        iRealm = kRealms;
    if (iChoice < 0 || iChoice > kLastChoice)
        iChoice = 0;
    if (iChoice < kFirstChoices)
        return kFirst[iRealm - 1] + iChoice;
    return kSecond[iRealm - 1] + iChoice - kFirstChoices;
}
