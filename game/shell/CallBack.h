#pragma once
// The game's callback types: CallBack<> takes nothing, CallBack<T> one value, CallBack<T, Y> two.
#include <functional>

namespace ferngrit {

template <typename... Args>
using CallBack = std::function<void(Args...)>;

}  // namespace ferngrit
