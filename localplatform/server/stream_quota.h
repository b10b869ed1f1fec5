#pragma once

#include <map>
#include <string>

namespace korvel::localplatform {

// The event streams held open, and whether one more may open: each caller (a token's user, or the source
// address of a stream without a token) and each business (streams under negocios/<id>) has a share, and
// all of them together leave connections free for plain requests (the limits in request_limits.h). Used on
// one thread only.
class StreamQuota {
public:
    struct Holder {
        std::string caller;
        std::string business; // empty for a stream outside negocios/<id>
    };

    // Why one more stream of this holder is refused; empty when it may open.
    std::string refusal(const Holder& holder) const;
    void opened(const Holder& holder);
    void closed(const Holder& holder);

private:
    std::map<std::string, int> _byCaller;
    std::map<std::string, int> _byBusiness;
    int _all = 0;
};

} // namespace korvel::localplatform
