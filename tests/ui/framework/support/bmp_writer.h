/*
 * Assembles the whole file in memory, headers then pixels, and writes it in one go; kRgb must hold
 * iWidth x iHeight x 3 bytes.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes a bottom-up 24-bit BMP file from top-down RGB pixels.
inline void WriteBmp24(const std::string& kPath, int iWidth, int iHeight, const std::vector<uint8_t>& kRgb)
{
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and fill 12.
    const int iRow = (iWidth * 3 + 3) & ~3;
    const uint32_t uiData = static_cast<uint32_t>(iRow * iHeight);
    std::vector<uint8_t> kFile(54 + uiData, 0);
    // Stores the lowest byte first, whatever the host's byte order.
    auto Put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            kFile[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    kFile[0] = 'B';
    kFile[1] = 'M';
    Put32(2, static_cast<uint32_t>(kFile.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header; fields not set stay
    // zero.
    Put32(10, 54);
    Put32(14, 40);
    Put32(18, static_cast<uint32_t>(iWidth));
    Put32(22, static_cast<uint32_t>(iHeight));
    kFile[26] = 1;
    kFile[28] = 24;
    Put32(34, uiData);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x) {
            const uint8_t* puc = &kRgb[(static_cast<size_t>(y) * iWidth + x) * 3];
            uint8_t* pucOut = &kFile[54 + static_cast<size_t>(iHeight - 1 - y) * iRow + x * 3];
            // BMP stores blue first, so red and blue trade places.
            pucOut[0] = puc[2];
            pucOut[1] = puc[1];
            pucOut[2] = puc[0];
        }
    std::ofstream(kPath, std::ios::binary).write(reinterpret_cast<const char*>(kFile.data()),
                                                 static_cast<std::streamsize>(kFile.size()));
}
