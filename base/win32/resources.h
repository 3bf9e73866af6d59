// Resource identifiers of app/vorlix.rc.
#pragma once

namespace vorlix {

constexpr int kAppIconId = 1;
constexpr int kToolBarBitmapId = 101;  // four 32 x 32 images side by side, 32-bit with alpha

}  // namespace vorlix
