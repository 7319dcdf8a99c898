#pragma once

#include <cstddef>
#include <cstdint>

// The merchant window's page and quantity: five pages of 30 items, a
// quantity of 1 to 100.
class MerchantPaging {
public:
    static constexpr int kPages = 5;
    static constexpr int kRowsPerPage = 30;
    static constexpr int kMostQuantity = 100;

    // The page count from the data store's number (2.96 gives 3).
    static int PageCountFrom(float fValue);

    // Below 0 the last page, at or beyond the count page 0.
    void SetPage(int iPage);
    void SetPageCount(int iCount) { m_iPageCount = iCount; }
    // Quantity steps held to 1..100.
    void StepQuantity(int iChange);
    void ResetQuantity() { m_iQuantity = 1; }
    // Page 0, quantity 1: what showing the window does.
    void Reset(int iPageCount);
    // The merchant item index of a row of the current page (0-149).
    int ItemIndex(int iRow) const { return m_iPage * kRowsPerPage + iRow; }
    // "Page %d of %d", the numbers swapped for language 5.
    void FormatPageText(char* pcOut, size_t uiSize, int iLanguage) const;

    int GetPage() const { return m_iPage; }
    int GetPageCount() const { return m_iPageCount; }
    int GetQuantity() const { return m_iQuantity; }

private:
    int m_iPage = 0;
    int m_iPageCount = 0;
    int m_iQuantity = 1;
};
