#pragma once

#include <string_view>

namespace korvel::localplatform {

// Limits that keep hostile requests from exhausting the stack or memory; each is checked on the raw
// text, before any recursive parser sees it.
inline constexpr int kMaxJsonDepth = 64;     // request bodies
inline constexpr int kMaxRealtimeDepth = 32; // values written to the realtime tree
inline constexpr int kMaxFilterDepth = 16;   // parentheses in select, or= and and=
inline constexpr int kMaxFilterTerms = 1000; // filters and their comma-separated terms, per request

// Whether the JSON text nests arrays and objects no deeper than `limit` (strings are skipped).
bool jsonDepthWithin(std::string_view text, int limit);
// The deepest parenthesis nesting of a query value (double-quoted text skipped).
int parenthesisDepth(std::string_view text);

} // namespace korvel::localplatform
