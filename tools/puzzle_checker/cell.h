// What the solver knows about one cell of a puzzle.
#pragma once

#include <cstdint>

namespace puzzle {

enum class Cell : std::uint8_t { Unknown, Filled, Blank };

}  // namespace puzzle
