#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_merchant_window.h"

// The server's 252-byte item records as the consignment merchant and the
// market results windows read them. The first byte picks the window and the
// next two give the page and last page of a results page; the rest are the
// records, counted by whole records. Each window then shows every row (the
// merchant's with its count) and answers every one of its clicks.
//
// No record reaches the window's picture, so the skin is a small one: a
// window of the game's size spends each run cutting and copying half a
// megabyte of pixels that no input changes.
namespace {

constexpr std::uint32_t kSkinSide = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t* records = data + 3;
    const auto count = static_cast<std::int32_t>((size - 3) / kServerItemRecordBytes);
    std::size_t length = 0;
    if (data[0] % 2 == 0) {
        PlayerMerchantWindow window(new UIImageElement(NiPixelLayout::LAYOUT_RGB, kSkinSide, kSkinSide), nullptr);
        window.SetPlayerMerchantItems(records, count);
        for (std::int32_t i = 0; i < PlayerMerchantWindow::kItems; ++i)
            length += window.ItemName(i).size() + static_cast<std::size_t>(window.ItemCount(i));
        for (std::int32_t page = 0; page < PlayerMerchantWindow::kPages; ++page) {
            for (std::int32_t row = 0; row < PlayerMerchantWindow::kRows; ++row) {
                window.OnClick(PlayerMerchantWindow::kFirstName + row, 0, 0, {});
                window.OnClick(PlayerMerchantWindow::kFirstIcon + row, 0, 0, MerchantDrag{true, 91, row, 1});
            }
            window.OnClick(PlayerMerchantWindow::kNextPage, 0, 0, {});
        }
    } else {
        PlayerMarketResultsWindow window(new UIImageElement(NiPixelLayout::LAYOUT_RGB, kSkinSide, kSkinSide), nullptr);
        window.SetMarketResults(records, count, data[1], data[2]);
        for (std::int32_t control : {10, 11, 12, 10, 11, 12, 100, 105, 119, 120, 15, 16})
            window.OnClick(control);
        for (std::int32_t row = 0; row < PlayerMarketResultsWindow::kOffers; ++row)
            length += window.Row(row).name.size() + window.Row(row).price.size();
        length += window.PageText().size() + static_cast<std::size_t>(window.ChosenResultIndex() + 1);
    }
    static_cast<void>(length);
    return 0;
}
