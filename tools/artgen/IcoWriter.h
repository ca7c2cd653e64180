// Icon files holding several 4-bit pictures, each with its AND mask.
#pragma once

#include <vector>

#include "BmpWriter.h"
#include "Image.h"

namespace artgen {

struct IconPicture {
    IndexedImage image;      // transparent pixels should hold a black index
    std::vector<bool> clear; // width * height, row-major: true where the desktop shows
};

Bytes EncodeIco(const std::vector<IconPicture>& pictures);

} // namespace artgen
