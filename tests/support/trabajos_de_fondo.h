#pragma once

namespace korvel::test {

// A program that went away may leave work on the shared pool, or a watcher the application holds, that still
// reads its device store: a fixture replaces or frees that store only after this returns. Work still running
// after the bound (30 s each) would read a store about to go: that is recorded as a failure, not a pass.
void esperarTrabajosDeFondo();

} // namespace korvel::test
