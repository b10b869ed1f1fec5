/*
 * Keeps one process-wide sink and passes it the kind of haptic feedback asked for; without one,
 * requests vanish.
 */
#include "app/presentation/widgets/haptics.h"

#include <utility>

namespace korvel::ui {

namespace {
Haptics::Sink& sink() {
    static Haptics::Sink current;
    return current;
}
} // namespace

Haptics::Sink Haptics::setSink(Sink next) {
    return std::exchange(sink(), std::move(next));
}

void Haptics::fire(Kind kind) {
    if (sink()) {
        sink()(kind);
    }
}

} // namespace korvel::ui
