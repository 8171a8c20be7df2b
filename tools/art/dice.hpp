#pragma once
// Seeded choices for generated pictures, the same on every platform.

#include "picture.hpp"

#include <cstddef>
#include <random>
#include <string_view>

namespace tools::art {

// The engine is specified exactly and the arithmetic on its output is ours (standard
// distributions may differ between libraries), so a seed gives the same picture everywhere.
class Dice {
public:
    explicit Dice(std::string_view seed) : engine_(stable_hash(seed)) {}
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    int whole(int low, int high) { return low + static_cast<int>(index(high - low + 1)); }
    std::size_t index(std::size_t count) {
        return static_cast<std::size_t>(unit() * static_cast<double>(count)) % count;
    }
    bool chance(double probability) { return unit() < probability; }

private:
    std::mt19937_64 engine_;
};

} // namespace tools::art
