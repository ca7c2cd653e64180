// The program icon: the wiper's face in its red kerchief, 32 x 32 and 16 x 16.
#pragma once

#include <vector>

#include "IcoWriter.h"

namespace artgen {

std::vector<IconPicture> DrawIcon();

} // namespace artgen
