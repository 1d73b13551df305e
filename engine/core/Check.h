/*
 * Guard macros that log a message and leave the calling function when a condition holds. They
 * differ in log level, error or warning, and in whether the caller returns a value.
 */
#pragma once
/// Log-and-return: bad data is never fatal. The operation logs in the system's own words and
/// returns early (or answers a neutral value); the program keeps running.
#include "engine/core/Log.h"

// The do/while wrapper makes the macro one statement, so it can stand before an else without
// braces. The bare return limits it to functions returning void. The message arguments are
// evaluated only when the condition is true, so building a costly string there is free on the
// normal path.
#define FAIL_IF(cond, ...)                                  \
    do {                                                    \
        if (cond) {                                         \
            ::engine::LogError(__VA_ARGS__);                \
            return;                                         \
        }                                                   \
    } while (0)

// `value` is pasted after return, so {} works as a default-constructed result.
#define FAIL_IF_V(cond, value, ...)                         \
    do {                                                    \
        if (cond) {                                         \
            ::engine::LogError(__VA_ARGS__);                \
            return value;                                   \
        }                                                   \
    } while (0)

#define WARN_FAIL_IF(cond, ...)                             \
    do {                                                    \
        if (cond) {                                         \
            ::engine::LogWarning(__VA_ARGS__);              \
            return;                                         \
        }                                                   \
    } while (0)

#define WARN_FAIL_IF_V(cond, value, ...)                    \
    do {                                                    \
        if (cond) {                                         \
            ::engine::LogWarning(__VA_ARGS__);              \
            return value;                                   \
        }                                                   \
    } while (0)
