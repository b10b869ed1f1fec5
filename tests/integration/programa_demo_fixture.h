#pragma once

#include "tests/integration/programa_fixture.h"
#include "tests/support/test_paths.h"

#include <memory>

namespace korvel::test {

// The program on a stand-in of the suite's own loaded with the demo data (localplatform/demo), started once
// for all the tests of a suite.
class ProgramaDemoTest : public ProgramaTest {
protected:
    static void SetUpTestSuite() {
        _demo = std::make_unique<OwnedLocalPlatform>(sourceDir() + u"/localplatform/demo/demo_data.sql"_s,
                                                     sourceDir() + u"/localplatform/demo/demo_rtdb.json"_s);
        if (_demo->error().isEmpty()) {
            plataformaPropia = &_demo->platform();
        }
    }
    static void TearDownTestSuite() {
        plataformaPropia = nullptr;
        _demo.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(_demo && _demo->error().isEmpty()) << (_demo ? _demo->error().toStdString() : std::string());
        ProgramaTest::SetUp();
    }

    static inline std::unique_ptr<OwnedLocalPlatform> _demo;
};

} // namespace korvel::test
