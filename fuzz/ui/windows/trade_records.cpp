#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/windows/trade/trade_offer.h"

// The partner's trade records and name, as the service sends them, of any
// content and length: every row's name stays terminated inside its field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TradeOffer offer;
    offer.SetPartnerItems(data, size, 0);
    char name[300] = {};
    std::memcpy(name, data, size < sizeof(name) - 1 ? size : sizeof(name) - 1);
    offer.SetPartnerName(name);
    if (std::strlen(offer.GetPartnerName()) > TradeItemRecord::kNameSize) std::abort();
    for (int row = 0; row < TradeOffer::kRows; ++row)
        if (std::strlen(offer.GetPartnerItem(row).name) > TradeItemRecord::kNameSize) std::abort();
    return 0;
}
