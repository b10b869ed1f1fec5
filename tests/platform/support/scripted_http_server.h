#pragma once

// Moved to tests/support so every test program can use it (the fault proxy stands on it).
#include "tests/support/scripted_http_server.h"
