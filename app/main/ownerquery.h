// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

template <class Signature>
class TOwnerQuery;

// A question a room asks of the object that owns it (is this drag one to accept, does the
// insert hold songs of this album). The answer comes from the owner only while the owner
// lives; unset, or once the owner is gone, the room gets the fallback, so nobody has to
// clear the question by hand.
template <class R, class... Args>
class TOwnerQuery<R(Args...)> {
public:
    explicit TOwnerQuery(R fallback = R()) : FFallback(std::move(fallback)) {}

    // owner: whose answer it is; null clears the question.
    void Set(const QObject* owner, std::function<R(Args...)> answer)
    {
        FOwner = owner;
        FAnswer = owner ? std::move(answer) : nullptr;
    }
    bool IsSet() const { return FOwner && FAnswer; }

    R operator()(Args... args) const { return IsSet() ? FAnswer(std::forward<Args>(args)...) : FFallback; }

private:
    QPointer<const QObject> FOwner;
    std::function<R(Args...)> FAnswer;
    R FFallback;
};
