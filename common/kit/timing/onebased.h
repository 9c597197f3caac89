#pragma once

// Breakers, relays, timers and fault points are numbered from 1, as the
// students see them on the diagrams. OneBased keeps that numbering in the
// code: a fixed array indexed 1..N that rejects any other index with
// std::out_of_range instead of reading a neighbour.

#include <array>
#include <cstddef>

namespace kit {

template <typename T, int N>
class OneBased {
public:
    constexpr OneBased() = default;

    T &operator[](int n) { return items_.at(slot(n)); }
    const T &operator[](int n) const { return items_.at(slot(n)); }

    static constexpr int size() { return N; }
    void fill(const T &value) { items_.fill(value); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const OneBased &, const OneBased &) = default;

private:
    // Index 0 maps past the end so that at() throws instead of wrapping.
    static constexpr std::size_t slot(int n)
    {
        return n >= 1 ? static_cast<std::size_t>(n - 1) : static_cast<std::size_t>(N);
    }
    std::array<T, N> items_{};
};

} // namespace kit
