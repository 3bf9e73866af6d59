// Pixel arithmetic of the windows, kept apart from Win32 so it is tested natively.
#pragma once
#include <vector>

namespace vorlix {

struct Size {
  int width = 0;
  int height = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

// Layouts give their lengths at this DPI; a window scales them to its own.
constexpr int kLayoutDpi = 96;

// A length of a layout at another DPI, rounded as Windows' MulDiv rounds: to the nearest pixel,
// halves away from zero.
int atDpi(int length, int dpi);
Size atDpi(Size size, int dpi);
Point atDpi(Point point, int dpi);

// Where the characters of a text stand at 96 DPI, scaled: from each character's right edge at
// 96 DPI (as GetTextExtentExPoint gives them), each one's advance at dpi. A line that fits a
// width at 96 DPI then fits that width scaled, however a font's hinting widens its letters.
std::vector<int> advancesAtDpi(const std::vector<int>& edgesAt96, int dpi);

// Top-left corner that centres a window of the given outer size on the full screen.
Point centredOn(Size screen, Size window);

// Progress bars show percent.
int clampPercent(long long value);

}  // namespace vorlix
