/*
 * Keeps the merchant window's page and quantity in range, so that its callers can step either one
 * without checking first.
 */
#include "ui/windows/trade/merchant_paging.h"

#include <algorithm>
#include <cstdio>

#include "util/string_table.h"

int MerchantPaging::PageCountFrom(float fValue) { return static_cast<int>(fValue + 0.05f); }

void MerchantPaging::SetPage(int iPage)
{
    if (iPage < 0)
        iPage = std::max(m_iPageCount - 1, 0);
    else if (iPage >= m_iPageCount)
        iPage = 0;
    // A count above five would pass the wrap, so the page is capped as well: with a count of 8,
    // page -1 becomes 7 and then 4.
    m_iPage = std::min(iPage, kPages - 1);
}

void MerchantPaging::StepQuantity(int iChange) { m_iQuantity = std::clamp(m_iQuantity + iChange, 1, kMostQuantity); }

void MerchantPaging::Reset(int iPageCount)
{
    m_iQuantity = 1;
    m_iPageCount = iPageCount;
    m_iPage = 0;
}

void MerchantPaging::FormatPageText(char* pcOut, size_t uiSize, int iLanguage) const
{
    const char* pcFormat = GetGameText("Page %d of %d", 1430);
    if (iLanguage == 5)
        std::snprintf(pcOut, uiSize, pcFormat, m_iPageCount, m_iPage + 1);
    else
        std::snprintf(pcOut, uiSize, pcFormat, m_iPage + 1, m_iPageCount);
}
