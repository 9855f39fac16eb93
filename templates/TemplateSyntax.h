#pragma once
// The macros a template writes besides the built-in and user macros and the
// prompts.
namespace syntax {

// A settings line: "$SETTINGS NAME=VALUE ...$" alone on its line.
inline constexpr char kSettings[] = "$SETTINGS";

}  // namespace syntax
