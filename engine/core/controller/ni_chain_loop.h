#pragma once

// Whether following the next links from the first link comes back to the
// owner or runs into a loop of its own. Two walkers, one twice as fast as
// the other, so the answer comes after a bounded number of steps on every
// chain, looped or not.
template <class T, class NextOf>
bool NiChainLoops(const T* pkOwner, const T* pkFirst, NextOf fnNextOf)
{
    const T* pkSlow = pkFirst;
    const T* pkFast = pkFirst;
    while (pkFast) {
        if (pkFast == pkOwner)
            return true;
        pkFast = fnNextOf(pkFast);
        if (!pkFast)
            return false;
        if (pkFast == pkOwner)
            return true;
        pkFast = fnNextOf(pkFast);
        pkSlow = fnNextOf(pkSlow);
        if (pkFast == pkSlow)
            return true;
    }
    return false;
}
