#pragma once

#include <functional>

namespace korvel::ui {

// Haptic feedback the screens ask for. Counter PCs and desktops have no vibration motor, so it does
// nothing; tests install a sink to see which feedback a tap asked for.
class Haptics {
public:
    enum class Kind {
        light,
        medium,
        heavy,
        selection
    };
    using Sink = std::function<void(Kind)>;

    static void light() { fire(Kind::light); }
    static void medium() { fire(Kind::medium); }
    static void heavy() { fire(Kind::heavy); }
    static void selection() { fire(Kind::selection); }

    // Replaces the sink (empty: back to nothing); returns the previous one.
    static Sink setSink(Sink sink);

private:
    static void fire(Kind kind);
};

} // namespace korvel::ui
