#pragma once

#include "works.h"

#include <array>
#include <cstddef>

namespace velgor {

// The launcher's only state: which captions are purple and which round
// buttons are shown highlighted. The hover rules differ on purpose: the
// background resets the captions but leaves the highlights, and only the
// picture strip clears both.
class MenuState {
public:
    static constexpr std::size_t kRows = kWorks.size();

    bool isPurple(std::size_t row) const { return purple_.at(row); }
    bool isHighlighted(std::size_t row) const { return highlighted_.at(row); }

    void hoverLabel(std::size_t row) { purple_.at(row) = true; }
    void hoverButton(std::size_t row) { highlighted_.at(row) = true; }
    void hoverBackground() { purple_.fill(false); }
    void hoverStrip()
    {
        purple_.fill(false);
        highlighted_.fill(false);
    }

private:
    std::array<bool, kRows> purple_{};
    std::array<bool, kRows> highlighted_{};
};

} // namespace velgor
