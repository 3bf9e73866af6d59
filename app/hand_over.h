// The message that hands the files of a new start to a main window of ours that is already open:
// one WM_COPYDATA with an identifier of ours, whose block holds the paths as UTF-16 in the
// platform's byte order, each ended by a NUL. The receiver checks the whole block before it acts
// on any of it: another program may send anything.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::hand_over {

// COPYDATASTRUCT::dwData: "VXHP", Vorlix hand-over of paths.
constexpr std::uintptr_t kIdentifier = 0x56584850;
constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxPaths = 1000000;

// The block for these paths. A block that decode refuses (no path, an empty one, one with a NUL
// or a lone surrogate, too many or too long) is still made; the sender checks it with decode.
std::vector<std::uint8_t> encode(const std::vector<std::u16string>& paths);

// The paths of a block, or nothing when anything is wrong: another identifier, no data, a size
// that is zero, odd or over kMaxBytes, no NUL at the end, an empty path, a surrogate without its
// pair, more than kMaxPaths paths. Reads no byte before the identifier and the size are checked,
// none outside [data, data + size), and at any alignment.
std::optional<std::vector<std::u16string>> decode(std::uintptr_t identifier, const void* data,
                                                  std::size_t size);

}  // namespace vorlix::hand_over
