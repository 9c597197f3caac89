#pragma once

#include <array>
#include <string_view>

namespace velgor {

// One line of the launcher's menu. The names are those of the window design,
// so a reader can match each row with its label, its round button and the
// darker picture that covers the button while it is highlighted.
struct Work {
    std::string_view caption;   // UTF-8, as the student reads it
    std::string_view label;     // caption label, which runs the click handler
    std::string_view button;    // round button picture on the connector line
    std::string_view highlight; // darker picture over the button, also clickable
    std::string_view program;   // executable relative to the working directory; empty for "Выход"
};

inline constexpr std::array<Work, 7> kWorks{{
    {"Токовая ступенчатая защита радиальной сети", "Label1", "Image3", "Image10", "Perfomance/Bramix"},
    {"Токовая направленная защита кольцевой сети", "Label2", "Image4", "Image11", "Perfomance/Kestrum"},
    {"Поперечная дифференциальная защита параллельных линий", "Label3", "Image5", "Image12",
     "Perfomance/Parvel_start"},
    {"Продольная дифференциальная защита трансформатора", "Label4", "Image6", "Image13", "Perfomance/Fendro"},
    {"Автоматическое повторное включение", "Label5", "Image7", "Image14", "Perfomance/Wultam"},
    {"Расчет токов короткого замыкания", "Label11", "Image2", "Image9", "Perfomance/Sorvane"},
    {"Выход", "Label6", "Image8", "Image15", ""},
}};

// Index of the exit row in kWorks.
inline constexpr std::size_t kExitRow = 6;

// The window titled this way is minimised before a work starts.
inline constexpr std::string_view kMinimisedTitle = "Velgor";

} // namespace velgor
