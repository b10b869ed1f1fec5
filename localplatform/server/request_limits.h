#pragma once

#include <string_view>

namespace korvel::localplatform {

// Limits that keep hostile requests from exhausting the stack, memory or the connections. Nesting and filter
// terms are checked on the raw text, before any recursive parser sees it.
inline constexpr int kMaxJsonDepth = 64;     // request bodies
inline constexpr int kMaxFilterDepth = 16;   // parentheses in select, or= and and=
inline constexpr int kMaxFilterTerms = 1000; // filters and their comma-separated terms, per request
inline constexpr int kMaxEmbeds = 32;        // embedded resources in one select, all levels together

// The deepest a node of the realtime tree may lie: the keys of its path plus the nesting of its value.
inline constexpr int kMaxRealtimeDepth = 32;

// Event streams held open at once: one caller (a token's user, or a source address without a token) and one
// business (streams under negocios/<id>) each get a share, and all of them together leave connections free
// for plain requests, so no caller can take every connection.
inline constexpr int kMaxStreamsPerCaller = 64;
inline constexpr int kMaxStreamsPerBusiness = 128;
inline constexpr int kMaxStreams = 192;

// Whether the JSON text nests arrays and objects no deeper than `limit` (strings are skipped).
bool jsonDepthWithin(std::string_view text, int limit);
// The deepest parenthesis nesting of a query value (double-quoted text skipped).
int parenthesisDepth(std::string_view text);

} // namespace korvel::localplatform
