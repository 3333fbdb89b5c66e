// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// Shows the message of the exception being handled in an error box over the active window;
// call from a catch block.
void ShowCurrentException();

// Runs a command of the user's; an exception escaping it is shown in an error box.
template <typename Command>
void RunGuarded(Command&& command) noexcept
{
    try {
        std::forward<Command>(command)();
    } catch (...) {
        ShowCurrentException();
    }
}

// A slot that runs its command guarded. Qt's own frames are built without exception
// support: an exception unwinding through a signal's emission skips their clean-up and
// leaks what they hold, so it must be caught before it gets there. The call operator takes
// only the signal arguments the command accepts, so a command may ignore them.
template <typename Command>
struct TGuardedCommand {
    Command FCommand;

    template <typename... Args>
        requires std::invocable<Command&, Args...>
    void operator()(Args&&... args)
    {
        RunGuarded([&] { std::invoke(FCommand, std::forward<Args>(args)...); });
    }
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <typename Command> TGuardedCommand(Command) -> TGuardedCommand<Command>;

// Connects a signal (a menu item's triggered, a button's clicked) to a command: a member
// function of receiver or a function object, run guarded and disconnected with receiver.
template <typename Sender, typename Signal, typename Receiver, typename Command>
QMetaObject::Connection ConnectCommand(const Sender* sender, Signal signal, Receiver* receiver, Command command)
{
    if constexpr (std::is_member_function_pointer_v<Command>)
        return QObject::connect(sender, signal, receiver, TGuardedCommand{std::bind_front(command, receiver)});
    else
        return QObject::connect(sender, signal, receiver, TGuardedCommand{std::move(command)});
}
