/*
 * Counts open event streams per caller, per business and in total, and turns a count that has
 * reached its limit into a refusal text. Asking for a refusal changes nothing, so an accepted
 * stream must be reported as opened and later as closed, with the same holder both times;
 * otherwise a share stays taken or is given back early.
 */
#include "localplatform/server/stream_quota.h"

#include "localplatform/server/request_limits.h"

namespace korvel::localplatform {

namespace {

int countOf(const std::map<std::string, int>& counts, const std::string& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

// Erases a key when its count falls to zero, so the maps hold no entry for a caller or business
// without streams.
void lower(std::map<std::string, int>& counts, const std::string& key) {
    const auto found = counts.find(key);
    if (found != counts.end() && --found->second <= 0) {
        counts.erase(found);
    }
}

} // namespace

std::string StreamQuota::refusal(const Holder& holder) const {
    if (countOf(_byCaller, holder.caller) >= kMaxStreamsPerCaller) {
        return "Too many event streams open for this caller (at most " + std::to_string(kMaxStreamsPerCaller) +
               "); close one first";
    }
    // A stream with no business skips this share but still counts toward the caller's and the
    // total.
    if (!holder.business.empty() && countOf(_byBusiness, holder.business) >= kMaxStreamsPerBusiness) {
        return "Too many event streams open for this business (at most " + std::to_string(kMaxStreamsPerBusiness) +
               "); close one first";
    }
    if (_all >= kMaxStreams) {
        return "Too many event streams open (at most " + std::to_string(kMaxStreams) + "); try again later";
    }
    return {};
}

void StreamQuota::opened(const Holder& holder) {
    ++_byCaller[holder.caller];
    if (!holder.business.empty()) {
        ++_byBusiness[holder.business];
    }
    ++_all;
}

void StreamQuota::closed(const Holder& holder) {
    lower(_byCaller, holder.caller);
    if (!holder.business.empty()) {
        lower(_byBusiness, holder.business);
    }
    --_all;
}

} // namespace korvel::localplatform
