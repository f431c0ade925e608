// A fixed-size array indexed from 1, as the machine's documents count rows,
// points and coefficients.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N> items{};

    constexpr T& operator[](int index) {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items[static_cast<std::size_t>(index - 1)];
    }
    constexpr const T& operator[](int index) const {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items[static_cast<std::size_t>(index - 1)];
    }
    static constexpr int size() { return static_cast<int>(N); }

    friend bool operator==(const OneBased&, const OneBased&) = default;
};
