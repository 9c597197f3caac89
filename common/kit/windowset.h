#pragma once

// A trainer's six windows: the main window, the assignment, the variant
// dialog, the error dialog, the settings panel and the about box. Only the
// main window is made at start; each dialog is made, hidden, the first time
// the student or the main window needs it, as a child of the main window, and
// kept as long as the main window lives: showing one only makes it visible,
// closing one only hides it, so its texts, check boxes and locks persist.
//
// Each trainer derives its set, gives the makers of its dialogs and makes its
// main window; how the main window is brought on screen is the trainer's own.

#include "kit/lazywindow.h"

#include <memory>

namespace kit {

template <class Main, class Assignment, class Variant, class InputError, class Settings, class About>
class WindowSet {
protected:
    // Before the main window, so they outlive it: it asks for its dialogs
    // through them.
    LazyWindow<Assignment> m_assignment;
    LazyWindow<Variant> m_variant;
    LazyWindow<InputError> m_inputError;
    LazyWindow<Settings> m_settings;
    LazyWindow<About> m_about;

public:
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Made by the trainer's set; the dialogs' makers may rely on it.
    std::unique_ptr<Main> mainWindow;

    // The dialogs, made when first asked for.
    Assignment *assignment() { return m_assignment.get(); }
    Variant *variant() { return m_variant.get(); }
    InputError *inputError() { return m_inputError.get(); }
    Settings *settings() { return m_settings.get(); }
    About *about() { return m_about.get(); }

protected:
    WindowSet(typename LazyWindow<Assignment>::Make assignment, typename LazyWindow<Variant>::Make variant,
              typename LazyWindow<InputError>::Make inputError, typename LazyWindow<Settings>::Make settings,
              typename LazyWindow<About>::Make about)
        : m_assignment(std::move(assignment))
        , m_variant(std::move(variant))
        , m_inputError(std::move(inputError))
        , m_settings(std::move(settings))
        , m_about(std::move(about))
    {
    }
    ~WindowSet() = default;
};

} // namespace kit
