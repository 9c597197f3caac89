/*
 * Builds journal events and turns them into the Russian text the student reads. The functions in
 * namespace event fill just the fields their kind needs, and describe() reads the same fields
 * back, so the two have to change together. Two fields are shared between kinds: code holds a
 * Mode, FaultKind, Cause or DropReason, and number a variant or milliseconds, so neither can be
 * read without looking at kind first. The time and fault fields are left at their defaults here.
 */
#include "events.h"

#include "numtext.h"
#include "vocabulary.h"

#include <utility>

namespace kit::journal {

namespace {

// Strips blanks only, not tabs: " 5,052" becomes "5,052".
std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    // All blanks or empty: without this return, substr() would get npos as its start and throw.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Whatever a builder does not set afterwards keeps its default, so an unused object stays
// ObjectKind::None and unused numbers stay 0.
Event make(EventKind kind, ObjectRef object = {})
{
    Event e;
    e.kind = kind;
    e.object = object;
    return e;
}

std::string quoted(const std::string &text) { return "«" + text + "»"; }

// Appends the cause to the verb the caller passes, so closing and opening share one wording:
// "Отключён" with Cause::Protection and relay 3 in `by` gives "Отключён действием РЗ 3". A code
// outside Cause leaves the verb alone.
std::string breakerText(const Event &e, const char *moved)
{
    std::string text = moved;
    switch (static_cast<Cause>(e.code)) {
    case Cause::Hand:
        return text + " вручную";
    case Cause::Protection:
        // A breaker beyond both sets (the load's) trips by a protection of
        // its own that the trainer does not show.
        return text + " действием " + (e.by.kind == ObjectKind::None ? std::string("защиты") : objectName(e.by));
    case Cause::ProtectionMode:
        return text + " при переходе в режим " + quoted(modeCaption(Mode::Protection));
    case Cause::Reset:
        return text + " при сбросе";
    }
    return text;
}

// Only the first reason reads current and pickup; for the others droppedOut() may leave both at 0
// without a wrong figure reaching the text.
std::string dropText(const Event &e)
{
    switch (static_cast<DropReason>(e.code)) {
    case DropReason::AtOrBelowPickup:
        return "Возврат: ток " + currentText(e.current) + " кА не больше уставки " +
               common::formatGeneral(e.pickup) + " кА";
    case DropReason::FaultCleared:
        return "Возврат: КЗ отключено";
    case DropReason::Directional:
        return "Возврат: пуск запрещён органом направления мощности";
    case DropReason::Disabled:
        return "Возврат: защита выведена из работы";
    case DropReason::Reset:
        return "Возврат при сбросе";
    }
    return "Возврат";
}

} // namespace

// None gives an empty string, so a caller that puts the name inside a sentence has to test for it
// first, as breakerText() and describe() do.
std::string objectName(ObjectRef object)
{
    const std::string n = std::to_string(object.number);
    switch (object.kind) {
    case ObjectKind::None:
        return {};
    case ObjectKind::Relay:
        return "РЗ " + n;
    case ObjectKind::Breaker:
        return "Q" + n;
    case ObjectKind::FaultPoint:
        return "K" + n;
    case ObjectKind::ProtectionSet:
        return n + " пк";
    }
    return {};
}

std::string modeCaption(Mode mode)
{
    switch (mode) {
    case Mode::Measurement:
        return "Измерен";
    case Mode::Settings:
        return "Настройка";
    case Mode::Protection:
        return "Защита";
    }
    return {};
}

// The formatted current can start with a blank, which would double the space in sentences such as
// "ток 5,052 кА".
std::string currentText(double kA)
{
    return trimmed(common::formatCurrent(kA));
}

namespace event {

Event variantAccepted(int variant)
{
    Event e = make(EventKind::VariantAccepted);
    e.number = variant;
    return e;
}

// The mode travels as a bare byte; describe() casts it back, which is right only while kind is
// ModeEntered.
Event modeEntered(Mode mode)
{
    Event e = make(EventKind::ModeEntered);
    e.code = static_cast<std::uint8_t>(mode);
    return e;
}

// The list is written out here rather than in describe(), because an event has no room for several
// settings. Two relays give for example "РЗ 1: 2 кА, 1 с, направленная; РЗ 2: 3 кА, выведена из
// работы". An empty span leaves the text empty.
Event settingsHandedOver(std::span<const Setting> settings)
{
    Event e = make(EventKind::SettingsHandedOver);
    for (const Setting &s : settings) {
        // The separator goes before each setting but the first, so none trails at the end.
        if (!e.text.empty())
            e.text += "; ";
        e.text += objectName(s.object) + ": " + common::formatGeneral(s.pickupKA) + " кА";
        // Tests whether a delay is present, not its value: a delay of 0 is still written, and only
        // a missing one is left out.
        if (s.delaySeconds)
            e.text += ", " + common::formatGeneral(*s.delaySeconds) + " с";
        if (s.directional)
            e.text += ", направленная";
        if (!s.inService)
            e.text += ", выведена из работы";
    }
    return e;
}

Event settingsLoaded(std::string fileName)
{
    Event e = make(EventKind::SettingsLoaded);
    e.text = std::move(fileName);
    return e;
}

Event settingsSaved(std::string fileName)
{
    Event e = make(EventKind::SettingsSaved);
    e.text = std::move(fileName);
    return e;
}

// The number becomes the event's object, while `by` names what moved the breaker; breakerText()
// reads `by` only for Cause::Protection.
Event breakerClosed(int n, Cause cause, ObjectRef by)
{
    Event e = make(EventKind::BreakerClosed, breaker(n));
    e.code = static_cast<std::uint8_t>(cause);
    e.by = by;
    return e;
}

Event breakerOpened(int n, Cause cause, ObjectRef by)
{
    Event e = make(EventKind::BreakerOpened, breaker(n));
    e.code = static_cast<std::uint8_t>(cause);
    e.by = by;
    return e;
}

Event faultApplied(int point, FaultKind kind)
{
    Event e = make(EventKind::FaultApplied, faultPoint(point));
    e.code = static_cast<std::uint8_t>(kind);
    return e;
}

Event faultCleared(int point, int byBreaker)
{
    Event e = make(EventKind::FaultCleared, faultPoint(point));
    // With 0 `by` stays None, which describe() reads as cleared by the reset; breaker 2 gives "КЗ
    // отключено выключателем Q2".
    if (byBreaker > 0)
        e.by = breaker(byBreaker);
    return e;
}

Event reset(std::string caption)
{
    Event e = make(EventKind::Reset);
    e.text = std::move(caption);
    return e;
}

Event pickedUp(ObjectRef relay, double currentKA, double pickupKA)
{
    Event e = make(EventKind::RelayPickedUp, relay);
    e.current = currentKA;
    e.pickup = pickupKA;
    return e;
}

// The current must keep its sign, since describe() takes the direction of the power from it.
Event blocked(ObjectRef relay, double currentKA)
{
    Event e = make(EventKind::RelayBlocked, relay);
    e.current = currentKA;
    return e;
}

// The interval is stored beside its two parts because the sentence is made from all three: 0.5 s
// set and 0.1 s for the breaker come with 600 ms.
Event timerStarted(ObjectRef relay, int intervalMs, double delaySeconds, double breakerSeconds)
{
    Event e = make(EventKind::TimerStarted, relay);
    e.number = intervalMs;
    e.delaySeconds = delaySeconds;
    e.breakerSeconds = breakerSeconds;
    return e;
}

Event droppedOut(ObjectRef relay, DropReason reason, double currentKA, double pickupKA)
{
    Event e = make(EventKind::RelayDroppedOut, relay);
    e.code = static_cast<std::uint8_t>(reason);
    e.current = currentKA;
    e.pickup = pickupKA;
    return e;
}

// Here number is the time that has passed, not the interval set; both kinds hand it to the same
// tripTimeText().
Event tripped(ObjectRef relay, int afterMs, double delaySeconds, double breakerSeconds)
{
    Event e = make(EventKind::RelayTripped, relay);
    e.number = afterMs;
    e.delaySeconds = delaySeconds;
    e.breakerSeconds = breakerSeconds;
    return e;
}

} // namespace event

// Each kind belongs to exactly one group. A new kind needs its own case, or it falls through to
// Modes.
EventGroup groupOf(EventKind kind)
{
    switch (kind) {
    case EventKind::FaultApplied:
    case EventKind::FaultCleared:
        return EventGroup::Faults;
    case EventKind::RelayPickedUp:
    case EventKind::RelayBlocked:
    case EventKind::TimerStarted:
    case EventKind::RelayDroppedOut:
    case EventKind::RelayTripped:
        return EventGroup::Relays;
    case EventKind::BreakerClosed:
    case EventKind::BreakerOpened:
        return EventGroup::Breakers;
    case EventKind::SettingsHandedOver:
    case EventKind::SettingsLoaded:
    case EventKind::SettingsSaved:
        return EventGroup::Settings;
    case EventKind::VariantAccepted:
    case EventKind::ModeEntered:
    case EventKind::Reset:
        return EventGroup::Modes;
    }
    return EventGroup::Modes;
}

std::string groupName(EventGroup group)
{
    switch (group) {
    case EventGroup::Faults:
        return "КЗ";
    case EventGroup::Relays:
        return "Пуски и срабатывания";
    case EventGroup::Breakers:
        return "Выключатели";
    case EventGroup::Settings:
        return "Уставки";
    case EventGroup::Modes:
        return "Режимы";
    }
    return {};
}

std::string describe(const Event &e)
{
    switch (e.kind) {
    case EventKind::VariantAccepted:
        // Variant 0 counts as a real number; only a negative one means data entered without a
        // variant.
        return e.number >= 0 ? "Принят вариант " + std::to_string(e.number) : std::string("Приняты исходные данные");
    case EventKind::ModeEntered:
        return "Режим " + quoted(modeCaption(static_cast<Mode>(e.code)));
    case EventKind::SettingsHandedOver:
        return "Уставки переданы: " + e.text;
    case EventKind::SettingsLoaded:
        return "Уставки загружены из файла " + quoted(e.text);
    case EventKind::SettingsSaved:
        return "Уставки сохранены в файл " + quoted(e.text);
    case EventKind::BreakerClosed:
        return breakerText(e, "Включён");
    case EventKind::BreakerOpened:
        return breakerText(e, "Отключён");
    // clang-format off
    case EventKind::FaultApplied:
        // The sentence leaves out the fault point, which the log shows in its object column.
        return std::string(
                   kit::check::faultKindWords(static_cast<FaultKind>(e.code) != FaultKind::TwoPhase).capitalised) +
               " КЗ";
    case EventKind::FaultCleared:
        return e.by.kind == ObjectKind::None ? "КЗ снято при сбросе"
                                             : "КЗ отключено выключателем " + objectName(e.by);
    case EventKind::Reset:
        return "Нажата кнопка " + quoted(e.text);
    case EventKind::RelayPickedUp:
        return "Пуск: ток " + currentText(e.current) + " кА, уставка " +
               common::formatGeneral(e.pickup) + " кА";
    case EventKind::RelayBlocked:
        // The sign picks the direction: -1.2 kA reads as towards the buses, 1.2 kA as away from
        // them. The figure itself is still printed with its sign.
        return "Пуск запрещён органом направления мощности: ток " + currentText(e.current) +
               (e.current < 0 ? " кА направлен к шинам" : " кА направлен от шин");
    case EventKind::TimerStarted:
        return "Пуск реле времени: " + kit::check::tripTimeText(e.delaySeconds, e.breakerSeconds, e.number);
    case EventKind::RelayDroppedOut:
        return dropText(e);
    case EventKind::RelayTripped:
        // The colon introduces a time made up of a delay, so it is dropped when both delay and
        // breaker time are 0. The comparison with 0 is exact, as the values are stored unchanged.
        return (e.delaySeconds == 0 && e.breakerSeconds == 0 ? "Действие на отключение " : "Действие на отключение: ") +
               kit::check::tripTimeText(e.delaySeconds, e.breakerSeconds, e.number);
        // clang-format on
    }
    return {};
}

} // namespace kit::journal
