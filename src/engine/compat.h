// Standard library pieces that one of the game's compilers lacks, under one name for both. The browser
// build's libc++ 13 has coroutines only in its experimental header; the desktop's libstdc++ has <coroutine>.
// Code of the game uses these names rather than the std ones where they differ.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that a later clang drops the experimental names; that clang has <coroutine>.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace engine {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif

}  // namespace engine
